#include "datastore/Log.h"

#include <QDir>
#include <QFile>

QString logFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("ZDL_log.txt"));
}

void WriteLog(const QString& programFolder, QString& LogText)
{
    LogText = LogText.trimmed();
    QFile f(logFilePath(programFolder));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write((LogText + QStringLiteral("\r\n")).toUtf8());
    f.close();
}
