#pragma once
#include "base/Errors.h"
#include "datastore/Database.h"
#include "datastore/Tree.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Query;

// A bank's transactions as the register enters them: the new row, the tests an entry
// takes against the stored rows, and the bank's row count.
namespace Entries {

// The number of rows of one bank, counted again only when the file's state (Database::
// fileState) has moved since the last count. A window that asks for the count at every
// step pays for one. The count and its state are taken in one transaction of the file.
class RowCount {
public:
    int of(Database& db, const QString& bank);
    // After this connection added `added` rows to the bank in a change: when the count was of
    // the state just before it, it moves on to the state just after it without counting.
    void added(const QString& bank, int added, const Database::Change& change);
    // The bank's rows in that state, inside the caller's transaction that took the state
    // (readInOneState): the count kept when it is of that state, otherwise counted there.
    int inState(Database& db, const QString& bank, const Database::FileState& state);

private:
    QString bank_;
    int count_ = 0;
    std::optional<Database::FileState> countedAt_;
};

// A row's own values as the file holds them (a NULL as an empty text, a date that is no
// text as an empty one): what a command that acts on a row shown compares, inside its
// transaction, with what it showed, so that it acts only on the row the person saw.
struct RowValues {
    QByteArray date;  // the stored text, yyyy-MM-dd as the program stores it
    QString checkNum, payee, payment, deposit;
    QString memo;
    bool reconciled = false;
};
// Whether the row as the file holds it now is the one shown.
using AsShown = std::function<bool(const RowValues&)>;
// The values of the row of the bank with that number, as AsShown gets them; read inside the
// caller's transaction.
std::optional<RowValues> rowValues(Database& db, const QString& bank, qint64 row);
// The same of a row another statement of the data layer selects by terms of its own: the
// columns to select first ("select " + RowValueColumns + " from Transactions where …"), and
// the values read from them; further columns of the select come from RowValueColumnCount on.
extern const char* const RowValueColumns;
constexpr int RowValueColumnCount = 7;
RowValues rowValuesOf(const Query& q);

// The rows of the bank from the date `from` on in the register's order (BalancePass.h; all of
// them for an invalid date): rows without a date come before every date and are not counted.
int rowCountFrom(Database& db, const QString& bank, const QDate& from);

// The register's listing of the bank: TransDate, CheckNum, Payor_Payee, WithdrawalAmt,
// DepositAmt, Balance, Reconcile, TransNum, in the register's order (BalancePass.h), from
// the date `from` on (all rows for an invalid date). read gets the statement bound and not
// yet stepped, and steps it as far as it wants: a grid keeps the rows as they are read.
void registerRows(Database& db, const QString& bank, const QDate& from, const std::function<void(Query&)>& read);

// The 'Hold' rows of this payee text (case-folded) and account in the bank that the
// user entered.
int holdCount(Database& db, const QString& user, const AccountKey& account, const QString& payee, const QString& bank);

// A new row of the register, its texts as the entry row leaves them; the payee is stored as
// a name is (nameAsStored, CaseFold.h), without its direction controls.
struct NewEntry {
    QDate date;
    QString payee, payment, deposit, balance;
    AccountKey account;
    QString type, checkNum, memo, bank;
    QString enteredBy;  // the signed-in user
};

// A change of a bank's rows stored together with the balances it moves, in one database
// transaction: both land or neither does. Its before and after (Database::Change) are the
// file just before the change and just after it with its pass, both under its write lock:
// in the state after, every balance of the bank is as a pass stores it (unless notPassed).
struct Passed : Database::Change {
    QDate from;           // the earliest date the change touched; invalid: the bank's every row
    QString lastBalance;  // the bank's last balance after the pass, empty when it has no rows
    // Not empty when the change went ahead without its pass, which met a stored amount it
    // cannot count (a delete of such an amount's own row): the message that names it. The
    // balances are then as they were before the change.
    QString notPassed;
};

// A state of the file in which the caller saw every balance of the bank as a pass stores
// it. A pass from a change's date starts from the stored balance before that date, which
// is right as long as only this connection changed the file since, since every change of
// its that moves balances comes with its pass. When another connection committed, or the
// file was reopened, or no state is given, the pass covers every row of the bank instead
// (from is then invalid).
using Known = std::optional<Database::FileState>;

// Runs change, then the pass of the bank's balances from the date it returns on, in one
// database transaction. A change that finds nothing to do returns nullopt: nothing is
// stored and no pass runs. A failure of either (a stored amount the pass cannot count,
// UncountableAmount; a full disk) stores nothing and is thrown. For a change that stores
// an amount the user gave (givesAmount), balances that run beyond the range while the
// bank's rows as they were stay within it are that amount's doing: AppError 6 "Overflow"
// is thrown instead.
std::optional<Passed> withPass(Database& db, const QString& bank, const Known& known,
                               const std::function<std::optional<QDate>()>& change, bool givesAmount = false);

// Refresh: the pass of every balance of the bank, with no change beside it, in one
// transaction; only the balances whose stored text differs are written, so a bank whose
// balances are right leaves the file's state (Database::fileState) as it was. Returns the
// bank's last balance, empty when it has no rows. Throws as withPass does.
QString passBank(Database& db, const QString& bank);

// Stores the new row with the record of who entered it and passes the bank's balances
// from its date on, in one database transaction (withPass). count, when given, moves on
// by the new row. stillSo, when given, is asked first, under the write lock: whether the file
// still lets the entry be stored as the save decided before it had the lock (what another
// program stored meanwhile is seen there); when it says no, nothing is stored and nothing is
// returned.
std::optional<Passed> add(Database& db, const NewEntry& entry, RowCount* count = nullptr, const Known& known = {},
                          const std::function<bool()>& stillSo = {});

// Runs read inside one transaction of the file and hands it the file's state taken in that
// transaction (Database::fileState): what read reads is the file in that one state, with
// nothing another program commits in between. With passBank not empty the transaction is a
// write one and that bank's balances are passed first, as Refresh passes them (passBank), and
// the bank's last balance is returned (empty for a bank without rows); otherwise it is a read
// transaction, which holds no write lock. A failure of read or of the pass rolls the
// transaction back and is thrown.
QString readInOneState(Database& db, const QString& passBank,
                       const std::function<void(const Database::FileState&)>& read);

// The pass a reading owes when it found a stored balance of the bank wrong (BalancePass::Check),
// run at once in one write transaction: from firstWrong on when the file is still in the state
// `read` the reading took (the balances before that date were found right in it), over every
// row otherwise. show then gets the state after the pass and the date the pass started from
// (invalid for every row), inside the same transaction, to read what the pass changed. Returns
// the bank's last balance. A failure of the pass or of show rolls back and is thrown.
QString passWhereWrong(Database& db, const QString& bank, const Database::FileState& read, const QDate& firstWrong,
                       const std::function<void(const Database::FileState&, const QDate&)>& show);

}  // namespace Entries
