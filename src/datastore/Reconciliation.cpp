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

bool reconcile(Database& db, const QString& bank, const std::vector<qint64>& rows,
               const std::function<bool(qint64 row, const Entries::RowValues&)>& asShown)
{
    Transaction tx(db);
    Query up(db, "update Transactions set Reconcile = 1 where TransNum = ?1 and Bank = ?2 and Reconcile = 0");
    for (qint64 row : rows) {
        // Under the write lock: a row another program changed, deleted or reconciled since it
        // was listed is not the one the person highlighted.
        const std::optional<Entries::RowValues> now = Entries::rowValues(db, bank, row);
        if (!now || !asShown(row, *now)) return false;
        up.reset();
        up.bindAll(row, bank);
        up.exec();
        if (db.changes() == 0) return false;
    }
    tx.commit();
    return true;
}

}  // namespace Reconciliation
