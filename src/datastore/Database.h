#pragma once
#include "base/Errors.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

// The one database connection of the program and the data folder's two names.
//
// While the program is not running the data folder carries its at-rest name;
// OpenDB gives it the working name and CloseDB gives the at-rest name back.
// A rename never replaces an existing folder.
class Database {
public:
    explicit Database(QString programFolder);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static const QString DataFolderName;  // "index.html"
    static const QString AtRestSuffix;    // ".{25336920-03F9-11CF-8FD0-00AA00686F13}"
    static const QString FileName;        // "VORNAXL.jzd"

    QString workingFolder() const;
    QString atRestFolder() const;
    QString databaseFile() const;  // in the working folder

    // Renames the folder to its working name and opens the connection unless it is
    // open. When neither folder name holds a database file, or the file holds nothing
    // at all (a first start that was cut short), lays down the database a user starts
    // with. Reports nothing: a file that fails to open, or differs from this program's
    // tables, leaves the connection closed, the file untouched and the cause in
    // openFailure(). A file that fails SQLite's quick check is opened damaged() while its
    // users can be read, else left closed as blocked() FileDamaged; any other file it cannot
    // use is left closed as blocked() too, the folder under the name it had. A working copy a
    // restore left behind when it was cut short goes once the file is open.
    void OpenDB();
    // Called now and then while OpenDB runs its long steps (SQLite's quick check, the
    // first record of who entered each row, the listing indexes of a file of before), from
    // within SQLite: it must not use this connection.
    void setOpenProgress(std::function<void()> working) { openProgress_ = std::move(working); }
    // Closes the connection if open and renames the folder to its at-rest name.
    void CloseDB();
    bool isOpen() const { return db_ != nullptr; }

    // The state of the rows the register shows, as the program knows the file: what a window
    // keeps beside what it read, to tell whether reading again would show anything else. It
    // moves when this connection changes a row of Transactions (a change rolled back
    // included), when another connection commits anything (SQLite does not say what), when a
    // restore replaces the file and when the connection is opened again; nothing else moves
    // it: not GraphData, the CurrentBank row, the banks, the tree or the record of who
    // entered each row.
    //
    // A state describes rows read only when it was taken in the transaction that read them
    // (Transaction, a read or a write one): outside a transaction another program may commit
    // between the look and the statement that follows it.
    // A state taken from an open file is never FileState{}: the opening counts in others.
    struct FileState {
        quint64 others = 0;  // the openings, restores and other connections' commits seen
        quint64 own = 0;     // this connection's changes of Transactions rows
        friend bool operator==(const FileState&, const FileState&) = default;
        // Whether the file is the one of earlier, changed since (if at all) by this
        // connection alone.
        bool onlyThisConnectionSince(const FileState& earlier) const { return others == earlier.others; }
    };
    // A change of this connection: the file's state just before it and just after it, both
    // taken under its write lock, so that no other connection's commit lies between them.
    struct Change {
        FileState before;
        FileState after;
    };
    // The state now. Looks at the file first, as every statement does (Query): when another
    // connection committed since the last look, the state moves and the rows that connection
    // may have stored get a record of who entered them, by the rule for rows without one
    // (BankAccess::missingAuthorsSql), as the open gives them; no reader of the record has to
    // ask for it. The look costs one read of SQLite's data version. Inside a transaction it
    // is the state the transaction began in, moved by its own changes. Throws AppError.
    FileState fileState();

    // After a step failed and was reported, the steps that follow in the same press of the
    // user ask the file nothing more: a statement, a transaction or a look at the file's
    // state then ends its step with StepAfterFailure, which the error guard ends without a
    // report of its own. So a file another program holds is named once, not once a step.
    // askAgain() lifts it (the next press).
    void askNoMore() { askingStopped_ = true; }
    // Also begins a new press for storedThisPress.
    void askAgain()
    {
        askingStopped_ = false;
        storedThisPress_ = false;
        ruleFailedThisPress_ = false;
    }
    // Whether this press (since the last askAgain) stored a change of the file's rows: a write
    // transaction committed after it changed a row, or a single change outside one. The
    // record of who entered another program's rows, which a look writes, is no change of the
    // press. A failure reported after such a change must not say that nothing was stored.
    bool storedThisPress() const { return storedThisPress_; }
    // A step that stores what is no change of the user's (the pass of balances another program
    // left wrong, as the register reads them) puts back what storedThisPress said before it.
    void setStoredThisPress(bool stored) { storedThisPress_ = stored; }

    // Why the last OpenDB left the connection closed; empty while it is open, after
    // CloseDB, and when there was nothing to tell.
    const std::optional<AppError>& openFailure() const { return openFailure_; }

