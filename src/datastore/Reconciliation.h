#pragma once
#include "datastore/Entries.h"

#include <QString>
#include <functional>
#include <vector>

class Database;
class Query;

// The reconciliation of a bank: its unreconciled rows and their marking.
namespace Reconciliation {

// The bank's unreconciled rows in entry order, with the register listing's columns
// (TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile,
// TransNum), and how many there are: list gets the count and the statement bound and not yet
// stepped. The balances it lists are checked: every stored balance of the bank is compared
// with the running sum in the same state of the file, as the register's reading compares them
// (BalancePass::checkStored), and where one is wrong the pass runs first, as the register's
// reading runs it (Entries::passWhereWrong), and the rows are listed inside its transaction,
// as passed. No check is read when `passed` is a state in which every balance of the bank was
// seen right and only this connection changed the file since (each change of its comes with
// its pass). A failure of the check, the pass or list is thrown; when list had run, what it
// listed is no state of the file.
void listUnreconciled(Database& db, const QString& bank, const Entries::Known& passed,
                      const std::function<void(int count, Query& rows)>& list);
// Marks these rows reconciled, each by its number, only in this bank, only while
// unreconciled and only while the file holds each as it was listed (asShown, asked of each
// row inside the transaction): all of them or none. False when none was marked for that.
bool reconcile(Database& db, const QString& bank, const std::vector<qint64>& rows,
               const std::function<bool(qint64 row, const Entries::RowValues&)>& asShown);

}  // namespace Reconciliation
