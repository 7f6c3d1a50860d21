#include "Ink.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>

#include <climits>

std::pair<int, int> captionRows(QGroupBox* frame)
{
    const auto draw = [frame](const QColor& letters) {
        QPalette p = frame->palette();
        p.setColor(QPalette::WindowText, letters);
        frame->setPalette(p);
        QImage img(frame->size(), QImage::Format_RGB32);
        frame->render(&img, {}, {}, QWidget::DrawWindowBackground);
        return img;
    };
    const QPalette kept = frame->palette();
    const QImage black = draw(Qt::black);
    const QImage white = draw(Qt::white);
    frame->setPalette(kept);
    int first = INT_MAX, last = INT_MIN;
    for (int y = 0; y < black.height(); ++y)
        for (int x = 0; x < black.width(); ++x)
            if (black.pixel(x, y) != white.pixel(x, y)) {
                first = std::min(first, y);
                last = y;
            }
    return {first, last};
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
