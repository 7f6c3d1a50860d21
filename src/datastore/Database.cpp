#include "datastore/Database.h"

#include "datastore/CaseFold.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <future>
#include <sqlite3.h>

const QString Database::DataFolderName = QStringLiteral("index.html");
const QString Database::AtRestSuffix = QStringLiteral(".{25336920-03F9-11CF-8FD0-00AA00686F13}");
const QString Database::FileName = QStringLiteral("VORNAXL.jzd");

namespace {

// A database file and the files SQLite keeps beside it while it writes.
void removeDatabaseFiles(const QString& file)
{
    QFile::remove(file);
    for (const char* side : {"-journal", "-wal", "-shm"}) QFile::remove(file + QLatin1String(side));
}

AppError fileError() { return AppError(ErrorNumber::PathAccess, QStringLiteral("Path/File access error")); }

// Why a database file could not be used, naming the file.
AppError causeIn(const QString& file, const AppError& e)
{
    return AppError(e.number(),
                    e.description() + QStringLiteral(" (") + QDir::toNativeSeparators(file) + QLatin1Char(')'),
                    e.source());
}

AppError sqliteError(sqlite3* h, int rc)
{
    const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    return AppError(-(rc & 0xFF), msg, QStringLiteral("Database"));
}

// True when every user's row of the database on h can be read: enough to sign in.
bool usersReadable(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, "select UserName, UserPswd, Admin from Users", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) rc = SQLITE_OK;
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// How many of SQLite's steps pass between two calls of the open's progress.
constexpr int kProgressSteps = 1000;

// How long a statement waits for another program to let go of the file before it gives up
// with SQLITE_BUSY: a short write of theirs is waited out, a file held open in a transaction
// is not.
constexpr int kBusyWaitMs = 2000;

// A write transaction's page cache: room for every page it changes, up to 256 MB (pages and
// their headers), beside the pages it reads. With SQLite's own 2 MB a long change (a pass over
// every balance of a large bank) fills the cache with changed pages, and SQLite writes them
// into the file before the commit to make room (spills them), for which it takes the file's
// exclusive lock: other programs could not read the file for the rest of the transaction,
// seconds at a million rows. Held in memory, the change keeps only the lock that lets others
// read until its commit. A pass over every balance of a bank of a million rows holds about
// 75 MB of changed pages and 40 MB of pages it read; past the bound SQLite spills as before,
// so no change costs more memory than that. Each transaction gives the room back as it ends
// (kReadCache), so what stays cached between transactions is SQLite's own 2 MB.
constexpr const char* kWriteCache = "pragma cache_size = -262144";
constexpr const char* kReadCache = "pragma cache_size = -2000";

// True for the refusals of SQLite that mean another connection holds the file's lock.
bool heldByAnother(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

Database::Database(QString programFolder)
    : folder_(std::move(programFolder)),
      rename_([](const QString& from, const QString& to) { return QDir().rename(from, to); })
{}

Database::~Database()
{
    finalizeVersionStatement();
    if (db_) sqlite3_close_v2(db_);
}

QString Database::workingFolder() const { return QDir(folder_).filePath(DataFolderName); }
QString Database::atRestFolder() const { return workingFolder() + AtRestSuffix; }
QString Database::databaseFile() const { return QDir(workingFolder()).filePath(FileName); }

// The program uses its connection from the one thread of the windows only, so
// SQLite need not lock around each call.
constexpr int kOneThread = SQLITE_OPEN_NOMUTEX;

bool Database::renameNoReplace(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || !QFileInfo::exists(from)) return true;
    return rename_(from, to);
}

void Database::OpenDB()
{
    if (!db_) {
        openFailure_.reset();
        blocked_ = Blocked::None;
        blockedPath_.clear();
        blockedCause_.reset();
        damaged_ = false;
        // A plain file under the name the data folder would take is neither renamed nor
        // used: it is someone's file.
        const QFileInfo working(workingFolder());
        const QFileInfo atRest(atRestFolder());
        const QFileInfo* taken = working.exists() ? &working : atRest.exists() ? &atRest : nullptr;
        if (taken && !taken->isDir()) {
            blocked_ = Blocked::FolderNameTaken;
            blockedPath_ = taken->filePath();
            openFailure_ = fileError();
            return;
        }
    }
    const bool wasAtRest = !QFileInfo::exists(workingFolder());
    const bool atRestHoldsFile = QFileInfo::exists(QDir(atRestFolder()).filePath(FileName));
    const bool renamed = renameNoReplace(atRestFolder(), workingFolder());
    if (db_) return;
    if (!renamed) {
        // The folder keeps its at-rest name and nothing is opened or created under
        // either name: the next start finds everything as it was.
        blocked_ = Blocked::FolderNotWritable;
        blockedPath_ = folder_;
        openFailure_ = fileError();
        return;
    }

    // The long steps of the open tell how they get on while they run.
    struct EndProgress {
        Database& d;
        ~EndProgress()
        {
            if (d.db_) sqlite3_progress_handler(d.db_, 0, nullptr, nullptr);
        }
    } endProgress{*this};
    const QString file = databaseFile();
    // A file the program cannot use is left where it was found, under the folder name it
    // had, and named there.
    const auto leaveAsFound = [&] {
        if (!wasAtRest || !renameNoReplace(workingFolder(), atRestFolder())) return;
        blockedPath_ = QDir(atRestFolder()).filePath(FileName);
        if (blockedCause_) openFailure_ = causeIn(blockedPath_, *blockedCause_);
    };
    if (QFileInfo::exists(file)) {
        if (!openExisting(file)) {
            if (blocked_ != Blocked::None) leaveAsFound();
            return;
        }
    } else {
        // Both names present with the file only under the at-rest name: the
        // working name is used and the database stays closed rather than being
        // shadowed by a new empty one.
        if (atRestHoldsFile) return;
        if (!createNew(file)) return;
    }
    // A restore cut short (the program killed, the power gone) leaves its full working
    // copy; the database file it was to replace is whole.
    removeDatabaseFiles(restoreCopy());
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    sqlite3_exec(db_, "pragma foreign_keys = off", nullptr, nullptr, nullptr);
    installCaseFold(db_);
    if (!damaged_) {
        try {
            noteDropped(file, completeFile(db_));
        } catch (const AppError& e) {
            refuseFile(db_, file, e);
            leaveAsFound();
            return;
        }
        addListingIndexes(db_);
    }
    fileOpenedOrReplaced();
}

int Database::progressTick(void* self)
{
    const auto* d = static_cast<const Database*>(self);
    if (d->openProgress_) d->openProgress_();
    return 0;
}

int Database::quickCheckAtOpen(const QString& file) const
{
    // A check another program's lock kept from reading the file says nothing of the file.
    const auto outcome = [](sqlite3* h) {
        if (passesQuickCheck(h)) return SQLITE_OK;
        return heldByAnother(sqlite3_errcode(h)) ? SQLITE_BUSY : SQLITE_CORRUPT;
    };
    // The check reads all of the file within one of SQLite's steps, which calls no progress
    // handler: while it runs on a connection of its own in another thread, this one goes
    // on telling the open's progress.
    if (!openProgress_ || !sqlite3_threadsafe()) return outcome(db_);
    std::future<int> checked = std::async(std::launch::async, [file, outcome] {
        sqlite3* h = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(h, kBusyWaitMs);
            rc = outcome(h);
        } else {
            rc = SQLITE_CORRUPT;
        }
        sqlite3_close_v2(h);
        return rc;
    });
    while (checked.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) openProgress_();
    return checked.get();
}

