// The graph builders of the graph window: the month ranges and amount texts they share,
// and the four families (year, month, net and overall graphs) with their chart fills.
#include "app/App.h"
#include "common/AmountText.h"
#include "datastore/BankAccess.h"
#include "datastore/Database.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"

namespace {

struct MonthRow {
    const char* label;
    const char* first;
    const char* last;
};
constexpr MonthRow kMonthRows[] = {
    {"Jan", "01/01/", "01/31/"}, {"Feb", "02/01/", "02/28/"}, {"Mar", "03/01/", "03/31/"},
    {"Apr", "04/01/", "04/30/"}, {"May", "05/01/", "05/31/"}, {"Jun", "06/01/", "06/30/"},
    {"Jul", "07/01/", "07/31/"}, {"Aug", "08/01/", "08/31/"}, {"Sep", "09/01/", "09/30/"},
    {"Oct", "10/01/", "10/31/"}, {"Nov", "11/01/", "11/30/"}, {"Dec", "12/01/", "12/31/"}};

// The last day of a month: February has its 29th in a leap year, so a transaction of
// that day counts in its month.
QString lastDayText(int month, const QString& year)
{
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    if (month == 2 && ok && QDate::isLeapYear(y)) return QStringLiteral("02/29/") + year;
    return QString::fromLatin1(kMonthRows[month - 1].last) + year;
}

// A range text "M/D/Y" as a date; a text that makes no date fails the graph's query.
QDate rangeDate(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    QDate d;
    if (parts.size() == 3) {
        bool okM = false, okD = false, okY = false;
        const int m = parts[0].toInt(&okM), day = parts[1].toInt(&okD);
        const QString y = parts[2].trimmed();
        const int year = y.toInt(&okY);
        if (okM && okD && okY && y.size() == 4) d = QDate(year, m, day);
    }
    if (!d.isValid())
        throw AppError(3075, QStringLiteral("Syntax error in date in query expression '%1'.").arg(text));
    return d;
}

// The value of a stored amount text; a NULL amount holds no value at all.
Money amountValue(const Query& q, int col)
{
    if (q.isNull(col)) throw AppError(94, QStringLiteral("Invalid use of Null"));
    return Money::parse(q.text(col));
}

double chartValue(const QString& text) { return double(Money::parse(text).units()) / 10000.0; }

// The plain number text of a total: a blank in place of a plus sign.
QString plainNumber(const Money& m)
{
    return m.units() < 0 ? m.toText(false) : QStringLiteral(" ") + m.toText(false);
}

qint64 firstNumber(Query& q)
{
    if (!q.next()) throw AppError(3021, QStringLiteral("No current record."));
    return q.integer(0);
}

QString firstText(Query& q)
{
    if (!q.next()) throw AppError(3021, QStringLiteral("No current record."));
    return q.text(0);
}

// A number of a level the query leaves out binds as NULL.
void bindOptional(Query& q, int index, bool used, qint64 v)
{
    if (used)
        q.bind(index, v);
    else
        q.bind(index, nullptr);
}

// The bank graphed and whose rows count in it.
struct GraphBank {
    QString bank;   // the chosen bank when this user may see it, else "0": no rows
    QString owner;  // in a bank shared with another user, this user: only their rows count
};

GraphBank graphBank(App& app)
{
    Database& db = app.db();
    const SharedState& s = app.state();
    const int bank = BankAccess::seenBank(db, s.CurrentUser, s.CurrentBankNum);
    return {QString::number(bank), BankAccess::rowOwner(db, s.CurrentUser, bank)};
}

// The parameters of the level queries below.
void bindLevel(Query& q, qint64 cat, bool subUsed, qint64 sub, bool acctUsed, qint64 acct, const QDate& from,
               const QDate& to, const GraphBank& b)
{
    q.bind(1, cat);
    bindOptional(q, 2, subUsed, sub);
    bindOptional(q, 3, acctUsed, acct);
    q.bind(4, from);
    q.bind(5, to);
    q.bind(6, b.bank);
    BankAccess::bindUser(q, 7, b.owner);
}

}  // namespace

