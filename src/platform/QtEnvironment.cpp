#include "platform/QtEnvironment.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

QtEnvironment::QtEnvironment(QString programFolder) : folder_(std::move(programFolder)) {}

QSize QtEnvironment::screenSize() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    // Device pixels of the whole screen, not the work area.
    return s->geometry().size() * s->devicePixelRatio();
}

bool QtEnvironment::anotherInstanceRunning()
{
    if (held_) return false;  // this process holds the lock: a rerun of the check passes
    if (!lock_) {
        lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath("ZentaroFundlore.lock"));
        lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
    }
    held_ = lock_->tryLock(0);
    return !held_;
}

QDateTime QtEnvironment::now() const { return QDateTime::currentDateTime(); }

QString QtEnvironment::programFolder() const { return folder_; }
