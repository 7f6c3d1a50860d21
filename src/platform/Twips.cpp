#include "platform/Twips.h"

QFont designFont(const QString& family, double points, bool bold, bool italic)
{
    QFont f(family);
    // The design's sizes assume 96 dots per inch; pixel sizes keep text inside its
    // twips-sized controls whatever the screen's dots per inch.
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void installFontSubstitutions()
{
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    QFont::insertSubstitutions("Bookman Old Style", {"URW Bookman", "URW Bookman L", "Serif"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono", "Monospace"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif", "Serif"});
    QFont::insertSubstitutions("WingDings", {"DejaVu Sans", "Sans Serif"});
}
