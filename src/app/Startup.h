#pragma once
#include <QString>
#include <functional>

class App;

// The start-up checks: a screen of at least 800 x 600 pixels and no other
// running instance. Returns only when both pass; otherwise shows its message and
// ends the program.
void CheckStartup(App& app);

// Tells the user that the program folder cannot be written, for want of room on its disk
// when that is the cause, and ends the program; the data folder and the database are left
// exactly as they are.
[[noreturn]] void EndUnwritableFolder(App& app);
// How the start-up window shows the program at work while the start looks through the
// backups: doing is called with the words to show as each backup's turn begins, and again
// every few hundredths of a second while a backup is checked; done before the message.
struct StartWork {
    std::function<void(const QString& words)> doing;
    std::function<void()> done;
};
// Tells the user why the last OpenDB could not use the data folder or the database file
// at all (Database::blocked()) and ends the program; both are left as they were found. A
// file damaged beyond use, or one the program cannot open, is named where it stays with the
// newest good backup to copy over it, which the start looks for meanwhile (telling work what
// it does); the cause of the latter goes into the error log. A file another program holds has
// been named by WaitForFileInUse: the program ends without a word.
[[noreturn]] void EndBlockedStart(App& app, const StartWork& work = {});
// Names the database file another program holds (Database::Blocked::FileInUse) and asks the
// user to close that program: true when they choose to go on, so that the open is tried again.
// Each refused open has its line in the error log.
bool WaitForFileInUse(App& app);
// Names the damaged database file and the way back: a restore from a backup.
void TellDamagedDatabase(App& app);
// Ends the program as leaving it does: every window unloaded, the database closed and
// its folder given its at-rest name.
[[noreturn]] void EndProgram(App& app);

// Removes from the backup folder what a backup cut short left there: its copy under the
// temporary name, and the files SQLite kept beside it.
void RemoveUnfinishedBackups(App& app);
// Makes sure the program folder has the backup folder: an entry named "backup"
// in any letter case counts, else "Backup" is created.
void EnsureBackupFolder(App& app);
// The backup folder's path as it exists (any letter case), or the path it will have.
QString backupFolderPath(const QString& programFolder);