// ---- month ranges and the amount text ----

void frmGraph::SetMonthRange()
{
    guard([this] {
        if (MonthIdx < 1 || MonthIdx > 12) return;
        const MonthRow& m = kMonthRows[MonthIdx - 1];
        const QString year = cboGphYear->Text();
        MonthLabel = QString::fromLatin1(m.label);
        RangeStart = QString::fromLatin1(m.first) + year;
        RangeEnd = lastDayText(MonthIdx, year);
    });
}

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
    guard([this] { GphAmtText = TwoDecimalText(GphTotal.toText(false).trimmed()); });
}

bool frmGraph::pickerEmpty(ComboBox* b, const QString& message)
{
    if (!b->Text().isEmpty()) return false;
    pickerRefused_ = true;
    app().dialogs().msgBox(message, Buttons::Ok, Icon::None);
    // A disabled picker cannot take the focus; the message is enough then.
    if (b->isEnabled()) b->setFocus();
    return true;
}

qint64 frmGraph::headingNumber()
{
    Query q(app().db(), "select CatNum from Category where fold(CatName) = fold(?1) and UID = ?2"
                        " order by CatName = ?1 desc, rowid");
    q.bindAll(cboGphCat->Text(), app().state().CurrentUser);
    return firstNumber(q);
}

// ---- year graphs by heading, category and account ----

void frmGraph::BuildYTDExpensesByHeading() { buildYear(Level::Heading, false); }
void frmGraph::BuildYTDExpensesByCategory() { buildYear(Level::Category, false); }
void frmGraph::BuildYTDExpensesByAccount() { buildYear(Level::Account, false); }
void frmGraph::BuildYTDIncomeByHeading() { buildYear(Level::Heading, true); }
void frmGraph::BuildYTDIncomeByCategory() { buildYear(Level::Category, true); }
void frmGraph::BuildYTDIncomeByAccount() { buildYear(Level::Account, true); }

namespace {
// The rows of one heading, category or account of the bank in a period; a NULL number
// leaves its level out. In a shared bank only the rows of the user bound to ?7 count.
const char* levelSql(bool income)
{
    static const QByteArray conditions = " from Transactions where CatNum = ?1 and (?2 is null or SubCatNum = ?2)"
                                         " and (?3 is null or AcctNum = ?3) and TransDate between ?4 and ?5"
                                         " and Bank = ?6 and " +
                                         BankAccess::countedFor("Transactions", 7);
    static const QByteArray payments = "select WithdrawalAmt" + conditions;
    static const QByteArray deposits = "select DepositAmt" + conditions;
    return (income ? deposits : payments).constData();
}
}  // namespace

