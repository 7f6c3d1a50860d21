#include "datastore/BalancePass.h"

#include "base/AmountText.h"
#include "base/Money.h"
#include "datastore/Database.h"
#include "datastore/StoredAmounts.h"

#include <optional>

namespace {

// A row's payment, as SQLite holds it (empty for NULL), wins over its deposit unless it is
// empty or a single blank; a blank amount counts 0.
bool paid(QByteArrayView payment) { return !payment.isEmpty() && payment != QByteArrayView(" "); }

// The pass's rows of the bank, in its order: all of them, or those from the date ?2 on
// (BalancePass.h: the register's order).
const char* passSql(bool from)
{
    return from ? "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                  " where Bank = ?1 and TransDate >= ?2 order by TransDate, TransNum"
                : "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                  " where Bank = ?1 order by TransDate, TransNum";
}

void bindPass(Query& q, const QString& bank, const QDate& from)
{
    q.bind(1, bank);
    if (from.isValid()) q.bind(2, from);
}

// The pass's amounts of the rows q lists, added to total as the pass counts them, up to the
// row `last` (to the end without it); false where the total stops.
bool countPassRows(Query& q, AmountTotal& total, std::optional<qint64> last = std::nullopt)
{
    while (q.next()) {
        const QByteArrayView payment = q.bytes(1);
        const bool pays = paid(payment);
        if (!total.add(pays ? payment : q.bytes(2), q.integer(0), pays)) return false;
        if (last && q.integer(0) == *last) return true;
    }
    return true;
}

// The pass's balance ran beyond the range at `row`: the rows up to it are read again as the
// pass read them, from the balance it started from, and the largest amount among them is
// the one named. Only a pass that fails comes here, so the pass itself keeps no account of
// its amounts.
UncountableAmount sumBeyond(Database& db, const QString& bank, const QDate& from, const Money& first, qint64 row)
{
    Query q(db, passSql(from.isValid()));
    bindPass(q, bank, from);
    AmountTotal total(first);
    if (countPassRows(q, total, row))
        return StoredAmounts::uncountable(db, row, QString(), true, StoredAmounts::Done::NothingStored);
    return StoredAmounts::uncountable(db, total, StoredAmounts::Done::NothingStored);
}

// The stored balance of the bank's last row before the date in the register's order, if it
// has one: the last text below the date's, else the last row without a date at all, which
// comes before every text. A NULL is neither below nor from a date (`<` and `>=` are not
// true of it), so it is asked for by itself: two steps of the index on (Bank, TransDate,
// TransNum), where one statement with "or TransDate is null" would walk back over every row
// from the date on.
std::optional<QString> balanceBefore(Database& db, const QString& bank, const QDate& from)
{
    Query dated(db, "select Balance from Transactions where Bank = ?1 and TransDate < ?2"
                    " order by TransDate desc, TransNum desc limit 1");
    dated.bindAll(bank, from);
    if (dated.next()) return dated.text(0);
    Query undated(db, "select Balance from Transactions where Bank = ?1 and TransDate is null"
                      " order by TransNum desc limit 1");
    undated.bindAll(bank);
    if (undated.next()) return undated.text(0);
    return std::nullopt;
}

}  // namespace

