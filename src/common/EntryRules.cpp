/*
 * Shared checks for a register entry: small tests on cell text, the fixed refusal messages, and
 * two validators that return the first refusal that applies or nullopt. amountRefusal judges a
 * single amount cell. validateEntry runs the whole row in the save's order and reuses the same
 * tests, so a cell and the save judge alike.
 */
#include "common/EntryRules.h"

#include "base/AmountText.h"

namespace EntryRules {

bool blankOrEmpty(const QString& t) { return t.isEmpty() || t == QLatin1String(" "); }

bool noAmount(const QString& t) { return blankOrEmpty(t) || isZeroAmount(t); }

bool isNumberOrKind(const QString& t) { return isCheckNumber(t) || isEntryKind(t); }

QString incompleteMessage() { return QStringLiteral("Please complete this transaction before saving."); }
QString dateRequiredMessage() { return QStringLiteral("A date is required for all transactions."); }
QString kindMessage()
{
    return QStringLiteral("You must choose a check number,'Deposit', 'Cash', 'Online', 'Debit' or 'Hold'");
}
QString checkNumberUsedMessage()
{
    return QStringLiteral("This check number has been used. Please choose another check number.");
}
QString payeeMessage() { return QStringLiteral("You must choose a 'Payor/Payee' name."); }
QString paymentMessage() { return QStringLiteral("You must choose a payment amount."); }
QString depositMessage() { return QStringLiteral("You must choose a deposit amount."); }
QString amountFormMessage()
{
    return QStringLiteral("Please type the amount as a positive number with at most two decimals, such as 1234.56.");
}
QString balanceLimitMessage()
{
    return QStringLiteral("The balance of this bank would grow beyond what the register can keep. "
                          "This transaction was not saved.");
}

std::optional<QString> amountRefusal(const QString& text, bool payment)
{
    // Only a real, positive amount the balances can carry: "12.345", "$12" or "-5" would
    // store a wrong balance. The editors have already dropped the commas of "1,234.56".
    if (isAmountTooLarge(text)) return largestAmountMessage();
    // The size check runs first, so an oversized amount gets that message before anything about
    // its form. An amount like "12.345" reaches the form message.
    if (noAmount(text)) return payment ? paymentMessage() : depositMessage();
    if (!isValidAmount(text)) return amountFormMessage();
    return std::nullopt;
}

std::optional<QString> validateEntry(const Entry& e, const std::function<bool(const QString&)>& numberUsed)
{
    for (const QString* cell : {&e.date, &e.checkNo, &e.payee})
        if (blankOrEmpty(*cell)) return incompleteMessage();
    const QString& pay = e.payment;
    const QString& dep = e.deposit;
    // Only truly empty amounts count here; a single blank passes on to the checks below.
    if (pay.isEmpty() && dep.isEmpty()) return incompleteMessage();
    // The checks each cell gets when it is left, so that Save pressed from an
    // editor cannot store what the cell would refuse.
    const QString number = e.checkNo.trimmed();
    if (!isNumberOrKind(number)) return kindMessage();
    // The used-number lookup runs only for a numeric check number, never for a kind such as
    // "Deposit".
    if (numberUsed && isCheckNumber(number) && numberUsed(number)) return checkNumberUsedMessage();
    if (isAmountTooLarge(pay) || isAmountTooLarge(dep)) return largestAmountMessage();
    if (!noAmount(pay) && !isValidAmount(pay)) return amountFormMessage();
    // When both amounts are empty or zero, an unlocked payment column asks for a payment, and a
    // locked one falls through to the deposit message below. Example: payment "0" with deposit " "
    // gives the payment message unless the column is locked.
    if (noAmount(pay) && noAmount(dep) && !e.paymentLocked) return paymentMessage();
    if (!noAmount(dep) && !isValidAmount(dep)) return amountFormMessage();
    if (noAmount(pay) && noAmount(dep)) return depositMessage();
    return std::nullopt;
}

}  // namespace EntryRules
