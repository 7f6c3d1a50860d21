#include "signin/frmChangePass.h"

#include "app/App.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "datastore/Passwords.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* designLabel(QLabel* l, const QRect& r, const QString& text, double points)
{
    return ::designLabel(l, r, text, designFont("Bookman Old Style", points, true),
                         Qt::AlignLeft | Qt::AlignTop);
}

QLineEdit* passwordBox(QLineEdit* e, const QRect& r)
{
    e->setGeometry(r);
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(int('%')));
    setBackColor(e, Colours::Box);
    return e;
}

}  // namespace

frmChangePass::frmChangePass(App& app) : Form(app, "frmChangePass")
{
    setWindowTitle(QStringLiteral("Change Passwords"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(5655), twips(2160));
    setBackColor(this, Colours::Window);

    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(-120, 0, 5715, 2565));
    FrameMain->setFrameShape(QFrame::NoFrame);
    setBackColor(FrameMain, Colours::Window);

    LblUserName = designLabel(make<QLabel>("LblUserName", FrameMain), twipsRect(240, 120, 2775, 255),
                              QStringLiteral("User Name:"), 9);
    txtUserName = make<QLineEdit>("txtUserName", FrameMain);
    txtUserName->setGeometry(twipsRect(2640, 120, 2775, 285));
    txtUserName->setEnabled(false);
    txtUserName->setFont(designFont("MS Sans Serif", 8.25, true));
    setBackColor(txtUserName, Colours::Box);

    Label1[0] = designLabel(make<QLabel>("Label1(0)", FrameMain), twipsRect(240, 480, 2895, 255),
                            QStringLiteral("Old Password:"), 9.75);
    txtOldPswd = passwordBox(make<QLineEdit>("txtOldPswd", FrameMain), twipsRect(2640, 480, 2775, 285));
    Label2[0] = designLabel(make<QLabel>("Label2(0)", FrameMain), twipsRect(240, 840, 2895, 255),
                            QStringLiteral("New Password:"), 9.75);
    txtNewPswd = passwordBox(make<QLineEdit>("txtNewPswd", FrameMain), twipsRect(2640, 840, 2775, 285));
    Label4[1] = designLabel(make<QLabel>("Label4(1)", FrameMain), twipsRect(240, 1200, 2775, 255),
                            QStringLiteral("Re-TypeNew Password:"), 9.75);
    txtVerify = passwordBox(make<QLineEdit>("txtVerify", FrameMain), twipsRect(2640, 1200, 2775, 285));

    cmdSavePass = make<QPushButton>("cmdSavePass", FrameMain, QStringLiteral("Change"));
    cmdSavePass->setGeometry(twipsRect(2640, 1680, 1350, 315));
    setBackColor(cmdSavePass, Colours::Box);
    cmdCancel = make<QPushButton>("cmdCancel", FrameMain, QStringLiteral("Exit"));
    cmdCancel->setGeometry(twipsRect(4080, 1680, 1350, 315));
    for (QPushButton* b : {cmdSavePass, cmdCancel}) b->setAutoDefault(false);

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

    if (dlg.msgBox(QStringLiteral("Change Password? Are you sure?"), Buttons::YesNo, Icon::None) !=
        Answer::Yes)
        return;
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

    Database& db = app().db();
    const QString user = txtUserName->text();
    // Names compare in any letter case but otherwise exactly.
    const std::optional<QString> storedHash = Users::passwordHash(db, user);
    if (!storedHash) {
        say("User Name is invalid. Please enter a valid User Name.");
        return;
    }
    // Knowing the session is not enough: the old password must be the stored one.
    if (!verifyPassword(*storedHash, oldPswd)) {
        say("Your old password is not correct. Please try again.");
        txtOldPswd->setFocus();
        return;
    }
    if (newPswd == oldPswd) {
        say("Your new password must be different from the old password. Please re-type.");
        return;
    }

    Users::setPassword(db, user, newPswd);
    say("New password saved.");

    txtUserName->clear();
    txtOldPswd->clear();
    txtNewPswd->clear();
    txtVerify->clear();
    app().forms().unload<frmChangePass>();
}

void frmChangePass::cmdCancel_Click() { app().forms().unload<frmChangePass>(); }