namespace BalancePass {

std::optional<UncountableAmount> uncountableBalances(Database& db, const QString& bank)
{
    Query q(db, passSql(false));
    bindPass(q, bank, QDate());
    AmountTotal total;
    if (countPassRows(q, total)) return std::nullopt;
    return StoredAmounts::uncountable(db, total, StoredAmounts::Done::NothingStored);
}

bool Check::row(QByteArrayView payment, QByteArrayView deposit, QByteArrayView balance)
{
    if (uncountable_) return false;
    const bool pays = paid(payment);
    const std::optional<Money> amount = Money::readUtf8(pays ? payment : deposit);
    const Money before = Money::fromUnits(balance_);
    const std::optional<Money> next = !amount ? std::nullopt : pays ? before.minus(*amount) : before.plus(*amount);
    if (!next) {
        uncountable_ = true;
        return false;
    }
    balance_ = next->units();
    static_assert(sizeof(made_) >= Money::BalanceTextSize);
    length_ = next->balanceText(made_);
    if (balance == QByteArrayView(made_, length_)) return true;
    wrong_ = true;
    return false;
}

bool Check::row(const Query& q, int payment, int deposit, int balance, int date)
{
    const bool wrongBefore = wrong_;
    if (row(q.bytes(payment), q.bytes(deposit), q.bytes(balance))) return true;
    if (!wrongBefore && wrong_) firstWrong_ = q.date(date);
    return false;
}

QString Check::lastBalance() const { return length_ < 0 ? QString() : QString::fromLatin1(made_, length_); }

Checked checkStored(Database& db, const QString& bank)
{
    Query q(db, "select WithdrawalAmt, DepositAmt, Balance, TransDate from Transactions"
                " where Bank = ?1 order by TransDate, TransNum");
    q.bindAll(bank);
    Check check;
    // An amount no pass can count: nothing after it changes the verdict.
    while (q.next())
        if (!check.row(q, 0, 1, 2, 3) && check.verdict() == Check::Verdict::Uncountable) break;
    return {check.verdict(), check.firstWrong()};
}

bool amountBeyondEntry(QByteArrayView payment, QByteArrayView deposit)
{
    // 1,000,000,000.00 in ten-thousandths: the first amount whose whole part has more digits
    // than an entry's.
    static_assert(MaxWholeDigits == 9);
    constexpr qint64 beyond = 10'000'000'000'000;
    const std::optional<Money> amount = Money::readUtf8(paid(payment) ? payment : deposit);
    return !amount || amount->units() >= beyond || amount->units() <= -beyond;
}

QString passInside(Database& db, const QString& bank, const QDate& from, qint64* written, QDate* startedFrom)
{
    Money balance;
    QString text;  // the last balance: the stored one before `start` until a row is passed
    QDate start = from;
    if (start.isValid()) {
        if (const std::optional<QString> before = balanceBefore(db, bank, start)) {
            text = *before;
            // The pass goes on from a stored balance only when it is one a pass writes. Any
            // other text (none, a blank, letters, a number beyond the range: rows another
            // program stored) would read as some other balance and carry it into every row
            // after, so the pass starts from the bank's first row instead.
            const std::optional<Money> stored = Money::read(text);
            if (stored && stored->balanceText() == text) {
                balance = *stored;
            } else {
                start = QDate();
                text.clear();
            }
        }
    }
    if (startedFrom) *startedFrom = start;
    Query q(db, passSql(start.isValid()));
    bindPass(q, bank, start);
    const Money first = balance;
    // A balance is written only where the stored text differs, as the rows are read: a
    // pass that finds the balances right writes nothing, and none keeps the rows in
    // memory. The amounts are read and the balance made and compared as the bytes SQLite
    // holds, so a row costs no text of its own. Balance is in none of the indexes the
    // listing steps through, so a row it has passed is not met again.
    Query update(db, "update Transactions set Balance = ?1 where TransNum = ?2");
    qint64 changed = 0;
    char made[Money::BalanceTextSize];
    int length = -1;
    while (q.next()) {
        // The deposit is read only where it counts.
        const QByteArrayView payment = q.bytes(1);
        const bool pays = paid(payment);
        const QByteArrayView amountText = pays ? payment : q.bytes(2);
        const std::optional<Money> amount = Money::readUtf8(amountText);
        if (!amount)
            throw StoredAmounts::uncountable(db, q.integer(0), QString::fromUtf8(amountText), false,
                                             StoredAmounts::Done::NothingStored);
        const std::optional<Money> next = pays ? balance.minus(*amount) : balance.plus(*amount);
        if (!next) throw sumBeyond(db, bank, start, first, q.integer(0));
        balance = *next;
        length = balance.balanceText(made);
        if (q.bytes(3) == QByteArrayView(made, length)) continue;
        update.reset();
        update.bindUtf8(1, QByteArrayView(made, length));
        update.bind(2, q.integer(0));
        update.exec();
        ++changed;
    }
    if (length >= 0) text = QString::fromLatin1(made, length);
    if (written) *written = changed;
    return text;
}

}  // namespace BalancePass
