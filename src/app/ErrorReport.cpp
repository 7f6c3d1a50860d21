#include "app/ErrorReport.h"

#include "app/App.h"
#include "datastore/Log.h"
#include "datastore/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"

#include <QDir>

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

// What a step refused for a lock another program holds tells the user instead of the report.
void tellFileInUse(App& app)
{
    app.dialogs().msgBox(QStringLiteral("Another program is using the database file ") +
                             QDir::toNativeSeparators(app.db().databaseFile()) +
                             QStringLiteral(", so nothing was stored. Close that program, or wait until it has "
                                            "finished, and try again."),
                         Buttons::Ok, Icon::Exclamation);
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
    if (Database::heldByAnotherProgram(e))
        tellFileInUse(app);
    else
        app.dialogs().msgBox(reportBoxText(e.description(), support), Buttons::Ok, Icon::None);
    LogError(app, e);
}

void ReportErrorNumbered(App& app, const AppError& e, Support support)
{
    if (Database::heldByAnotherProgram(e))
        tellFileInUse(app);
    else
        app.dialogs().msgBox(kFixed + QString::number(e.number()) + QStringLiteral(" - ") + e.description() +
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
    bool outermost = app.guardDepth() == 0;
    try {
        Depth d(app);
        fn();
    } catch (const ProgramEnded&) {
        if (!outermost) throw;
    } catch (const UncountableAmount& e) {
        ReportUncountable(app, e);
    } catch (const AppError& e) {
        ReportError(app, e, support);
    } catch (const std::exception& e) {
        ReportError(app, AppError(5, QString::fromLocal8Bit(e.what())), support);
    }
}