bool Database::refuseFile(sqlite3* h, const QString& file, const AppError& cause)
{
    // Damage SQLite found where not even the users can be read is named as such; the rest
    // name their cause.
    if (blocked_ != Blocked::FileDamaged)
        blocked_ = heldByAnotherProgram(cause) ? Blocked::FileInUse : Blocked::FileUnusable;
    blockedPath_ = file;
    blockedCause_ = cause;
    return giveUp(h, causeIn(file, cause));
}

bool Database::openExisting(const QString& file)
{
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE | kOneThread, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_progress_handler(h, kProgressSteps, &Database::progressTick, this);
        sqlite3_busy_timeout(h, kBusyWaitMs);
    }
    // Opening is lazy: reading the schema makes a file that is not a database fail
    // here, and plays back the journal of a write that was cut short.
    qint64 objects = 0;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(h, "select count(*) from sqlite_master", -1, &st, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            objects = sqlite3_column_int64(st, 0);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
    }
    // SQLite opens a file it may not write (read-only, immutable) for reading alone; the
    // program would then fail at its first change, or here at a journal it cannot play back.
    if ((rc == SQLITE_OK || (rc & 0xFF) == SQLITE_READONLY) && sqlite3_db_readonly(h, "main") == 1) {
        blocked_ = Blocked::FileNotWritable;
        blockedPath_ = file;
        return giveUp(h, fileError());
    }
    if (rc != SQLITE_OK) {
        // A database whose own list of tables cannot be read (a file cut short, a page
        // overwritten) is damaged beyond use: nobody could sign in to restore it.
        if ((rc & 0xFF) == SQLITE_CORRUPT) blocked_ = Blocked::FileDamaged;
        return refuseFile(h, file, sqliteError(h, rc));
    }
    db_ = h;
    try {
        // A file that holds nothing at all is a first start that ended before the
        // database was laid down (or an empty file): it becomes the database a user
        // starts with. A file that holds anything else is used only when its tables are
        // this program's, and is never written over.
        if (objects == 0) {
            createSchema();
        } else if (const QString mismatch = schemaMismatch(db_); !mismatch.isEmpty()) {
            throw AppError(-SQLITE_ERROR, mismatch, QStringLiteral("Database"));
        } else if (const int checked = quickCheckAtOpen(file); checked == SQLITE_BUSY) {
            throw sqliteError(nullptr, SQLITE_BUSY);
        } else if (checked != SQLITE_OK) {
            // Pages the check cannot read would fail one step after another. The file is
            // kept as it is for a restore to replace: this connection writes nothing. The
            // restore needs a user signed in; without users that can be read it is none.
            if (!usersReadable(db_)) {
                blocked_ = Blocked::FileDamaged;
                throw sqliteError(db_, SQLITE_CORRUPT);
            }
            damaged_ = true;
            sqlite3_exec(db_, "pragma query_only = 1", nullptr, nullptr, nullptr);
        }
    } catch (const AppError& e) {
        return refuseFile(db_, file, e);
    }
    return true;
}

