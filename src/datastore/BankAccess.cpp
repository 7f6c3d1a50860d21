#include "datastore/BankAccess.h"

#include "datastore/Database.h"
#include "datastore/Users.h"

namespace BankAccess {

namespace {

// The row's payee names an account of the user bound to ?param with the row's numbers;
// a hold carries the payee's name after "Hold for ".
QByteArray namesAccountOf(const char* table, int param)
{
    const QByteArray t(table);
    const QByteArray p = "?" + QByteArray::number(param);
    return "exists (select 1 from Account acc where acc.UID = " + p + " and acc.CatNum = " + t +
           ".CatNum and acc.SubCatNum = " + t + ".SubCatNum and acc.AcctNum = " + t +
           ".AcctNum and fold(" + t + ".Payor_Payee) in (fold(acc.AcctName), fold('Hold for ' || acc.AcctName)))";
}

}  // namespace

int seenBank(Database& db, const QString& user, qint64 bank)
{
    if (bank == 0) return 0;
    return db.scalarInt("select count(*) from Banks where BankNum = ?1 and (UID = ?2 or UID2 = ?2)", bank,
                        user) > 0
               ? int(bank)
               : 0;
}

int currentBank(Database& db, const QString& user)
{
    return seenBank(db, user, db.scalarInt("select BankNum from CurrentBank"));
}

QString otherUser(Database& db, const QString& user, qint64 bank)
{
    Query q(db, "select UID, UID2 from Banks where BankNum = ?1 and (UID = ?2 or UID2 = ?2)");
    q.bindAll(bank, user);
    if (!q.next()) return {};
    const QString owner = q.text(0).trimmed();
    const QString second = q.text(1).trimmed();
    // Names compare as the database compares them, in any letter case.
    const auto same = [&db](const QString& a, const QString& b) {
        return Users::sameName(db, a, b);
    };
    if (second.isEmpty() || same(owner, second)) return {};
    return same(owner, user) ? second : owner;
}

QString rowOwner(Database& db, const QString& user, qint64 bank)
{
    return otherUser(db, user, bank).isEmpty() ? QString() : user;
}

QByteArray inBankSeenBy(const char* table, int userParam)
{
    const QByteArray p = "?" + QByteArray::number(userParam);
    return "exists (select 1 from Banks bk where bk.BankNum = " + QByteArray(table) + ".Bank and (bk.UID = " + p +
           " or bk.UID2 = " + p + "))";
}

QByteArray countedFor(const char* table, int userParam)
{
    return "(?" + QByteArray::number(userParam) + " is null or " + namesAccountOf(table, userParam) + ")";
}

QByteArray touchedBy(const char* table, int userParam, int otherParam)
{
    return "(?" + QByteArray::number(otherParam) + " is null or (" + namesAccountOf(table, userParam) +
           " and not " + namesAccountOf(table, otherParam) + "))";
}

void bindUser(Query& q, int param, const QString& user)
{
    if (user.isEmpty())
        q.bind(param, nullptr);
    else
        q.bind(param, user);
}

}  // namespace BankAccess
