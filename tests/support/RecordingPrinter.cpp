#include "RecordingPrinter.h"

namespace {
QString n(double v) { return QString::number(qRound(v)); }
}

void RecordingPrinter::drawText(double x, double y, const QString& text, const Font& f)
{
    QString flags;
    if (f.bold) flags += QStringLiteral(" b");
    if (f.italic) flags += QStringLiteral(" i");
    if (f.underline) flags += QStringLiteral(" u");
    printed_ << text;
    calls.push_back(QStringLiteral("text %1,%2 %3 %4%5 %6")
                        .arg(n(x), n(y), f.family, QString::number(f.points), flags, text));
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, DrawStyle style)
{
    calls.push_back(QStringLiteral("line %1,%2 %3,%4 %5")
                        .arg(n(x1), n(y1), n(x2), n(y2),
                             style == DrawStyle::Dot ? QStringLiteral("dot") : QStringLiteral("solid")));
}

void RecordingPrinter::drawPicture(const QImage&, double x, double y, double w, double h)
{
    calls.push_back(QStringLiteral("picture %1,%2 %3x%4").arg(n(x), n(y), n(w), n(h)));
}

QStringList RecordingPrinter::texts() const { return printed_; }

int RecordingPrinter::documents() const
{
    int d = 0;
    for (const QString& c : calls) d += c == QLatin1String("enddoc");
    return d;
}
