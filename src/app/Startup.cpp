#include "app/Startup.h"

#include "app/App.h"
#include "datastore/Errors.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"

#include <QDir>

void CheckStartup(App& app)
{
    Dialogs& dlg = app.dialogs();
    bool endProgram = false;
    try {
        const QSize screen = app.environment().screenSize();
        if (screen.width() < 800 || screen.height() < 600) {
            dlg.msgBox(QStringLiteral("Application Will Work in 800 X 600 or Greater Mode Only"),
                       Buttons::Ok, Icon::Critical, QStringLiteral("Screen Resolution"));
            endProgram = true;
        } else if (app.environment().anotherInstanceRunning()) {
            dlg.msgBox(QStringLiteral("One Instance is Already Running !"), Buttons::Ok,
                       Icon::Critical, QStringLiteral("Error"));
            endProgram = true;
        }
    } catch (const AppError& e) {
        dlg.msgBox(e.description() + QStringLiteral("\r\n") + e.source(), Buttons::Ok, Icon::None,
                   QStringLiteral("Error in main"));
        endProgram = true;
    }
    if (endProgram) app.quit();
}

QString backupFolderPath(const QString& programFolder)
{
    const QDir dir(programFolder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(QStringLiteral("backup"), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return dir.filePath(QStringLiteral("Backup"));
}

void EnsureBackupFolder(App& app)
{
    const QString path = backupFolderPath(app.programFolder());
    if (QFileInfo::exists(path)) return;
    if (!QDir().mkdir(path))
        throw AppError(ErrorNumber::PathAccess, QStringLiteral("Path/File access error"));
}
