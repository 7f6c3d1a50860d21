#include "datastore/Reconciliation.h"

#include "datastore/Database.h"

namespace Reconciliation {

int unreconciledCount(Database& db, const QString& bank)
{
    return int(db.scalarInt("select count(*) from Transactions where Reconcile = 0 and Bank = ?1", bank));
}

void unreconciledRows(Database& db, const QString& bank, const std::function<void(Query&)>& read)
{
    // The index on (Bank, Reconcile) gives these rows in entry order: no sort.
    Query q(db, "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                " Reconcile, TransNum from Transactions where Reconcile = 0 and Bank = ?1"
                " order by TransNum");
    q.bindAll(bank);
    read(q);
}

void reconcile(Database& db, const QString& bank, const std::vector<qint64>& rows)
{
    Transaction tx(db);
    Query up(db, "update Transactions set Reconcile = 1 where TransNum = ?1 and Bank = ?2 and Reconcile = 0");
    for (qint64 row : rows) {
        up.reset();
        up.bindAll(row, bank);
        up.exec();
    }
    tx.commit();
}

}  // namespace Reconciliation