    // What kept the last OpenDB from using the data folder or the database file at all;
    // the folder and the file were left as they were found.
    enum class Blocked {
        None,
        FolderNotWritable,  // the data folder cannot be renamed or created
        FolderNameTaken,    // a plain file bears the data folder's name
        FileNotWritable,    // the database file can be read but not written
        FileDamaged,        // the database file is damaged where not even its users can be read
        FileUnusable,       // the file cannot be opened or is not this program's: blockedCause() says why
        FileInUse,          // another program holds the file's lock (SQLite's "database is locked")
    };
    Blocked blocked() const { return blocked_; }
    // The file or folder blocked() is about.
    const QString& blockedPath() const { return blockedPath_; }
    // What SQLite (or the comparison of the tables) said of a blocked file, without its path.
    const std::optional<AppError>& blockedCause() const { return blockedCause_; }
    bool folderNotWritable() const { return blocked_ == Blocked::FolderNotWritable; }

    // True while the open file failed SQLite's quick check: the connection reads but
    // never writes, so the file stays as it was found until a restore replaces it.
    bool damaged() const { return damaged_; }

    // True when the database file's path no longer names the file the connection has open:
    // another program renamed or wrote a file over it, or moved or deleted it (SQLite tells).
    // Reading the file the connection holds would show rows nobody else can see any more, and
    // writing it would store them where nobody finds them: every statement and transaction
    // refuses with movedError() instead, until the program opens the file again.
    bool fileMoved() const;
    // The refusal of a step on a file another program moved or replaced, naming the file.
    AppError movedError() const;
    // True when e is that refusal.
    static bool movedByAnotherProgram(const AppError& e);

    // What another program made in a file the program took in (opened, restored, or found
    // changed at a look) beside its tables, and the program dropped before it wrote: one text
    // a file, naming the file and the objects. Taken once: the list is emptied.
    QStringList takeDroppedObjects();

    // The file system's rename of the data folder; true on success. Tests put a
    // failing one in place to stand for a folder that cannot be written.
    using FolderRename = std::function<bool(const QString& from, const QString& to)>;
    void setFolderRename(FolderRename rename) { rename_ = std::move(rename); }

    // The raw handle; throws AppError when the connection is closed: the cause of the
    // failed open when there is one, else "Operation is not allowed when the object is
    // closed."
    sqlite3* handle() const;

    // Writes a consistent copy of the open database to file (SQLite's online backup):
    // the copy is made beside it under a temporary name and renamed over file only when
    // complete, so a failure leaves file as it was. Throws AppError.
    void backupTo(const QString& file) const;
    // True when file opens as a database, passes SQLite's integrity check and has the tables
    // of this program as schemaMismatch compares them: a file a restore would take. It is
    // only read: first its tables (the list of them alone), then the whole check, each
    // through hasOurTables and passesWholeCheck.
    static bool looksLikeOurDatabase(const QString& file);
    // True when file opens as a database whose tables schemaMismatch takes. Reads the list of
    // the tables and their columns alone: a moment whatever the file's size.
    static bool hasOurTables(const QString& file);
    // True when file opens as a database that passes SQLite's whole integrity check, read
    // where it lies through SQLite's page cache (never a map of the file, which another
    // program cutting it short would turn into a bus error). Seconds for a large file: when
    // working is given, the check runs on a thread of its own while this one calls working
    // every few hundredths of a second.
    static bool passesWholeCheck(const QString& file, const std::function<void()>& working = {});
    // Compares the database on h with the program's own tables and names the first
    // difference the program could not work with, in the manner of SQLite's messages;
    // empty when there is none. Each table must be a table with every column of the
    // program, of the same type affinity, its auto-numbered keys numbered by SQLite, and
    // no other column an insert of the program cannot fill; the text encoding UTF-8.
    // Further tables and columns that take NULL or a default are allowed.
    static QString schemaMismatch(sqlite3* h);
    // True when SQLite's quick check of the database on h finds nothing wrong.
    static bool passesQuickCheck(sqlite3* h);
    // True when SQLite's whole integrity check finds nothing wrong: the quick check's and,
    // beyond it, every index agreeing with its table. It reads the file several times over.
    // Read through a map of the file (mapped) it takes 40 % of the time; but a mapped file
    // that another program cuts short under the check ends the program (a bus error), so only
    // a file the program has just written itself, in its own data folder, is read so: any
    // other is read through SQLite's page cache, where a file cut short is a damaged one.
    static bool passesIntegrityCheck(sqlite3* h, bool mapped = false);
    // Replaces the whole database by the content of file, all of it or nothing. The file
    // is read through SQLite (a copy left in WAL mode with its WAL) into a working copy in
    // the data folder, and that copy is what is checked as looksLikeOurDatabase checks,
    // completed and given the listing indexes; then it goes in through the open connection
    // with SQLite's online backup, or, while the connection is closed or its file damaged,
    // is renamed over the database file. A file that fails the checks leaves the database
    // as it was. Throws AppError.
    void restoreFrom(const QString& file);

