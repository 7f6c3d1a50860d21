// The graph builders of the graph window: the month ranges and amount texts they share,
// and the four families (year, month, net and overall graphs) with their chart fills.
#include "app/App.h"
#include "base/AmountText.h"
#include "datastore/Graphs.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"

namespace {

// One month's label and the fixed "MM/DD/" prefixes of its first and last day; the callers append
// the year text to make a full range text.
struct MonthRow {
    const char* label;
    const char* first;
    const char* last;
};
// Indexed by month number minus one. February's last day is fixed at the 28th here, and
// lastDayText swaps in the 29th for a leap year.
constexpr MonthRow kMonthRows[] = {
    {"Jan", "01/01/", "01/31/"}, {"Feb", "02/01/", "02/28/"}, {"Mar", "03/01/", "03/31/"}, {"Apr", "04/01/", "04/30/"},
    {"May", "05/01/", "05/31/"}, {"Jun", "06/01/", "06/30/"}, {"Jul", "07/01/", "07/31/"}, {"Aug", "08/01/", "08/31/"},
    {"Sep", "09/01/", "09/30/"}, {"Oct", "10/01/", "10/31/"}, {"Nov", "11/01/", "11/30/"}, {"Dec", "12/01/", "12/31/"}};

// The last day of a month: February has its 29th in a leap year, so a transaction of
// that day counts in its month.
QString lastDayText(int month, const QString& year)
{
    // A year text that does not parse as a number falls through to the table's day, so February
    // then ends on the 28th.
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    // For example, month 2 with "2024" gives "02/29/2024", while "2023" gives "02/28/2023". The
    // year is appended as given, untrimmed.
    if (month == 2 && ok && QDate::isLeapYear(y)) return QStringLiteral("02/29/") + year;
    return QString::fromLatin1(kMonthRows[month - 1].last) + year;
}

// A range text "M/D/Y" as a date; a text that makes no date fails the graph's query.
QDate rangeDate(const QString& text)
{
    // The text must have exactly three slash-separated parts, with a four-digit year after
    // trimming. QDate rejects impossible days such as "02/30/2023", leaving d invalid so the throw
    // below runs.
    const QStringList parts = text.split(QLatin1Char('/'));
    QDate d;
    if (parts.size() == 3) {
        bool okM = false, okD = false, okY = false;
        const int m = parts[0].toInt(&okM), day = parts[1].toInt(&okD);
        const QString y = parts[2].trimmed();
        const int year = y.toInt(&okY);
        if (okM && okD && okY && y.size() == 4) d = QDate(year, m, day);
    }
    if (!d.isValid()) throw AppError(3075, QStringLiteral("Syntax error in date in query expression '%1'.").arg(text));
    return d;
}

// The chart takes the money's units divided by 10000. The amount text in the grid or in GraphData
// is parsed back here, so a chart value always comes from the text that was shown.
double chartValue(const QString& text) { return double(Money::parse(text).units()) / 10000.0; }

// The plain number text of a total: a blank in place of a plus sign.
QString plainNumber(const Money& m) { return m.units() < 0 ? m.toText(false) : QStringLiteral(" ") + m.toText(false); }

// The bank a graph totals, and whose rows count in it.
Graphs::Scope graphScope(App& app)
{
    // Every builder totals the signed-in user's rows in the currently chosen bank only.
    return Graphs::scope(app.db(), app.state().CurrentUser, app.state().CurrentBankNum);
}

// The rows of a heading in the period, narrowed to its category and account when the
// graph's level takes them.
Graphs::Slice levelSlice(bool byCategory, bool byAccount, qint64 cat, qint64 sub, qint64 acct, const QDate& from,
                         const QDate& to)
{
    // A heading-level slice leaves category and account unset. Category and account are filled
    // only when the level names them, so deeper levels narrow the same heading.
    Graphs::Slice s{cat, std::nullopt, std::nullopt, from, to};
    if (byCategory) s.category = sub;
    if (byAccount) s.account = acct;
    return s;
}

}  // namespace

// ---- month ranges and the amount text ----

void frmGraph::SetMonthRange()
{
    // MonthIdx outside 1..12 leaves MonthLabel and the range from the previous call untouched.
    // With MonthIdx 4 and year "2024" the result is "Apr", "04/01/2024" and "04/30/2024".
    guard([this] {
        if (MonthIdx < 1 || MonthIdx > 12) return;
        const MonthRow& m = kMonthRows[MonthIdx - 1];
        const QString year = cboGphYear->Text();
        MonthLabel = QString::fromLatin1(m.label);
        RangeStart = QString::fromLatin1(m.first) + year;
        RangeEnd = lastDayText(MonthIdx, year);
    });
}

