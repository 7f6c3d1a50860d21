#pragma once
#include <QString>

#include <functional>
#include <optional>

// The checks an entry of the register must pass, and the refusals they show,
// shared by the grid's cell events and the save so the two cannot drift apart.
// The checks that read the database are the caller's: the check number already
// used is handed in, the balance limit is run after these pass.
namespace EntryRules {

// The entry row as its cells hold it.
struct Entry {
    QString date;     // the date cell's text
    QString checkNo;  // a check number or a kind ("Deposit", "Cash", ...), maybe with a trailing blank
    QString payee;
    QString payment;
    QString deposit;
    bool paymentLocked = false;  // a kind or number that takes no payment locked its column
};

// A cell holding nothing: empty or the single blank the grid writes.
bool blankOrEmpty(const QString& t);
// An amount cell the save stores as " ": nothing, or a zero.
bool noAmount(const QString& t);
// A check-number cell the register accepts: a number or one of the kinds.
bool isNumberOrKind(const QString& t);

QString incompleteMessage();
QString dateRequiredMessage();
QString kindMessage();
QString checkNumberUsedMessage();
QString payeeMessage();
QString paymentMessage();
QString depositMessage();
// An amount that is neither empty nor zero nor one the register takes: what it takes.
QString amountFormMessage();
// A change that would take a running balance of the bank past what the register keeps.
QString balanceLimitMessage();

// The refusal of an amount typed into the payment or deposit cell, if any: the column's own
// message for an empty or zero amount, the largest amount's, or the form an amount takes.
std::optional<QString> amountRefusal(const QString& text, bool payment);

// The first refusal the save shows for this entry, in the save's order; nullopt
// when it may be stored (the balance limit aside). numberUsed, when given, tells
// whether a check number is already taken in the bank the entry goes to.
std::optional<QString> validateEntry(const Entry& e, const std::function<bool(const QString&)>& numberUsed = {});

}  // namespace EntryRules
