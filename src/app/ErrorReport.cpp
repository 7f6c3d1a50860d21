#include "app/ErrorReport.h"

#include "app/App.h"
#include "datastore/Log.h"
#include "datastore/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace {

const QString kFixed = QStringLiteral("An error occurred in frmSplash.form_load. ");

QString address(Support s)
{
    return s == Support::Second ? Settings::RegisterSupportAddress : Settings::SupportAddress;
}

QString tail(Support s)
{
    return QStringLiteral("\n\r") + QStringLiteral("Report this error to ") + address(s) +
           QStringLiteral(" and receive a free update.");
}

// What a step refused for a lock another program holds tells the user instead of the report:
// the file held, the database file unless the refusal names another (a backup being restored).
// A change this press stored stays stored when a later step fails: the user must not be told
// that nothing was, or they would enter it again.
void tellFileInUse(App& app, const AppError& e)
{
    const QString held = QDir::toNativeSeparators(e.file().isEmpty() ? app.db().databaseFile() : e.file());
    if (app.db().storedThisPress()) {
        app.dialogs().msgBox(QStringLiteral("Your change was stored, but another program is using the database "
                                            "file ") +
                                 held +
                                 QStringLiteral(", so it could not be shown. What the window shows is not "
                                                "current: close that program, or wait until it has finished, "
                                                "and press Refresh."),
                             Buttons::Ok, Icon::Exclamation);
        return;
    }
    app.dialogs().msgBox(QStringLiteral("Another program is using the database file ") + held +
                             QStringLiteral(", so nothing was stored. Close that program, or wait until it has "
                                            "finished, and try again."),
                         Buttons::Ok, Icon::Exclamation);
}

// The common report's description, told that the change of this press was stored.
QString described(App& app, const AppError& e)
{
    if (!app.db().storedThisPress()) return e.description();
    return e.description() + QStringLiteral(" (Your change was stored; what the window shows is not current.)");
}

// What a step refused because another program moved or replaced the database file tells the
// user instead of the report: the file, that the program read and stored nothing, and the way
// on. The data the program had open is in the file it holds, which nobody else may find any
// more: the backup, on the main window's menu, still copies it.
void tellFileMoved(App& app, const AppError& e)
{
    const QString file = QDir::toNativeSeparators(e.file().isEmpty() ? app.db().databaseFile() : e.file());
    QString text = QStringLiteral("Another program moved or replaced the database file ") + file +
                   QStringLiteral(" after ZentaroFundlore opened it, so nothing was read from it or stored in it. ");
    if (app.forms().loadedNames().contains(QStringLiteral("frmTransactions")))
        text += QStringLiteral("To keep the data ZentaroFundlore had open, choose File > Backup Database. ");
    text += QStringLiteral("Leave ZentaroFundlore and start it again to open the file that is there now.");
    app.dialogs().msgBox(text, Buttons::Ok, Icon::Exclamation);
}

// The box of a step refused for the database file itself, if it is one of those.
bool toldAboutTheFile(App& app, const AppError& e)
{
    if (Database::heldByAnotherProgram(e))
        tellFileInUse(app, e);
    else if (Database::movedByAnotherProgram(e))
        tellFileMoved(app, e);
    else
        return false;
    return true;
}

}  // namespace

QString reportBoxText(const QString& description, Support support) { return kFixed + description + tail(support); }

void LogError(App& app, const AppError& e)
{
    QString& LogText = app.state().LogText;
    LogText = kFixed + QString::number(e.number()) + e.description();
    LogText = app.environment().now().toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QStringLiteral(" ") + LogText;
    WriteLog(app.programFolder(), LogText);
}

void ReportError(App& app, const AppError& e, Support support)
{
    if (!toldAboutTheFile(app, e))
        app.dialogs().msgBox(reportBoxText(described(app, e), support), Buttons::Ok, Icon::None);
    LogError(app, e);
}

void ReportErrorNumbered(App& app, const AppError& e, Support support)
{
    if (!toldAboutTheFile(app, e))
        app.dialogs().msgBox(kFixed + QString::number(e.number()) + QStringLiteral(" - ") + described(app, e) +
                                 tail(support),
                             Buttons::Ok, Icon::None);
    LogError(app, e);
}

void ReportUncountable(App& app, const UncountableAmount& e)
{
    app.dialogs().msgBox(e.description(), Buttons::Ok, Icon::None);
}

void guarded(App& app, Support support, const std::function<void()>& fn)
{
    struct Depth {
        App& a;
        explicit Depth(App& x) : a(x) { a.enterGuard(); }
        ~Depth() { a.leaveGuard(); }
    };
    // The outermost guard is the user's press (or a window's own event): the program shows it
    // is at work while it runs, and a failure reported within it ends the asking of the file
    // for the rest of it, not for the next press.
    struct Press {
        App& a;
        const bool outermost;
        bool busy = false;
        Press(App& x, bool outer) : a(x), outermost(outer)
        {
            if (!outermost) return;
            a.db().askAgain();
            busy = showBusy();
        }
        ~Press()
        {
            if (!outermost) return;
            a.db().askAgain();
            if (busy) endBusy();
            // What the file held of another program's making and the press dropped is told in
            // the error log, for whoever looks for it.
            try {
                for (const QString& dropped : a.db().takeDroppedObjects()) LogError(a, AppError(0, dropped));
            } catch (...) {}
        }
    } press(app, app.guardDepth() == 0);
    try {
        Depth d(app);
        fn();
    } catch (const ProgramEnded&) {
        if (!press.outermost) throw;
    } catch (const StepAfterFailure&) {
        // An earlier step of this press failed and was reported: this one ends without a word.
    } catch (const UncountableAmount& e) {
        ReportUncountable(app, e);
    } catch (const AppError& e) {
        ReportError(app, e, support);
        app.db().askNoMore();
    } catch (const std::exception& e) {
        ReportError(app, AppError(5, QString::fromLocal8Bit(e.what())), support);
        app.db().askNoMore();
    }
}

bool showBusy()
{
    // The window system is told at once (the pointer's change is sent as it is made): the
    // step that follows keeps the event loop from running until it ends.
    if (!QGuiApplication::instance()) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return true;
}

void endBusy()
{
    // Only the pointer this press set: the leave window takes every pointer back itself.
    const QCursor* c = QGuiApplication::overrideCursor();
    if (c && c->shape() == Qt::WaitCursor) QGuiApplication::restoreOverrideCursor();
}
