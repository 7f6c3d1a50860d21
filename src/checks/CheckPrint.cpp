/*
 * Fits each check value into its box with the printer's fitText, then either prints it or shows
 * the fitted text on a preview label. printFields prints the fields in order inside one
 * printDocument call; printedText runs a preview text through every box that prints the same
 * label, so the preview carries the paper's cuts.
 */
#include "checks/CheckPrint.h"

#include "common/Style.h"
#include "platform/ShownText.h"

#include <QLabel>

namespace CheckPrint {

namespace {
const QString Face = QStringLiteral("Courier New");
constexpr double WholeFloorPoints = 1;
}  // namespace

Printer::Fitted fit(const Printer& p, Printer::Scale unit, const Field& f, const QString& text)
{
    // fitText takes widths in twips, so a box from 6.25 to 8.25 inches goes in as 2 × 1440 = 2880
    // twips.
    const double perUnit = unit == Printer::Scale::Inches ? 1440.0 : 1.0;
    return p.fitText(text, (f.right - f.left) * perUnit, {Face, f.points, true},
                     f.whole ? WholeFloorPoints : FloorPoints);
}

void printFields(Printer& p, Printer::Scale unit, double firstPoints, const std::vector<Field>& fields)
{
    p.printDocument([&] {
        p.setFont(Face, firstPoints, true, false, false);
        p.setScale(unit);
        for (const Field& f : fields) {
            const Printer::Fitted fitted = fit(p, unit, f, f.label->text());
            if (p.fontSize() != fitted.points) p.setFontSize(fitted.points);
            p.setCurrentX(f.left);
            p.setCurrentY(f.top);
            p.print(fitted.text, true);
        }
        p.endDoc();
    });
}

QString printedText(const Printer& p, Printer::Scale unit, const std::vector<Field>& fields, const QLabel* printedFrom,
                    QString text)
{
    for (const Field& f : fields)
        if (f.label == printedFrom) text = fit(p, unit, f, text).text;
    return text;
}

void showPrinted(QLabel* label, const QString& text)
{
    label->setText(shownText(text));
    label->setWordWrap(true);
    fitLabelText(label);
}

}  // namespace CheckPrint