// Matches the month picker's text against the table labels. When no label matches, including an
// empty picker, RangeStart and RangeEnd keep whatever they held before.
void frmGraph::SetPickedMonthRange()
{
    guard([this] {
        const QString month = cboGphMonth->Text();
        const QString year = cboGphYear->Text();
        for (int i = 0; i < 12; ++i) {
            if (month != QLatin1String(kMonthRows[i].label)) continue;
            RangeStart = QString::fromLatin1(kMonthRows[i].first) + year;
            RangeEnd = lastDayText(i + 1, year);
            return;
        }
    });
}

void frmGraph::FormatGphAmount()
{
    // Every builder sets GphTotal and then calls this. GphAmtText is what goes into both the grid
    // and GraphData.
    guard([this] { GphAmtText = TwoDecimalText(GphTotal.toText(false).trimmed()); });
}

bool frmGraph::pickerEmpty(ComboBox* b, const QString& message)
{
    // A picker holding any text passes. Whether that text names a real record is checked later by
    // the look-ups through found.
    if (!b->Text().isEmpty()) return false;
    // Tells the caller that the build stopped on an empty picker, so there is no graph to title.
    pickerRefused_ = true;
    app().dialogs().msgBox(message, Buttons::Ok, Icon::None);
    // A disabled picker cannot take the focus; the message is enough then.
    if (b->isEnabled()) b->setFocus();
    return true;
}

// Throws through found when the heading picker's text is not one of the user's headings. The
// surrounding attempt then ends the build.
qint64 frmGraph::headingNumber()
{
    return found(Tree::headingNumber(app().db(), app().state().CurrentUser, cboGphCat->Text()));
}

// ---- year graphs by heading, category and account ----

void frmGraph::BuildYTDExpensesByHeading() { buildYear(Level::Heading, false); }
void frmGraph::BuildYTDExpensesByCategory() { buildYear(Level::Category, false); }
void frmGraph::BuildYTDExpensesByAccount() { buildYear(Level::Account, false); }
void frmGraph::BuildYTDIncomeByHeading() { buildYear(Level::Heading, true); }
void frmGraph::BuildYTDIncomeByCategory() { buildYear(Level::Category, true); }
void frmGraph::BuildYTDIncomeByAccount() { buildYear(Level::Account, true); }

// The pickers are checked from the top of the tree down, then the year. The first empty one stops
// the build with its message. Names are resolved to numbers in that same order because each
// look-up needs the number above it.
void frmGraph::buildYear(Level level, bool income)
{
    attempt([&] {
        if (pickerEmpty(cboGphCat, QStringLiteral("Please choose a heading to graph."))) return;
        if (level != Level::Heading && pickerEmpty(cboGphSubCat, QStringLiteral("Please choose a category to graph.")))
            return;
        if (level == Level::Account && pickerEmpty(cboGphAcct, QStringLiteral("Please choose an account to graph.")))
            return;
        if (pickerEmpty(cboGphYear, QStringLiteral("Please choose a year."))) return;

        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const Graphs::Scope scope = graphScope(app());
        GphCatNum = headingNumber();
        if (level != Level::Heading)
            GphSubCatNum = found(Tree::categoryNumber(db, user, int(GphCatNum), cboGphSubCat->Text()));
        if (level == Level::Account)
            GphAcctNum = found(Tree::accountNumber(db, user, int(GphCatNum), int(GphSubCatNum), cboGphAcct->Text()));
        QStringList months;
        std::vector<Graphs::Slice> slices;
        // The loop runs on the member MonthIdx because SetMonthRange reads it. MonthIdx is left at
        // 13 afterwards.
        for (MonthIdx = 1; MonthIdx <= 12; ++MonthIdx) {
            SetMonthRange();
            months << MonthLabel;
            slices.push_back(levelSlice(level != Level::Heading, level == Level::Account, GphCatNum, GphSubCatNum,
                                        GphAcctNum, rangeDate(RangeStart), rangeDate(RangeEnd)));
        }
        // One total per slice, in slice order, so sums[i] belongs to months[i].
        const std::vector<Money> sums = Graphs::totals(db, scope, slices, income);
        std::vector<Graphs::Item> rows;
        for (size_t i = 0; i < sums.size(); ++i) {
            GphTotal = sums[i];
            FormatGphAmount();
            // Year graphs leave the deposit and withdrawal columns of GraphData empty.
            rows.push_back({months[qsizetype(i)], GphAmtText, {}, {}});
        }
        Graphs::addItems(db, rows);
        FillYTDChart();
    });
}

