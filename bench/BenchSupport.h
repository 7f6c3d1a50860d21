#pragma once
// Minimal stand-ins for the desktop, so a benchmark can run the real windows
// offscreen on a database in a temporary folder.
#include "app/App.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/Printers.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

class BenchEnvironment : public Environment {
public:
    explicit BenchEnvironment(QString f) : folder_(std::move(f)) {}
    QSize screenSize() const override { return {1280, 1024}; }
    bool anotherInstanceRunning() override { return false; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QString programFolder() const override { return folder_; }

private:
    QString folder_;
};

// Every message box is printed and answered Yes/OK: a benchmark has nobody to ask.
class BenchDialogs : public Dialogs {
public:
    Answer msgBox(const QString& text, Buttons b, Icon, const QString&) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return b == Buttons::Ok || b == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
};

class BenchDesktop : public Desktop {
public:
    bool openDocument(const QString&) override { return true; }
    bool openWebPage(const QString&) override { return true; }
};

class BenchPrinters : public Printers {
public:
    QStringList printerNames() const override { return {}; }
};

inline long peakRssMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}
