#include "HeldLock.h"

#include "datastore/Database.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

HeldLock::HeldLock(Database& db, const QList<QByteArray>& statements) : program_(db.handle())
{
    if (sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &other_, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        qFatal("HeldLock: the other program cannot open the file");
    if (sqlite3_exec(other_, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("HeldLock: the other program cannot take the write lock: %s", sqlite3_errmsg(other_));
    for (const QByteArray& sql : statements)
        if (sqlite3_exec(other_, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("HeldLock: %s: %s", sql.constData(), sqlite3_errmsg(other_));
    sqlite3_busy_handler(program_, &HeldLock::onBusy, this);
}

HeldLock::~HeldLock()
{
    sqlite3_busy_timeout(program_, 2000);
    if (!released_) sqlite3_exec(other_, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close_v2(other_);
}

bool HeldLock::release()
{
    if (released_) return true;
    released_ = sqlite3_exec(other_, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    return released_;
}

int HeldLock::onBusy(void* self, int count)
{
    auto* held = static_cast<HeldLock*>(self);
    ++held->waits_;
    if (!held->released_) {
        held->release();
        return 1;  // the program tries again, now that the lock is free
    }
    // Held by something else than this program: the program's wait ends as its own would.
    return count < 20 ? (QTest::qSleep(5), 1) : 0;
}
