#include "common/BalanceLimit.h"

#include "common/Money.h"
#include "datastore/Database.h"
#include "datastore/Errors.h"

#include <QDate>

namespace {

// The balance after one row: a payment wins over a deposit, a blank amount counts 0.
Money after(const Money& balance, const QString& payment, const QString& deposit)
{
    if (!payment.isEmpty() && payment != QLatin1String(" ")) return balance - Money::parse(payment);
    return balance + Money::parse(deposit);
}

// Plain amount texts whose magnitudes add up to less than this cannot carry any running
// balance out of Money's range (about 9.22e14).
constexpr double SafeTotal = 9.0e14;

// The cheap answer for the usual register: every stored amount is plain digits (no exponent,
// no sign but a leading minus, no blank inside) and all of them together stay far inside
// the range. Money reads such texts as SQLite's cast does.
bool plainlySmall(Database& db, const QString& bank, const QString& payment, const QString& deposit)
{
    Query q(db, "select total(abs(cast(trim(WithdrawalAmt) as real))) + total(abs(cast(trim(DepositAmt) as real))),"
                " total(trim(WithdrawalAmt) glob '*[^0-9.-]*' or trim(DepositAmt) glob '*[^0-9.-]*')"
                " from Transactions where Bank = ?1");
    q.bindAll(bank);
    if (!q.next() || q.value(1).toDouble() != 0) return false;
    double total = q.value(0).toDouble();
    for (const QString& t : {payment, deposit}) {
        const Money m = Money::parse(t);
        total += double(m.units() < 0 ? -m.units() : m.units()) / 10000.0;
    }
    return total < SafeTotal;
}

}  // namespace

bool balancesFitWith(Database& db, const QString& bank, const QDate& date, const QString& payment,
                     const QString& deposit)
{
    try {
        if (plainlySmall(db, bank, payment, deposit)) return true;
        // Run the pass as it would run, without storing anything.
        Query q(db, "select TransDate, WithdrawalAmt, DepositAmt from Transactions where Bank = ?1"
                    " order by TransDate, TransNum");
        q.bindAll(bank);
        Money balance;
        bool placed = false;
        while (q.next()) {
            if (!placed && q.date(0) > date) {
                balance = after(balance, payment, deposit);
                placed = true;
            }
            balance = after(balance, q.text(1), q.text(2));
        }
        if (!placed) after(balance, payment, deposit);
        return true;
    } catch (const AppError& e) {
        if (e.number() == 6) return false;  // Overflow
        throw;
    }
}
