#pragma once
#include "datastore/Entries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Database;

// A bank's rows of Transactions as the register's own windows read and change them:
// the details panel's memo and delete, the entry row's tests and the holds window.
// A bank is named by its Bank text, as the rows store it.
namespace Register {

// The number of transactions of the bank.
int rowCount(Database& db, const QString& bank);
// True when the bank has a transaction; cheaper than counting them.
bool hasRows(Database& db, const QString& bank);
// The years the bank has dated rows in, each once, in order: one index step a year,
// whatever the size of the bank.
QList<int> years(Database& db, const QString& bank);
// A check number already used in the bank: numbers compare trimmed and without leading
// zeros, so "0101" and " 101" are the check 101.
bool checkNumberUsed(Database& db, const QString& bank, const QString& number);
// How SQLite runs that test on this file: the steps of its query plan, one a line. No
// window asks it: the tests do, to hold that the test is answered from its index.
QStringList checkNumberUsedPlan(Database& db);

// The memo of a row of the bank, when the user may see that bank.
std::optional<QString> memo(Database& db, const QString& user, const QString& bank, qint64 row);
// Stores the memo of that row, in a transaction of its own; the change's states, or nothing
// (nothing stored) when no such row is there for the user, or when it is no longer as shown.
std::optional<Database::Change> updateMemo(Database& db, const QString& user, const QString& bank, qint64 row,
                                           const QString& memo, const Entries::AsShown& asShown);
// Deletes that row and passes the bank's balances from its date on (every row when it
// carried none), in one transaction; nothing when the row is not there for the user, or
// when it is no longer as shown.
std::optional<Entries::Passed> deleteRow(Database& db, const QString& user, const QString& bank, qint64 row,
                                         const Entries::AsShown& asShown, const Entries::Known& known = {});

// A payee's holds in a bank that the user entered, oldest first. The payee is the stored
// "Hold for" name.
struct Hold {
    QDate date;
    QString payee;
    QString amount;  // WithdrawalAmt as stored
    qint64 row = 0;
};
std::vector<Hold> holds(Database& db, const QString& user, const QString& bank, const QString& payee);
// Sets the amount (stored text) of a hold of the bank that the user entered, or deletes it,
// with the pass of the bank's balances from the hold's date on, in one transaction; only
// while the file holds the hold as it was shown (its row, date, payee and amount), otherwise
// nothing is stored (nullopt). Throws when no such hold is there, storing nothing.
std::optional<Entries::Passed> setHoldAmount(Database& db, const QString& user, const QString& bank, const Hold& shown,
                                             const QString& amount, const Entries::Known& known = {});
std::optional<Entries::Passed> deleteHold(Database& db, const QString& user, const QString& bank, const Hold& shown,
                                          const Entries::Known& known = {});

}  // namespace Register
