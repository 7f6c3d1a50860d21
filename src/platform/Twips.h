#pragma once
#include <QColor>
#include <QFont>
#include <QRect>

// Places and sizes of the design are in twips: 15 twips make one pixel.
constexpr int twips(double t) { return static_cast<int>(t / 15.0 + (t >= 0 ? 0.5 : -0.5)); }
inline QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
constexpr double toTwips(int px) { return px * 15.0; }

// Colours of the design are &HBBGGRR values.
inline QColor bgr(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
inline quint32 toBgr(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// A font of the design: family as the design names it (substituted at start-up), size in points.
QFont designFont(const QString& family, double points, bool bold = false, bool italic = false);

// Maps the design's Windows font families onto fonts a Debian machine has. Once, at start-up.
void installFontSubstitutions();
