#pragma once
#include "datastore/Entries.h"

#include <QString>
#include <functional>
#include <vector>

class Database;
class Query;

// The reconciliation of a bank: its unreconciled rows and their marking.
namespace Reconciliation {

int unreconciledCount(Database& db, const QString& bank);
// The bank's unreconciled rows in entry order, with the register listing's columns
// (TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile,
// TransNum). read gets the statement bound and not yet stepped.
void unreconciledRows(Database& db, const QString& bank, const std::function<void(Query&)>& read);
// Marks these rows reconciled, each by its number, only in this bank, only while
// unreconciled and only while the file holds each as it was listed (asShown, asked of each
// row inside the transaction): all of them or none. False when none was marked for that.
bool reconcile(Database& db, const QString& bank, const std::vector<qint64>& rows,
               const std::function<bool(qint64 row, const Entries::RowValues&)>& asShown);

}  // namespace Reconciliation
