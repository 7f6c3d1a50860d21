#include "categories/TreeTransactions.h"

#include "app/App.h"
#include "common/BalancePass.h"
#include "register/frmTransactions.h"

namespace {

struct UserBank {
    QString bank;
    bool shared;
};

std::vector<UserBank> userBanks(Database& db, const QString& user)
{
    std::vector<UserBank> out;
    Query q(db, "select BankNum, UID, UID2 from Banks where UID = ?1 or UID2 = ?1 order by BankNum");
    q.bindAll(user);
    while (q.next()) {
        const QString uid2 = q.text(2).trimmed();
        const bool ownerIsUser = q.text(1).compare(user, Qt::CaseInsensitive) == 0;
        // Shared: another user owns it, or the user owns it with a second user.
        const bool shared = !ownerIsUser || (!uid2.isEmpty() && uid2.compare(user, Qt::CaseInsensitive) != 0);
        out.push_back({QString::number(q.integer(0)), shared});
    }
    return out;
}

// The rows of one bank that the scope matches, by TransNum.
QList<qint64> matchingRows(Database& db, const UserBank& b, const TreeScope& s)
{
    QList<qint64> out;
    Query q(db, "select TransNum, Payor_Payee from Transactions where Bank = ?1 and CatNum = ?2"
                " and (?3 = 0 or SubCatNum = ?3) and (?4 = 0 or AcctNum = ?4)");
    q.bindAll(b.bank, s.cat, s.sub, s.acct);
    while (q.next()) {
        if (b.shared) {
            QString payee = q.text(1);
            if (payee.startsWith(QLatin1String("Hold for "))) payee = payee.mid(9);
            if (!s.accountNames.contains(payee, Qt::CaseInsensitive)) continue;
        }
        out << q.integer(0);
    }
    return out;
}

}  // namespace

TreeScope treeScope(Database& db, const QString& user, int cat, int sub, int acct)
{
    TreeScope s;
    s.cat = cat;
    s.sub = sub;
    s.acct = acct;
    Query q(db, "select AcctName from Account where UID = ?1 and CatNum = ?2"
                " and (?3 = 0 or SubCatNum = ?3) and (?4 = 0 or AcctNum = ?4) order by rowid");
    q.bindAll(user, cat, sub, acct);
    while (q.next()) s.accountNames << q.text(0);
    return s;
}

qint64 countTreeTransactions(Database& db, const QString& user, const TreeScope& scope)
{
    qint64 n = 0;
    for (const UserBank& b : userBanks(db, user)) n += matchingRows(db, b, scope).size();
    return n;
}

QSet<QString> deleteTreeTransactions(Database& db, const QString& user, const TreeScope& scope)
{
    QSet<QString> changed;
    Query del(db, "delete from Transactions where TransNum = ?1");
    for (const UserBank& b : userBanks(db, user)) {
        for (qint64 num : matchingRows(db, b, scope)) {
            del.reset();
            del.bindAll(num);
            del.exec();
            changed.insert(b.bank);
        }
    }
    return changed;
}

QSet<QString> renumberTreeTransactions(Database& db, const QString& user, const TreeScope& scope,
                                       int newCat, int newSub, int newAcct)
{
    QSet<QString> changed;
    Query up(db, "update Transactions set CatNum = case when ?2 = 0 then CatNum else ?2 end,"
                 " SubCatNum = case when ?3 = 0 then SubCatNum else ?3 end,"
                 " AcctNum = case when ?4 = 0 then AcctNum else ?4 end where TransNum = ?1");
    for (const UserBank& b : userBanks(db, user)) {
        for (qint64 num : matchingRows(db, b, scope)) {
            up.reset();
            up.bindAll(num, newCat, newSub, newAcct);
            up.exec();
            changed.insert(b.bank);
        }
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
