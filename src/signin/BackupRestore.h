#pragma once
#include <QDate>
#include <QString>

class App;

// The main window's File menu items Backup Database and Restore Database.

// The name of the day's backup: "VORNAXL_" + MMddyyyy + ".jzd". Day and month keep their
// leading zero, so no two days share a name.
QString backupFileName(const QDate& day);

// Backup Database: a consistent copy of the open database into the backup folder under the
// day's name, replacing an earlier copy of the same day. Reports "Database backup complete."
// only when the copy succeeded, otherwise the common error report naming the main window's
// support address.
void BackupDatabase(App& app);

// Restore Database: shows the restore window.
void RestoreDatabase(App& app);
