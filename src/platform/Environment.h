#pragma once
#include <QDateTime>
#include <QSize>
#include <QString>

// What the start-up check finds when it takes the lock that keeps one copy of the
// program running.
enum class InstanceLock {
    Taken,              // this process holds it
    HeldByAnother,      // another running copy holds it
    FolderNotWritable,  // the lock cannot be written into the program folder
};

class Environment {
public:
    virtual ~Environment() = default;
    virtual QSize screenSize() const = 0;       // pixels
    virtual bool anotherInstanceRunning() = 0;  // takes the lock on first call
    // Takes the lock like anotherInstanceRunning, and tells a lock that another copy
    // holds from a program folder in which no lock can be written.
    virtual InstanceLock takeInstanceLock()
    {
        return anotherInstanceRunning() ? InstanceLock::HeldByAnother : InstanceLock::Taken;
    }
    virtual QDateTime now() const = 0;
    virtual QString programFolder() const = 0;
};
