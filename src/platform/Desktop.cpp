/*
 * Hands a local path or a web address to QDesktopServices and returns whether the desktop could
 * open it.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

bool QtDesktop::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool QtDesktop::openWebPage(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }
