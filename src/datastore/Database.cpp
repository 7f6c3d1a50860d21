#include "datastore/Database.h"

#include "datastore/CaseFold.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <sqlite3.h>

const QString Database::DataFolderName = QStringLiteral("index.html");
const QString Database::AtRestSuffix = QStringLiteral(".{25336920-03F9-11CF-8FD0-00AA00686F13}");
const QString Database::FileName = QStringLiteral("VORNAXL.jzd");

namespace {

// Renames a folder unless the target name is taken: a rename must never replace
// what is already there. Failure is ignored by the callers.
void renameNoReplace(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) || !QFileInfo::exists(from)) return;
    QDir().rename(from, to);
}

}  // namespace

Database::Database(QString programFolder) : folder_(std::move(programFolder)) {}

Database::~Database()
{
    if (db_) sqlite3_close_v2(db_);
}

QString Database::workingFolder() const { return QDir(folder_).filePath(DataFolderName); }
QString Database::atRestFolder() const { return workingFolder() + AtRestSuffix; }
QString Database::databaseFile() const { return QDir(workingFolder()).filePath(FileName); }

void Database::OpenDB()
{
    const bool atRestHoldsFile = QFileInfo::exists(QDir(atRestFolder()).filePath(FileName));
    renameNoReplace(atRestFolder(), workingFolder());
    if (db_) return;

    const QString file = databaseFile();
    const QByteArray path = QFile::encodeName(file);
    if (QFileInfo::exists(file)) {
        sqlite3* h = nullptr;
        int rc = sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Opening is lazy: read the schema once so that a file that is not a
        // database fails here and the connection stays closed.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(h, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(h);
            return;
        }
        db_ = h;
    } else {
        // Both names present with the file only under the at-rest name: the
        // working name is used and the database stays closed rather than being
        // shadowed by a new empty one.
        if (atRestHoldsFile) return;
        if (!QDir().mkpath(workingFolder())) return;
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(path.constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(h);
            return;
        }
        db_ = h;
        try {
            createSchema();
        } catch (const AppError&) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            QFile::remove(file);
            return;
        }
    }
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_exec(db_, "pragma foreign_keys = off", nullptr, nullptr, nullptr);
    installCaseFold(db_);
}

void Database::CloseDB()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    renameNoReplace(workingFolder(), atRestFolder());
}

sqlite3* Database::handle() const
{
    if (!db_)
        throw AppError(ErrorNumber::ConnectionClosed,
                       QStringLiteral("Operation is not allowed when the object is closed."),
                       QStringLiteral("Database"));
    return db_;
}

void Database::raise(int rc) const
{
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                            : QString::fromUtf8(sqlite3_errstr(rc));
    throw AppError(-(rc & 0xFF), msg, QStringLiteral("Database"));
}

qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(handle()); }
int Database::changes() const { return sqlite3_changes(handle()); }

// ---------------------------------------------------------------- Query

Query::Query(Database& db, const char* sql) : db_(db)
{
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

Query& Query::bind(int index, const QDate& v)
{
    if (!v.isValid()) return bind(index, nullptr);
    return bind(index, v.toString(Qt::ISODate));
}

bool Query::next()
{
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.raise(rc);
}

void Query::exec()
{
    while (next()) {
    }
}

void Query::reset()
{
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

int Query::columnCount() const { return sqlite3_column_count(st_); }

QString Query::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(st_, col));
}

bool Query::isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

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

QDate Query::date(int col) const { return QDate::fromString(text(col).left(10), Qt::ISODate); }

QVariant Query::value(int col) const
{
    switch (sqlite3_column_type(st_, col)) {
    case SQLITE_INTEGER: return QVariant::fromValue<qint64>(integer(col));
    case SQLITE_FLOAT: return sqlite3_column_double(st_, col);
    case SQLITE_NULL: return QVariant();
    default: return text(col);
    }
}

// ---------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : db_(db) { db_.exec("begin immediate"); }

Transaction::~Transaction()
{
    if (!done_ && db_.isOpen()) sqlite3_exec(db_.handle(), "rollback", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    db_.exec("commit");
    done_ = true;
}

// ---------------------------------------------------------------- Backup and restore

namespace {

// Every table of this program's database.
const char* const kOurTables[] = {"Users",   "Banks",       "CurrentBank", "Transactions",
                                  "Category", "SubCategory", "Account",     "Remind",
                                  "GraphData", "Work"};

AppError sqliteError(sqlite3* h, int rc)
{
    const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    return AppError(-(rc & 0xFF), msg, QStringLiteral("Database"));
}

AppError fileError() { return AppError(ErrorNumber::PathAccess, QStringLiteral("Path/File access error")); }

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
    const QString temp = file + QStringLiteral(".part");
    QFile::remove(temp);
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &dst,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = copyPages(dst, src);
    if (rc != SQLITE_OK) {
        const AppError e = sqliteError(dst, rc);
        sqlite3_close_v2(dst);
        QFile::remove(temp);
        throw e;
    }
    sqlite3_close_v2(dst);
    if (!renameOver(temp, file)) {
        QFile::remove(temp);
        throw fileError();
    }
}

bool Database::looksLikeOurDatabase(const QString& file)
{
    if (!QFileInfo(file).isFile()) return false;
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY,
                              nullptr) == SQLITE_OK;
    QStringList tables;
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(h, "pragma quick_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW &&
             qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        sqlite3_finalize(st);
        st = nullptr;
        if (ok && sqlite3_prepare_v2(h, "select name from sqlite_master where type = 'table'", -1,
                                     &st, nullptr) == SQLITE_OK) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            ok = rc == SQLITE_DONE;
        } else {
            ok = false;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    if (!ok) return false;
    for (const char* t : kOurTables)
        if (!tables.contains(QString::fromLatin1(t), Qt::CaseInsensitive)) return false;
    return true;
}

void Database::restoreFrom(const QString& file)
{
    if (db_) {
        sqlite3* src = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &src, SQLITE_OPEN_READONLY,
                                 nullptr);
        if (rc != SQLITE_OK) {
            const AppError e = sqliteError(src, rc);
            sqlite3_close_v2(src);
            throw e;
        }
        // A failed copy leaves the database as it was and its error on this connection.
        rc = copyPages(db_, src);
        sqlite3_close_v2(src);
        if (rc != SQLITE_OK) raise(rc);
        return;
    }
    // No connection to copy through: the file is copied whole into the data folder under a
    // temporary name and renamed over the database file, so the database is either the old
    // one or the new one.
    renameNoReplace(atRestFolder(), workingFolder());
    if (!QDir().mkpath(workingFolder())) throw fileError();
    const QString target = databaseFile();
    const QString temp = target + QStringLiteral(".restore");
    QFile::remove(temp);
    if (!QFile::copy(file, temp)) {
        QFile::remove(temp);
        throw fileError();
    }
    // A journal left by the old file would be played into the new one at its next open.
    for (const char* side : {"-journal", "-wal", "-shm"}) QFile::remove(target + QLatin1String(side));
    if (!renameOver(temp, target)) {
        QFile::remove(temp);
        throw fileError();
    }
}
