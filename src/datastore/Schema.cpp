#include "datastore/Database.h"

#include "datastore/BankAccess.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <variant>
#include <vector>

namespace {

// Indexes for the listings of large banks, which files made before them lack:
// the reconciliation's unreconciled rows in entry order, the summary's payees, the
// holds of an account, which the save looks for whatever the account's other rows, and
// the bank's check numbers in the form the entry row compares them in (trimmed, without
// leading zeros), so that "is this number used" is one step whatever the bank's size.
// The check numbers' index holds the rows Register::checkNumberUsed compares, and its
// statement names the same terms, or SQLite would not use it. The indexes of the tables
// themselves (the schema below) are laid down again with them where a file lacks them, as
// after another program's index of their name was dropped.
const char* const kListingIndexes = R"SQL(
create index if not exists TransactionsByBank on Transactions (Bank, TransDate, TransNum);
create index if not exists TransactionsByAccount on Transactions (Bank, CatNum, SubCatNum, AcctNum);
create index if not exists AccountByName on Account (UID, AcctName);
create index if not exists TransactionsUnreconciled on Transactions (Bank, Reconcile);
create index if not exists TransactionsByPayee on Transactions (Bank, Payor_Payee);
create index if not exists TransactionsHolds on Transactions (Bank, CatNum, SubCatNum, AcctNum)
  where CheckNum = 'Hold';
create index if not exists TransactionsCheckNumbers on Transactions (Bank, ltrim(trim(CheckNum), '0'))
  where trim(CheckNum) <> '' and trim(CheckNum) not glob '*[^0-9]*';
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
// with the row whoever deletes it. A row stored under a number (an insert, or an insert
// or replace, whose replaced row fires no delete trigger) starts without a record, so a
// replaced row's record never passes to the row that takes its place; a row given
// another number takes its record along. So every record has its row, and the rows
// without one are those other programs stored.
const char* const kEnteredBy = R"SQL(
create table if not exists EnteredBy (
  TransNum integer primary key,
  UID text collate nocase
);
create trigger if not exists EnteredByGoesWithRow after delete on Transactions
begin
  delete from EnteredBy where TransNum = old.TransNum;
end;
create trigger if not exists EnteredByNotYet after insert on Transactions
begin
  delete from EnteredBy where TransNum = new.TransNum;
end;
create trigger if not exists EnteredByRenumbered after update of TransNum on Transactions
  when new.TransNum <> old.TransNum
begin
  delete from EnteredBy where TransNum = new.TransNum;
  update EnteredBy set TransNum = new.TransNum where TransNum = old.TransNum;
end;
)SQL";

// One column as a table of the file declares it.
struct Column {
    QString name;
    QString type;  // the declared type, as written
    bool notNull = false;
    bool hasDefault = false;
    bool key = false;           // part of the primary key
    bool autoNumbered = false;  // an integer key that SQLite numbers (autoincrement)
};

// One table of the file: what kind of object bears the name, and its columns.
struct Table {
    QString name;
    QString kind;  // "table", "view", "virtual", ...; empty when the file has none of that name
    bool withoutRowid = false;
    std::vector<Column> columns;

    const Column* column(const QString& col) const
    {
        for (const Column& c : columns)
            if (c.name.compare(col, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }
};

QString columnText(sqlite3_stmt* st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
}

// Runs one statement over the database on h, its parameter (if it has one) bound to arg,
// handing each row to row; the error message when it fails.
template <class Row> std::optional<QString> eachRow(sqlite3* h, const char* sql, const QString& arg, Row row)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK && sqlite3_bind_parameter_count(st) > 0) {
        const QByteArray a = arg.toUtf8();
        sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_OK || rc == SQLITE_DONE) return std::nullopt;
    return QString::fromUtf8(sqlite3_errmsg(h));
}

// The table of that name in the main database on h; the error message when SQLite cannot
// read it.
std::variant<Table, QString> tableOf(sqlite3* h, const QString& name)
{
    Table t{name, {}, false, {}};
    if (auto e =
            eachRow(h, "select type, wr from pragma_table_list(?1) where schema = 'main'", name, [&](sqlite3_stmt* st) {
                t.kind = columnText(st, 0);
                t.withoutRowid = sqlite3_column_int(st, 1) != 0;
            }))
        return *e;
    if (t.kind != QLatin1String("table")) return t;
    if (auto e =
            eachRow(h,
                    "select name, type, \"notnull\", dflt_value is not null, pk"
                    " from pragma_table_info(?1, 'main')",
                    name, [&](sqlite3_stmt* st) {
                        t.columns.push_back({columnText(st, 0), columnText(st, 1), sqlite3_column_int(st, 2) != 0,
                                             sqlite3_column_int(st, 3) != 0, sqlite3_column_int(st, 4) != 0, false});
                    }))
        return *e;
    for (Column& c : t.columns) {
        if (!c.key) continue;
        int autoinc = 0;
        sqlite3_table_column_metadata(h, "main", name.toUtf8().constData(), c.name.toUtf8().constData(), nullptr,
                                      nullptr, nullptr, nullptr, &autoinc);
        c.autoNumbered = autoinc != 0;
    }
    return t;
}

