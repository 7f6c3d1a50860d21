#pragma once
#include "platform/Printers.h"

#include <vector>

class QLabel;

// A check's values printed onto pre-printed stock: each value one line of bold Courier New at its
// place, kept inside its box on the check so that nothing runs into the next value or off the
// check.
namespace CheckPrint {

// One printed value: its size in points, its place (left, top) and the right edge of its box in
// the check's unit (twips or inches), and the label that holds it.
struct Field {
    double points, left, top, right;
    QLabel* label;
    // A figure (date, amount, words, check number) shrinks as far as it must and is never cut: a
    // shortened figure would say something else. A name or a memo shrinks down to FloorPoints,
    // and what still does not fit is cut off at its end.
    bool whole = false;
};
constexpr double FloorPoints = 8;

// The text and size a value prints with in its field's box.
Printer::Fitted fit(const Printer& p, Printer::Scale unit, const Field& f, const QString& text);

// One check: sets the font (Courier New, bold, firstPoints) and the unit, prints each field's
// label text in order and ends the document. A step that fails throws the document away.
void printFields(Printer& p, Printer::Scale unit, double firstPoints, const std::vector<Field>& fields);

// What the fields that print `printedFrom` make of text: cut wherever one of their boxes cuts it.
QString printedText(const Printer& p, Printer::Scale unit, const std::vector<Field>& fields, const QLabel* printedFrom,
                    QString text);

// Shows a value label with the text it prints, whole: the label wraps and its font shrinks until
// the text fits, so the preview hides nothing that goes to the paper.
void showPrinted(QLabel* label, const QString& text);

}  // namespace CheckPrint
