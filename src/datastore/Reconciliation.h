#pragma once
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
// Marks these rows reconciled, each by its number, only in this bank and only while
// unreconciled: all of them or none.
void reconcile(Database& db, const QString& bank, const std::vector<qint64>& rows);

}  // namespace Reconciliation