// What SQLite makes of the values stored in a column of that declared type (its type
// affinity): two columns of the same affinity keep the same values the same way.
enum class Affinity { Integer, Text, Blob, Real, Numeric };
Affinity affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) return Affinity::Integer;
    for (const char* text : {"CHAR", "CLOB", "TEXT"})
        if (t.contains(QLatin1String(text))) return Affinity::Text;
    if (t.isEmpty() || t.contains(QLatin1String("BLOB"))) return Affinity::Blob;
    for (const char* real : {"REAL", "FLOA", "DOUB"})
        if (t.contains(QLatin1String(real))) return Affinity::Real;
    return Affinity::Numeric;
}

// Every table of the database a user starts with, read from the schema itself so that
// the two can never disagree.
const std::vector<Table>& ourTables()
{
    static const std::vector<Table> tables = [] {
        std::vector<Table> out;
        sqlite3* h = nullptr;
        sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, kSchema, nullptr, nullptr, nullptr);
        QStringList names;
        eachRow(h, "select name from sqlite_master where type = 'table' and name not like ?1 order by rowid",
                QStringLiteral("sqlite%"), [&](sqlite3_stmt* st) { names << columnText(st, 0); });
        for (const QString& name : names) out.push_back(std::get<Table>(tableOf(h, name)));
        sqlite3_close_v2(h);
        return out;
    }();
    return tables;
}

// The record of who entered each transaction as this program lays it down.
const Table& ourEnteredBy()
{
    static const Table table = [] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(h, kSchema, nullptr, nullptr, nullptr);
        sqlite3_exec(h, kEnteredBy, nullptr, nullptr, nullptr);
        Table t = std::get<Table>(tableOf(h, QStringLiteral("EnteredBy")));
        sqlite3_close_v2(h);
        return t;
    }();
    return table;
}

// An index, trigger or view of a database, with its statement as SQLite keeps it ("CREATE
// TRIGGER" and the name, then the rest of the text as it was given), so that two made with
// the same words compare equal.
struct SchemaObject {
    QString type;  // "index", "trigger" or "view"
    QString name;
    QString sql;
    friend bool operator==(const SchemaObject&, const SchemaObject&) = default;
};

// The indexes, triggers and views of the main database on h, in the order they were made. The
// indexes SQLite makes for a table's own UNIQUE and PRIMARY KEY have no statement: they are
// the table's. Throws AppError when SQLite cannot read the list.
std::vector<SchemaObject> objectsOf(sqlite3* h)
{
    std::vector<SchemaObject> out;
    if (auto e = eachRow(h,
                         "select type, name, sql from sqlite_master"
                         " where type in ('index', 'trigger', 'view') and sql is not null order by rowid",
                         {}, [&](sqlite3_stmt* st) {
                             out.push_back({columnText(st, 0), columnText(st, 1), columnText(st, 2)});
                         }))
        throw AppError(-SQLITE_ERROR, *e, QStringLiteral("Database"));
    return out;
}

// Every index and trigger this program makes, as SQLite keeps them once made with the
// program's own statements.
const std::vector<SchemaObject>& ourObjects()
{
    static const std::vector<SchemaObject> objects = [] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE, nullptr);
        for (const char* sql : {kSchema, kListingIndexes, kEnteredBy}) sqlite3_exec(h, sql, nullptr, nullptr, nullptr);
        std::vector<SchemaObject> out = objectsOf(h);
        sqlite3_close_v2(h);
        return out;
    }();
    return objects;
}

bool isOurs(const SchemaObject& o)
{
    const std::vector<SchemaObject>& ours = ourObjects();
    return std::find(ours.begin(), ours.end(), o) != ours.end();
}

// What of the database on h is not the program's: every index, trigger and view that the
// program does not make, or makes with other words (one of its own names with another
// body).
std::vector<SchemaObject> foreignObjects(sqlite3* h)
{
    std::vector<SchemaObject> out = objectsOf(h);
    out.erase(std::remove_if(out.begin(), out.end(), isOurs), out.end());
    return out;
}

