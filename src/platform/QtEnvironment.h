#pragma once
#include "platform/Environment.h"

#include <QLockFile>
#include <memory>

// The real desktop: the primary screen, a lock file in the program folder held
// for the life of the process, the system clock, the executable's folder.
class QtEnvironment : public Environment {
public:
    explicit QtEnvironment(QString programFolder);
    QSize screenSize() const override;
    bool anotherInstanceRunning() override;
    InstanceLock takeInstanceLock() override;
    QDateTime now() const override;
    QString programFolder() const override;

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};
