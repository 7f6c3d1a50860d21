#include "signin/frmExit.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Banks.h"
#include "platform/Twips.h"
#include "signin/frmLogin.h"
#include "signin/frmSplash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

frmExit::frmExit(App& app) : Form(app, "frmExit")
{
    setWindowTitle(QStringLiteral("Leave Zentaro"));
    // No minimise or maximise button, not in the task bar, with the close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeTwips(3090, 2355);
    setBackColor(this, Colours::Window);

    FrameMain = Layout(*this, this).mainFrame({0, 0, 3210, 2280});
    Layout ui(*this, FrameMain);
    Label1 =
        ui.add<QLabel>("Label1", {360, 120, 2415, 615}, {designFont("Bookman Old Style", 9.75, true), Colours::Window},
                       QStringLiteral("Leave Zentaro Fundlore?"));
    Label2 = ui.add<QLabel>("Label2", {120, 720, 2895, 255}, {designFont("Bookman Old Style", 9.75), Colours::Window},
                            QStringLiteral("All unsaved data will be lost."));
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setWordWrap(true);
        fitLabelText(l);
    }

    cmdChgUser = ui.button("cmdChgUser", {165, 1170, 2775, 315}, "Change User");
    cmdCancel = ui.button("cmdCancel", {165, 1605, 1350, 315}, "Cancel");
    cmdExit = ui.button("cmdExit", {1605, 1620, 1350, 315}, "Exit");
    setTabOrder(cmdChgUser, cmdCancel);
    setTabOrder(cmdCancel, cmdExit);

    onClick(cmdChgUser, [this] { cmdChgUser_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
}

void frmExit::Form_Resize() { PlaceWindow(*this); }

const QStringList& frmExit::UnloadList()
{
    static const QStringList names = {
        QStringLiteral("frmBanks"),      QStringLiteral("frmAddBank"),   QStringLiteral("frmTransactions"),
        QStringLiteral("frmCategories"), QStringLiteral("frmSplash"),    QStringLiteral("frmLogin"),
        QStringLiteral("frmAbout"),      QStringLiteral("frmAddCat"),    QStringLiteral("frmHold"),
        QStringLiteral("frmSummary"),    QStringLiteral("frmChkList"),   QStringLiteral("frmGraph"),
        QStringLiteral("frmChangePass"), QStringLiteral("frmMove"),      QStringLiteral("frmNewUser"),
        QStringLiteral("FrmPrint"),      QStringLiteral("frmReconcile"), QStringLiteral("frmUsers"),
        QStringLiteral("frmCheckSize"),
    };
    return names;
}

const QStringList& frmExit::UserDataWindows()
{
    static const QStringList names = {
        QStringLiteral("frmPickCheck"),
        QStringLiteral("frmCheckWrite"),
        QStringLiteral("frmBusCheckWrite"),
        QStringLiteral("frmRestore"),
    };
    return names;
}

// The current-bank row is shared by all users: the next sign-in starts with no bank chosen.
// A damaged file is not written: no bank could be chosen in it; nor is a file another program
// moved or replaced, which the user has been told of: the row chosen was in the file the
// program holds, which nobody opens again.
void frmExit::ResetCurrentBank()
{
    Database& db = app().db();
    if (!db.damaged() && !db.fileMoved()) Banks::clearCurrentBankRow(db);
}

void frmExit::UnloadWorkingWindows()
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    for (const QString& name : UnloadList()) app().forms().unloadByName(name);
}

void frmExit::cmdExit_Click()
{
    // Leaving must work even when the database cannot be reached: the failure is
    // reported and the program ends all the same.
    try {
        ResetCurrentBank();
    } catch (const AppError& e) {
        ReportError(app(), e);
    } catch (const StepAfterFailure&) {
        // A failure earlier in this press was reported already.
    }
    Forms& forms = app().forms();
    forms.unload(*this);
    UnloadWorkingWindows();
    // The windows outside the list go with the program.
    for (const QString& name : forms.loadedNames()) forms.unloadByName(name);
    app().db().CloseDB();
    app().quit();
}

void frmExit::cmdChgUser_Click()
{
    ResetCurrentBank();
    // Nothing of the previous user's work may carry over to the next: no chosen bank for
    // a later delete to act on, no pending hold.
    SharedState& s = app().state();
    s.CurrentBankNum = 0;
    s.HoldExists = 0;
    s.HoldReleased = 0;
    s.HoldPayee.clear();

    UnloadWorkingWindows();
    for (const QString& name : UserDataWindows()) app().forms().unloadByName(name);
    app().forms().show<frmSplash>();
    app().forms().show<frmLogin>();
    app().forms().unload(*this);
}

void frmExit::cmdCancel_Click() { app().forms().hide<frmExit>(); }
