#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

class Database;
struct sqlite3;

// Another program that takes the file's write lock before the program's press, changes the
// file with its statements while it holds it, and lets go within the program's wait: it
// commits the first time the program's connection finds the file locked (the program's own
// wait for the lock, SQLite's busy handler, stands in for the time that passes). Meanwhile the
// program may read the file as it was before the statements, as SQLite lets it. Destroyed, it
// gives the program's connection back its own wait and rolls back what it did not commit.
class HeldLock {
public:
    HeldLock(Database& db, const QList<QByteArray>& statements);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    // Whether the statements landed: committed within a wait of the program's.
    bool released() const { return released_; }
    // How often the program found the file locked while it was held.
    int waits() const { return waits_; }
    // Commits now, outside any wait (for a press that never waited); true when it landed.
    bool release();

private:
    static int onBusy(void* self, int count);
    sqlite3* program_;
    sqlite3* other_ = nullptr;
    bool released_ = false;
    int waits_ = 0;
};