    // Convenience for single statements; every value is a bound parameter.
    template <class... A> void exec(const char* sql, const A&... args);
    template <class... A> qint64 scalarInt(const char* sql, const A&... args);
    template <class... A> QString scalarText(const char* sql, const A&... args);
    qint64 lastInsertId() const;
    int changes() const;

    // Raises the current SQLite error of this connection as an AppError.
    [[noreturn]] void raise(int rc) const;
    // True when e is SQLite's refusal because another connection holds the file's lock
    // ("database is locked"): no fault of the file or the program, and the step can be tried
    // again once that program lets go.
    static bool heldByAnotherProgram(const AppError& e);

private:
    friend class Query;
    friend class Transaction;
    // Where a look at the file is taken.
    enum class Look {
        Outside,     // a statement outside a transaction
        WriteBegun,  // a write transaction, as it begins under its write lock
        ReadBegun,   // a read transaction, as it begins
    };
    // The look of fileState, which also writes: when another connection committed since the
    // last look, the state moves and the rows it stored get their record of who entered them
    // (completeFile). Taken by every statement outside a transaction, and by a transaction as
    // it begins: a write transaction runs the rule inside it (a rollback takes the record
    // back and the rule is owed again), a read transaction leaves it owed, for the rule would
    // turn it into a write. Not while a statement of this connection is being stepped, whose
    // rows the rule would change under it: the next look does it.
    void lookAndRecordAuthors(Look where = Look::Outside);
    // The connection is new: opened (the first open included) or its file replaced by a
    // restore. The state moves, this connection's changes are counted from here, and the look
    // starts from the file's data version as it is now.
    void fileOpenedOrReplaced();
    // Finalises the statement that reads the data version (before the connection closes).
    void finalizeVersionStatement();
    // A statement or a transaction is about to ask the file: ends the step when asking has
    // stopped (askNoMore).
    void mayAsk() const;
    // Throws movedError() when the file was moved or replaced (fileMoved).
    void refuseIfMoved() const;
    // Keeps what completeFile dropped of file for takeDroppedObjects.
    void noteDropped(const QString& file, const QStringList& objects);
    void createSchema();
    // Completes a file of this program's tables that lacks what the program keeps beside
    // them, in one transaction: the one row of CurrentBank, the record of who entered each
    // transaction, and a record for every row that has none (BankAccess). First of all it
    // drops every index, trigger and view the program does not make with its own statement
    // (another program's, or one of the program's names with other words), so that none of
    // them runs or refuses at the program's writes, this completion's included; returns what
    // it dropped ("trigger Wipe"). Only reads a file that has everything as the program makes
    // it. Inside the transaction open on h, if any. Throws AppError.
    static QStringList completeFile(sqlite3* h);
    // Lays down the program's indexes a file lacks (a file of before them, one whose index of
    // that name another program made); failures only cost speed and are ignored.
    static void addListingIndexes(sqlite3* h);
    // Makes the working copy to of a restore from the backup from, checked and completed;
    // throws AppError, and the caller removes what is left of to.
    // Returns what completeFile dropped.
    static QStringList makeRestoreCopy(const QString& from, const QString& to);
    // The working copy of a restore, beside the database file.
    QString restoreCopy() const { return databaseFile() + QStringLiteral(".restore"); }
    bool openExisting(const QString& file);
    bool createNew(const QString& file);
    // Records why the file cannot be used and closes h, which may be the connection;
    // returns false.
    bool giveUp(sqlite3* h, const AppError& cause);
    // Gives up the existing file as blocked(): damaged (when found so already), held by
    // another program, or unusable for cause; returns false.
    bool refuseFile(sqlite3* h, const QString& file, const AppError& cause);
    // SQLite's progress handler during the open: calls openProgress_.
    static int progressTick(void* self);
    // SQLite's quick check of the file being opened, telling the open's progress meanwhile:
    // SQLITE_OK when it passes, SQLITE_BUSY when another program's lock kept it from reading
    // the file, SQLITE_CORRUPT otherwise.
    int quickCheckAtOpen(const QString& file) const;
    // Renames a folder unless the target name is taken or the source is missing: a
    // rename never replaces what is already there. False only when a rename was tried
    // and failed.
    bool renameNoReplace(const QString& from, const QString& to);

