#include "datastore/BankAccess.h"

#include "datastore/Database.h"

namespace BankAccess {

namespace {

// The row's payee names an account of the user given by the SQL expression user with
// the row's numbers; a hold carries the payee's name after "Hold for ". Names compare
// without the blanks around them, as the tree's look-ups compare them.
QByteArray namesAccountOf(const char* table, const QByteArray& user)
{
    const QByteArray t(table);
    return "exists (select 1 from Account acc where acc.UID = " + user + " and acc.CatNum = " + t +
           ".CatNum and acc.SubCatNum = " + t + ".SubCatNum and acc.AcctNum = " + t + ".AcctNum and trim(fold(" + t +
           ".Payor_Payee)) in (trim(fold(acc.AcctName)),"
           " 'hold for ' || trim(fold(acc.AcctName))))";
}

}  // namespace

int seenBank(Database& db, const QString& user, qint64 bank)
{
    if (bank == 0) return 0;
    return db.scalarInt("select count(*) from Banks where BankNum = ?1 and (UID = ?2 or UID2 = ?2)", bank, user) > 0
               ? int(bank)
               : 0;
}

bool ownsBank(Database& db, const QString& user, qint64 bank)
{
    return db.scalarInt("select count(*) from Banks where BankNum = ?1 and UID = ?2", bank, user) > 0;
}

int currentBank(Database& db, const QString& user)
{
    return seenBank(db, user, db.scalarInt("select BankNum from CurrentBank"));
}

QByteArray inBankSeenBy(const char* table, int userParam)
{
    const QByteArray p = "?" + QByteArray::number(userParam);
    return "exists (select 1 from Banks bk where bk.BankNum = " + QByteArray(table) + ".Bank and (bk.UID = " + p +
           " or bk.UID2 = " + p + "))";
}

QByteArray countedFor(const char* table, int userParam)
{
    return "exists (select 1 from EnteredBy eb where eb.TransNum = " + QByteArray(table) + ".TransNum and eb.UID = ?" +
           QByteArray::number(userParam) + ")";
}

const QByteArray& missingAuthorsSql()
{
    static const QByteArray sql = "insert into EnteredBy (TransNum, UID) select t.TransNum, case"
                                  " when b.BankNum is null then null"
                                  " when trim(coalesce(b.UID2, '')) <> '' and b.UID2 <> b.UID and " +
                                  namesAccountOf("t", "b.UID2") + " and not " + namesAccountOf("t", "b.UID") +
                                  " then b.UID2"
                                  " else b.UID end"
                                  " from Transactions t left join Banks b on b.BankNum = t.Bank"
                                  " where not exists (select 1 from EnteredBy e where e.TransNum = t.TransNum)";
    return sql;
}

void recordAuthor(Database& db, qint64 row, const QString& user)
{
    db.exec("insert or replace into EnteredBy (TransNum, UID) values (?1, ?2)", row, user);
}

void forgetAuthor(Database& db, const QString& user)
{
    db.exec("update EnteredBy set UID = null where UID = ?1", user);
}

void forgetAuthorIn(Database& db, const QString& user, qint64 bank)
{
    db.exec("update EnteredBy set UID = null where TransNum in (select TransNum from Transactions where Bank = ?2)"
            " and UID = ?1",
            user, QString::number(bank));
}

}  // namespace BankAccess
