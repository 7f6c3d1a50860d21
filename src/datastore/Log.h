#pragma once
#include <QString>

// Appends LogText, trimmed, as one line ended by CR LF to "ZDL_log.txt" in the
// program folder. Never throws: a log that cannot be written is skipped.
void WriteLog(const QString& programFolder, QString& LogText);

QString logFilePath(const QString& programFolder);