    QString folder_;
    sqlite3* db_ = nullptr;
    std::optional<AppError> openFailure_;
    Blocked blocked_ = Blocked::None;
    QString blockedPath_;
    std::optional<AppError> blockedCause_;
    bool damaged_ = false;
    FileState state_;
    // The data version at the last look, and the statement that reads it; whether the rows
    // another connection stored still wait for their record, and whether the rule ran inside
    // the transaction open now (its rollback takes the records back).
    qint64 lookedAt_ = -1;
    bool ruleOwed_ = false;
    bool ruleRanInTransaction_ = false;
    bool askingStopped_ = false;
    bool storedThisPress_ = false;
    bool ruleFailedThisPress_ = false;  // the rule could not be written outside a transaction
    // What was dropped, and how much of it was noted before the transaction open now (its
    // rollback takes the drops back).
    QStringList dropped_;
    qsizetype droppedBeforeTransaction_ = 0;
    sqlite3_stmt* version_ = nullptr;
    FolderRename rename_;
    std::function<void()> openProgress_;
};

// A prepared statement scoped to the step that runs it: finalised when it goes
// out of scope, whatever happens. Parameters are numbered from 1; columns from 0.
class Query {
public:
    Query(Database& db, const char* sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int index, std::nullptr_t);
    Query& bind(int index, int v);
    Query& bind(int index, qint64 v);
    Query& bind(int index, bool v);
    Query& bind(int index, const QString& v);
    Query& bind(int index, const char* v) { return bind(index, QString::fromUtf8(v)); }
    Query& bind(int index, const QDate& v);
    // A text given as its UTF-8 bytes.
    Query& bindUtf8(int index, QByteArrayView utf8);
    // A value when there is one, NULL otherwise.
    template <class T> Query& bind(int index, const std::optional<T>& v)
    {
        return v ? bind(index, *v) : bind(index, nullptr);
    }
    template <class... A> Query& bindAll(const A&... args)
    {
        int i = 1;
        (bind(i++, args), ...);
        return *this;
    }

    bool next();   // steps; true while a row is there
    void exec();   // steps to the end, for statements without rows
    void reset();  // for running the same statement again with new values

    int columnCount() const;
    QString columnName(int col) const;
    bool isNull(int col) const;
    // True when the column holds a text (not a number, a blob or a NULL).
    bool isText(int col) const;
    QString text(int col) const;  // a NULL reads as an empty text
    // The column's UTF-8 bytes, valid until the next step; empty for a NULL.
    QByteArrayView bytes(int col) const;
    qint64 integer(int col) const;
    int toInt(int col) const { return static_cast<int>(integer(col)); }
    bool boolean(int col) const;
    // The date a yyyy-MM-dd text begins with; an invalid date for any other value (a blob
    // of those bytes included: it sorts after every text, among no dates).
    QDate date(int col) const;

private:
    Database& db_;
    sqlite3_stmt* st_ = nullptr;
};

// One database transaction: commit() makes it land; leaving the scope without
// commit() rolls every change back, the record of who entered the rows another program
// stored included, which the look as it began may have written (the rule is then owed
// again).
//
// A write transaction holds the file's write lock from its start, so nothing of another
// connection lands while it runs. A read transaction (Kind::Read) takes no write lock: it
// holds a shared lock from its first read, under which no other connection commits, so that
// the rows it reads and the state it takes (Database::fileState) are of one file.
class Transaction {
public:
    enum class Kind { Write, Read };
    explicit Transaction(Database& db, Kind kind = Kind::Write);
    ~Transaction();
    void commit();

private:
    // Rolls back; the rule's records written inside go with it, and the rule is owed again.
    void rollBack();
    // Gives back the room a write transaction's cache took (Database.cpp, kWriteCache).
    void narrowCache();
    Database& db_;
    bool done_ = false;
    bool widened_ = false;
    // The connection's count of changed rows once the transaction had begun (its look done).
    qint64 changesAtBegin_ = 0;
};

template <class... A> void Database::exec(const char* sql, const A&... args)
{
    Query q(*this, sql);
    q.bindAll(args...);
    q.exec();
}

template <class... A> qint64 Database::scalarInt(const char* sql, const A&... args)
{
    Query q(*this, sql);
    q.bindAll(args...);
    return q.next() ? q.integer(0) : 0;
}

template <class... A> QString Database::scalarText(const char* sql, const A&... args)
{
    Query q(*this, sql);
    q.bindAll(args...);
    return q.next() ? q.text(0) : QString();
}
