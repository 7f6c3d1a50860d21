#include "app/Startup.h"

#include "app/App.h"
#include "app/ErrorReport.h"
#include "base/Errors.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"

#include <QDir>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void CheckStartup(App& app)
{
    Dialogs& dlg = app.dialogs();
    bool endProgram = false;
    try {
        const QSize screen = app.environment().screenSize();
        if (screen.width() < 800 || screen.height() < 600) {
            dlg.msgBox(QStringLiteral("Application Will Work in 800 X 600 or Greater Mode Only"), Buttons::Ok,
                       Icon::Critical, QStringLiteral("Screen Resolution"));
            endProgram = true;
        } else {
            switch (app.environment().takeInstanceLock()) {
            case InstanceLock::Taken: break;
            case InstanceLock::HeldByAnother:
                dlg.msgBox(QStringLiteral("One Instance is Already Running !"), Buttons::Ok, Icon::Critical,
                           QStringLiteral("Error"));
                endProgram = true;
                break;
            case InstanceLock::FolderNotWritable: EndUnwritableFolder(app);
            }
        }
    } catch (const AppError& e) {
        dlg.msgBox(e.description() + QStringLiteral("\r\n") + e.source(), Buttons::Ok, Icon::None,
                   QStringLiteral("Error in main"));
        endProgram = true;
    }
    if (endProgram) app.quit();
}

namespace {

[[noreturn]] void endWith(App& app, const QString& text)
{
    app.dialogs().msgBox(text, Buttons::Ok, Icon::Critical, QStringLiteral("Error"));
    app.quit();
}

// The system's own words when nothing can be written into folder for want of room (a full
// disk, a quota, a limit on the size of files); empty when there is room or the cause is
// another. The probe's file goes again.
QString noRoomIn(const QString& folder)
{
    const QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".ZentaroFundlore.room")));
    int error = 0;
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno;
    } else {
        if (::write(fd, "0", 1) != 1) error = errno;
        ::close(fd);
        ::unlink(probe.constData());
    }
    if (error != ENOSPC && error != EDQUOT && error != EFBIG) return {};
    return QString::fromLocal8Bit(std::strerror(error));
}

// The newest copy in the backup folder that a restore would take. Each copy's tables are
// looked at first, which takes a moment; only a copy of the program's tables gets SQLite's
// whole check, which reads a large file for seconds, while the start-up window shows what is
// checked.
QString newestGoodBackup(const QString& folder, const StartWork& work)
{
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time)) {
        if (!f.fileName().endsWith(QLatin1String(".jzd"), Qt::CaseInsensitive)) continue;
        if (work.doing) work.doing(QStringLiteral("Looking for a good backup: ") + f.fileName());
        if (!Database::hasOurTables(f.filePath())) continue;
        const QString words =
            QStringLiteral("Looking for a good backup: checking ") + f.fileName() + QStringLiteral(", please wait...");
        std::function<void()> working;
        if (work.doing) {
            work.doing(words);
            working = [&] { work.doing(words); };
        }
        if (Database::passesWholeCheck(f.filePath(), working)) return f.filePath();
    }
    return {};
}

// The way back from a database file the program cannot open: the newest backup to copy over
// it, or, without one, how to start with an empty database. The file is named at path,
// the name it keeps while the program is not running.
QString wayBack(App& app, const QString& path, const QString& theFile, const StartWork& work)
{
    const QString folder = backupFolderPath(app.programFolder());
    const QString backup = newestGoodBackup(folder, work);
    if (backup.isEmpty())
        return QStringLiteral("The backup folder ") + QDir::toNativeSeparators(folder) +
               QStringLiteral(" holds no backup to put in its place. To start again with an empty database, move ") +
               theFile + QStringLiteral(" out of its folder, and start the program again.");
    return QStringLiteral("The newest backup is ") + QDir::toNativeSeparators(backup) +
           QStringLiteral(": copy it over ") + path + QStringLiteral(", and start the program again.");
}

// The failed open's line in the error log, naming the file where it stays.
void logBlockedOpen(App& app)
{
    const Database& db = app.db();
    if (!db.blockedCause()) return;
    const AppError& cause = *db.blockedCause();
    LogError(app, AppError(cause.number(),
                           cause.description() + QStringLiteral(" (") + QDir::toNativeSeparators(db.blockedPath()) +
                               QLatin1Char(')'),
                           cause.source()));
}

}  // namespace