// Whether the triggers that keep the record of who entered each row are all there, each as
// the program makes it.
bool recordWatched(const std::vector<SchemaObject>& objects)
{
    return std::count_if(objects.begin(), objects.end(), [](const SchemaObject& o) {
               return o.type == QLatin1String("trigger") && isOurs(o);
           }) == std::count_if(ourObjects().begin(), ourObjects().end(), [](const SchemaObject& o) {
               return o.type == QLatin1String("trigger");
           });
}

// A name as an SQL identifier, whatever it holds.
QByteArray quotedName(const QString& name) { return '"' + name.toUtf8().replace('"', "\"\"") + '"'; }

QString columnName(const Table& t, const Column& c) { return t.name + QLatin1Char('.') + c.name; }

// How the file's table differs from ours in what the program relies on; empty when it
// does not. Extra columns are allowed when an insert that does not name them works.
QString tableDifference(const Table& ours, const Table& theirs)
{
    if (theirs.kind.isEmpty()) return QStringLiteral("no such table: ") + ours.name;
    if (theirs.kind != QLatin1String("table"))
        return ours.name + QStringLiteral(" is a ") + theirs.kind + QStringLiteral(", not a table");
    // The program reads rows by their rowid.
    if (theirs.withoutRowid) return QStringLiteral("table ") + ours.name + QStringLiteral(" has no rowid");
    for (const Column& o : ours.columns) {
        const Column* c = theirs.column(o.name);
        if (!c) return QStringLiteral("table ") + ours.name + QStringLiteral(" has no column named ") + o.name;
        if (affinityOf(c->type) != affinityOf(o.type))
            return QStringLiteral("column ") + columnName(ours, o) + QStringLiteral(" is declared ") +
                   (c->type.isEmpty() ? QStringLiteral("without a type") : c->type.toLower()) +
                   QStringLiteral(", not ") + o.type.toLower();
        if (o.autoNumbered && !c->autoNumbered)
            return QStringLiteral("column ") + columnName(ours, o) +
                   QStringLiteral(" is not declared integer primary key autoincrement");
        if (!o.key && c->key)
            return QStringLiteral("column ") + columnName(ours, o) + QStringLiteral(" is part of a primary key");
    }
    // An insert leaves out what it does not name: such a column must take a default.
    for (const Column& c : theirs.columns)
        if (c.notNull && !c.hasDefault && !c.autoNumbered)
            return QStringLiteral("column ") + columnName(theirs, c) +
                   QStringLiteral(" is NOT NULL without a default value");
    return {};
}

}  // namespace

QString Database::schemaMismatch(sqlite3* h)
{
    QString encoding;
    if (auto e = eachRow(h, "pragma encoding", {}, [&](sqlite3_stmt* st) { encoding = columnText(st, 0); })) return *e;
    // Text is bound and read as UTF-8, and a restored copy must match the open file.
    if (encoding != QLatin1String("UTF-8"))
        return QStringLiteral("the text encoding is ") + encoding + QStringLiteral(", not UTF-8");
    for (const Table& ours : ourTables()) {
        const auto theirs = tableOf(h, ours.name);
        if (const QString* error = std::get_if<QString>(&theirs)) return *error;
        if (QString diff = tableDifference(ours, std::get<Table>(theirs)); !diff.isEmpty()) return diff;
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
        throw AppError(-SQLITE_ERROR, QStringLiteral("the database file is not empty"), QStringLiteral("Database"));
    char* err = nullptr;
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, &err);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kListingIndexes, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK) raise(rc);
    t.commit();
}

void Database::addListingIndexes(sqlite3* h)
{
    // Only speed is at stake: a file that cannot take them (read-only, locked, not
    // this program's) is used as it is.
    sqlite3_exec(h, kListingIndexes, nullptr, nullptr, nullptr);
}

namespace {

// A count the statement on h reads, its parameter (if any) bound to arg; -1 when it cannot be
// read (a table not there).
qint64 countOf(sqlite3* h, const char* sql, const QString& arg = {})
{
    qint64 n = -1;
    if (eachRow(h, sql, arg, [&](sqlite3_stmt* st) { n = sqlite3_column_int64(st, 0); })) return -1;
    return n;
}

}  // namespace

