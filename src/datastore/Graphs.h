#pragma once
#include "base/Money.h"
#include "datastore/Tree.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Database;

// What the graph window reads to build its graphs, and its scratch table GraphData.
//
// Amounts are stored as texts; a total adds them up as Money, a NULL amount counting as no
// amount, as a blank one does. An amount it cannot count (beyond the range, alone or added
// up) is refused with UncountableAmount, naming its row.
namespace Graphs {

// The bank a graph totals and whose rows count in it.
struct Scope {
    qint64 bank = 0;  // the chosen bank when the user may see it, else 0: no rows
    QString user;     // where a graph compares the user's tree numbers, only the rows they entered count
};
Scope scope(Database& db, const QString& user, qint64 chosenBank);

// The names of the user's headings that the user's rows of the bank are booked to, by
// number.
QStringList headingNamesInBank(Database& db, const QString& user, qint64 bank);

// The rows of a heading in a period, narrowed to one category and one account when given.
struct Slice {
    qint64 heading = 0;
    std::optional<qint64> category;
    std::optional<qint64> account;
    QDate from;
    QDate to;
};
// The payments (or, with income, the deposits) of each slice, in the order given.
std::vector<Money> totals(Database& db, const Scope& scope, const std::vector<Slice>& slices, bool income);
Money total(Database& db, const Scope& scope, const Slice& slice, bool income);

struct Period {
    QDate from;
    QDate to;
};
struct NetTotals {
    Money payments;
    Money deposits;
};
// The payments and deposits of each period, of one heading (the rows the scope's user
// entered) or of every row of the bank; their difference is within the range too.
std::vector<NetTotals> netTotals(Database& db, const Scope& scope, std::optional<qint64> heading,
                                 const std::vector<Period>& periods);

// The rows of the period, and the accounts they are booked to (each once, by number).
qint64 rowCount(Database& db, const Scope& scope, const Period& period);
std::vector<AccountKey> accountsBooked(Database& db, const Scope& scope, const Period& period);

// A row of GraphData. Only the net graphs give the two totals: a null total is stored as
// NULL, and a NULL reads back as a null text.
struct Item {
    QString name;
    QString amount;
    QString depositTot;
    QString withdrawalTot;
};
// GraphData's columns, in the order items() gives them.
QStringList itemColumns();
std::vector<Item> items(Database& db);
qint64 itemCount(Database& db);
// Adds the rows after those in the table, all of them or none.
void addItems(Database& db, const std::vector<Item>& items);
// GraphData has no owner column: a graph's rows go when the next one starts.
void clearItems(Database& db);

}  // namespace Graphs