void EndUnwritableFolder(App& app)
{
    const QString folder = QDir::toNativeSeparators(app.programFolder());
    const QString noRoom = noRoomIn(app.programFolder());
    if (!noRoom.isEmpty())
        endWith(app, QStringLiteral("ZentaroFundlore cannot write to its folder ") + folder + QStringLiteral(": ") +
                         noRoom + QStringLiteral(". Make room on that disk, and start the program again."));
    endWith(app, QStringLiteral("ZentaroFundlore cannot write to its folder ") + folder +
                     QStringLiteral(". Allow writing to that folder, or move the program to a folder you "
                                    "can write to, and start it again."));
}

void EndBlockedStart(App& app, const StartWork& work)
{
    // The window stops showing the program at work once the message is made, before it shows.
    const auto told = [&work](const QString& text) {
        if (work.done) work.done();
        return text;
    };
    const QString path = QDir::toNativeSeparators(app.db().blockedPath());
    switch (app.db().blocked()) {
    case Database::Blocked::FolderNameTaken:
        endWith(app, QStringLiteral("ZentaroFundlore keeps its data in the folder ") + path +
                         QStringLiteral(", but a file has that name. Rename or move that file, and start "
                                        "the program again."));
    case Database::Blocked::FileNotWritable:
        endWith(app, QStringLiteral("ZentaroFundlore cannot write to its database file ") + path +
                         QStringLiteral(". Allow writing to that file, and start the program again."));
    case Database::Blocked::FileDamaged:
        // Nobody can sign in to restore it: the way back is a copy by hand.
        endWith(app, told(QStringLiteral("The database file ") + path +
                          QStringLiteral(" is damaged, so ZentaroFundlore cannot open it. ") +
                          wayBack(app, path, QStringLiteral("the damaged file"), work)));
    case Database::Blocked::FileUnusable:
        // A table gone or changed by another program, a file written over: the same way back.
        logBlockedOpen(app);
        endWith(app, told(QStringLiteral("ZentaroFundlore cannot open its database file ") + path +
                          QStringLiteral(": ") + app.db().blockedCause()->description() + QStringLiteral(". ") +
                          wayBack(app, path, QStringLiteral("that file"), work)));
    case Database::Blocked::FileInUse:
        // The user chose not to wait for the program that holds the file: they were told.
        app.quit();
    default: EndUnwritableFolder(app);
    }
}

bool WaitForFileInUse(App& app)
{
    logBlockedOpen(app);
    return app.dialogs().msgBox(QStringLiteral("The database file ") +
                                    QDir::toNativeSeparators(app.db().blockedPath()) +
                                    QStringLiteral(" is in use by another program, so ZentaroFundlore cannot open it. "
                                                   "Close that program, and choose OK to go on; Cancel ends "
                                                   "ZentaroFundlore."),
                                Buttons::OkCancel, Icon::Exclamation) == Answer::Ok;
}

void TellDamagedDatabase(App& app)
{
    app.dialogs().msgBox(QStringLiteral("The database file ") + QDir::toNativeSeparators(app.db().databaseFile()) +
                             QStringLiteral(" is damaged, so your banks cannot be opened. Sign in and "
                                            "choose File > Restore Database to put a backup in its place."),
                         Buttons::Ok, Icon::Critical);
}

void EndProgram(App& app)
{
    Forms& forms = app.forms();
    for (const QString& name : forms.loadedNames()) forms.unloadByName(name);
    app.db().CloseDB();
    app.quit();
}

QString backupFolderPath(const QString& programFolder)
{
    const QDir dir(programFolder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(QStringLiteral("backup"), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return dir.filePath(QStringLiteral("Backup"));
}

void RemoveUnfinishedBackups(App& app)
{
    // A backup cut short leaves its copy under a temporary name, and what SQLite keeps
    // beside a file it writes; nothing else in the folder is touched.
    static const QRegularExpression unfinished(QStringLiteral("\\.jzd\\.part(-journal|-wal|-shm)?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QDir folder(backupFolderPath(app.programFolder()));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (unfinished.match(name).hasMatch()) QFile::remove(folder.filePath(name));
}

void EnsureBackupFolder(App& app)
{
    const QString path = backupFolderPath(app.programFolder());
    if (QFileInfo::exists(path)) return;
    if (!QDir().mkdir(path)) throw AppError(ErrorNumber::PathAccess, QStringLiteral("Path/File access error"));
}
