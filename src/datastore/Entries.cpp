#include "datastore/Entries.h"

#include "base/Money.h"
#include "datastore/BalancePass.h"
#include "datastore/BankAccess.h"
#include "datastore/CaseFold.h"
#include "datastore/Database.h"
#include "datastore/Register.h"

namespace Entries {

int RowCount::of(Database& db, const QString& bank)
{
    // Another program's commit between the look and the count would be counted in a state
    // that does not hold it: both are taken under the one shared lock.
    Transaction tx(db, Transaction::Kind::Read);
    const int n = inState(db, bank, db.fileState());
    tx.commit();
    return n;
}

void RowCount::added(const QString& bank, int added, const Database::Change& change)
{
    if (!countedAt_ || *countedAt_ != change.before || bank_ != bank) {
        countedAt_.reset();
        return;
    }
    count_ += added;
    countedAt_ = change.after;
}

int RowCount::inState(Database& db, const QString& bank, const Database::FileState& state)
{
    if (countedAt_ && *countedAt_ == state && bank_ == bank) return count_;
    count_ = Register::rowCount(db, bank);
    bank_ = bank;
    countedAt_ = state;
    return count_;
}

const char* const RowValueColumns =
    "iif(typeof(TransDate) = 'text', TransDate, ''), CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Memo,"
    " Reconcile";

RowValues rowValuesOf(const Query& q)
{
    return {q.bytes(0).toByteArray(), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.boolean(6)};
}

std::optional<RowValues> rowValues(Database& db, const QString& bank, qint64 row)
{
    static const QByteArray sql =
        QByteArray("select ") + RowValueColumns + " from Transactions where TransNum = ?1 and Bank = ?2";
    Query q(db, sql.constData());
    q.bindAll(row, bank);
    if (!q.next()) return std::nullopt;
    return rowValuesOf(q);
}

int rowCountFrom(Database& db, const QString& bank, const QDate& from)
{
    if (!from.isValid()) return Register::rowCount(db, bank);
    return int(db.scalarInt("select count(*) from Transactions where Bank = ?1 and TransDate >= ?2", bank, from));
}

void registerRows(Database& db, const QString& bank, const QDate& from, const std::function<void(Query&)>& read)
{
    Query q(db, from.isValid()
                    ? "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile,"
                      " TransNum from Transactions where Bank = ?1 and TransDate >= ?2"
                      " order by TransDate, TransNum"
                    : "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile,"
                      " TransNum from Transactions where Bank = ?1 order by TransDate, TransNum");
    q.bind(1, bank);
    if (from.isValid()) q.bind(2, from);
    read(q);
}

int holdCount(Database& db, const QString& user, const AccountKey& account, const QString& payee, const QString& bank)
{
    static const QByteArray sql = "select count(*) from Transactions where CatNum = ?1 and SubCatNum = ?2"
                                  " and AcctNum = ?3 and trim(fold(Payor_Payee)) = trim(fold(?4)) and CheckNum = 'Hold'"
                                  " and Bank = ?5 and " +
                                  BankAccess::countedFor("Transactions", 6);
    return int(db.scalarInt(sql.constData(), account.cat, account.sub, account.acct, payee, bank, user));
}

std::optional<Passed> withPass(Database& db, const QString& bank, const Known& known,
                               const std::function<std::optional<QDate>()>& change, bool givesAmount)
{
    try {
        Transaction tx(db);
        Passed p;
        // Taken under the write lock: another connection's commit just before it is then
        // part of this state, and is not taken for this change.
        p.before = db.fileState();
        const std::optional<QDate> from = change();
        if (!from) return std::nullopt;
        if (known && p.before.onlyThisConnectionSince(*known)) p.from = *from;
        // The pass may go back to the bank's first row (a balance before the change that
        // a pass did not write): the rows to show again are then all of them.
        QDate started;
        p.lastBalance = BalancePass::passInside(db, bank, p.from, nullptr, &started);
        p.from = started;
        // Still under the write lock: the state the change and its pass leave, no other
        // connection's commit after it.
        p.after = db.fileState();
        tx.commit();
        return p;
    } catch (const UncountableAmount& e) {
        // Rolled back: the bank's rows are as they were.
        if (!givesAmount || !e.sum()) throw;
        if (std::optional<UncountableAmount> stored = BalancePass::uncountableBalances(db, bank)) throw *stored;
        throw AppError(Money::OverflowError, QStringLiteral("Overflow"));
    }
}

QString passBank(Database& db, const QString& bank)
{
    return withPass(db, bank, std::nullopt, [] { return std::optional<QDate>(QDate()); })->lastBalance;
}

std::optional<Passed> add(Database& db, const NewEntry& e, RowCount* count, const Known& known,
                          const std::function<bool()>& stillSo)
{
    const std::optional<Passed> p = withPass(
        db, e.bank, known,
        [&]() -> std::optional<QDate> {
            if (stillSo && !stillSo()) return std::nullopt;
            db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                    " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                    " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0, ?11, ?12)",
                    e.date, nameAsStored(e.payee), e.payment, e.deposit, e.balance, e.account.cat, e.account.sub,
                    e.account.acct, e.type, e.checkNum, e.memo, e.bank);
            BankAccess::recordAuthor(db, db.lastInsertId(), e.enteredBy);
            return e.date;
        },
        true);
    if (p && count) count->added(e.bank, 1, *p);
    return p;
}

QString readInOneState(Database& db, const QString& passBank,
                       const std::function<void(const Database::FileState&)>& read)
{
    Transaction tx(db, passBank.isEmpty() ? Transaction::Kind::Read : Transaction::Kind::Write);
    const QString last = passBank.isEmpty() ? QString() : BalancePass::passInside(db, passBank, QDate());
    read(db.fileState());
    tx.commit();
    return last;
}

QString passWhereWrong(Database& db, const QString& bank, const Database::FileState& read, const QDate& firstWrong,
                       const std::function<void(const Database::FileState&, const QDate&)>& show)
{
    const bool stored = db.storedThisPress();
    Transaction tx(db);
    // Under the write lock: another program's commit since the reading may have changed any row.
    const QDate from = db.fileState() == read ? firstWrong : QDate();
    QDate started;
    const QString last = BalancePass::passInside(db, bank, from, nullptr, &started);
    show(db.fileState(), started);
    tx.commit();
    // Balances made right are no change of the user's press.
    db.setStoredThisPress(stored);
    return last;
}

}  // namespace Entries
