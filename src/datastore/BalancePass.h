#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

#include "base/Errors.h"

class Database;

// Recomputes and stores the running balance of every transaction of one bank, in
// date order then entry order, in one database transaction: all balances change
// or none. Only a balance whose stored text differs is written; written, when given,
// gets how many were. Returns the last balance text, or an empty text when the bank
// has no transactions.
QString balancePass(Database& db, const QString& bank, qint64* written = nullptr);

// The same pass over the rows dated from `from` on only: it starts from the stored
// balance of the last row dated before `from` (0 when there is none) and leaves the
// earlier rows as they are. For a change whose earliest touched date is known (an
// insert, a delete, a changed amount or date), it stores what the full pass would,
// as long as the earlier balances were stored by a pass. An invalid date runs the
// full pass. Returns the balance text of the bank's last row, or an empty text when
// the bank has no transactions.
QString balancePassFrom(Database& db, const QString& bank, const QDate& from, qint64* written = nullptr);

// balancePassFrom's pass inside a transaction the caller holds, which the pass's
// changes join: for a change that must be stored together with the balances it moves.
// startedFrom, when given, gets the date the pass started from: `from`, or an invalid
// date when it passed every row of the bank (the stored balance before `from` was not
// one a pass writes).
QString balancePassInside(Database& db, const QString& bank, const QDate& from, qint64* written = nullptr,
                          QDate* startedFrom = nullptr);

// Whether the amount the pass counts for a row of these amount texts (as SQLite holds them:
// the payment, unless it is empty or a single blank, else the deposit) is one no entry of
// the program takes: beyond the range of amounts, or beyond the largest amount one enters.
bool amountBeyondEntry(QByteArrayView payment, QByteArrayView deposit);

// What a full pass of the bank's rows as stored meets that it cannot count, if anything: an
// amount beyond the range, or amounts adding up beyond it. Nothing is written.
std::optional<UncountableAmount> uncountableBalances(Database& db, const QString& bank);
