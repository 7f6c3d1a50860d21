#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

#include "base/Errors.h"

class Database;
class Query;

namespace BalancePass {

// The register's order, which the grid, the check, every pass and the listings of a bank all
// take: `order by TransDate, TransNum`, TransDate as SQLite orders what it holds. A row
// without a date (NULL) comes first, then texts by their bytes, the program's yyyy-MM-dd
// among another program's forms ("", " 2021-03-01" and "05/12/2026" before the dates,
// letters after them), then blobs; a number another program stores there is kept as its text
// (the column's affinity is text). Rows "from a date on" are those this order puts at or
// after the date's first row (`TransDate >= ?`, blobs included); the rest, rows without a date
// included, come before it. A row whose text does not read as a date (Query::date) keeps its
// place all the same: the register shows it without a date.

// The running balance: recomputes and stores the balance of every transaction of one
// bank from `from` on (every one for an invalid date), in the register's order, inside a
// transaction the caller holds, which the pass's changes join: every change that moves
// balances is stored together with them (Entries::withPass, the tree's deletes and moves),
// and a Refresh is such a change with nothing else in it.
//
// A pass from a date starts from the stored balance of the row before the date in that
// order, a row without a date included (0 when there is none), and leaves the earlier rows
// as they are: for a change whose earliest touched date is known (an insert, a delete, a
// changed amount or date), it stores what the pass of every row would, as long as the
// earlier balances were stored by a pass. When the balance stored before the date is not a text a pass writes (rows
// another program stored), it passes every row instead; startedFrom, when given, gets the
// date it started from: `from`, or an invalid date.
//
// Only a balance whose stored text differs is written; written, when given, gets how many
// were. Returns the balance text of the bank's last row, or an empty text when the bank
// has no transactions. An amount or a balance beyond what Money holds throws
// UncountableAmount, and the caller's transaction is to be rolled back.
QString passInside(Database& db, const QString& bank, const QDate& from, qint64* written = nullptr,
                   QDate* startedFrom = nullptr);

// A reading of the bank's rows that checks each stored balance as it goes: the running sum a
// pass would store, row by row in the pass's order from the bank's first row, compared with
// the stored text. It costs a reading of two amounts and the making of one text a row, and
// writes nothing: a reading that finds every balance right needs no pass and no write lock.
class Check {
public:
    enum class Verdict {
        Right,       // every stored balance is the one a pass stores
        Wrong,       // some are not (rows another program stored or changed): a pass is owed
        Uncountable  // an amount or a sum beyond what Money holds: no pass could store them
    };
    // The next row: its payment, deposit and stored balance as SQLite holds them. False when
    // its stored balance is not the pass's (the first such row is where a pass may start).
    bool row(QByteArrayView payment, QByteArrayView deposit, QByteArrayView balance);
    // The same of the row q stands on, its amounts and balance in the columns given, noting the
    // date (column date, as Query::date reads it) of the first row whose balance is wrong.
    bool row(const Query& q, int payment, int deposit, int balance, int date);
    // That date: where a pass may start; invalid when it reads as no date, or before a row is
    // found wrong (the verdict tells).
    QDate firstWrong() const { return firstWrong_; }
    Verdict verdict() const { return uncountable_ ? Verdict::Uncountable : wrong_ ? Verdict::Wrong : Verdict::Right; }
    // The balance text of the last row checked, as a pass makes it; empty before any row.
    QString lastBalance() const;

private:
    qint64 balance_ = 0;  // ten-thousandths
    bool wrong_ = false, uncountable_ = false;
    QDate firstWrong_;
    int length_ = -1;
    char made_[40] = {};
};

// The check of every stored balance of the bank by a reading of its own, for a listing in
// another order (the reconciliation's): the rows in the pass's order, only the amounts and
// the balance a row's check needs, in the caller's transaction. firstWrong is the date of the
// first wrong row as Query::date reads it, where a pass may start (invalid when it reads as
// no date: the pass then takes every row).
struct Checked {
    Check::Verdict verdict = Check::Verdict::Right;
    QDate firstWrong;
};
Checked checkStored(Database& db, const QString& bank);

// Whether the amount the pass counts for a row of these amount texts (as SQLite holds them:
// the payment, unless it is empty or a single blank, else the deposit) is one no entry of
// the program takes: beyond the range of amounts, or beyond the largest amount one enters.
bool amountBeyondEntry(QByteArrayView payment, QByteArrayView deposit);

// What a full pass of the bank's rows as stored meets that it cannot count, if anything: an
// amount beyond the range, or amounts adding up beyond it. Nothing is written.
std::optional<UncountableAmount> uncountableBalances(Database& db, const QString& bank);

}  // namespace BalancePass
