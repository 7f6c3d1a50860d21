#include "common/BalancePass.h"

#include "common/Money.h"
#include "datastore/Database.h"

#include <vector>

QString balancePass(Database& db, const QString& bank)
{
    struct Row {
        qint64 num;
        QString payment, deposit;
    };
    std::vector<Row> rows;
    {
        Query q(db, "select TransNum, WithdrawalAmt, DepositAmt from Transactions where Bank = ?1"
                    " order by TransDate, TransNum");
        q.bindAll(bank);
        while (q.next()) rows.push_back({q.integer(0), q.text(1), q.text(2)});
    }
    Transaction tx(db);
    Query update(db, "update Transactions set Balance = ?1 where TransNum = ?2");
    Money balance;
    QString text;
    for (const Row& row : rows) {
        // A payment wins over a deposit on the same row; a blank amount counts 0.
        const QString& pay = row.payment;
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
    return text;
}
