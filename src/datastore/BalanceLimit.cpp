#include "datastore/BalanceLimit.h"

#include "common/Money.h"
#include "datastore/BalancePass.h"
#include "datastore/Database.h"
#include "datastore/Errors.h"

#include <QDate>

namespace {

// Plain amount texts whose magnitudes add up to less than this cannot carry any running
// balance out of Money's range (about 9.22e14).
constexpr double SafeTotal = 9.0e14;

// The magnitude of the new row's amounts, in Money's units of a currency unit.
double newAmount(const QString& payment, const QString& deposit)
{
    double total = 0;
    for (const QString& t : {payment, deposit}) {
        const Money m = Money::parse(t);
        total += double(m.units() < 0 ? -m.units() : m.units()) / 10000.0;
    }
    return total;
}

// The cheap answer for the usual register: the pass that follows a save starts from the
// stored balance before the new row's date and adds the rows from that date on, so when
// those amounts are plain digits (no exponent, no sign but a leading minus, no blank
// inside; Money reads such texts as SQLite's cast does) and their magnitudes with that
// balance's stay far inside the range, no balance it writes can leave it. A save at the
// end of a long register reads a handful of rows, not all of them.
bool plainlySmall(Database& db, const QString& bank, const QDate& from, const QString& payment,
                  const QString& deposit)
{
    double total = newAmount(payment, deposit);
    Query before(db, "select abs(cast(trim(Balance) as real)), trim(Balance) glob '*[^0-9.-]*'"
                     " from Transactions where Bank = ?1 and TransDate < ?2"
                     " order by TransDate desc, TransNum desc limit 1");
    before.bindAll(bank, from);
    if (before.next()) {
        if (before.value(1).toDouble() != 0) return false;
        total += before.value(0).toDouble();
    }
    Query q(db, "select total(abs(cast(trim(WithdrawalAmt) as real))) + total(abs(cast(trim(DepositAmt) as real))),"
                " total(trim(WithdrawalAmt) glob '*[^0-9.-]*' or trim(DepositAmt) glob '*[^0-9.-]*')"
                " from Transactions where Bank = ?1 and TransDate >= ?2");
    q.bindAll(bank, from);
    if (!q.next() || q.value(1).toDouble() != 0) return false;
    return total + q.value(0).toDouble() < SafeTotal;
}

}  // namespace

bool balancesFitWith(Database& db, const QString& bank, const QDate& date, const QString& payment,
                     const QString& deposit)
{
    try {
        if (date.isValid() && plainlySmall(db, bank, date, payment, deposit)) return true;
        // Run the pass as it would run, without storing anything.
        Query q(db, "select TransDate, WithdrawalAmt, DepositAmt from Transactions where Bank = ?1"
                    " order by TransDate, TransNum");
        q.bindAll(bank);
        Money balance;
        bool placed = false;
        while (q.next()) {
            if (!placed && q.date(0) > date) {
                balance = balanceAfter(balance, payment, deposit);
                placed = true;
            }
            balance = balanceAfter(balance, q.text(1), q.text(2));
        }
        if (!placed) balanceAfter(balance, payment, deposit);
        return true;
    } catch (const AppError& e) {
        if (e.number() == Money::OverflowError) return false;
        throw;
    }
}
