#include "datastore/Database.h"

#include "datastore/BankAccess.h"

#include <QStringList>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

// Indexes for the listings of large banks, which files made before them lack:
// the reconciliation's unreconciled rows in entry order, the summary's payees.
const char* const kListingIndexes = R"SQL(
create index if not exists TransactionsUnreconciled on Transactions (Bank, Reconcile);
create index if not exists TransactionsByPayee on Transactions (Bank, Payor_Payee);
)SQL";

// The database a user starts with: every table in its column order, and the one
// CurrentBank row holding 0. Texts compare without regard to letter case; yes/no
// columns are 0/1 and never read back empty.
const char* const kSchema = R"SQL(
create table Users (
  UserNum integer,
  UserName text collate nocase,
  UserPswd text,
  Admin integer not null default 0
);
create table Banks (
  BankNum integer primary key autoincrement,
  BankName text collate nocase,
  BankAddr1 text collate nocase,
  BankAddr2 text collate nocase,
  BankCity text collate nocase,
  BankState text collate nocase,
  BankZip text collate nocase,
  BankPhone text collate nocase,
  BankFax text collate nocase,
  AcctType text collate nocase,
  "Desc" text collate nocase,
  Contact text collate nocase,
  UID text collate nocase,
  UID2 text collate nocase
);
create table CurrentBank (
  BankNum integer
);
insert into CurrentBank (BankNum) values (0);
create table Transactions (
  TransNum integer primary key autoincrement,
  TransDate text,
  Payor_Payee text collate nocase,
  WithdrawalAmt text collate nocase,
  DepositAmt text collate nocase,
  Balance text collate nocase,
  CatNum integer,
  SubCatNum integer,
  AcctNum integer,
  TransType text collate nocase,
  CheckNum text collate nocase,
  Reconcile integer not null default 0,
  Memo text collate nocase,
  Bank text collate nocase
);
create index TransactionsByBank on Transactions (Bank, TransDate, TransNum);
create index TransactionsByAccount on Transactions (Bank, CatNum, SubCatNum, AcctNum);
create table Category (
  CatNum integer,
  CatName text collate nocase,
  CatDesc text collate nocase,
  UID text collate nocase
);
create table SubCategory (
  CatNum integer,
  SubCatNum integer,
  SubCatName text collate nocase,
  SubCatDesc text collate nocase,
  UID text collate nocase
);
create table Account (
  CatNum integer,
  SubCatNum integer,
  AcctNum integer,
  AcctName text collate nocase,
  AcctType text collate nocase,
  AcctDesc text collate nocase,
  AcctDed integer not null default 0,
  UID text collate nocase
);
create index AccountByName on Account (UID, AcctName);
create table Remind (
  RemindNo integer primary key autoincrement,
  RemindDate text,
  RemindDesc text collate nocase,
  Recur text collate nocase,
  RecurInt text collate nocase,
  UID text collate nocase
);
create table GraphData (
  ItemName text collate nocase,
  ItemAmt text collate nocase,
  DepositTot text collate nocase,
  WithdrawalTot text collate nocase
);
create table "Work" (
  "Year" integer
);
)SQL";

// Who entered each transaction. The ten tables keep the shape other programs know, so
// the record lives in a table of its own keyed by TransNum, and a row's record goes
// with the row whoever deletes it.
const char* const kEnteredBy = R"SQL(
create table if not exists EnteredBy (
  TransNum integer primary key,
  UID text collate nocase
);
create trigger if not exists EnteredByGoesWithRow after delete on Transactions
begin
  delete from EnteredBy where TransNum = old.TransNum;
end;
)SQL";

using TableColumns = std::vector<std::pair<QString, QStringList>>;

QString columnText(sqlite3_stmt* st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
}

// The columns of one table as the database on h has them; none when it lacks the table.
QStringList columnsOf(sqlite3* h, const QString& table)
{
    QStringList cols;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "select name from pragma_table_info(?1)", -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) cols << columnText(st, 0);
    }
    sqlite3_finalize(st);
    return cols;
}

// Every table of the database a user starts with and its columns, read from the
// schema itself so that the two can never disagree.
const TableColumns& ourTables()
{
    static const TableColumns tables = [] {
        TableColumns out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, kSchema, nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "select name from sqlite_master where type = 'table'"
                              " and name not like 'sqlite%' order by rowid",
                           -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString table = columnText(st, 0);
            out.emplace_back(table, columnsOf(h, table));
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(h);
        return out;
    }();
    return tables;
}

}  // namespace

QString Database::missingSchemaPart(sqlite3* h)
{
    for (const auto& [table, expected] : ourTables()) {
        const QStringList cols = columnsOf(h, table);
        if (cols.isEmpty()) return QStringLiteral("no such table: ") + table;
        for (const QString& col : expected)
            if (!cols.contains(col, Qt::CaseInsensitive))
                return QStringLiteral("table ") + table + QStringLiteral(" has no column named ") + col;
    }
    return {};
}

void Database::createSchema()
{
    // One transaction: a start that ends part-way leaves a file that holds nothing,
    // which the next start lays down afresh.
    Transaction t(*this);
    // Only ever laid into a file that holds nothing at all.
    if (scalarInt("select count(*) from sqlite_master") != 0)
        throw AppError(-SQLITE_ERROR, QStringLiteral("the database file is not empty"),
                       QStringLiteral("Database"));
    char* err = nullptr;
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kListingIndexes, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) raise(rc);
    t.commit();
}

void Database::addListingIndexes()
{
    // Only speed is at stake: a file that cannot take them (read-only, locked, not
    // this program's) is used as it is.
    sqlite3_exec(db_, kListingIndexes, nullptr, nullptr, nullptr);
}

namespace {

qint64 countOf(sqlite3* h, const char* sql)
{
    qint64 n = -1;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

}  // namespace

void Database::keepAuthors(sqlite3* h)
{
    const auto check = [h](int rc) {
        if (rc != SQLITE_OK)
            throw AppError(-(rc & 0xFF), QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("Database"));
    };
    // Every row has its record once the two counts agree, since a record goes with its
    // row: a file that has the table, its trigger and a record for every row is only
    // read. The pass over the rows runs for a file of before, or rows another program
    // stored.
    const auto ready = [h] {
        return countOf(h, "select count(*) from sqlite_master where type = 'trigger'"
                          " and name = 'EnteredByGoesWithRow'") == 1 &&
               countOf(h, "select count(*) from Transactions") == countOf(h, "select count(*) from EnteredBy");
    };
    const auto shaped = [h] {
        const QStringList cols = columnsOf(h, QStringLiteral("EnteredBy"));
        for (const char* col : {"TransNum", "UID"})
            if (!cols.contains(QLatin1String(col), Qt::CaseInsensitive))
                throw AppError(-SQLITE_ERROR,
                               QStringLiteral("table EnteredBy has no column named ") + QLatin1String(col),
                               QStringLiteral("Database"));
    };
    if (ready()) {
        shaped();
        return;
    }
    check(sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr));
    try {
        check(sqlite3_exec(h, kEnteredBy, nullptr, nullptr, nullptr));
        shaped();
        if (!ready()) {
            check(sqlite3_exec(h, "delete from EnteredBy where TransNum not in (select TransNum from Transactions)",
                               nullptr, nullptr, nullptr));
            check(sqlite3_exec(h, BankAccess::missingAuthorsSql().constData(), nullptr, nullptr, nullptr));
        }
        check(sqlite3_exec(h, "commit", nullptr, nullptr, nullptr));
    } catch (const AppError&) {
        sqlite3_exec(h, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
}