bool Database::giveUp(sqlite3* h, const AppError& cause)
{
    openFailure_ = cause;
    if (h == db_) finalizeVersionStatement();
    sqlite3_close_v2(h);
    if (h == db_) db_ = nullptr;
    return false;
}

bool Database::createNew(const QString& file)
{
    if (!QDir().mkpath(workingFolder())) {
        blocked_ = Blocked::FolderNotWritable;
        blockedPath_ = folder_;
        return giveUp(nullptr, fileError());
    }
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &h,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    if (rc != SQLITE_OK) return giveUp(h, causeIn(file, sqliteError(h, rc)));
    db_ = h;
    try {
        createSchema();
    } catch (const AppError& e) {
        giveUp(db_, causeIn(file, e));
        removeDatabaseFiles(file);  // what this start made of it
        return false;
    }
    return true;
}

void Database::CloseDB()
{
    openFailure_.reset();
    blocked_ = Blocked::None;
    blockedPath_.clear();
    blockedCause_.reset();
    damaged_ = false;
    if (db_) {
        finalizeVersionStatement();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    renameNoReplace(workingFolder(), atRestFolder());
}

sqlite3* Database::handle() const
{
    if (!db_ && openFailure_) throw *openFailure_;
    if (!db_)
        throw AppError(ErrorNumber::ConnectionClosed,
                       QStringLiteral("Operation is not allowed when the object is closed."),
                       QStringLiteral("Database"));
    return db_;
}

void Database::fileOpenedOrReplaced()
{
    ++state_.others;
    lookedAt_ = -1;
    ruleOwed_ = false;
    ruleRanInTransaction_ = false;
    if (!db_) return;
    // Every row change of this connection passes here, so the state knows its own changes of
    // the register's rows without a count of its own; a change of any other table leaves it.
    sqlite3_update_hook(
        db_,
        [](void* self, int, const char* db, const char* table, sqlite3_int64) {
            if (sqlite3_stricmp(db, "main") == 0 && sqlite3_stricmp(table, "Transactions") == 0)
                ++static_cast<Database*>(self)->state_.own;
        },
        this);
    // The file as it is now has every row recorded (the open and the restore complete it).
    if (!version_ && sqlite3_prepare_v2(db_, "pragma data_version", -1, &version_, nullptr) != SQLITE_OK) return;
    if (sqlite3_step(version_) == SQLITE_ROW) lookedAt_ = sqlite3_column_int64(version_, 0);
    sqlite3_reset(version_);
}

void Database::finalizeVersionStatement()
{
    sqlite3_finalize(version_);
    version_ = nullptr;
}

void Database::mayAsk() const
{
    if (askingStopped_) throw StepAfterFailure{};
}

Database::FileState Database::fileState()
{
    mayAsk();
    lookAndRecordAuthors();
    return state_;
}

void Database::lookAndRecordAuthors(Look where)
{
    if (!db_) return;
    // While this connection holds a transaction no other one commits (a write transaction
    // holds the write lock, a read one the shared lock of its first read): the look taken as
    // the transaction began holds until it ends.
    if (where == Look::Outside && sqlite3_get_autocommit(db_) == 0) return;
    // A file renamed over this one holds no lock of this connection's: it is looked for at
    // every look, and again as a transaction commits.
    refuseIfMoved();
    // Looks start once the open has completed the file (fileOpenedOrReplaced).
    if (damaged_ || !version_) return;
    // The data version moves with every commit of another connection, never with this one's.
    // Read inside a read transaction, it takes the transaction's shared lock.
    const int rc = sqlite3_step(version_);
    const qint64 version = rc == SQLITE_ROW ? sqlite3_column_int64(version_, 0) : -1;
    sqlite3_reset(version_);
    if (rc != SQLITE_ROW) raise(rc);
    if (version != lookedAt_) {
        lookedAt_ = version;
        ++state_.others;
        ruleOwed_ = true;
    }
    if (!ruleOwed_ || where == Look::ReadBegun) return;
    if (where == Look::Outside && ruleFailedThisPress_) return;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
        if (st != version_ && sqlite3_stmt_busy(st)) return;
    try {
        noteDropped(databaseFile(), completeFile(db_));
    } catch (const AppError&) {
        // Outside a transaction the look serves a read, which the file may still allow when it
        // takes no write (a full disk, a read-only folder, another program's write lock): the
        // read goes on and the rule stays owed, tried again at the next press. A write
        // transaction would fail on the same write, and says why.
        if (where != Look::Outside) throw;
        ruleFailedThisPress_ = true;
        return;
    }
    ruleOwed_ = false;
    if (where == Look::WriteBegun) ruleRanInTransaction_ = true;
}

void Database::raise(int rc) const
{
    // SQLite refuses a write into a file moved since it was opened ("attempt to write a
    // readonly database"): the same refusal as the look's, which names the file.
    if (db_ && sqlite3_extended_errcode(db_) == SQLITE_READONLY_DBMOVED) throw movedError();
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw AppError(-(rc & 0xFF), msg, QStringLiteral("Database"));
}

bool Database::fileMoved() const
{
    // SQLite compares the file it holds with what its path names now (one look at the file
    // system); a file it has not opened yet has not moved.
    int moved = 0;
    return db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

AppError Database::movedError() const
{
    return AppError(-SQLITE_READONLY_DBMOVED,
                    QStringLiteral("the database file ") + QDir::toNativeSeparators(databaseFile()) +
                        QStringLiteral(" was moved or replaced by another program after ZentaroFundlore opened it"),
                    QStringLiteral("Database"))
        .about(databaseFile());
}

bool Database::movedByAnotherProgram(const AppError& e)
{
    return e.source() == QLatin1String("Database") && e.number() == -SQLITE_READONLY_DBMOVED;
}

void Database::refuseIfMoved() const
{
    if (fileMoved()) throw movedError();
}

void Database::noteDropped(const QString& file, const QStringList& objects)
{
    if (objects.isEmpty()) return;
    dropped_ << QStringLiteral("what another program made in ") + QDir::toNativeSeparators(file) +
                    QStringLiteral(" beside its tables was dropped before ZentaroFundlore wrote to it: ") +
                    objects.join(QStringLiteral(", "));
}

QStringList Database::takeDroppedObjects() { return std::exchange(dropped_, {}); }

bool Database::heldByAnotherProgram(const AppError& e)
{
    // sqliteError keeps SQLite's primary code, negated, under this source.
    return e.source() == QLatin1String("Database") && heldByAnother(-e.number());
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(handle()); }
int Database::changes() const { return sqlite3_changes(handle()); }

// ---------------------------------------------------------------- Query

Query::Query(Database& db, const char* sql) : db_(db)
{
    db.mayAsk();
    // Whatever the statement reads, another connection's rows have their record first.
    db.lookAndRecordAuthors();
    const int rc = sqlite3_prepare_v2(db.handle(), sql, -1, &st_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        db.raise(rc);
    }
}

Query::~Query() { sqlite3_finalize(st_); }

Query& Query::bind(int index, std::nullptr_t)
{
    sqlite3_bind_null(st_, index);
    return *this;
}

Query& Query::bind(int index, int v)
{
    sqlite3_bind_int64(st_, index, v);
    return *this;
}

Query& Query::bind(int index, qint64 v)
{
    sqlite3_bind_int64(st_, index, v);
    return *this;
}

Query& Query::bind(int index, bool v)
{
    sqlite3_bind_int(st_, index, v ? 1 : 0);
    return *this;
}

Query& Query::bind(int index, const QString& v)
{
    const QByteArray u = v.toUtf8();
    sqlite3_bind_text(st_, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    return *this;
}

Query& Query::bindUtf8(int index, QByteArrayView utf8)
{
    sqlite3_bind_text(st_, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Query& Query::bind(int index, const QDate& v)
{
    if (!v.isValid()) return bind(index, nullptr);
    return bind(index, v.toString(Qt::ISODate));
}

bool Query::next()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // A change outside a transaction is stored once it is done.
        if (!sqlite3_stmt_readonly(st_) && sqlite3_get_autocommit(db_.db_) != 0 && sqlite3_changes(db_.db_) > 0)
            db_.storedThisPress_ = true;
        return false;
    }
    db_.raise(rc);
}

void Query::exec()
{
    while (next()) {}
}

void Query::reset()
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

int Query::columnCount() const { return sqlite3_column_count(st_); }

QString Query::columnName(int col) const { return QString::fromUtf8(sqlite3_column_name(st_, col)); }

bool Query::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

bool Query::isText(int col) const { return sqlite3_column_type(st_, col) == SQLITE_TEXT; }

QString Query::text(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    if (!p) return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(st_, col));
}

QByteArrayView Query::bytes(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    if (!p) return {};
    return QByteArrayView(p, sqlite3_column_bytes(st_, col));
}

qint64 Query::integer(int col) const { return sqlite3_column_int64(st_, col); }

bool Query::boolean(int col) const { return sqlite3_column_int64(st_, col) != 0; }

QDate Query::date(int col) const
{
    // Dates are stored as yyyy-MM-dd and compared as texts; Qt's ISO reading would also
    // take "2026/05/12", which sorts among no dates of its year.
    if (!isText(col)) return {};
    const QByteArrayView t = bytes(col);
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return {};
    return QDate::fromString(QString::fromLatin1(t.first(10)), Qt::ISODate);
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db, Kind kind) : db_(db)
{
    db_.ruleRanInTransaction_ = false;
    db_.droppedBeforeTransaction_ = db_.dropped_.size();
    db_.exec(kind == Kind::Write ? "begin immediate" : "begin");
    if (kind == Kind::Write) {
        sqlite3_exec(db_.handle(), kWriteCache, nullptr, nullptr, nullptr);
        widened_ = true;
    }
    // Under the lock: a commit of another connection just before it is seen.
    try {
        db_.lookAndRecordAuthors(kind == Kind::Write ? Database::Look::WriteBegun : Database::Look::ReadBegun);
    } catch (...) {
        rollBack();
        throw;
    }
    changesAtBegin_ = sqlite3_total_changes64(db_.handle());
}

Transaction::~Transaction()
{
    if (!done_ && db_.isOpen()) rollBack();
}

void Transaction::rollBack()
{
    narrowCache();
    sqlite3_exec(db_.handle(), "rollback", nullptr, nullptr, nullptr);
    // The records the rule wrote inside went with the rollback, and so did what it dropped:
    // the next look does it again.
    if (db_.ruleRanInTransaction_) db_.ruleOwed_ = true;
    if (db_.dropped_.size() > db_.droppedBeforeTransaction_) db_.dropped_.resize(db_.droppedBeforeTransaction_);
    db_.ruleRanInTransaction_ = false;
}

void Transaction::narrowCache()
{
    // Still inside the transaction, so that no statement of it runs outside one: the pages it
    // changed stay until it ends (the commit writes them), those it only read go now.
    if (!widened_) return;
    sqlite3_exec(db_.handle(), kReadCache, nullptr, nullptr, nullptr);
    widened_ = false;
}

void Transaction::commit()
{
    // A file renamed over this one since the transaction began would leave the change in the
    // file nobody finds any more: the transaction is rolled back instead, by its end.
    db_.refuseIfMoved();
    const bool changed = sqlite3_total_changes64(db_.handle()) != changesAtBegin_;
    narrowCache();
    db_.exec("commit");
    if (changed) db_.storedThisPress_ = true;
    done_ = true;
    db_.ruleRanInTransaction_ = false;
}

// ---------------------------------------------------------------- Backup and restore

namespace {

// Copies every page of from's main database into to's, in one write transaction of to:
// on failure nothing of to has changed.
int copyPages(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = finish;
    return rc;
}

// Renames over an existing file in one step (the file system's rename replaces the target).
bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

void Database::backupTo(const QString& file) const
{
    sqlite3* src = handle();
    // The copy is written under a temporary name; whatever SQLite keeps beside it while
    // it writes (a journal) goes with it, before the copy and after a failure.
    const QString temp = file + QStringLiteral(".part");
    removeDatabaseFiles(temp);
    sqlite3* dst = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(temp).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = copyPages(dst, src);
    if (rc != SQLITE_OK) {
        const AppError e = sqliteError(dst, rc);
        sqlite3_close_v2(dst);
        removeDatabaseFiles(temp);
        throw e;
    }
    rc = sqlite3_close_v2(dst);
    if (rc != SQLITE_OK || !renameOver(temp, file)) {
        removeDatabaseFiles(temp);
        throw fileError();
    }
}

namespace {

// True when SQLite's check of that name answers "ok" (a damaged file lists what is wrong).
bool checkSaysOk(sqlite3* h, const char* pragma)
{
    sqlite3_stmt* st = nullptr;
    const bool ok = sqlite3_prepare_v2(h, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
                    qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    return ok;
}

}  // namespace

bool Database::passesQuickCheck(sqlite3* h) { return checkSaysOk(h, "pragma quick_check"); }

bool Database::passesIntegrityCheck(sqlite3* h, bool mapped)
{
    if (!mapped) {
        // The check steps through every index of a table for each of its rows: with the
        // upper pages of the indexes in a page cache of 64 MB rather than SQLite's 2 MB it
        // reads most pages once, and takes about the time of the mapped check (4.8 s against
        // 6.3 s at a million rows). The cache is given back when the check ends.
        sqlite3_exec(h, "pragma cache_size = -65536", nullptr, nullptr, nullptr);
        const bool ok = checkSaysOk(h, "pragma integrity_check");
        sqlite3_exec(h, "pragma cache_size = -2000; pragma shrink_memory", nullptr, nullptr, nullptr);
        return ok;
    }
    // The whole check looks every row up in each index of its table, all over the file: read
    // through a map of the file it takes 40 % of the time it takes through SQLite's small page
    // cache (3.9 s against 9.9 s at a million rows), and takes no memory of its own.
    sqlite3_exec(h, "pragma mmap_size = 2147418112", nullptr, nullptr, nullptr);
    const bool ok = checkSaysOk(h, "pragma integrity_check");
    sqlite3_exec(h, "pragma mmap_size = 0", nullptr, nullptr, nullptr);
    return ok;
}

bool Database::looksLikeOurDatabase(const QString& file)
{
    // The cheap test first: a file of other tables is refused before its whole check.
    return hasOurTables(file) && passesWholeCheck(file);
}

namespace {

// Opens file for reading alone; null when it cannot be opened.
sqlite3* openForReading(const QString& file)
{
    if (!QFileInfo(file).isFile()) return nullptr;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return h;
    sqlite3_close_v2(h);
    return nullptr;
}

}  // namespace

bool Database::hasOurTables(const QString& file)
{
    sqlite3* h = openForReading(file);
    const bool ok = h && schemaMismatch(h).isEmpty();
    sqlite3_close_v2(h);
    return ok;
}

bool Database::passesWholeCheck(const QString& file, const std::function<void()>& working)
{
    // The file is checked where it lies, and another program may change it meanwhile: it is
    // read through SQLite's page cache, never mapped.
    const auto check = [file] {
        sqlite3* h = openForReading(file);
        const bool ok = h && passesIntegrityCheck(h);
        sqlite3_close_v2(h);
        return ok;
    };
    // The check reads the file within one of SQLite's steps, which calls no progress handler.
    if (!working || !sqlite3_threadsafe()) return check();
    std::future<bool> checked = std::async(std::launch::async, check);
    while (checked.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) working();
    return checked.get();
}

QStringList Database::makeRestoreCopy(const QString& from, const QString& to)
{
    sqlite3* src = nullptr;
    sqlite3* copy = nullptr;
    struct Close {
        sqlite3*& src;
        sqlite3*& copy;
        ~Close()
        {
            sqlite3_close_v2(src);
            sqlite3_close_v2(copy);
        }
    } close{src, copy};
    // Read through SQLite, the backup is what any reader of it sees: a copy left in WAL
    // mode with the commits still in its WAL. One with a journal to play back cannot be read
    // here and is refused.
    // A backup another program holds is waited for as the database file is, and a refusal
    // for its lock names the backup, not the database file.
    const auto aboutBackup = [&from](AppError e, int rc) {
        if (heldByAnother(rc)) e.about(from);
        return e;
    };
    int rc = sqlite3_open_v2(QFile::encodeName(from).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) throw aboutBackup(sqliteError(src, rc), rc);
    sqlite3_busy_timeout(src, kBusyWaitMs);
    rc = sqlite3_open_v2(QFile::encodeName(to).constData(), &copy,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kOneThread, nullptr);
    if (rc != SQLITE_OK) throw sqliteError(copy, rc);
    // The copy is this program's own, new and held by nothing: a lock met here is the backup's.
    rc = copyPages(copy, src);
    if (rc != SQLITE_OK) throw aboutBackup(sqliteError(copy, rc), rc);
    sqlite3_close_v2(src);
    src = nullptr;
    // An index of the copy may take the text folding the program compares names with.
    installCaseFold(copy);
    // The checks read the copy itself, so what was checked is what is restored. The whole
    // check, not the quick one the start runs: a backup whose index disagrees with its table
    // (a changed byte, an index's definition changed by hand) passes the quick check, and once
    // in place would list rows that are not there and leave out rows that are. Which of the two
    // is right cannot be told, so such a copy is refused rather than its indexes rebuilt. The
    // copy was just written by this program in its data folder: it is read through a map.
    if (!passesIntegrityCheck(copy, true))
        throw AppError(-SQLITE_CORRUPT, QStringLiteral("the backup fails SQLite's integrity check"),
                       QStringLiteral("Database"));
    if (const QString mismatch = schemaMismatch(copy); !mismatch.isEmpty())
        throw AppError(-SQLITE_ERROR, mismatch, QStringLiteral("Database"));
    // The copy's first page still names the backup's journal mode; the database keeps its
    // own rollback journal.
    if (sqlite3_exec(copy, "pragma journal_mode = delete", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw sqliteError(copy, sqlite3_errcode(copy));
    // What another program made beside the tables goes before anything of the copy is
    // written, and the program's own indexes are made again.
    const QStringList dropped = completeFile(copy);
    addListingIndexes(copy);
    rc = sqlite3_close_v2(copy);
    copy = nullptr;
    if (rc != SQLITE_OK) throw fileError();
    return dropped;
}

void Database::restoreFrom(const QString& file)
{
    // The file another program put in the place of the one open, or none, is not the
    // program's to replace: nothing is made, not even the data folder.
    if (db_) refuseIfMoved();
    if (db_ && damaged_) {
        // Nothing is written into a damaged file: it is replaced whole.
        finalizeVersionStatement();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        damaged_ = false;
    }
    // The restored data is made ready first, in a working copy in the data folder. Only
    // then does it replace the database, all of it or nothing.
    if (!renameNoReplace(atRestFolder(), workingFolder())) throw fileError();
    if (!QDir().mkpath(workingFolder())) throw fileError();
    const QString target = databaseFile();
    const QString temp = restoreCopy();
    removeDatabaseFiles(temp);
    struct RemoveTemp {
        QString file;
        ~RemoveTemp() { removeDatabaseFiles(file); }
    } removeTemp{temp};
    const QStringList dropped = makeRestoreCopy(file, temp);
    if (db_) {
        sqlite3* src = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
        if (rc != SQLITE_OK) {
            const AppError e = sqliteError(src, rc);
            sqlite3_close_v2(src);
            throw e;
        }
        // A failed copy leaves the database as it was and its error on this connection.
        rc = copyPages(db_, src);
        sqlite3_close_v2(src);
        if (rc != SQLITE_OK) raise(rc);
        fileOpenedOrReplaced();
        noteDropped(file, dropped);
        return;
    }
    // No connection to copy through: the working copy is renamed over the database file,
    // so the database is either the old one or the new one. A journal left by the old file
    // would be played into the new one at its next open.
    for (const char* side : {"-journal", "-wal", "-shm"}) QFile::remove(target + QLatin1String(side));
    if (!renameOver(temp, target)) throw fileError();
    fileOpenedOrReplaced();
    noteDropped(file, dropped);
}
