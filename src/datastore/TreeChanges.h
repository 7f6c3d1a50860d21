#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

class Database;

// Which transactions a change to a user's tree of headings, categories and accounts
// touches: the rows the user entered (BankAccess::countedFor) with the numbers changed,
// in the banks the user owns or shares (UID or UID2). Rows another user entered are
// never touched, whatever their payee and numbers. The rows are chosen when the scope
// is built, before the change, so that a move may renumber the accounts first.
namespace TreeChanges {

struct Scope {
    int cat = 0;
    int sub = 0;   // 0: any category under the heading
    int acct = 0;  // 0: any account under the category
    // The matching rows (TransNum) of each bank, by its Bank text.
    std::vector<std::pair<QString, QList<qint64>>> rows;
};

// The rows of a heading, a category or an account of the user.
Scope scope(Database& db, const QString& user, int cat, int sub = 0, int acct = 0);

qint64 count(const Scope& scope);
// Deletes the matching rows; returns the banks (as their Bank texts) that changed.
// Runs inside the caller's database transaction.
QSet<QString> deleteRows(Database& db, const Scope& scope);
// Gives the matching rows new numbers (a value of 0 keeps the row's own number);
// returns the banks that changed. Runs inside the caller's database transaction.
QSet<QString> renumber(Database& db, const Scope& scope, int newCat, int newSub, int newAcct);

}  // namespace TreeChanges
