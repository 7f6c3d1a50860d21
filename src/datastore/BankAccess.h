#pragma once
#include <QByteArray>
#include <QString>

class Database;
class Query;

// Which banks a user may see, and whose the rows of a bank two users share are.
//
// A user sees the banks they own (UID) and the banks that name them as second user
// (UID2), as long as they exist. Transactions carry no owner, and heading, category
// and account numbers are counted per user, so in a shared bank the rows of both users
// carry colliding numbers. There a row counts as a user's when its payee (without a
// leading "Hold for ") names an account of that user carrying the row's three numbers.
namespace BankAccess {

// The bank, when it exists and the user owns or shares it; 0 otherwise.
int seenBank(Database& db, const QString& user, qint64 bank);
// The bank of the CurrentBank row when the user may see it, 0 otherwise. That row is
// shared by every user of the file and comes back with a restored file: never trusted
// on its own.
int currentBank(Database& db, const QString& user);

// The bank's other user when the user shares it with someone: the second user for its
// owner, the owner for its second user. Empty for a bank of the user alone, or a bank
// the user may not see.
QString otherUser(Database& db, const QString& user, qint64 bank);
// The user when the bank is shared with another user, empty otherwise: the value that
// countedFor() below takes, so that in a bank of one user every row counts.
QString rowOwner(Database& db, const QString& user, qint64 bank);

// SQL conditions on a row of Transactions, named table in the statement. Each user
// parameter binds a user name, or NULL (bindUser with an empty name).
//
// The row lies in a bank that the user bound to ?userParam may see.
QByteArray inBankSeenBy(const char* table, int userParam);
// The row counts for the user bound to ?userParam: always when it is NULL (a bank of
// one user), otherwise only when the row names an account of that user.
QByteArray countedFor(const char* table, int userParam);
// A change to the user's tree may touch the row: always when ?otherParam is NULL (a bank
// of one user); in a shared bank only a row that names an account of the user and none
// of the bank's other user, bound to ?otherParam. Deleting less is the safe side: a row
// that could be the other user's is kept as it is.
QByteArray touchedBy(const char* table, int userParam, int otherParam);

// Binds a user name, or NULL for an empty one.
void bindUser(Query& q, int param, const QString& user);

}  // namespace BankAccess
