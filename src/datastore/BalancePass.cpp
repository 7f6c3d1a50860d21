#include "datastore/BalancePass.h"

#include "common/Money.h"
#include "datastore/Database.h"


namespace {

// A row's payment, as SQLite holds it (empty for NULL), wins over its deposit unless it is
// empty or a single blank; a blank amount counts 0.
bool paid(QByteArrayView payment) { return !payment.isEmpty() && payment != QByteArrayView(" "); }

}  // namespace

QString balancePass(Database& db, const QString& bank, qint64* written)
{
    return balancePassFrom(db, bank, QDate(), written);
}

QString balancePassFrom(Database& db, const QString& bank, const QDate& from, qint64* written)
{
    Transaction tx(db);
    qint64 changed = 0;
    const QString last = balancePassInside(db, bank, from, &changed);
    // A pass that wrote nothing has nothing to commit: ending its transaction without a
    // commit leaves the file's change counter as it was, so what the windows read from
    // the file (the register's rows, the kept row count) is still known to be current.
    if (changed > 0) tx.commit();
    if (written) *written = changed;
    return last;
}

QString balancePassInside(Database& db, const QString& bank, const QDate& from, qint64* written)
{
    Money balance;
    QString text;  // the last balance: the stored one before `from` until a row is passed
    Query q(db, from.isValid() ? "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                                 " where Bank = ?1 and TransDate >= ?2 order by TransDate, TransNum"
                               : "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                                 " where Bank = ?1 order by TransDate, TransNum");
    q.bind(1, bank);
    if (from.isValid()) {
        q.bind(2, from);
        Query before(db, "select Balance from Transactions where Bank = ?1 and TransDate < ?2"
                         " order by TransDate desc, TransNum desc limit 1");
        before.bindAll(bank, from);
        if (before.next()) {
            text = before.text(0);
            balance = Money::parse(text);
        }
    }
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
        balance = paid(payment) ? balance - Money::parseUtf8(payment) : balance + Money::parseUtf8(q.bytes(2));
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