QStringList Database::completeFile(sqlite3* h)
{
    const auto check = [h](int rc) {
        if (rc != SQLITE_OK)
            throw AppError(-(rc & 0xFF), QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("Database"));
    };
    // With the triggers in place every record has its row, so the rows and the records
    // are the same keys when their counts and their highest keys agree: two counts and
    // two steps of the keys, no pass over the rows. A row another program stored, or
    // stored in the place of one (insert or replace), has no record and makes them differ.
    const auto recorded = [h] {
        return countOf(h, "select count(*) from Transactions") == countOf(h, "select count(*) from EnteredBy") &&
               countOf(h, "select max(TransNum) from Transactions") ==
                   countOf(h, "select max(TransNum) from EnteredBy");
    };
    // A table of that name that is not the record (a column missing, no rowid) leaves the
    // file unusable rather than the rows unrecorded; a view of that name is another program's
    // and goes below.
    const auto shaped = [h] {
        const auto theirs = tableOf(h, QStringLiteral("EnteredBy"));
        QString diff;
        if (const QString* error = std::get_if<QString>(&theirs))
            diff = *error;
        else
            diff = tableDifference(ourEnteredBy(), std::get<Table>(theirs));
        if (!diff.isEmpty()) throw AppError(-SQLITE_ERROR, diff, QStringLiteral("Database"));
    };
    {
        const std::vector<SchemaObject> objects = objectsOf(h);
        if (countOf(h, "select count(*) from CurrentBank") > 0 && recordWatched(objects) &&
            std::all_of(objects.begin(), objects.end(), isOurs) && recorded()) {
            shaped();
            return {};
        }
    }
    // Inside the caller's transaction when one is open: the change it makes then finds
    // every row recorded, and another program cannot store one in between.
    const bool nested = sqlite3_get_autocommit(h) == 0;
    check(sqlite3_exec(h, nested ? "savepoint completeFile" : "begin immediate", nullptr, nullptr, nullptr));
    try {
        // What another program made beside the tables goes before anything is written: a
        // trigger would run at the program's own writes (this completion's first), deleting,
        // changing or hiding rows, an index of its making can refuse them, and one of the
        // program's own names with other words does not do what the program's does. None of
        // it holds a row: the program's own are made again from its own statements (the
        // triggers below, the indexes by addListingIndexes). Triggers go first, since
        // dropping a view takes its triggers along.
        const std::vector<SchemaObject> foreign = foreignObjects(h);
        QStringList dropped;
        for (const char* type : {"trigger", "view", "index"})
            for (const SchemaObject& o : foreign) {
                if (o.type != QLatin1String(type)) continue;
                const QByteArray drop = "drop " + o.type.toUtf8() + " if exists " + quotedName(o.name);
                check(sqlite3_exec(h, drop.constData(), nullptr, nullptr, nullptr));
                dropped << o.type + QLatin1Char(' ') + o.name;
            }
        // An index of the program's that one of them took the name of is made again at once
        // (the open and the restore make every missing one later, addListingIndexes).
        for (const SchemaObject& ours : ourObjects()) {
            if (ours.type != QLatin1String("index")) continue;
            const bool named = std::any_of(foreign.begin(), foreign.end(), [&](const SchemaObject& o) {
                return o.name.compare(ours.name, Qt::CaseInsensitive) == 0;
            });
            if (named &&
                countOf(h, "select count(*) from sqlite_master where type = 'index' and name = ?1", ours.name) == 0)
                check(sqlite3_exec(h, ours.sql.toUtf8().constData(), nullptr, nullptr, nullptr));
        }
        // The bank shown in the register is kept in CurrentBank's one row, which every
        // bank choice updates; without it a choice would change nothing.
        if (countOf(h, "select count(*) from CurrentBank") == 0)
            check(sqlite3_exec(h, "insert into CurrentBank (BankNum) values (0)", nullptr, nullptr, nullptr));
        // Without the triggers (a file of before, one another program changed, or one whose
        // other triggers may have changed the records) the counts prove nothing: the rows and
        // records are compared key by key.
        const bool wasWatched = recordWatched(objectsOf(h)) &&
                                std::none_of(foreign.begin(), foreign.end(),
                                             [](const SchemaObject& o) { return o.type == QLatin1String("trigger"); });
        check(sqlite3_exec(h, kEnteredBy, nullptr, nullptr, nullptr));
        shaped();
        if (!wasWatched || !recorded()) {
            check(sqlite3_exec(h,
                               "delete from EnteredBy where not exists"
                               " (select 1 from Transactions t where t.TransNum = EnteredBy.TransNum)",
                               nullptr, nullptr, nullptr));
            check(sqlite3_exec(h, BankAccess::missingAuthorsSql().constData(), nullptr, nullptr, nullptr));
        }
        check(sqlite3_exec(h, nested ? "release completeFile" : "commit", nullptr, nullptr, nullptr));
        return dropped;
    } catch (const AppError&) {
        if (nested) {
            sqlite3_exec(h, "rollback to completeFile", nullptr, nullptr, nullptr);
            sqlite3_exec(h, "release completeFile", nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(h, "rollback", nullptr, nullptr, nullptr);
        }
        throw;
    }
}
