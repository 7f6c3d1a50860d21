#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <sqlite3.h>

// While it lives, SQLite opens the given database file for reading only, as it opens a file
// this process may not write (read-only or immutable), and every other file as usual. The
// tests run as root, whom no permission keeps from writing.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : path_(QFile::encodeName(QDir::cleanPath(path)))
    {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "read-only-file";
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~ReadOnlyFile()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        const auto* self = static_cast<const ReadOnlyFile*>(vfs->pAppData);
        if ((flags & SQLITE_OPEN_MAIN_DB) && name && self->path_ == name)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        return self->real_->xOpen(self->real_, name, file, flags, outFlags);
    }

    QByteArray path_;
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};
