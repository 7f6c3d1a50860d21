#pragma once
// Names that look like markup, as a user may type them or another program may store them,
// and what a widget that shows one draws.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QTextDocument>
#include <QWidget>

// A picture of pure red written into the folder, and a name that would draw it were the
// name read as markup.
inline QString pictureName(const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("red.png"));
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(file);
    return QStringLiteral("<img src=\"%1\">").arg(file);
}

// The widget as drawn shows some of that picture's red.
inline bool drawsRed(QWidget& w)
{
    const QImage img = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(255, 0, 0)) return true;
    return false;
}

// The label draws its text with every sign as it stands: Qt reads a text as markup only
// when the label is left to guess (AutoText) and the text looks like markup.
inline bool drawsTextAsItIs(const QLabel& l)
{
    return l.textFormat() == Qt::PlainText || (l.textFormat() == Qt::AutoText && !Qt::mightBeRichText(l.text()));
}
