#include "categories/TreeTransactions.h"

#include "app/App.h"
#include "common/BalancePass.h"
#include "datastore/BankAccess.h"
#include "register/frmTransactions.h"

namespace {

// The rows of one bank that a change of the user's tree may touch, by TransNum.
QList<qint64> matchingRows(Database& db, const QString& user, qint64 bank, const TreeScope& s)
{
    static const QByteArray sql = "select TransNum from Transactions where Bank = ?1 and CatNum = ?2"
                                  " and (?3 = 0 or SubCatNum = ?3) and (?4 = 0 or AcctNum = ?4) and " +
                                  BankAccess::touchedBy("Transactions", 5, 6) + " order by TransNum";
    QList<qint64> out;
    Query q(db, sql.constData());
    q.bindAll(QString::number(bank), s.cat, s.sub, s.acct, user);
    BankAccess::bindUser(q, 6, BankAccess::otherUser(db, user, bank));
    while (q.next()) out << q.integer(0);
    return out;
}

}  // namespace

TreeScope treeScope(Database& db, const QString& user, int cat, int sub, int acct)
{
    TreeScope s;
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

qint64 countTreeTransactions(const TreeScope& scope)
{
    qint64 n = 0;
    for (const auto& [bank, rows] : scope.rows) n += rows.size();
    return n;
}

QSet<QString> deleteTreeTransactions(Database& db, const TreeScope& scope)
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

QSet<QString> renumberTreeTransactions(Database& db, const TreeScope& scope, int newCat, int newSub, int newAcct)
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

void refreshAfterTreeChange(App& app, const QSet<QString>& banks)
{
    for (const QString& bank : banks) balancePass(app.db(), bank);
    if (frmTransactions* main = app.forms().loaded<frmTransactions>()) {
        main->assigndata();
        main->ColorPopRows();
        main->get_StartRow();
    }
}
