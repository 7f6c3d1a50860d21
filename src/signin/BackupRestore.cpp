#include "signin/BackupRestore.h"

#include "app/App.h"
#include "app/ErrorReport.h"
#include "app/Startup.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "register/frmTransactions.h"
#include "signin/frmRestore.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr int FileNotFound = 53;
constexpr int PathNotFound = 76;
}  // namespace

QString backupFileName(const QDate& day)
{
    return QStringLiteral("VORNAXL_") + day.toString(QStringLiteral("MMddyyyy")) + QStringLiteral(".jzd");
}

void BackupDatabase(App& app)
{
    guarded(app, Support::Second, [&app] {
        Database& db = app.db();
        const QString source = db.databaseFile();
        const QString folder = backupFolderPath(app.programFolder());
        const QString target = QDir(folder).filePath(backupFileName(app.environment().now().date()));
        // The copy is made through the open connection: once another program has moved or
        // replaced the file, what the program holds open may be found nowhere else, and the
        // copy keeps it, whatever the path names now.
        if (!db.fileMoved() && !app.forms().get<frmTransactions>().FileExists(source))
            throw AppError(FileNotFound, QStringLiteral("File not found"));
        if (!QFileInfo(folder).isDir()) throw AppError(PathNotFound, QStringLiteral("Path not found"));
        db.backupTo(target);
        app.dialogs().msgBox(QStringLiteral("Database backup complete."), Buttons::Ok, Icon::None);
    });
}

void RestoreDatabase(App& app)
{
    guarded(app, Support::Second, [&app] { app.forms().show<frmRestore>(); });
}