// Reads back every row that Graphs::items returns and lays them into a four-column grid. The grid
// is given 18 rows beyond the item count.
void frmGraph::FillYTDChart()
{
    guard([this] {
        const std::vector<Graphs::Item> rows = Graphs::items(app().db());
        GphCount = qint64(rows.size());
        FlexGrid& g = *MSHFlexGph;
        // Redraw stays off while the cells are written and is turned back on before the chart
        // values are read from the grid.
        g.setRedraw(false);
        g.setCols(4);
        g.setRows(int(GphCount) + 18);
        const QStringList columns = Graphs::itemColumns();
        for (int c = 0; c < 4; ++c) g.setTextMatrix(0, c, columns[c]);
        for (int r = 1; r <= GphCount; ++r) {
            const Graphs::Item& item = rows[size_t(r - 1)];
            g.setTextMatrix(r, 0, item.name);
            g.setTextMatrix(r, 1, item.amount);
            g.setTextMatrix(r, 2, item.depositTot);
            g.setTextMatrix(r, 3, item.withdrawalTot);
        }
        g.setRedraw(true);
        ChartArray data;
        for (int i = 1; i <= GphCount; ++i)
            data.append({QVariant(), g.TextMatrix(i, 0), chartValue(g.TextMatrix(i, 1))});
        ChartData = data;
        built_ = true;
    });
}

// ---- month graphs by heading, category and account ----

void frmGraph::BuildMonthlyExpensesByHeading() { buildMonthly(Level::Heading, false); }
void frmGraph::BuildMonthlyExpensesByCategory() { buildMonthly(Level::Category, false); }
void frmGraph::BuildMonthlyExpensesByAccount() { buildMonthly(Level::Account, false); }
void frmGraph::BuildMonthlyIncomeByHeading() { buildMonthly(Level::Heading, true); }
void frmGraph::BuildMonthlyIncomeByCategory() { buildMonthly(Level::Category, true); }
void frmGraph::BuildMonthlyIncomeByAccount() { buildMonthly(Level::Account, true); }

// Order of checks: year, then month, then heading for category and account levels, then category
// for the account level. The month range is fixed before any look-up.
void frmGraph::buildMonthly(Level level, bool income)
{
    attempt([&] {
        if (pickerEmpty(cboGphYear, QStringLiteral("Please choose a year."))) return;
        if (pickerEmpty(cboGphMonth, QStringLiteral("Please choose a month."))) return;
        if (level != Level::Heading && pickerEmpty(cboGphCat, QStringLiteral("Please choose a heading."))) return;
        if (level == Level::Account && pickerEmpty(cboGphSubCat, QStringLiteral("Please choose a category."))) return;
        SetPickedMonthRange();

        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const Graphs::Scope scope = graphScope(app());
        // At the heading level the heading picker is not read; GphCatNum takes each heading's
        // number in the loop below.
        if (level != Level::Heading) GphCatNum = headingNumber();
        // The category under the chosen heading: a name of another heading's category
        // would pair its number with this heading's.
        if (level == Level::Account)
            GphSubCatNum = found(Tree::categoryNumber(db, user, int(GphCatNum), cboGphSubCat->Text()));
        const std::vector<TreeItem> children = level == Level::Heading ? Tree::headings(db, user)
                                               : level == Level::Category
                                                   ? Tree::categories(db, user, int(GphCatNum))
                                                   : Tree::accounts(db, user, int(GphCatNum), int(GphSubCatNum));
        // The graph has one bar per child of the chosen level: every heading, the heading's
        // categories, or the category's accounts.
        GphCount = qint64(children.size());
        // With no children the build shows a message and sets GraphStopped. It neither sets built_
        // nor pickerRefused_.
        if (GphCount == 0) {
            const char* text = level == Level::Heading    ? "No categories have been created."
                               : level == Level::Category ? "No sub-categories have been created for this category."
                                                          : "No accounts have been created for this sub-category.";
            app().dialogs().msgBox(QString::fromLatin1(text), Buttons::Ok, Icon::None);
            GraphStopped = 1;
            return;
        }
        // All children share the one picked month's range.
        const QDate from = rangeDate(RangeStart), to = rangeDate(RangeEnd);
        std::vector<Graphs::Slice> slices;
        for (const TreeItem& child : children) {
            // Only the number of the level being charted changes per child; the numbers above it
            // stay as resolved. An account number left over from an earlier graph does no harm at
            // category level, because levelSlice then ignores it.
            switch (level) {
            case Level::Heading: GphCatNum = child.number; break;
            case Level::Category: GphSubCatNum = child.number; break;
            case Level::Account: GphAcctNum = child.number; break;
            }
            slices.push_back(levelSlice(level != Level::Heading, level == Level::Account, GphCatNum, GphSubCatNum,
                                        GphAcctNum, from, to));
        }
        const std::vector<Money> sums = Graphs::totals(db, scope, slices, income);

        FlexGrid& g = *MSHFlexGph;
        // The grid is cleared first so rows from an earlier, longer graph do not stay below the
        // new children.
        g.Clear();
        // A level with more children than the grid has rows gets the rows it needs.
        if (g.Rows() < GphCount + 1) g.setRows(int(GphCount) + 1);
        std::vector<Graphs::Item> rows;
        for (int c = 1; c <= GphCount; ++c) {
            const QString& name = children[size_t(c - 1)].name;
            g.setCellAlignment(c, 0, FlexGrid::AlignLeftTop);
            g.setTextMatrix(c, 0, name);
            GphTotal = sums[size_t(c - 1)];
            FormatGphAmount();
            rows.push_back({name, GphAmtText, {}, {}});
            g.setTextMatrix(c, 1, GphAmtText);
        }
        Graphs::addItems(db, rows);
        FillMonthlyChart();
    });
}

