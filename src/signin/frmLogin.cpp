#include "signin/frmLogin.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Passwords.h"
#include "datastore/Reminders.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"
#include "signin/frmExit.h"
#include "signin/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLogin::frmLogin(App& app) : Form(app, "frmLogin")
{
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(3900), twips(1380));
    setBackColor(this, Colours::Window);

    const Look caption{designFont("Bookman Old Style", 9.75, true), Colours::Window};
    const Look box{std::nullopt, Colours::Box};

    FrameMain = Layout(*this, this).mainFrame({0, 0, 3990, 1755});
    Layout ui(*this, FrameMain);
    lblLabels[0] = ui.add<QLabel>("lblLabels(0)", {120, 135, 1560, 255}, caption, QStringLiteral("&User Name:"));
    lblLabels[1] = ui.add<QLabel>("lblLabels(1)", {120, 465, 1080, 255}, caption, QStringLiteral("&Password:"));
    txtUserName = ui.textBox<QLineEdit>("txtUserName", {1560, 120, 2205, 285}, box);
    txtPassword = ui.textBox<QLineEdit>("txtPassword", {1560, 465, 2205, 285}, box);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);

    cmdOK = ui.button("cmdOK", {720, 885, 1140, 360}, "OK");
    cmdCancel = ui.button("cmdCancel", {1920, 885, 1140, 360}, "Cancel");
    setDefaultButton(this, cmdOK);
    setCancelButton(this, cmdCancel);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

// The count of attempts lives in the shared state, not here: closing this window or
// Cancel and Change User load it afresh, and must not give three more tries.
void frmLogin::Form_Load() { PlaceWindow(*this); }

void frmLogin::cmdOK_Click()
{
    // Every failure of this press, including an error, counts as an attempt and
    // runs the three-failure test: a failing sign-in must never allow endless tries.
    SharedState& s = app().state();
    ++s.LoginAttempts;
    try {
        Database& db = app().db();
        // Blanks around the name are no part of it.
        const QString name = txtUserName->text().trimmed();
        // The name matches in any letter case of any alphabet. The session keeps the
        // name as typed where it differs from the stored one only in A to Z; beyond
        // that it takes the stored spelling, for the user's own rows carry that name
        // and the statements find them by it under the columns' NOCASE. The user
        // that NOCASE itself matches comes first, so that two users an older file
        // may hold as "émile" and "Émile" stay apart.
        const std::optional<Users::SignInRow> row = Users::signInRow(db, name);
        if (!row) {
            FailedAttempt(QStringLiteral("Invalid Username. Please try again."));
            return;
        }
        if (!verifyPassword(row->hash, txtPassword->text())) {
            FailedAttempt(QStringLiteral("Invalid Password. Please try agein."));
            return;
        }
        s.CurrentUser = row->nameMatches ? name : row->name;
        s.IsAdmin = row->isAdmin;
        s.LoginAttempts = 0;
        RegisterWindow::show(app());
        app().forms().unload<frmSplash>();
        app().forms().unload(*this);
    } catch (const AppError& e) {
        ReportError(app(), e);
        if (s.LoginAttempts >= 3) ThreeFailureEnd();
        return;
    }
    guard([this] { CheckReminders(); });
}

void frmLogin::FailedAttempt(const QString& message)
{
    app().dialogs().msgBox(message, Buttons::Ok, Icon::None);
    if (app().state().LoginAttempts >= 3) ThreeFailureEnd();
}

void frmLogin::ThreeFailureEnd()
{
    app().dialogs().msgBox(QStringLiteral("Three attempts failed. Program will now close."), Buttons::Ok, Icon::None);
    app().forms().unload(*this);
    app().forms().unload<frmSplash>();
    app().db().CloseDB();
    app().quit();
}

void frmLogin::cmdCancel_Click() { app().forms().show<frmExit>(); }

void frmLogin::CheckReminders()
{
    // Only the signed-in user's own reminders: another user's are none of theirs.
    const QDate today = app().environment().now().date();
    const qint64 due = Reminders::dueCount(app().db(), app().state().CurrentUser, today);
    if (due != 0) app().dialogs().msgBox(QStringLiteral("You have reminders that are due."), Buttons::Ok, Icon::None);
}
