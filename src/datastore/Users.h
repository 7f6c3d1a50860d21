#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <set>
#include <vector>

class Database;

// The users of the file (Users). Passwords are stored only as hashes (Passwords.h):
// the functions that store one take the password and hash it.
//
// Names are found without regard to case (fold) and to the blanks around them unless a
// function says otherwise, and stored as nameAsStored stores them (CaseFold.h); the Users
// columns' own NOCASE folds only A to Z.
//
// A change decides from what it reads under its own write lock. A write there that changes no
// row where one was meant (something in the file turned it away) is rolled back with the whole
// change and throws AppError 3021: no change is reported made that was not.
namespace Users {

qint64 count(Database& db);
// Every user name, oldest first.
QStringList names(Database& db);

// A user as a list shows them: the row's number, the name as stored and the administrator's
// mark, so that a command taken on the user can ask whether the file still holds them so.
struct Listed {
    qint64 row = 0;
    QString name;
    bool admin = false;
    bool operator==(const Listed&) const = default;
};
// Every user, oldest first.
std::vector<Listed> listed(Database& db);

// True when a user's name folds to this one, or reads as it (LookAlike.h): a new user may not
// take it.
bool nameTaken(Database& db, const QString& name);
// True when two user names are one name under the columns' NOCASE (A to Z in any case).
bool sameName(Database& db, const QString& a, const QString& b);

// What signing in needs of the user a typed name finds.
struct SignInRow {
    qint64 row = 0;  // the user's row (rowid)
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

// What a password change came to.
enum class PasswordChange {
    Changed,
    NoSuchUser,  // no user signs in by that name
    WrongOld,    // the old password is not theirs
    SameAsOld,   // the new password is the old one
};
// Stores a new password for the user the name signs in as (signInRow), all of it under the
// write lock: the user is found, the old password checked against the hash stored then, and
// the new one written over that very hash, so that a reset another program made meanwhile is
// never written over. Nothing is stored unless it gives Changed. The new password is hashed
// before the lock is taken; the old one is checked inside it.
PasswordChange changePassword(Database& db, const QString& name, const QString& oldPassword,
                              const QString& newPassword);

// The first user of a new file: the administrator, user number 1; stored only while the file
// holds no user, asked under the write lock: false, nothing stored, when it holds one by then.
bool createAdministrator(Database& db, const QString& name, const QString& password);
// Any later user: never an administrator, the user number left empty; stored only while no
// user's name is taken by it (nameTaken), asked under the write lock: false, nothing stored,
// when one is by then. Both hash the password before they take the lock.
bool create(Database& db, const QString& name, const QString& password);

// What a user delete came to, and the numbers of the banks it deleted.
struct Removed {
    enum Outcome {
        Deleted,
        NotAsPicked,   // the user is no longer in the file as picked
        UsersChanged,  // the counts the questions were asked by no longer hold
    } outcome = Deleted;
    std::set<qint64> banks;
    explicit operator bool() const { return outcome == Deleted; }
};
// Deletes the user picked and everything that is theirs, all of it or nothing: their banks
// with every transaction in them (whoever entered it), their headings, categories, accounts
// and reminders; banks of other users they shared stop naming them, and the rows they
// entered there stay for the balance but become nobody's; the CurrentBank row stops naming
// a deleted bank.
//
// Inside its transaction the user is looked at again by their row: the delete goes only
// while the file holds them with the name and the mark picked (NotAsPicked otherwise). The
// users that decide whether it may go are counted again there too, for the questions asked
// before it took their time: last says whether the user was asked about as the last one.
// Nothing is deleted (UsersChanged) when that no longer holds, when the signed-in user would
// delete themselves while others remain, or when the users left would have no administrator.
Removed remove(Database& db, const Listed& picked, bool last, const QString& signedIn);

}  // namespace Users
