#pragma once
#include <QByteArray>
#include <QString>

class Database;
class Query;

// Which banks a user may see, and whose the rows of a bank are.
//
// A user sees the banks they own (UID) and the banks that name them as second user
// (UID2), as long as they exist. Transactions carry no owner column, and heading,
// category and account numbers are counted per user, so in a shared bank the rows of
// both users carry colliding numbers; a row's payee and numbers no longer say whose it
// is once an account is renamed or moved. The table EnteredBy records, for every row,
// the user who entered it (Database.h); a row counts as a user's when that record names
// the user. A row of a deleted user is nobody's.
namespace BankAccess {

// The bank, when it exists and the user owns or shares it; 0 otherwise.
int seenBank(Database& db, const QString& user, qint64 bank);
// True when the bank exists and the user owns it (UID): only then may the user rename
// it, name its second user or delete it.
bool ownsBank(Database& db, const QString& user, qint64 bank);
// The bank of the CurrentBank row when the user may see it, 0 otherwise. That row is
// shared by every user of the file and comes back with a restored file: never trusted
// on its own.
int currentBank(Database& db, const QString& user);

// SQL conditions on a row of Transactions, named table in the statement; each binds a
// user name to the parameter given.
//
// The row lies in a bank that the user bound to ?userParam may see.
QByteArray inBankSeenBy(const char* table, int userParam);
// The row was entered by the user bound to ?userParam: it counts in that user's
// searches, graphs and holds, and the user's changes to their tree reach it.
QByteArray countedFor(const char* table, int userParam);

// The statement that records the user who entered each row that has no record yet, by
// the rule for rows stored before the record was kept (or by another program): the
// bank's owner in a bank of one user; in a shared bank the second user when the row's
// payee and numbers name an account of theirs and none of the owner's, else the owner;
// nobody for a row of a bank that is not there. It takes no parameters.
const QByteArray& missingAuthorsSql();
// Records that the user entered the row; in the caller's transaction with the row.
void recordAuthor(Database& db, qint64 row, const QString& user);
// The rows the user entered in banks that stay become nobody's: a later user of the
// same name does not take them over.
void forgetAuthor(Database& db, const QString& user);
// The same in one bank alone, which no longer names the user as its second user.
void forgetAuthorIn(Database& db, const QString& user, qint64 bank);

}  // namespace BankAccess
