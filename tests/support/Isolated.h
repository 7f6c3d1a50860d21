#pragma once
// A stored text as the program's sentences carry it: between U+2068 (first strong isolate)
// and U+2069 (pop directional isolate), so that its direction ends where it ends.
#include <QFont>
#include <QString>
#include <QTextLayout>

inline QString iso(const QString& stored) { return QChar(0x2068) + stored + QChar(0x2069); }

// Lays the text out left to right in the font and tells whether the characters from
// `from` on stand after everything before them, each after the one before: the text's
// direction there is the program's own, whatever the text before it holds.
inline bool readsOnLeftToRight(const QString& text, qsizetype from, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption o;
    o.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(o);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    const qreal start = line.cursorToX(int(from));
    for (qsizetype i = 0; i < from; ++i)
        if (line.cursorToX(int(i)) > start + 0.5) return false;
    for (qsizetype i = from; i + 1 <= text.size(); ++i)
        if (line.cursorToX(int(i + 1)) <= line.cursorToX(int(i))) return false;
    return true;
}
