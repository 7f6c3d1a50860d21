#include "Ink.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>

std::pair<int, int> captionRows(QGroupBox* frame)
{
    const QRect ink = inkRect(frame);
    return {ink.top(), ink.bottom()};
}

int firstControlTop(const QGroupBox* frame)
{
    int top = frame->height();
    for (const QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) top = std::min(top, c->y());
    return top;
}

QRect inkRect(QWidget* w)
{
    const auto draw = [w](const QColor& letters) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, letters);
        w->setPalette(p);
        QImage img(w->size(), QImage::Format_RGB32);
        w->render(&img, {}, {}, QWidget::DrawWindowBackground);
        return img;
    };
    const QPalette kept = w->palette();
    const QImage black = draw(Qt::black);
    const QImage white = draw(Qt::white);
    w->setPalette(kept);
    QRect ink;
    for (int y = 0; y < black.height(); ++y)
        for (int x = 0; x < black.width(); ++x)
            if (black.pixel(x, y) != white.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

int baselineOf(QLabel* l)
{
    const QString text = l->text();
    l->setText(QStringLiteral("H"));
    const QRect ink = inkRect(l);
    l->setText(text);
    return ink.bottom() + 1;
}