void frmGraph::buildYear(Level level, bool income)
{
    attempt([&] {
        if (pickerEmpty(cboGphCat, QStringLiteral("Please choose a heading to graph."))) return;
        if (level != Level::Heading &&
            pickerEmpty(cboGphSubCat, QStringLiteral("Please choose a category to graph.")))
            return;
        if (level == Level::Account && pickerEmpty(cboGphAcct, QStringLiteral("Please choose an account to graph.")))
            return;
        if (pickerEmpty(cboGphYear, QStringLiteral("Please choose a year."))) return;

        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const GraphBank bank = graphBank(app());
        Transaction tr(db);
        GphCatNum = headingNumber();
        if (level != Level::Heading) {
            Query q(db, "select SubCatNum from SubCategory where CatNum = ?1 and fold(SubCatName) = fold(?2)"
                        " and UID = ?3 order by SubCatName = ?2 desc, rowid");
            q.bindAll(GphCatNum, cboGphSubCat->Text(), user);
            GphSubCatNum = firstNumber(q);
        }
        if (level == Level::Account) {
            Query q(db, "select AcctNum from Account where CatNum = ?1 and SubCatNum = ?2"
                        " and fold(AcctName) = fold(?3) and UID = ?4 order by AcctName = ?3 desc, rowid");
            q.bindAll(GphCatNum, GphSubCatNum, cboGphAcct->Text(), user);
            GphAcctNum = firstNumber(q);
        }
        GphSQL = QString::fromLatin1(levelSql(income));
        for (MonthIdx = 1; MonthIdx <= 12; ++MonthIdx) {
            SetMonthRange();
            GphTotal = Money();
            Query q(db, levelSql(income));
            bindLevel(q, GphCatNum, level != Level::Heading, GphSubCatNum, level == Level::Account, GphAcctNum,
                      rangeDate(RangeStart), rangeDate(RangeEnd), bank);
            GphCount = 0;
            while (q.next()) {
                GphTotal = GphTotal + amountValue(q, 0);
                ++GphCount;
            }
            FormatGphAmount();
            db.exec("insert into GraphData (ItemName, ItemAmt) values (?1, ?2)", MonthLabel, GphAmtText);
        }
        tr.commit();
        FillYTDChart();
    });
}

