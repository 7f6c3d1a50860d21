#include "datastore/BalancePass.h"

#include "common/Money.h"
#include "datastore/Database.h"

#include <vector>

Money balanceAfter(const Money& balance, const QString& payment, const QString& deposit)
{
    if (!payment.isEmpty() && payment != QLatin1String(" ")) return balance - Money::parse(payment);
    return balance + Money::parse(deposit);
}

QString balancePass(Database& db, const QString& bank) { return balancePassFrom(db, bank, QDate()); }

QString balancePassFrom(Database& db, const QString& bank, const QDate& from)
{
    Transaction tx(db);
    const QString last = balancePassInside(db, bank, from);
    tx.commit();
    return last;
}

QString balancePassInside(Database& db, const QString& bank, const QDate& from)
{
    struct Row {
        qint64 num;
        QString payment, deposit;
    };
    Money balance;
    QString text;  // the last balance: the stored one before `from` until a row is passed
    std::vector<Row> rows;
    {
        Query q(db, from.isValid() ? "select TransNum, WithdrawalAmt, DepositAmt from Transactions"
                                     " where Bank = ?1 and TransDate >= ?2 order by TransDate, TransNum"
                                   : "select TransNum, WithdrawalAmt, DepositAmt from Transactions"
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
        while (q.next()) rows.push_back({q.integer(0), q.text(1), q.text(2)});
    }
    Query update(db, "update Transactions set Balance = ?1 where TransNum = ?2");
    for (const Row& row : rows) {
        balance = balanceAfter(balance, row.payment, row.deposit);
        text = balance.balanceText();
        update.reset();
        update.bindAll(text, row.num);
        update.exec();
    }
    return text;
}
