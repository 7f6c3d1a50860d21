#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <set>

class Database;

// The users of the file (Users). Passwords are stored only as hashes (Passwords.h):
// the functions that store one take the password and hash it.
//
// Names are found without regard to case (fold) and to the blanks around them unless a
// function says otherwise, and stored as nameAsStored stores them (CaseFold.h); the Users
// columns' own NOCASE folds only A to Z.
namespace Users {

qint64 count(Database& db);
// Every user name, oldest first.
QStringList names(Database& db);
// True when a user's name folds to this one, or reads as it (LookAlike.h): a new user may not
// take it.
bool nameTaken(Database& db, const QString& name);
// True when two user names are one name under the columns' NOCASE (A to Z in any case).
bool sameName(Database& db, const QString& a, const QString& b);

// What signing in needs of the user a typed name finds.
struct SignInRow {
    QString hash;
    bool isAdmin = false;
    QString name;              // as stored
    bool nameMatches = false;  // the stored name is the typed one under NOCASE
};
// The user whose name folds to the typed one; when several do, the one NOCASE matches
// first, then the oldest.
std::optional<SignInRow> signInRow(Database& db, const QString& typedName);
// The stored name of the user a typed name finds, as signInRow finds them.
std::optional<QString> storedName(Database& db, const QString& name);

// The stored hash of the first user NOCASE finds by that name.
std::optional<QString> passwordHash(Database& db, const QString& name);
// Stores a new password for every user NOCASE finds by that name.
void setPassword(Database& db, const QString& name, const QString& password);

// The first user of a new file: the administrator, user number 1.
void createAdministrator(Database& db, const QString& name, const QString& password);
// Any later user: never an administrator, the user number left empty.
void create(Database& db, const QString& name, const QString& password);

// Deletes the user and everything that is theirs, all of it or nothing: their banks with
// every transaction in them (whoever entered it), their headings, categories, accounts
// and reminders; banks of other users they shared stop naming them, and the rows they
// entered there stay for the balance but become nobody's; the CurrentBank row
// stops naming a deleted bank. Returns the numbers of the deleted banks.
//
// The users that decide whether the delete may go are counted again inside its transaction,
// for the questions asked before it took their time: last says whether the user was asked
// about as the last one. Nothing is deleted (nullopt) when that no longer holds, when the
// signed-in user would delete themselves while others remain, or when the users left would
// have no administrator.
std::optional<std::set<qint64>> remove(Database& db, const QString& name, bool last, const QString& signedIn);

}  // namespace Users
