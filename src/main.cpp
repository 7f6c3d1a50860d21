/*
 * Starts the program: it builds the Qt application and the platform services, puts the App over
 * them, and shows the splash window under the error guard. It then runs the event loop, unless a
 * quit was already asked for.
 */
#include "app/App.h"
#include "platform/Desktop.h"
#include "platform/FileSizeSignal.h"
#include "platform/Printers.h"
#include "platform/QtDialogs.h"
#include "platform/QtEnvironment.h"
#include "platform/Twips.h"
#include "signin/frmSplash.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ignoreFileSizeSignal();
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZentaroFundlore"));
    // Windows stay loaded while hidden; the program decides itself when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();

    QtEnvironment env(QCoreApplication::applicationDirPath());
    QtDialogs dialogs;
    QtDesktop desktop;
    QtPrinters printers(QCoreApplication::applicationDirPath());
    // The services are declared before app, so they are destroyed after it.
    App app(env, dialogs, desktop, printers);

    guarded(app, Support::First, [&] { app.forms().show<frmSplash>(); });
    // The event loop is never entered once a quit has been requested.
    if (app.quitRequested()) return 0;
    return qapp.exec();
}
