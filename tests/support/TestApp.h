#pragma once
#include "RecordingPrinter.h"
#include "ScriptedDialogs.h"
#include "app/App.h"
#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "platform/Printers.h"

#include <QTemporaryDir>
#include <memory>

class TestEnvironment : public Environment {
public:
    explicit TestEnvironment(QString folder) : folder_(std::move(folder)) {}
    QSize screenSize() const override { return screen; }
    bool anotherInstanceRunning() override { return otherInstance; }
    InstanceLock takeInstanceLock() override
    {
        return folderWritable ? Environment::takeInstanceLock() : InstanceLock::FolderNotWritable;
    }
    QDateTime now() const override { return clock; }
    QString programFolder() const override { return folder_; }

    QSize screen{1024, 768};
    bool otherInstance = false;
    bool folderWritable = true;  // false: no lock file can be written in the program folder
    QDateTime clock{QDate(2026, 3, 14), QTime(9, 5)};

private:
    QString folder_;
};

class RecordingDesktop : public Desktop {
public:
    bool openDocument(const QString& path) override
    {
        documents << path;
        return true;
    }
    bool openWebPage(const QString& url) override
    {
        pages << url;
        return true;
    }
    QStringList documents, pages;
};

// The desktop's printers in a test: two named recording printers; the first is the
// default until another is chosen. A real printer set in `device` stands in for them.
class RecordingPrinters : public Printers {
public:
    QStringList printerNames() const override { return names; }
    Printer& current() override { return device ? *device : *printers.at(currentIndex); }
    bool choose(const QString& name) override
    {
        const int i = int(names.indexOf(name));
        if (i < 0) return false;
        currentIndex = i;
        return true;
    }
    RecordingPrinter& recorder() { return *printers.at(currentIndex); }

    QStringList names{QStringLiteral("Test Printer"), QStringLiteral("Other Printer")};
    std::vector<std::unique_ptr<RecordingPrinter>> printers = [] {
        std::vector<std::unique_ptr<RecordingPrinter>> v;
        v.push_back(std::make_unique<RecordingPrinter>(QStringLiteral("Test Printer")));
        v.push_back(std::make_unique<RecordingPrinter>(QStringLiteral("Other Printer")));
        return v;
    }();
    int currentIndex = 0;
    Printer* device = nullptr;
};

// A fresh App over a temporary program folder; two tests never share state.
struct TestApp {
    QTemporaryDir dir;
    TestEnvironment env{dir.path()};
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    RecordingPrinters printers;
    std::unique_ptr<App> app;

    TestApp() { app = std::make_unique<App>(env, dialogs, desktop, printers); }
    // With other dialogs in place of the script: the desktop's own boxes, say.
    explicit TestApp(Dialogs& bound) { app = std::make_unique<App>(env, bound, desktop, printers); }
    ~TestApp() { app.reset(); }
    App& operator*() { return *app; }
    App* operator->() { return app.get(); }
    QString folder() const { return dir.path(); }
    QString path(const QString& rel) const { return dir.filePath(rel); }
    // Opens the database (laying it down when absent).
    Database& db()
    {
        app->db().OpenDB();
        return app->db();
    }
    QString logText() const;
};

// Lets windows that unloaded themselves be destroyed.
void processDeferredDeletes();