void frmGraph::FillYTDChart()
{
    guard([this] {
        Database& db = app().db();
        GphCount = db.scalarInt("select count(*) from GraphData");
        FlexGrid& g = *MSHFlexGph;
        Query q(db, "select ItemName, ItemAmt, DepositTot, WithdrawalTot from GraphData order by rowid");
        g.setRedraw(false);
        g.setCols(4);
        g.setRows(int(GphCount) + 18);
        for (int c = 0; c < 4; ++c) g.setTextMatrix(0, c, q.columnName(c));
        for (int r = 1; q.next() && r <= GphCount; ++r)
            for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, q.text(c));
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

void frmGraph::buildMonthly(Level level, bool income)
{
    attempt([&] {
        if (pickerEmpty(cboGphYear, QStringLiteral("Please choose a year."))) return;
        if (pickerEmpty(cboGphMonth, QStringLiteral("Please choose a month."))) return;
        if (level != Level::Heading && pickerEmpty(cboGphCat, QStringLiteral("Please choose a heading."))) return;
        if (level == Level::Account && pickerEmpty(cboGphSubCat, QStringLiteral("Please choose a category.")))
            return;
        SetPickedMonthRange();

        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const GraphBank bank = graphBank(app());
        if (level != Level::Heading) GphCatNum = headingNumber();
        if (level == Level::Account) {
            Query q(db, "select SubCatNum from SubCategory where fold(SubCatName) = fold(?1) and UID = ?2"
                        " order by SubCatName = ?1 desc, rowid");
            q.bindAll(cboGphSubCat->Text(), user);
            GphSubCatNum = firstNumber(q);
        }
        switch (level) {
        case Level::Heading:
            GphCount = db.scalarInt("select count(*) from Category where UID = ?1", user);
            break;
        case Level::Category:
            GphCount = db.scalarInt("select count(*) from SubCategory where CatNum = ?1 and UID = ?2", GphCatNum, user);
            break;
        case Level::Account:
            GphCount = db.scalarInt("select count(*) from Account where CatNum = ?1 and SubCatNum = ?2 and UID = ?3",
                                    GphCatNum, GphSubCatNum, user);
            break;
        }
        if (GphCount == 0) {
            const char* text = level == Level::Heading    ? "No categories have been created."
                               : level == Level::Category ? "No sub-categories have been created for this category."
                                                          : "No accounts have been created for this sub-category.";
            app().dialogs().msgBox(QString::fromLatin1(text), Buttons::Ok, Icon::None);
            GraphStopped = 1;
            return;
        }
        const QDate from = rangeDate(RangeStart), to = rangeDate(RangeEnd);

        const char* listSql =
            level == Level::Heading
                ? "select CatNum, CatName from Category where UID = ?1 order by rowid"
                : level == Level::Category
                      ? "select SubCatNum, SubCatName from SubCategory where CatNum = ?2 and UID = ?1 order by rowid"
                      : "select AcctNum, AcctName from Account where CatNum = ?2 and SubCatNum = ?3 and UID = ?1"
                        " order by rowid";
        Query list(db, listSql);
        list.bind(1, user);
        if (level != Level::Heading) list.bind(2, GphCatNum);
        if (level == Level::Account) list.bind(3, GphSubCatNum);

        FlexGrid& g = *MSHFlexGph;
        g.Clear();
        // A level with more children than the grid has rows gets the rows it needs.
        if (g.Rows() < GphCount + 1) g.setRows(int(GphCount) + 1);
        Transaction tr(db);
        int c = 0;
        while (list.next()) {
            ++c;
            const qint64 number = list.integer(0);
            const QString name = list.text(1);
            switch (level) {
            case Level::Heading: GphCatNum = number; break;
            case Level::Category: GphSubCatNum = number; break;
            case Level::Account: GphAcctNum = number; break;
            }
            if (c >= g.Rows()) g.setRows(c + 1);
            g.setCellAlignment(c, 0, FlexGrid::AlignLeftTop);
            g.setTextMatrix(c, 0, name);
            GphTotal = Money();
            Query q(db, levelSql(income));
            bindLevel(q, GphCatNum, level != Level::Heading, GphSubCatNum, level == Level::Account, GphAcctNum,
                      from, to, bank);
            while (q.next()) GphTotal = GphTotal + amountValue(q, 0);
            FormatGphAmount();
            db.exec("insert into GraphData (ItemName, ItemAmt) values (?1, ?2)", name, GphAmtText);
            g.setTextMatrix(c, 1, GphAmtText);
        }
        GphCount = c;
        tr.commit();
        FillMonthlyChart();
    });
}

void frmGraph::FillMonthlyChart()
{
    guard([this] {
        QList<QVariant> row;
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
        const GraphBank bank = graphBank(app());
        FlexGrid& g = *MSHFlexGph;
        g.setCellAlignment(0, 0, FlexGrid::AlignLeftTop);
        g.setTextMatrix(0, 0, QStringLiteral("Month"));
        g.setTextMatrix(0, 1, QStringLiteral("Net"));
        if (byHeading) GphCatNum = headingNumber();
        if (g.Rows() < 13) g.setRows(13);
        static const QByteArray netSql = "select WithdrawalAmt, DepositAmt from Transactions where"
                                         " (?1 is null or CatNum = ?1) and TransDate between ?2 and ?3"
                                         " and Bank = ?4 and " +
                                         BankAccess::countedFor("Transactions", 5);
        Transaction tr(db);
        for (MonthIdx = 1; MonthIdx <= 12; ++MonthIdx) {
            SetMonthRange();
            GphTotal = GphWithdrawalTot = GphDepositTot = Money();
            Query q(db, netSql.constData());
            bindOptional(q, 1, byHeading, GphCatNum);
            q.bind(2, rangeDate(RangeStart));
            q.bind(3, rangeDate(RangeEnd));
            q.bind(4, bank.bank);
            BankAccess::bindUser(q, 5, bank.owner);
            GphCount = 0;
            while (q.next()) {
                GphWithdrawalTot = GphWithdrawalTot + amountValue(q, 0);
                GphDepositTot = GphDepositTot + amountValue(q, 1);
                ++GphCount;
            }
            GphTotal = GphDepositTot - GphWithdrawalTot;
            FormatGphAmount();
            db.exec("insert into GraphData (ItemName, ItemAmt, DepositTot, WithdrawalTot) values (?1, ?2, ?3, ?4)",
                    MonthLabel, GphAmtText, plainNumber(GphDepositTot), plainNumber(GphWithdrawalTot));
            g.setCellAlignment(MonthIdx, 0, FlexGrid::AlignLeftTop);
            g.setTextMatrix(MonthIdx, 0, MonthLabel);
            g.setTextMatrix(MonthIdx, 1, GphAmtText);
        }
        tr.commit();
        FillNetChart();
    });
}

void frmGraph::FillNetChart()
{
    guard([this] {
        Query q(app().db(), "select ItemName, WithdrawalTot, DepositTot from GraphData order by rowid limit 12");
        ChartArray data;
        while (q.next()) data.append({q.text(0), chartValue(q.text(1)), chartValue(q.text(2)), QVariant()});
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
            RangeStart = QStringLiteral("1/01/") + cboGphYear->Text();
            RangeEnd = QStringLiteral("12/31/") + cboGphYear->Text();
        } else {
            SetPickedMonthRange();
        }
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const GraphBank bank = graphBank(app());
        const QDate from = rangeDate(RangeStart), to = rangeDate(RangeEnd);
        // In a shared bank the other user's rows are left out: their numbers name accounts
        // of the other user's tree, not of this user's.
        static const QByteArray period =
            " from Transactions where TransDate between ?1 and ?2 and Bank = ?3 and " +
            BankAccess::countedFor("Transactions", 4);
        static const QByteArray countSql = "select count(*)" + period;
        static const QByteArray accountsSql =
            "select distinct CatNum, SubCatNum, AcctNum" + period + " order by CatNum, SubCatNum, AcctNum";
        {
            Query q(db, countSql.constData());
            q.bindAll(from, to, bank.bank);
            BankAccess::bindUser(q, 4, bank.owner);
            GphCount = q.next() ? q.integer(0) : 0;
        }
        if (GphCount == 0) {
            GraphStopped = 1;
            return;
        }
        Query accounts(db, accountsSql.constData());
        accounts.bindAll(from, to, bank.bank);
        BankAccess::bindUser(accounts, 4, bank.owner);
        Transaction tr(db);
        GphRow = 0;
        while (accounts.next()) {
            ++GphRow;
            GphCatNum = accounts.integer(0);
            GphSubCatNum = accounts.integer(1);
            GphAcctNum = accounts.integer(2);
            {
                Query q(db, "select AcctName from Account where CatNum = ?1 and SubCatNum = ?2 and AcctNum = ?3"
                            " and UID = ?4");
                q.bindAll(GphCatNum, GphSubCatNum, GphAcctNum, user);
                GphAcctName = firstText(q);
            }
            GphTotal = Money();
            Query q(db, levelSql(income));
            bindLevel(q, GphCatNum, true, GphSubCatNum, true, GphAcctNum, from, to, bank);
            while (q.next()) GphTotal = GphTotal + amountValue(q, 0);
            if (wholeYear && !income && GphTotal.isZero()) {
                --GphRow;
                continue;
            }
            FormatGphAmount();
            db.exec("insert into GraphData (ItemName, ItemAmt) values (?1, ?2)", GphAcctName, GphAmtText);
            if (GphRow >= g.Rows()) g.setRows(int(GphRow) + 1);
            g.setCellAlignment(int(GphRow), 0, FlexGrid::AlignLeftTop);
            g.setTextMatrix(int(GphRow), 0, GphAcctName);
            g.setTextMatrix(int(GphRow), 1, GphAmtText);
            g.setRows(g.Rows() + 1);
        }
        tr.commit();
        FillOverallChart();
    });
}

void frmGraph::FillOverallChart()
{
    guard([this] {
        GphSQL = QStringLiteral("Select count(*) from Graphdata");
        GphCount = app().db().scalarInt("select count(*) from GraphData");
        QList<QVariant> row;
        row.append(cboGphType->Text());
        for (int j = 1; j <= GphCount; ++j) row.append(chartValue(MSHFlexGph->TextMatrix(j, 1)));
        ChartData = ChartArray{row};
        built_ = true;
    });
}
