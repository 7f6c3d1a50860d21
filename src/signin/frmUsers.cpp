#include "signin/frmUsers.h"

#include "app/App.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

QLabel* designLabel(QLabel* l, const QRect& r, const QString& text, double points)
{
    return ::designLabel(l, r, text, designFont("Bookman Old Style", points, true),
                         Qt::AlignLeft | Qt::AlignTop);
}

void setPasswordChar(QLineEdit* e, char c)
{
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(int(c)));
}

}  // namespace

frmUsers::frmUsers(App& app) : Form(app, "frmUsers")
{
    setWindowTitle(QStringLiteral("User Maintenance"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(5415), twips(4350));
    setBackColor(this, Colours::Window);

    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(0, 0, 5535, 4875));
    FrameMain->setFrameShape(QFrame::NoFrame);
    setBackColor(FrameMain, Colours::Window);

    lstUsers = make<QListWidget>("lstUsers", FrameMain);
    lstUsers->setGeometry(twipsRect(120, 120, 5175, 2400));
    setBackColor(lstUsers, Colours::Box);

    LblUserName = designLabel(make<QLabel>("LblUserName", FrameMain), twipsRect(120, 2760, 2295, 255),
                              QStringLiteral("Type User Name:"), 9);
    txtUserName = make<QLineEdit>("txtUserName", FrameMain);
    txtUserName->setGeometry(twipsRect(2520, 2760, 2775, 285));
    Label1[0] = designLabel(make<QLabel>("Label1(0)", FrameMain), twipsRect(120, 3120, 2295, 255),
                            QStringLiteral("Type Password:"), 9.75);
    txtUserPswd = make<QLineEdit>("txtUserPswd", FrameMain);
    txtUserPswd->setGeometry(twipsRect(2520, 3120, 2775, 285));
    Label2 = designLabel(make<QLabel>("Label2", FrameMain), twipsRect(120, 3480, 2295, 255),
                         QStringLiteral("Re-Type Password:"), 9.75);
    txtVerify = make<QLineEdit>("txtVerify", FrameMain);
    txtVerify->setGeometry(twipsRect(2520, 3480, 2775, 285));
    for (QLineEdit* e : {txtUserName, txtUserPswd, txtVerify}) setBackColor(e, Colours::Box);
    setPasswordChar(txtUserPswd, '*');
    setPasswordChar(txtVerify, '*');

    cmdAddUser = make<QPushButton>("cmdAddUser", FrameMain, QStringLiteral("Add"));
    cmdAddUser->setGeometry(twipsRect(1080, 3960, 1350, 315));
    setBackColor(cmdAddUser, Colours::Box);
    cmdDelete = make<QPushButton>("cmdDelete", FrameMain, QStringLiteral("Delete"));
    cmdDelete->setGeometry(twipsRect(2520, 3960, 1350, 315));
    cmdCancel = make<QPushButton>("cmdCancel", FrameMain, QStringLiteral("Exit"));
    cmdCancel->setGeometry(twipsRect(3960, 3960, 1350, 315));
    for (QPushButton* b : {cmdAddUser, cmdDelete, cmdCancel}) b->setAutoDefault(false);

    setTabOrder(lstUsers, txtUserName);
    setTabOrder(txtUserName, txtUserPswd);
    setTabOrder(txtUserPswd, txtVerify);
    setTabOrder(txtVerify, cmdAddUser);
    setTabOrder(cmdAddUser, cmdDelete);
    setTabOrder(cmdDelete, cmdCancel);

    onClick(cmdAddUser, [this] { cmdAddUser_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmUsers::Form_Load()
{
    // The menu item is enabled only for the administrator, but the window guards
    // itself too: whoever opens it, only the administrator sees the users.
    if (!app().state().IsAdmin) {
        app().dialogs().msgBox(QStringLiteral("Only the administrator can maintain users."),
                               Buttons::Ok, Icon::None);
        app().forms().unload<frmUsers>();
        return;
    }
    PlaceWindow(*this);
    LoadUsers();
}

void frmUsers::Form_Resize() { PlaceWindow(*this); }

void frmUsers::LoadUsers()
{
    guard([this] {
        lstUsers->clear();
        const QStringList names = Users::names(app().db());
        UserCount = names.size();
        if (!names.isEmpty()) lstUsers->setFont(designFont("MS Sans Serif", 10, true));
        lstUsers->addItems(names);
    });
}

void frmUsers::cmdAddUser_Click()
{
    Dialogs& dlg = app().dialogs();
    Database& db = app().db();
    const QString name = txtUserName->text();
    const QString password = txtUserPswd->text();

    // Names compare in any letter case, in any alphabet, but otherwise exactly: "a_b" is not "axb".
    if (Users::exists(db, name)) {
        dlg.msgBox(QStringLiteral("There is already a user by that name. Please enter another username."),
                   Buttons::Ok, Icon::None);
        txtUserName->clear();
        txtUserPswd->clear();
        txtVerify->clear();
        return;
    }
    if (name.isEmpty() || name == QLatin1String(" ")) {
        dlg.msgBox(QStringLiteral("Please enter a User Name."), Buttons::Ok, Icon::None);
        txtUserName->setFocus();
        return;
    }
    if (password.isEmpty() || password == QLatin1String(" ")) {
        dlg.msgBox(QStringLiteral("Please enter a Password."), Buttons::Ok, Icon::None);
        txtUserPswd->setFocus();
        return;
    }
    if (txtVerify->text() != password) {
        dlg.msgBox(QStringLiteral("Your password is not verified. Please try again"), Buttons::Ok,
                   Icon::None);
        txtUserPswd->clear();
        txtVerify->clear();
        txtUserPswd->setFocus();
        LoadUsers();
        return;
    }
    // Users added here are never administrators; the user number stays empty.
    Users::create(db, name, password);
    LoadUsers();
}

void frmUsers::cmdDelete_Click()
{
    Dialogs& dlg = app().dialogs();
    Database& db = app().db();
    QListWidgetItem* item = lstUsers->currentItem();
    const QString user = item && item->isSelected() ? item->text() : QString();
    if (user.isEmpty()) {
        dlg.msgBox(QStringLiteral("Please select a user to delete."), Buttons::Ok, Icon::None);
        return;
    }

    UserCount = Users::count(db);
    // Deleting oneself while others remain would leave no administrator and the
    // session running under a name that no longer exists.
    const bool isSelf = Users::sameName(db, user, app().state().CurrentUser);
    if (isSelf && UserCount > 1) {
        dlg.msgBox(QStringLiteral("You cannot delete the user you are signed in as while other users remain."),
                   Buttons::Ok, Icon::None);
        return;
    }

    bool lastUser = false;
    if (UserCount == 1) {
        if (dlg.msgBox(QStringLiteral("Deleting the last user will force the Zentaro Fundlore to close. Proceed?"),
                       Buttons::YesNo, Icon::None) != Answer::Yes)
            return;
        lastUser = true;
    } else if (dlg.msgBox(QStringLiteral("Delete highlighted user?"), Buttons::OkCancel, Icon::None) !=
               Answer::Ok) {
        return;
    }
    if (dlg.msgBox(QStringLiteral("Deleting a user will erase all records associated with that user. Proceed?"),
                   Buttons::YesNo, Icon::None) != Answer::Yes)
        return;

    DeleteUserData(user);

    txtUserName->clear();
    txtUserPswd->clear();
    txtVerify->clear();

    if (lastUser) {
        // The program ends as it does when the user leaves: the database closed,
        // its folder back under its at-rest name.
        app().db().CloseDB();
        app().quit();
    }
    LoadUsers();
    RegisterWindow::refresh(app());
}

void frmUsers::DeleteUserData(const QString& user)
{
    const std::set<qint64> banks = Users::remove(app().db(), user);
    if (banks.count(app().state().CurrentBankNum)) app().state().CurrentBankNum = 0;
}

void frmUsers::cmdCancel_Click() { app().forms().unload<frmUsers>(); }
