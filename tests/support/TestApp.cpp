#include "TestApp.h"

#include "datastore/Log.h"

#include <QCoreApplication>
#include <QFile>

QString TestApp::logText() const
{
    QFile f(logFilePath(dir.path()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
