#pragma once
#include "common/Colours.h"
#include "datastore/Entries.h"
#include <QString>
#include <functional>
#include <optional>
#include <set>

class FlexGrid;
class Query;

// The seven-column transaction grid shared by the register, the reconciliation
// and the summary: header texts, widths, fonts, the reconciled mark, and the
// colours, which in the register are also the state of each row.
namespace RegisterGrid {

// Back colours (&HBBGGRR).
constexpr quint32 LoadRow = Colours::LoadRow;          // every row before a bank is loaded
constexpr quint32 SavedRow = Colours::SavedRow;        // a saved transaction
constexpr quint32 HoldRow = Colours::Yellow;           // a saved 'Hold' entry
constexpr quint32 EntryRow = Colours::Box;             // the entry row and the empty rows below
constexpr quint32 SelectedRow = Colours::SelectedRow;  // the selected saved row
constexpr quint32 SelectedHold = 0x8080;               // the selected 'Hold' row (register)
constexpr quint32 EditingRow = Colours::PaleYellow;    // the entry row while it is being edited
constexpr quint32 LockedCell = 0xFF00FF;               // the amount cell the entry's kind locks
constexpr quint32 GridLines = Colours::GridLines;
// Fore colours.
constexpr quint32 Red = Colours::Red;
constexpr quint32 Blue = Colours::Blue;

constexpr int ColDate = 0, ColCheckNo = 1, ColName = 2, ColPayment = 3, ColDeposit = 4, ColBalance = 5,
              ColReconciled = 6;
constexpr int ColumnCount = 7;
constexpr int DesignRows = 100;
// The rows after a fill beyond the transactions (the header included).
constexpr int RowsBeyondFill = 17;

// The "WingDings" characters of the R column.
constexpr ushort TickChar = 252;
constexpr ushort BoxChar = 114;

QString headerText(int col);
int columnWidth(int col);  // twips

// Writes the seven header texts (the header row is bold).
void writeHeader(FlexGrid& g);
// The header formatting of a window's load: texts, widths, bold header, and every
// other row painted lightYellow when paintRows.
void formatHeader(FlexGrid& g, bool paintRows);

// The steps a window's load takes over its listed rows, in the order the windows
// take them. A row the grid's register source makes takes a step as a mark on the
// row, and its cells show the step's result when they are read or drawn; applyLazily
// says whether it did. Any other row, or a step taken out of this order or twice,
// is for the caller to write cell by cell.
enum class Step : quint8 {
    BlankZeros,     // blankZeroAmounts
    Mark,           // markReconciled (and the summary's own mark of "True"/"False")
    SavedBold,      // the reconciliation: every cell light red and bold
    Colour,         // colourRows without alignNameTop
    ColourNameTop,  // colourRows with alignNameTop
    SummaryLook     // the summary: bold, light red, 'Hold' check number yellow, name
                    // left top, amounts red and blue, balance red below 0 else black
};
bool applyLazily(FlexGrid& g, int r, Step step);

// Writes the rows of q (TransDate, CheckNum, Payor_Payee, WithdrawalAmt,
// DepositAmt, Balance, Reconcile, TransNum) into rows 1..; each row keeps its
// TransNum as hidden data. A NULL reads as an empty text, a NULL yes/no as False.
// Rows the grid stores no cells for are kept as their stored values in the grid's
// row source, which makes their texts when they are read or drawn.
// Returns the number of rows written. With first, the rows go to first.. and at
// most maxRows - first + 1 of them; the count returned is still from row 1.
// each, when given, sees every row read, as it is read.
int fillRows(FlexGrid& g, Query& q, int maxRows, int first = 1, const std::function<void(const Query&)>& each = {});
// "0" in the payment and deposit columns shows as " " (rows first..n).
void blankZeroAmounts(FlexGrid& g, int n, int first = 1);
// The R column: a tick (252 at 12 pt) unless the text is "False", else a box (114 at 10 pt).
void markReconciled(FlexGrid& g, int n, int first = 1);
// Saved rows first..n light red (all of a 'Hold' row yellow), amounts red and blue,
// balance by sign; alignNameTop puts the name left and top. Rows below n light orange.
void colourRows(FlexGrid& g, int n, bool alignNameTop, int first = 1);
// The rows of marked up to last that show another back colour than a saved row's (a
// selected row) are painted as saved rows again: light red, a 'Hold' row yellow. Only the
// rows a window painted can carry another colour: the window keeps them, so that no walk
// of the whole register is needed.
void unmarkSavedRows(FlexGrid& g, const std::set<int>& marked, int last);

// Whether row r shows the row of these values as a fill shows them: its date, check number,
// payee and both amounts ("0" as a blank where the grid blanks it, as the register does; the
// summary shows it as stored). A command that acts on a shown row asks it of the file's row
// inside its transaction, so that it acts on what the person saw or not at all.
enum class Zeros { Blank, AsStored };
bool showsValues(const FlexGrid& g, int r, const Entries::RowValues& v, Zeros zeros = Zeros::Blank);

// A saved row as a grid showed it when the person picked it: its number, the texts of its
// cells and its reconciled mark, and the memo shown beside it. A window keeps it as a value,
// so that a command acts on what the person saw, whatever the grid has shown since.
struct ShownRow {
    qint64 num = 0;
    QString date, checkNum, payee, payment, deposit;
    bool reconciled = false;
    std::optional<QString> memo;  // as its details show it, once they do
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
    // Whether the file's row, as it holds it now, is this one as shown (the memo too, once it
    // was shown).
    bool shows(const Entries::RowValues& v, Zeros zeros = Zeros::Blank) const;
    // Whether grid row r shows the same row with the same texts.
    bool isShownAt(const FlexGrid& g, int r) const;
};
ShownRow shownRow(const FlexGrid& g, int r);

// Whether a balance text's leading number (after blanks: a sign, digits and one
// decimal point; blank or none is 0) is below 0. Read without converting it.
bool leadsNegative(const QString& text);
// The reconciled flag as the grids show it before the mark replaces it.
inline QString yesNoText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace RegisterGrid
