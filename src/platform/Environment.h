#pragma once
#include <QDateTime>
#include <QSize>
#include <QString>

class Environment {
public:
    virtual ~Environment() = default;
    virtual QSize screenSize() const = 0;       // pixels
    virtual bool anotherInstanceRunning() = 0;  // takes the lock on first call
    virtual QDateTime now() const = 0;
    virtual QString programFolder() const = 0;
};
