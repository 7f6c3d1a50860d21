#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

class App;
class Database;

// Which transactions a change to a user's tree of headings, categories and
// accounts touches. Transactions carry the numbers of the tree of the user who
// entered them and no owner of their own, so:
//  - only banks the user owns or shares (UID or UID2) are touched;
//  - in a bank only the user uses, a row matches by its numbers;
//  - in a bank two users share, a row matches only when its numbers match and its
//    payee, without a leading "Hold for ", is one of the affected account names
//    as they were before the change, so the other user's rows are never touched.
struct TreeScope {
    int cat = 0;
    int sub = 0;   // 0: any category under the heading
    int acct = 0;  // 0: any account under the category
    QStringList accountNames;  // the affected accounts' names before the change
};

// Builds the scope of a heading, a category or an account of the user, with the
// names of every account under it.
TreeScope treeScope(Database& db, const QString& user, int cat, int sub = 0, int acct = 0);

qint64 countTreeTransactions(Database& db, const QString& user, const TreeScope& scope);
// Deletes the matching rows; returns the banks (as their Bank texts) that changed.
// Runs inside the caller's database transaction.
QSet<QString> deleteTreeTransactions(Database& db, const QString& user, const TreeScope& scope);
// Gives the matching rows new numbers (a value of 0 keeps the row's own number);
// returns the banks that changed. Runs inside the caller's database transaction.
QSet<QString> renumberTreeTransactions(Database& db, const QString& user, const TreeScope& scope,
                                       int newCat, int newSub, int newAcct);

// After transactions changed: the balance pass of each bank, then the register
// reloaded when it is loaded. No Clear, no empty-bank message.
void refreshAfterTreeChange(App& app, const QSet<QString>& banks);
