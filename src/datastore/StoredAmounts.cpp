#include "datastore/StoredAmounts.h"

#include "base/AmountText.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "datastore/Database.h"

namespace StoredAmounts {

UncountableAmount uncountable(Database& db, qint64 row, const QString& amount, bool sum, Done done)
{
    EntryNames names;
    names.amount = amount;
    Query q(db, "select t.TransDate, t.CheckNum, t.Payor_Payee, b.BankName from Transactions t"
                " left join Banks b on b.BankNum = t.Bank where t.TransNum = ?1");
    q.bindAll(row);
    if (q.next()) {
        // A date in another form is named as it is stored.
        const QDate date = q.date(0);
        names.date = date.isValid() ? shortDateText(date) : q.isText(0) ? q.text(0) : QString();
        names.checkNo = q.text(1);
        names.payee = q.text(2);
        names.bank = q.text(3);
    }
    QString what;
    switch (done) {
    case Done::Read: break;
    case Done::NothingStored: what = QStringLiteral("Nothing was stored."); break;
    case Done::DeletedAlone:
        what = QStringLiteral("The entry you deleted is gone, but the balances were left as they were.");
        break;
    }
    return UncountableAmount(uncountableAmountMessage(names, sum, what), row, amount, sum);
}

UncountableAmount uncountable(Database& db, const AmountTotal& total, Done done)
{
    return uncountable(db, total.stopRow().value_or(0), total.stopText(), total.stoppedBySum(), done);
}

}  // namespace StoredAmounts
