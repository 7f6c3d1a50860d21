#include "datastore/TreeChanges.h"

#include "datastore/BankAccess.h"
#include "datastore/Database.h"

namespace TreeChanges {

namespace {

// The rows of one bank that a change of the user's tree touches, by TransNum: the rows
// the user entered with those numbers.
QList<qint64> matchingRows(Database& db, const QString& user, qint64 bank, const Scope& s)
{
    static const QByteArray sql = "select TransNum from Transactions where Bank = ?1 and CatNum = ?2"
                                  " and (?3 = 0 or SubCatNum = ?3) and (?4 = 0 or AcctNum = ?4) and " +
                                  BankAccess::countedFor("Transactions", 5) + " order by TransNum";
    QList<qint64> out;
    Query q(db, sql.constData());
    q.bindAll(QString::number(bank), s.cat, s.sub, s.acct, user);
    while (q.next()) out << q.integer(0);
    return out;
}

}  // namespace

Scope scope(Database& db, const QString& user, int cat, int sub, int acct)
{
    Scope s;
    s.cat = cat;
    s.sub = sub;
    s.acct = acct;
    QList<qint64> banks;
    {
        Query q(db, "select BankNum from Banks where UID = ?1 or UID2 = ?1 order by BankNum");
        q.bindAll(user);
        while (q.next()) banks << q.integer(0);
    }
    for (qint64 bank : banks) {
        QList<qint64> rows = matchingRows(db, user, bank, s);
        if (!rows.isEmpty()) s.rows.emplace_back(QString::number(bank), std::move(rows));
    }
    return s;
}

qint64 count(const Scope& scope)
{
    qint64 n = 0;
    for (const auto& [bank, rows] : scope.rows) n += rows.size();
    return n;
}

QSet<QString> deleteRows(Database& db, const Scope& scope)
{
    QSet<QString> changed;
    Query del(db, "delete from Transactions where TransNum = ?1");
    for (const auto& [bank, rows] : scope.rows) {
        for (qint64 num : rows) {
            del.reset();
            del.bindAll(num);
            del.exec();
        }
        changed.insert(bank);
    }
    return changed;
}

QSet<QString> renumber(Database& db, const Scope& scope, int newCat, int newSub, int newAcct)
{
    QSet<QString> changed;
    Query up(db, "update Transactions set CatNum = case when ?2 = 0 then CatNum else ?2 end,"
                 " SubCatNum = case when ?3 = 0 then SubCatNum else ?3 end,"
                 " AcctNum = case when ?4 = 0 then AcctNum else ?4 end where TransNum = ?1");
    for (const auto& [bank, rows] : scope.rows) {
        for (qint64 num : rows) {
            up.reset();
            up.bindAll(num, newCat, newSub, newAcct);
            up.exec();
        }
        changed.insert(bank);
    }
    return changed;
}

}  // namespace TreeChanges
