#pragma once
#include <QString>

class App;

// The start-up checks: a screen of at least 800 x 600 pixels and no other
// running instance. Returns only when both pass; otherwise shows its message and
// ends the program.
void CheckStartup(App& app);

// Makes sure the program folder has the backup folder: an entry named "backup"
// in any letter case counts, else "Backup" is created.
void EnsureBackupFolder(App& app);
// The backup folder's path as it exists (any letter case), or the path it will have.
QString backupFolderPath(const QString& programFolder);
