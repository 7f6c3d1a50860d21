#include "signin/frmNewUser.h"

#include "app/App.h"
#include "app/ButtonKeys.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/CaseFold.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "signin/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmNewUser::frmNewUser(App& app) : Form(app, "frmNewUser")
{
    // No caption and no control box: a sizable border without a title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
    setHasCloseBox(false);
    setSizeTwips(5400, 4035);
    setBackColor(this, Colours::Window);
    setForeColor(this, Colours::Blue);

    // The labels wrap, top-left, each in its own size and colour.
    auto look = [](double points, quint32 fore) {
        return Look{designFont("Bookman Old Style", points, true), Colours::Window, fore};
    };
    FrameMain = Layout(*this, this).mainFrame({0, 0, 5520, 4035});
    Layout ui(*this, FrameMain);
    Label3 = ui.add<QLabel>("Label3", {120, 120, 5175, 375}, look(14.25, Colours::SelectedRow),
                            QStringLiteral("Welcome to Zentaro Fundlore!"));
    Label1[1] = ui.add<QLabel>("Label1(1)", {360, 480, 4695, 975}, look(9.75, Colours::SavedRow),
                               QStringLiteral("This is your first time to use 'Zentaro Fundlore' so you must create a "
                                              "user name and password. Choose a name and password that is easy for you "
                                              "to remember but unique."));
    Label4 = ui.add<QLabel>("Label4", {360, 1560, 4695, 735}, look(9.75, Colours::SavedRow),
                            QStringLiteral("This User will be the administrator of this software and "
                                           "will be the only user able to add other users."));
    LblUserName = ui.add<QLabel>("LblUserName", {240, 2400, 1815, 255}, look(9, Colours::Blue),
                                 QStringLiteral("Type User Name:"));
    Label1[0] = ui.add<QLabel>("Label1(0)", {240, 2760, 1575, 255}, look(9.75, Colours::Blue),
                               QStringLiteral("Type Password:"));
    Label2 = ui.add<QLabel>("Label2", {240, 3120, 2055, 255}, look(9.75, Colours::Blue),
                            QStringLiteral("Re-Type Password:"));
    for (QLabel* l : {Label3, Label1[1], Label4, LblUserName, Label1[0], Label2}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        fitLabelText(l);
    }

    const Look box{std::nullopt, Colours::Box, Colours::Black};
    txtUserName = ui.textBox<QLineEdit>("txtUserName", {2280, 2400, 2775, 285}, box);
    txtUserPswd = ui.textBox<QLineEdit>("txtUserPswd", {2280, 2760, 2775, 285}, box);
    txtVerify = ui.textBox<QLineEdit>("txtVerify", {2280, 3120, 2775, 285}, box);
    txtUserPswd->setEchoMode(QLineEdit::Password);
    txtVerify->setEchoMode(QLineEdit::Password);

    const Look button{std::nullopt, std::nullopt, Colours::Black};
    cmdAddUser = ui.button("cmdAddUser", {1200, 3540, 1350, 315}, "OK", button);
    cmdCancel = ui.button("cmdCancel", {2760, 3540, 1350, 315}, "Cancel", button);
    // Neither button is the window's default or cancel button: Enter and Escape press
    // nothing here, whatever holds the focus.
    ButtonKeys::enterPressesNothing(this);

    onClick(cmdAddUser, [this] { cmdAddUser_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmNewUser::Form_Load() { PlaceWindow(*this); }

void frmNewUser::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    if (isVisible()) PlaceWindow(*this);
}

void frmNewUser::cmdAddUser_Click()
{
    Dialogs& dlg = app().dialogs();
    const QString name = txtUserName->text();
    const QString password = txtUserPswd->text();
    // Blanks around a name are no part of it, nor are the characters that draw nothing: a
    // name of blanks or of zero-width spaces is no name.
    if (isNoName(name)) {
        dlg.msgBox(QStringLiteral("Please enter a User Name."), Buttons::Ok, Icon::None);
        txtUserName->setFocus();
        return;
    }
    if (password == QLatin1String(" ") || password.isEmpty()) {
        dlg.msgBox(QStringLiteral("Please enter a Password."), Buttons::Ok, Icon::None);
        txtUserPswd->setFocus();
        return;
    }
    if (txtVerify->text() != password) {
        dlg.msgBox(QStringLiteral("Your password is not verified. Please try again"), Buttons::Ok, Icon::None);
        txtUserPswd->clear();
        txtVerify->clear();
        txtUserPswd->setFocus();
        return;
    }
    // Only a file without users gets its administrator: another program may have added a user
    // since this window opened, and then the sign-in is the way in.
    if (!Users::createAdministrator(app().db(), name, password))
        dlg.msgBox(QStringLiteral("A user was added elsewhere since this window opened, so no user was created. "
                                  "Click the start-up window to sign in."),
                   Buttons::Ok, Icon::Exclamation);
    app().forms().unload(*this);
}

void frmNewUser::cmdCancel_Click()
{
    app().dialogs().msgBox(QStringLiteral("Quit Zentaro Fundlore."), Buttons::Ok, Icon::None);
    app().forms().unload(*this);
    app().forms().unload<frmSplash>();
    app().db().CloseDB();
    app().quit();
}
