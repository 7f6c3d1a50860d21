/*
 * Walks one bank's transactions in date order, then entry order, keeping a running Money total.
 * Each row's payment is taken off or its deposit added, and every row's new balance text is
 * written inside one database transaction.
 */
#include "common/BalancePass.h"

#include "common/Money.h"
#include "datastore/Database.h"

#include <vector>

QString balancePass(Database& db, const QString& bank) { return balancePassFrom(db, bank, QDate()); }

QString balancePassFrom(Database& db, const QString& bank, const QDate& from)
{
    struct Row {
        qint64 num;
        QString payment, deposit;
    };
    Transaction tx(db);
    Money balance;
    QString text;  // the last balance: the stored one before `from` until a row is passed
    std::vector<Row> rows;
    {
        // With a valid from, only rows dated from then on are redone, starting from the stored
        // balance of the latest earlier row. With no from, or no earlier row, the total starts at
        // zero.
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
        // A payment wins over a deposit on the same row; a blank amount counts 0.
        const QString& pay = row.payment;
        // Example: starting from 100.00, a row with payment "30" and deposit "50" gives 70.00. A
        // payment of " " lets the deposit count instead, giving 150.00.
        if (!pay.isEmpty() && pay != QLatin1String(" "))
            balance = balance - Money::parse(pay);
        else
            balance = balance + Money::parse(row.deposit);
        text = balance.balanceText();
        update.reset();
        update.bindAll(text, row.num);
        update.exec();
    }
    tx.commit();
    // With no rows to walk, the result is the stored earlier balance, or an empty text.
    return text;
}