void frmGraph::FillMonthlyChart()
{
    guard([this] {
        QList<QVariant> row;
        // The single chart row is labelled month and year, for example "Apr,2024", followed by one
        // value per child taken from grid rows 1..GphCount.
        row.append(cboGphMonth->Text() + QLatin1Char(',') + cboGphYear->Text());
        for (int c = 1; c <= GphCount; ++c) row.append(chartValue(MSHFlexGph->TextMatrix(c, 1)));
        ChartData = ChartArray{row};
        built_ = true;
    });
}

// ---- net graphs ----

void frmGraph::BuildYTDOverallNet() { buildNet(false); }
void frmGraph::BuildYTDNetByHeading() { buildNet(true); }

void frmGraph::buildNet(bool byHeading)
{
    attempt([&] {
        if (pickerEmpty(cboGphYear, QStringLiteral("Please choose a year."))) return;
        if (byHeading && pickerEmpty(cboGphCat, QStringLiteral("Please choose a heading."))) return;
        Database& db = app().db();
        const Graphs::Scope scope = graphScope(app());
        FlexGrid& g = *MSHFlexGph;
        // The header goes in row 0; rows 1 to 12 take the months, which is why the grid needs at
        // least 13 rows.
        g.setCellAlignment(0, 0, FlexGrid::AlignLeftTop);
        g.setTextMatrix(0, 0, QStringLiteral("Month"));
        g.setTextMatrix(0, 1, QStringLiteral("Net"));
        if (byHeading) GphCatNum = headingNumber();
        if (g.Rows() < 13) g.setRows(13);
        QStringList months;
        std::vector<Graphs::Period> periods;
        for (MonthIdx = 1; MonthIdx <= 12; ++MonthIdx) {
            SetMonthRange();
            months << MonthLabel;
            periods.push_back({rangeDate(RangeStart), rangeDate(RangeEnd)});
        }
        const std::vector<Graphs::NetTotals> sums =
            Graphs::netTotals(db, scope, byHeading ? std::optional<qint64>(GphCatNum) : std::nullopt, periods);
        std::vector<Graphs::Item> rows;
        for (int m = 1; m <= 12; ++m) {
            const QString& month = months[m - 1];
            GphWithdrawalTot = sums[size_t(m - 1)].payments;
            GphDepositTot = sums[size_t(m - 1)].deposits;
            // Net is deposits minus payments. For example, deposits 500.00 and payments 320.00
            // give 180.00, and payments larger than deposits give a negative net.
            GphTotal = GphDepositTot - GphWithdrawalTot;
            FormatGphAmount();
            // Net graphs fill all four GraphData columns, keeping the deposit and payment totals
            // beside the net text.
            rows.push_back({month, GphAmtText, plainNumber(GphDepositTot), plainNumber(GphWithdrawalTot)});
            g.setCellAlignment(m, 0, FlexGrid::AlignLeftTop);
            g.setTextMatrix(m, 0, month);
            g.setTextMatrix(m, 1, GphAmtText);
        }
        Graphs::addItems(db, rows);
        FillNetChart();
    });
}

void frmGraph::FillNetChart()
{
    guard([this] {
        const std::vector<Graphs::Item> rows = Graphs::items(app().db());
        ChartArray data;
        // At most 12 rows are charted, each as label, payments, deposits and an empty cell, parsed
        // back from GraphData's text columns.
        for (size_t i = 0; i < rows.size() && i < 12; ++i)
            data.append({rows[i].name, chartValue(rows[i].withdrawalTot), chartValue(rows[i].depositTot), QVariant()});
        ChartData = data;
        built_ = true;
    });
}

