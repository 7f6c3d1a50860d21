// The printed summary: the current listing as a plain paged report, a bold line of
// column headings, then one line per transaction with a rule above it.
#include "summary/frmSummary.h"

#include "app/App.h"
#include "base/DateText.h"
#include "common/RegisterGrid.h"
#include "datastore/Summary.h"
#include "platform/Printers.h"

#include <cmath>

namespace {

constexpr int Left = 1440;       // the left edge X, twips
constexpr int FirstLine = 1800;  // the heading line's Y
constexpr int BottomMargin = 1800;
// At this size the widest date, check number and amount of an everyday register fit their
// columns; a value wider still shrinks within its column.
constexpr double ReportPoints = 8;
constexpr double NameFloorPoints = ReportPoints;  // a long payee is cut, not shrunk: rows stay even
constexpr int Gap = 60;                           // between a value and the next column

struct Column {
    const char* heading;
    int headingX;
    int valueX;
};
constexpr Column Columns[7] = {
    {"Date", 1440, 1440},     {"Chk. No.", 2200, 2400}, {"Name", 3200, 3200},       {"Pmt. Amt", 5500, 5600},
    {"Dep. Amt", 6500, 6600}, {"Balance", 7500, 7500},  {"Reconciled", 8500, 8700},
};
constexpr int NameColumn = 2;

void printAt(Printer& p, int x, int y, const QString& text)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text, false);
}

// A value within its column: it ends before the next column, or where the rule line ends. Only
// the payee may be cut; a figure shrinks as far as it must.
void printValue(Printer& p, int column, int y, const QString& text)
{
    const int x = Columns[column].valueX;
    const double right = column + 1 < 7 ? Columns[column + 1].valueX - Gap : p.scaleWidth() - Left + 60;
    const Printer::Fitted f = p.fitText(text, right - x, p.font(), column == NameColumn ? NameFloorPoints : 1);
    p.setFontSize(f.points);
    printAt(p, x, y, f.text);
    p.setFontSize(ReportPoints);
}

}  // namespace

void frmSummary::cmdPrint_Click()
{
    guard([this] {
        if (SumSQL.isEmpty()) SumSQL = defaultListing();
        Summary::RowReader rows(app().db(), SumSQL);

        Printer& p = app().printers().current();
        p.printDocument([&] {
            // Every position below is in twips, whatever an earlier print left the printer set to.
            p.setScale(Printer::Scale::Twips);
            p.setDrawStyle(Printer::DrawStyle::Solid);
            p.setFont(QStringLiteral("Arial"), ReportPoints);

            int y = FirstLine;
            p.setFontBold(true);
            for (const Column& c : Columns) printAt(p, c.headingX, y, QString::fromLatin1(c.heading));
            p.setFontBold(false);

            Summary::Row row;
            while (rows.next(row)) {
                // A full page goes on on the next page of the same document.
                if (y >= p.scaleHeight() - BottomMargin) {
                    p.newPage();
                    y = FirstLine;
                }
                const QString values[7] = {
                    shortDateText(row.date),
                    row.checkNo,
                    row.payee,
                    row.payment,
                    row.deposit,
                    row.balance,
                    RegisterGrid::yesNoText(row.reconciled),
                };
                y += int(std::lround(p.textHeight()));
                p.line(Left - 60, y, p.scaleWidth() - Left + 60, y);
                for (int i = 0; i < 7; ++i) printValue(p, i, y, values[i]);
            }
            p.endDoc();
        });
    });
}
