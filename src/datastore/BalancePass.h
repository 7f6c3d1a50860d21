#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

#include "base/Errors.h"

class Database;

namespace BalancePass {

// The running balance: recomputes and stores the balance of every transaction of one
// bank dated from `from` on (every one for an invalid date), in date order then entry
// order, inside a transaction the caller holds, which the pass's changes join: every
// change that moves balances is stored together with them (Entries::withPass, the
// tree's deletes and moves), and a Refresh is such a change with nothing else in it.
//
// A pass from a date starts from the stored balance of the last row dated before it (0
// when there is none) and leaves the earlier rows as they are: for a change whose
// earliest touched date is known (an insert, a delete, a changed amount or date), it
// stores what the pass of every row would, as long as the earlier balances were stored by
// a pass. When the balance stored before the date is not a text a pass writes (rows
// another program stored), it passes every row instead; startedFrom, when given, gets the
// date it started from: `from`, or an invalid date.
//
// Only a balance whose stored text differs is written; written, when given, gets how many
// were. Returns the balance text of the bank's last row, or an empty text when the bank
// has no transactions. An amount or a balance beyond what Money holds throws
// UncountableAmount, and the caller's transaction is to be rolled back.
QString passInside(Database& db, const QString& bank, const QDate& from, qint64* written = nullptr,
                   QDate* startedFrom = nullptr);

// Whether the amount the pass counts for a row of these amount texts (as SQLite holds them:
// the payment, unless it is empty or a single blank, else the deposit) is one no entry of
// the program takes: beyond the range of amounts, or beyond the largest amount one enters.
bool amountBeyondEntry(QByteArrayView payment, QByteArrayView deposit);

// What a full pass of the bank's rows as stored meets that it cannot count, if anything: an
// amount beyond the range, or amounts adding up beyond it. Nothing is written.
std::optional<UncountableAmount> uncountableBalances(Database& db, const QString& bank);

}  // namespace BalancePass