// ---- overall graphs ----

void frmGraph::BuildYTDOverallExpenses() { buildOverall(true, false); }
void frmGraph::BuildYTDOverallIncome() { buildOverall(true, true); }
void frmGraph::BuildMonthlyOverallExpenses() { buildOverall(false, false); }
void frmGraph::BuildMonthlyOverallIncome() { buildOverall(false, true); }

void frmGraph::buildOverall(bool wholeYear, bool income)
{
    attempt([&] {
        // This checks the year picker itself rather than through pickerEmpty, because it sends
        // focus back only for whole-year graphs.
        if (cboGphYear->Text().isEmpty()) {
            pickerRefused_ = true;
            app().dialogs().msgBox(QStringLiteral("Please choose a year."), Buttons::Ok, Icon::None);
            if (wholeYear && cboGphYear->isEnabled()) cboGphYear->setFocus();
            return;
        }
        if (!wholeYear && cboGphMonth->Text().isEmpty()) {
            pickerRefused_ = true;
            app().dialogs().msgBox(QStringLiteral("Please choose a month."), Buttons::Ok, Icon::None);
            return;
        }
        FlexGrid& g = *MSHFlexGph;
        g.setCellAlignment(0, 0, FlexGrid::AlignLeftTop);
        g.setCellFontBold(0, 0, true);
        g.setTextMatrix(0, 0, QStringLiteral(" Account"));
        g.setCellFontBold(0, 1, true);
        g.setTextMatrix(0, 1, QStringLiteral(" Amount"));
        if (wholeYear) {
            // The single-digit "1/01/" is accepted because rangeDate parses month and day as
            // numbers.
            RangeStart = QStringLiteral("1/01/") + cboGphYear->Text();
            RangeEnd = QStringLiteral("12/31/") + cboGphYear->Text();
        } else {
            SetPickedMonthRange();
        }
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const Graphs::Scope scope = graphScope(app());
        const Graphs::Period period{rangeDate(RangeStart), rangeDate(RangeEnd)};
        GphCount = Graphs::rowCount(db, scope, period);
        // An empty period stops the build without any message.
        if (GphCount == 0) {
            GraphStopped = 1;
            return;
        }
        const std::vector<AccountKey> accounts = Graphs::accountsBooked(db, scope, period);
        std::vector<Graphs::Slice> slices;
        slices.reserve(accounts.size());
        for (const AccountKey& a : accounts)
            slices.push_back(levelSlice(true, true, a.cat, a.sub, a.acct, period.from, period.to));
        const std::vector<Money> sums = Graphs::totals(db, scope, slices, income);
        std::vector<Graphs::Item> rows;
        // GphRow counts only the grid rows actually written. A skipped account decrements it
        // again, so written rows stay contiguous from row 1.
        GphRow = 0;
        for (size_t i = 0; i < accounts.size(); ++i) {
            const AccountKey& account = accounts[i];
            ++GphRow;
            GphCatNum = account.cat;
            GphSubCatNum = account.sub;
            GphAcctNum = account.acct;
            const std::optional<QString> name = Tree::accountName(db, user, account);
            GphTotal = sums[i];
            // Rows booked to numbers that name no account of the user (another user's, or
            // those of a user since deleted) are none of this user's accounts: left out.
            if (!name || (wholeYear && !income && GphTotal.isZero())) {
                --GphRow;
                continue;
            }
            GphAcctName = *name;
            FormatGphAmount();
            rows.push_back({GphAcctName, GphAmtText, {}, {}});
            if (GphRow >= g.Rows()) g.setRows(int(GphRow) + 1);
            g.setCellAlignment(int(GphRow), 0, FlexGrid::AlignLeftTop);
            g.setTextMatrix(int(GphRow), 0, GphAcctName);
            g.setTextMatrix(int(GphRow), 1, GphAmtText);
            g.setRows(g.Rows() + 1);
        }
        Graphs::addItems(db, rows);
        FillOverallChart();
    });
}

void frmGraph::FillOverallChart()
{
    guard([this] {
        // The count comes from GraphData, and the values come from grid rows 1..count. This relies
        // on buildOverall having written one grid row per item, in the same order.
        GphCount = Graphs::itemCount(app().db());
        QList<QVariant> row;
        // The single chart row is labelled with the graph type's text.
        row.append(cboGphType->Text());
        for (int j = 1; j <= GphCount; ++j) row.append(chartValue(MSHFlexGph->TextMatrix(j, 1)));
        ChartData = ChartArray{row};
        built_ = true;
    });
}
