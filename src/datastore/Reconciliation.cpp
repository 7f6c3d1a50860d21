#include "datastore/Reconciliation.h"

#include "datastore/BalancePass.h"
#include "datastore/Database.h"

namespace Reconciliation {

namespace {

void listIn(Database& db, const QString& bank, const std::function<void(int count, Query& rows)>& list)
{
    const int count = int(db.scalarInt("select count(*) from Transactions where Reconcile = 0 and Bank = ?1", bank));
    // The index on (Bank, Reconcile) gives these rows in entry order: no sort.
    Query q(db, "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                " Reconcile, TransNum from Transactions where Reconcile = 0 and Bank = ?1"
                " order by TransNum");
    q.bindAll(bank);
    list(count, q);
}

}  // namespace

void listUnreconciled(Database& db, const QString& bank, const Entries::Known& passed,
                      const std::function<void(int count, Query& rows)>& list)
{
    Database::FileState read;
    BalancePass::Checked checked;
    {
        // The check, the count and the rows in one state of the file: another program's commit
        // between them would list balances nobody checked.
        Transaction tx(db, Transaction::Kind::Read);
        read = db.fileState();
        if (!passed || !read.onlyThisConnectionSince(*passed)) checked = BalancePass::checkStored(db, bank);
        // Right, or amounts no pass can count (listed as stored; Refresh names them).
        if (checked.verdict != BalancePass::Check::Verdict::Wrong) {
            listIn(db, bank, list);
            tx.commit();
            return;
        }
        tx.commit();
    }
    // A stored balance the program did not write: passed at once, the rows listed as passed.
    Entries::passWhereWrong(db, bank, read, checked.firstWrong,
                            [&](const Database::FileState&, const QDate&) { listIn(db, bank, list); });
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
