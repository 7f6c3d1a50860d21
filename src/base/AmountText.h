#pragma once
#include <QString>

// The two-decimal amount text: no "." appends ".00"; then a trailing "." appends
// "00"; then a first "." just before the last character appends "0". Nothing
// else changes. Callers decide whether to trim first.
QString TwoDecimalText(const QString& t);

// The five kinds of entry that stand in the check-number column instead of a number.
bool isEntryKind(const QString& t);  // exact letter case
// A check number: the trimmed text is one or more digits and nothing else.
bool isCheckNumber(const QString& t);
// An amount the register accepts: digits, at most one "." with at most two digits
// after it, at least one digit, not zero and at most 999,999,999.99. Entry amounts
// are positive: a sign is no digit.
bool isValidAmount(const QString& t);
// An amount zero: digits, at most one "." with at most two digits after it, every digit 0
// ("0", "000.00", ".00").
bool isZeroAmount(const QString& t);
// An amount in its plain form, trimmed: whole digits grouped by commas in threes lose their
// commas ("1,234.56" is "1234.56"), and an amount the register accepts loses the zeros before
// the first digit of its whole part ("00005.00" is "5.00", "00.50" is "0.50"); any other text
// as it is.
QString plainAmountText(const QString& t);
// An amount box's text as the box takes it when it is left: trimmed, the two-decimal rule,
// then its plain form.
QString typedAmountText(const QString& t);
// The whole digits an entry's amount may have: nine keep every running balance of a register
// far inside what Money holds.
constexpr int MaxWholeDigits = 9;
// An amount written as the register writes amounts but above 999,999,999.99.
bool isAmountTooLarge(const QString& t);
// The refusal of such an amount, naming the largest one.
QString largestAmountMessage();

// An entry of the register as a message names it: its date, check number or kind, payee,
// the amount text as stored, and its bank.
struct EntryNames {
    QString date, checkNo, payee, amount, bank;
};
// The message for a stored amount the program cannot count: beyond the range of its amounts
// (sum false), or the largest of amounts that add up beyond it (sum true). It names the
// entry, says what became of the step (done, when not empty) and how to mend the entry.
QString uncountableAmountMessage(const EntryNames& entry, bool sum, const QString& done);
