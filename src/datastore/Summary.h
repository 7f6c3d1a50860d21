#pragma once
#include "datastore/Entries.h"
#include "datastore/TransactionListing.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Database;
class Query;

// The account summary's reads of a bank's transactions: its listings, the lists its
// search boxes offer, and the memo of one transaction. Banks are the numbers the user
// may see (BankAccess::seenBank); 0 lists nothing. In a bank shared with another user the
// searches by heading and category count only the user's own rows, whose numbers name the
// user's own tree; every other listing, the search by payee among them, is the bank's.
namespace Summary {

using Listing = TransactionListing;

// The whole bank in entry order.
Listing wholeBank(int bank);
// The whole bank by date, then entry order; so are the listings below but the memo search.
Listing wholeBankByDate(int bank);
Listing onDate(int bank, const QDate& date);
// The rows whose payee is name, in any letter case (fold, CaseFold.h).
Listing payee(int bank, const QString& name);
Listing payments(int bank);
Listing checkNumber(int bank, const QString& checkNo);
// The user's rows in a heading, or in one category of it.
Listing heading(const QString& user, int bank, int heading);
Listing category(const QString& user, int bank, int heading, int category);
enum class Kind { Any, Payments, Deposits };
// The rows dated from first to last, both included.
Listing period(int bank, const QDate& first, const QDate& last, Kind kind);
// The rows whose memo holds text anywhere, in any letter case, in entry order.
Listing memoContaining(int bank, const QString& text);

int count(Database& db, const Listing& listing);
// Opens the listing's rows (TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt,
// Balance, Reconcile, TransNum) and hands the statement to take, which steps through as
// many as it wants: a grid's fill reads them as they come, without a copy.
void read(Database& db, const Listing& listing, const std::function<void(Query& rows)>& take);

// One row of a listing as values.
struct Row {
    QDate date;
    QString checkNo, payee, payment, deposit, balance;
    bool reconciled = false;
    qint64 transNum = 0;
};
// A listing's rows one at a time; the statement is ready once this is made.
class RowReader {
public:
    RowReader(Database& db, const Listing& listing);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;
    // Reads the next row into row; false past the last.
    bool next(Row& row);

private:
    std::unique_ptr<Query> q_;
};

// The bank's check numbers, every row but the deposits, cash, holds, debits and online
// payments, by date then entry order, each handed to take as its UTF-8 bytes (valid for the
// call only): a bank's hundreds of thousands of numbers cost no text each.
void checkNumbers(Database& db, int bank, const std::function<void(QByteArrayView)>& take);
// The payees of the bank's rows, each once, in order.
QStringList payees(Database& db, int bank);
// The user's headings that have rows of the user in the bank, in the order they were made.
QStringList headingsUsed(Database& db, const QString& user, int bank);
// Likewise the categories of one heading.
QStringList categoriesUsed(Database& db, const QString& user, int bank, int heading);

// The memo of the transaction, when it lies in a bank the user may see.
std::optional<QString> memo(Database& db, const QString& user, qint64 transNum);
// Writes it there, in a transaction of its own, while the file holds the row as the listing
// showed it (asShown, asked inside the transaction with the row's values); false, nothing
// written, when there is no such transaction or it is no longer so.
bool setMemo(Database& db, const QString& user, qint64 transNum, const QString& memo, const Entries::AsShown& asShown);

}  // namespace Summary
