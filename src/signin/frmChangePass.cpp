#include "signin/frmChangePass.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmChangePass::frmChangePass(App& app) : Form(app, "frmChangePass")
{
    setWindowTitle(QStringLiteral("Change Passwords"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(5655), twips(2160));
    setBackColor(this, Colours::Window);

    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    const QFont bookman9 = designFont("Bookman Old Style", 9, true);
    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const Look box{std::nullopt, Colours::Box};

    FrameMain = Layout(*this, this).mainFrame({-120, 0, 5715, 2565});
    Layout ui(*this, FrameMain);
    LblUserName = ui.label("LblUserName", {240, 120, 2775, 255}, "User Name:", bookman9, topLeft);
    txtUserName = ui.textBox<QLineEdit>("txtUserName", {2640, 120, 2775, 285},
                                        {designFont("MS Sans Serif", 8.25, true), Colours::Box});
    txtUserName->setEnabled(false);

    Label1[0] = ui.label("Label1(0)", {240, 480, 2895, 255}, "Old Password:", bookman, topLeft);
    txtOldPswd = ui.textBox<QLineEdit>("txtOldPswd", {2640, 480, 2775, 285}, box);
    Label2[0] = ui.label("Label2(0)", {240, 840, 2895, 255}, "New Password:", bookman, topLeft);
    txtNewPswd = ui.textBox<QLineEdit>("txtNewPswd", {2640, 840, 2775, 285}, box);
    Label4[1] = ui.label("Label4(1)", {240, 1200, 2775, 255}, "Re-TypeNew Password:", bookman, topLeft);
    txtVerify = ui.textBox<QLineEdit>("txtVerify", {2640, 1200, 2775, 285}, box);
    for (QLineEdit* e : {txtOldPswd, txtNewPswd, txtVerify}) setPasswordChar(e, '%');

    cmdSavePass = ui.button("cmdSavePass", {2640, 1680, 1350, 315}, "Change", box);
    cmdCancel = ui.button("cmdCancel", {4080, 1680, 1350, 315}, "Exit");

    setTabOrder(txtOldPswd, txtNewPswd);
    setTabOrder(txtNewPswd, txtVerify);
    setTabOrder(txtVerify, cmdSavePass);
    setTabOrder(cmdSavePass, cmdCancel);

    onClick(cmdSavePass, [this] { cmdSavePass_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmChangePass::Form_Load()
{
    txtUserName->setText(app().state().CurrentUser);
    PlaceWindow(*this);
}

void frmChangePass::Form_Resize() { PlaceWindow(*this); }

void frmChangePass::cmdSavePass_Click()
{
    Dialogs& dlg = app().dialogs();
    auto say = [&dlg](const char* text) { dlg.msgBox(QString::fromLatin1(text), Buttons::Ok, Icon::None); };

    if (dlg.msgBox(QStringLiteral("Change Password? Are you sure?"), Buttons::YesNo, Icon::None) != Answer::Yes) return;
    const QString oldPswd = txtOldPswd->text();
    const QString newPswd = txtNewPswd->text();
    if (oldPswd.isEmpty()) {
        say("You must enter your old password.");
        return;
    }
    if (newPswd.isEmpty()) {
        say("You must enter a new password.");
        return;
    }
    if (txtVerify->text() != newPswd) {
        say("Your password is not verified. Please try again");
        txtNewPswd->clear();
        txtVerify->clear();
        txtNewPswd->setFocus();
        return;
    }
    if (newPswd == app().state().CurrentUser) {
        say("You password must differ from your UserName.");
        return;
    }

    // The user is the one the name signs in as. They are found, the old password checked against
    // their stored one and the new one stored, all under the write lock: another program may
    // have reset the password or deleted the user meanwhile.
    switch (Users::changePassword(app().db(), txtUserName->text(), oldPswd, newPswd)) {
    case Users::PasswordChange::Changed: break;
    case Users::PasswordChange::NoSuchUser: say("User Name is invalid. Please enter a valid User Name."); return;
    case Users::PasswordChange::WrongOld:
        // Knowing the session is not enough: the old password must be the stored one.
        say("Your old password is not correct. Please try again.");
        txtOldPswd->setFocus();
        return;
    case Users::PasswordChange::SameAsOld:
        say("Your new password must be different from the old password. Please re-type.");
        return;
    }
    say("New password saved.");

    txtUserName->clear();
    txtOldPswd->clear();
    txtNewPswd->clear();
    txtVerify->clear();
    app().forms().unload(*this);
}

void frmChangePass::cmdCancel_Click() { app().forms().unload(*this); }
