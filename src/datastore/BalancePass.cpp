#include "datastore/BalancePass.h"

#include "common/Money.h"
#include "datastore/Database.h"


Money balanceAfter(const Money& balance, const QString& payment, const QString& deposit)
{
    if (!payment.isEmpty() && payment != QLatin1String(" ")) return balance - Money::parse(payment);
    return balance + Money::parse(deposit);
}

QString balancePass(Database& db, const QString& bank, qint64* written)
{
    return balancePassFrom(db, bank, QDate(), written);
}

QString balancePassFrom(Database& db, const QString& bank, const QDate& from, qint64* written)
{
    Transaction tx(db);
    const QString last = balancePassInside(db, bank, from, written);
    tx.commit();
    return last;
}

QString balancePassInside(Database& db, const QString& bank, const QDate& from, qint64* written)
{
    Money balance;
    QString text;  // the last balance: the stored one before `from` until a row is passed
    Query q(db, from.isValid() ? "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                                 " where Bank = ?1 and TransDate >= ?2 order by TransDate, TransNum"
                               : "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                                 " where Bank = ?1 order by TransDate, TransNum");
    q.bind(1, bank);
    if (from.isValid()) {
        q.bind(2, from);
        Query before(db, "select Balance from Transactions where Bank = ?1 and TransDate < ?2"
                         " order by TransDate desc, TransNum desc limit 1");
        before.bindAll(bank, from);
        if (before.next()) {
            text = before.text(0);
            balance = Money::parse(text);
        }
    }
    // A balance is written only where the stored text differs, as the rows are read: a
    // pass that finds the balances right writes nothing, and none keeps the rows in
    // memory. Balance is in none of the indexes the listing steps through, so a row it
    // has passed is not met again.
    Query update(db, "update Transactions set Balance = ?1 where TransNum = ?2");
    qint64 changed = 0;
    while (q.next()) {
        balance = balanceAfter(balance, q.text(1), q.text(2));
        text = balance.balanceText();
        if (q.bytes(3) == QByteArrayView(text.toUtf8())) continue;
        update.reset();
        update.bindAll(text, q.integer(0));
        update.exec();
        ++changed;
    }
    if (written) *written = changed;
    return text;
}
