#include "datastore/Users.h"

#include "base/Errors.h"
#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "datastore/CaseFold.h"
#include "datastore/Database.h"
#include "datastore/LookAlike.h"
#include "datastore/Passwords.h"

namespace Users {

namespace {
// A write of one row under the write lock, after the row was read there, that changed none:
// something in the file turned it away. The change is rolled back, and the report says so.
void oneRowWritten(Database& db)
{
    if (db.changes() != 1)
        throw AppError(3021, QStringLiteral("No row was written where one was meant, so nothing was stored."));
}
}  // namespace

qint64 count(Database& db) { return db.scalarInt("select count(*) from Users"); }

QStringList names(Database& db)
{
    QStringList out;
    Query q(db, "select UserName from Users order by rowid");
    while (q.next()) out << q.text(0);
    return out;
}

std::vector<Listed> listed(Database& db)
{
    std::vector<Listed> out;
    Query q(db, "select rowid, UserName, Admin from Users order by rowid");
    while (q.next()) out.push_back({q.integer(0), q.text(1), q.boolean(2)});
    return out;
}

bool nameTaken(Database& db, const QString& name)
{
    if (db.scalarInt("select count(*) from Users where trim(fold(UserName)) = trim(fold(?1))", name.trimmed()) != 0)
        return true;
    const LookAlike typed(name);
    Query q(db, "select UserName from Users");
    while (q.next())
        if (typed.readsLike(q.text(0))) return true;
    return false;
}

bool sameName(Database& db, const QString& a, const QString& b)
{
    return db.scalarInt("select ?1 = ?2 collate nocase", a, b) != 0;
}

std::optional<SignInRow> signInRow(Database& db, const QString& typedName)
{
    Query q(db, "select rowid, UserPswd, Admin, UserName, UserName = ?1 from Users"
                " where trim(fold(UserName)) = trim(fold(?1)) order by UserName = ?1 desc, rowid");
    q.bindAll(typedName.trimmed());
    if (!q.next()) return std::nullopt;
    return SignInRow{q.integer(0), q.text(1), q.boolean(2), q.text(3), q.boolean(4)};
}

std::optional<QString> storedName(Database& db, const QString& name)
{
    const auto row = signInRow(db, name);
    return row ? std::optional<QString>(row->name) : std::nullopt;
}

PasswordChange changePassword(Database& db, const QString& name, const QString& oldPassword, const QString& newPassword)
{
    // Hashing takes its time on purpose: not while other programs wait for the lock.
    const QString newHash = hashPassword(newPassword);
    Transaction t(db);
    // The user the name signs in as, read under the lock.
    const std::optional<SignInRow> user = signInRow(db, name);
    if (!user) return PasswordChange::NoSuchUser;
    if (!verifyPassword(user->hash, oldPassword)) return PasswordChange::WrongOld;
    if (newPassword == oldPassword) return PasswordChange::SameAsOld;
    db.exec("update Users set UserPswd = ?1 where rowid = ?2 and UserPswd is ?3", newHash, user->row, user->hash);
    oneRowWritten(db);
    t.commit();
    return PasswordChange::Changed;
}

bool createAdministrator(Database& db, const QString& name, const QString& password)
{
    const QString hash = hashPassword(password);
    Transaction t(db);
    if (count(db) != 0) return false;
    db.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, ?1, ?2, 1)", nameAsStored(name), hash);
    oneRowWritten(db);
    t.commit();
    return true;
}

bool create(Database& db, const QString& name, const QString& password)
{
    const QString hash = hashPassword(password);
    Transaction t(db);
    if (nameTaken(db, name)) return false;
    db.exec("insert into Users (UserName, UserPswd) values (?1, ?2)", nameAsStored(name), hash);
    oneRowWritten(db);
    t.commit();
    return true;
}

Removed remove(Database& db, const Listed& picked, bool last, const QString& signedIn)
{
    Transaction t(db);
    // Under the write lock: no other program adds, renames or deletes a user until the delete
    // ends. The user picked is the one at their row, only while it still holds what was listed.
    {
        Query q(db, "select rowid, UserName, Admin from Users where rowid = ?1");
        q.bindAll(picked.row);
        if (!q.next() || Listed{q.integer(0), q.text(1), q.boolean(2)} != picked) return {Removed::NotAsPicked, {}};
    }
    const QString& name = picked.name;
    {
        Query q(db, "select count(*), coalesce(sum(Admin <> 0), 0) from Users where rowid <> ?1");
        q.bindAll(picked.row);
        q.next();
        const qint64 others = q.integer(0), otherAdmins = q.integer(1);
        if (last != (others == 0)) return {Removed::UsersChanged, {}};
        if (others > 0 && (sameName(db, name, signedIn) || (picked.admin && otherAdmins == 0)))
            return {Removed::UsersChanged, {}};
    }
    // Rows another program stored have their author by the first statement in here (every
    // statement looks at the file first): the deleted user's become nobody's.
    std::set<qint64> banks;
    {
        Query q(db, "select BankNum from Banks where UID = ?1");
        q.bindAll(name);
        while (q.next()) banks.insert(q.integer(0));
    }
    for (qint64 n : banks) {
        db.exec("delete from Transactions where Bank = ?1", QString::number(n));
        db.exec("delete from Banks where BankNum = ?1 and UID = ?2", n, name);
    }
    db.exec("delete from Category where UID = ?1", name);
    db.exec("delete from SubCategory where UID = ?1", name);
    db.exec("delete from Account where UID = ?1", name);
    db.exec("delete from Remind where UID = ?1", name);
    // So that a new user of the same name never inherits the bank, nor the rows they
    // entered in it (which its balance needs).
    db.exec("update Banks set UID2 = ' ' where UID2 = ?1", name);
    BankAccess::forgetAuthor(db, name);
    db.exec("delete from Users where rowid = ?1", picked.row);
    oneRowWritten(db);
    // The register must not go on pointing at a bank that no longer exists.
    if (banks.count(Banks::currentBankRow(db))) Banks::clearCurrentBankRow(db);
    t.commit();
    return {Removed::Deleted, banks};
}

}  // namespace Users
