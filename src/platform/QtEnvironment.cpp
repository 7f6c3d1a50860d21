#include "platform/QtEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <cerrno>
#include <signal.h>

QtEnvironment::QtEnvironment(QString programFolder) : folder_(std::move(programFolder)) {}

QSize QtEnvironment::screenSize() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    // Device pixels of the whole screen, not the work area.
    return s->geometry().size() * s->devicePixelRatio();
}

bool QtEnvironment::anotherInstanceRunning() { return takeInstanceLock() == InstanceLock::HeldByAnother; }

InstanceLock QtEnvironment::takeInstanceLock()
{
    if (held_) return InstanceLock::Taken;  // a rerun of the check (Change User) passes
    if (!lock_) {
        lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath("ZentaroFundlore.lock"));
        lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
    }
    held_ = lock_->tryLock(0);
    if (held_) return InstanceLock::Taken;
    if (lock_->error() != QLockFile::LockFailedError) return InstanceLock::FolderNotWritable;
    // A lock file is there. It stands for another copy only while the process that wrote
    // it runs: one left by a copy that has gone would have been cleared, unless the folder
    // cannot be written. A lock that cannot be read yet is being taken this instant.
    qint64 pid = 0;
    QString host, appName;
    if (!lock_->getLockInfo(&pid, &host, &appName) || pid <= 0 || host != QSysInfo::machineHostName())
        return InstanceLock::HeldByAnother;
    if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) return InstanceLock::HeldByAnother;
    return InstanceLock::FolderNotWritable;
}

QDateTime QtEnvironment::now() const { return QDateTime::currentDateTime(); }

QString QtEnvironment::programFolder() const { return folder_; }
