#include "base/StoredText.h"

#include <QTextBoundaryFinder>

namespace {
constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;

bool opensIsolate(char16_t c) { return c >= 0x2066 && c <= 0x2068; }  // LRI, RLI, FSI
}  // namespace

QString isolated(const QString& stored)
{
    QString out;
    out.reserve(stored.size() + 2);
    out += QChar(FirstStrongIsolate);
    int open = 0;
    for (const QChar c : stored) {
        if (opensIsolate(c.unicode())) {
            ++open;
        } else if (c.unicode() == PopDirectionalIsolate) {
            if (open == 0) continue;
            --open;
        }
        out += c;
    }
    for (; open > 0; --open) out += QChar(PopDirectionalIsolate);
    out += QChar(PopDirectionalIsolate);
    return out;
}

QString shortenedForMessage(const QString& stored)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stored);
    qsizetype end = 0;
    for (int n = 0; n < MaxShownInMessage; ++n) {
        end = characters.toNextBoundary();
        if (end < 0 || end >= stored.size()) return stored;
    }
    return stored.left(end) + QChar(0x2026);
}

QString inMessage(const QString& stored) { return isolated(shortenedForMessage(stored)); }
