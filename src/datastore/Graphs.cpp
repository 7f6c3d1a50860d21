#include "datastore/Graphs.h"

#include "datastore/BankAccess.h"
#include "datastore/Database.h"
#include "datastore/Register.h"
#include "datastore/StoredAmounts.h"

namespace Graphs {

namespace {

// Transactions.Bank is a text column: the bank's number binds as its text.
QString bankText(qint64 bank) { return QString::number(bank); }

// Adds the stored amount text of the row's column to the total (a NULL is no amount, as a
// blank is); an amount the total cannot count is refused, naming its row.
void addAmount(Database& db, AmountTotal& total, const Query& q, int col, qint64 row)
{
    if (!total.add(q.bytes(col), row)) throw StoredAmounts::uncountable(db, total, StoredAmounts::Done::Read);
}

// The rows of a heading, category or account of the bank in a period; a NULL number
// leaves its level out. Only the rows the user bound to ?7 entered count.
const char* sliceSql(bool income)
{
    static const QByteArray conditions = " from Transactions where CatNum = ?1 and (?2 is null or SubCatNum = ?2)"
                                         " and (?3 is null or AcctNum = ?3) and TransDate between ?4 and ?5"
                                         " and Bank = ?6 and " +
                                         BankAccess::countedFor("Transactions", 7);
    static const QByteArray payments = "select WithdrawalAmt, TransNum" + conditions;
    static const QByteArray deposits = "select DepositAmt, TransNum" + conditions;
    return (income ? deposits : payments).constData();
}

// The rows of the bank in the period ?1 to ?2 that the user bound to ?4 entered: in a
// shared bank the other user's rows are left out, since their numbers name accounts of
// the other user's tree.
const QByteArray& periodConditions()
{
    static const QByteArray period = " from Transactions where TransDate between ?1 and ?2 and Bank = ?3 and " +
                                     BankAccess::countedFor("Transactions", 4);
    return period;
}

void bindPeriod(Query& q, const Scope& scope, const Period& period)
{
    q.bindAll(period.from, period.to, bankText(scope.bank), scope.user);
}

// A total the graph does not give stays NULL.
void bindTotal(Query& q, int index, const QString& text)
{
    if (text.isNull())
        q.bind(index, nullptr);
    else
        q.bind(index, text);
}

}  // namespace

Scope scope(Database& db, const QString& user, qint64 chosenBank)
{
    const int bank = BankAccess::seenBank(db, user, chosenBank);
    return {bank, user};
}

QStringList headingNamesInBank(Database& db, const QString& user, qint64 bank)
{
    // One step of the index by bank and numbers a heading: the bank's rows are not read.
    static const QByteArray sql = "select CatName from Category c where UID = ?1 and exists"
                                  " (select 1 from Transactions t where t.Bank = ?2 and t.CatNum = c.CatNum and " +
                                  BankAccess::countedFor("t", 1) + ") order by CatNum, rowid";
    Query q(db, sql.constData());
    q.bindAll(user, bankText(bank));
    QStringList names;
    while (q.next()) names << q.text(0);
    return names;
}

std::vector<Money> totals(Database& db, const Scope& scope, const std::vector<Slice>& slices, bool income)
{
    std::vector<Money> sums;
    sums.reserve(slices.size());
    Query q(db, sliceSql(income));
    for (const Slice& s : slices) {
        q.reset();
        q.bind(1, s.heading);
        q.bind(2, s.category);
        q.bind(3, s.account);
        q.bind(4, s.from);
        q.bind(5, s.to);
        q.bind(6, bankText(scope.bank));
        q.bind(7, scope.user);
        AmountTotal sum;
        while (q.next()) addAmount(db, sum, q, 0, q.integer(1));
        sums.push_back(sum.total());
    }
    return sums;
}

Money total(Database& db, const Scope& scope, const Slice& slice, bool income)
{
    return totals(db, scope, {slice}, income).front();
}

std::vector<NetTotals> netTotals(Database& db, const Scope& scope, std::optional<qint64> heading,
                                 const std::vector<Period>& periods)
{
    // A heading is a number of the user's tree: only the user's rows carry it as theirs. The
    // bank's overall net compares no number, and counts every row of the bank.
    static const QByteArray sql = "select WithdrawalAmt, DepositAmt, TransNum from Transactions where"
                                  " (?1 is null or (CatNum = ?1 and " +
                                  BankAccess::countedFor("Transactions", 5) +
                                  ")) and TransDate between ?2 and ?3 and Bank = ?4";
    std::vector<NetTotals> sums;
    sums.reserve(periods.size());
    Query q(db, sql.constData());
    for (const Period& p : periods) {
        q.reset();
        q.bind(1, heading);
        q.bind(2, p.from);
        q.bind(3, p.to);
        q.bind(4, bankText(scope.bank));
        q.bind(5, scope.user);
        AmountTotal payments, deposits;
        while (q.next()) {
            addAmount(db, payments, q, 0, q.integer(2));
            addAmount(db, deposits, q, 1, q.integer(2));
        }
        // The net, deposits less payments, is counted too: the graph shows it.
        if (!deposits.less(payments)) throw StoredAmounts::uncountable(db, deposits, StoredAmounts::Done::Read);
        sums.push_back({payments.total(), deposits.total()});
    }
    return sums;
}

qint64 rowCount(Database& db, const Scope& scope, const Period& period)
{
    static const QByteArray sql = "select count(*)" + periodConditions();
    Query q(db, sql.constData());
    bindPeriod(q, scope, period);
    return q.next() ? q.integer(0) : 0;
}

std::vector<AccountKey> accountsBooked(Database& db, const Scope& scope, const Period& period)
{
    static const QByteArray sql =
        "select distinct CatNum, SubCatNum, AcctNum" + periodConditions() + " order by CatNum, SubCatNum, AcctNum";
    Query q(db, sql.constData());
    bindPeriod(q, scope, period);
    std::vector<AccountKey> keys;
    while (q.next()) keys.push_back({q.toInt(0), q.toInt(1), q.toInt(2)});
    return keys;
}

QStringList itemColumns()
{
    return {QStringLiteral("ItemName"), QStringLiteral("ItemAmt"), QStringLiteral("DepositTot"),
            QStringLiteral("WithdrawalTot")};
}

std::vector<Item> items(Database& db)
{
    Query q(db, "select ItemName, ItemAmt, DepositTot, WithdrawalTot from GraphData order by rowid");
    std::vector<Item> rows;
    while (q.next()) rows.push_back({q.text(0), q.text(1), q.text(2), q.text(3)});
    return rows;
}

qint64 itemCount(Database& db) { return db.scalarInt("select count(*) from GraphData"); }

void addItems(Database& db, const std::vector<Item>& items)
{
    Transaction tr(db);
    Query q(db, "insert into GraphData (ItemName, ItemAmt, DepositTot, WithdrawalTot) values (?1, ?2, ?3, ?4)");
    for (const Item& item : items) {
        q.reset();
        q.bind(1, item.name);
        q.bind(2, item.amount);
        bindTotal(q, 3, item.depositTot);
        bindTotal(q, 4, item.withdrawalTot);
        q.exec();
    }
    tr.commit();
}

void clearItems(Database& db)
{
    // An empty table is left alone: a write, even of nothing, tells the register that the
    // file may have changed, and its next Refresh reads every row again.
    if (db.scalarInt("select exists (select 1 from GraphData)") != 0) db.exec("delete from GraphData");
}

}  // namespace Graphs
