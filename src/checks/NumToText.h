#pragma once
#include <QString>

// The words line of a check: the whole dollars in words, "and", and the cents as a
// fraction over 100 ("One Thousand Two Hundred Thirty Four and 56/100"). The amount text
// is read as the register reads amounts (its leading number; "$" or "," end it) and
// rounded to cents exactly, half a cent up. An amount without whole dollars (zero, below
// one dollar, negative, or unreadable) carries "# VOID #" in place of the dollar words.
// Amounts from 10^15 dollars on have no words: AppError 6 "Overflow".
QString AmountToWords(const QString& amount);
