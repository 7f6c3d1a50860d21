#include "RecordingPrinter.h"

namespace {
QString n(double v) { return QString::number(qRound(v)); }
}  // namespace

void RecordingPrinter::start()
{
    if (open_) return;
    if (failStart)
        throw PrintError(
            QStringLiteral("Printer error: the printer %1 cannot start the document").arg(name_).toStdString());
    open_ = true;
}

void RecordingPrinter::drawText(double x, double y, const QString& text, const Font& f)
{
    start();
    QString flags;
    if (f.bold) flags += QStringLiteral(" b");
    if (f.italic) flags += QStringLiteral(" i");
    if (f.underline) flags += QStringLiteral(" u");
    printed_ << text;
    calls.push_back(
        QStringLiteral("text %1,%2 %3 %4%5 %6").arg(n(x), n(y), f.family, QString::number(f.points), flags, text));
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, DrawStyle style, double dotTwips)
{
    start();
    calls.push_back(QStringLiteral("line %1,%2 %3,%4 %5")
                        .arg(n(x1), n(y1), n(x2), n(y2),
                             style == DrawStyle::Dot ? QStringLiteral("dot ") + n(dotTwips) : QStringLiteral("solid")));
}

void RecordingPrinter::drawPicture(const QImage&, double x, double y, double w, double h)
{
    start();
    calls.push_back(QStringLiteral("picture %1,%2 %3x%4").arg(n(x), n(y), n(w), n(h)));
}

void RecordingPrinter::startNewPage()
{
    start();
    calls.push_back(QStringLiteral("newpage"));
}

void RecordingPrinter::finishDocument()
{
    if (failEnd && open_) {
        open_ = false;
        calls.push_back(QStringLiteral("abortdoc"));
        throw PrintError(
            QStringLiteral("Printer error: the printer %1 could not finish the document").arg(name_).toStdString());
    }
    open_ = false;
    calls.push_back(QStringLiteral("enddoc"));
}

void RecordingPrinter::abandonDocument()
{
    if (!open_) return;
    open_ = false;
    calls.push_back(QStringLiteral("abortdoc"));
}

QStringList RecordingPrinter::texts() const { return printed_; }

int RecordingPrinter::documents() const
{
    int d = 0;
    for (const QString& c : calls) d += c == QLatin1String("enddoc");
    return d;
}
