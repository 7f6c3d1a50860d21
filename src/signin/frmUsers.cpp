#include "signin/frmUsers.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/CaseFold.h"
#include "datastore/Users.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frmUsers::frmUsers(App& app) : Form(app, "frmUsers")
{
    setWindowTitle(QStringLiteral("User Maintenance"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A sizable window: dragging its border centres it again for its new size.
    setSizeTwips(5415, 4350);
    setBackColor(this, Colours::Window);

    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    const QFont bookman9 = designFont("Bookman Old Style", 9, true);
    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const Look box{std::nullopt, Colours::Box};

    FrameMain = Layout(*this, this).mainFrame({0, 0, 5535, 4875});
    Layout ui(*this, FrameMain);
    lstUsers = ui.add<QListWidget>("lstUsers", {120, 120, 5175, 2400}, box);

    LblUserName = ui.label("LblUserName", {120, 2760, 2295, 255}, "Type User Name:", bookman9, topLeft);
    txtUserName = ui.textBox<QLineEdit>("txtUserName", {2520, 2760, 2775, 285}, box);
    Label1[0] = ui.label("Label1(0)", {120, 3120, 2295, 255}, "Type Password:", bookman, topLeft);
    txtUserPswd = ui.textBox<QLineEdit>("txtUserPswd", {2520, 3120, 2775, 285}, box);
    Label2 = ui.label("Label2", {120, 3480, 2295, 255}, "Re-Type Password:", bookman, topLeft);
    txtVerify = ui.textBox<QLineEdit>("txtVerify", {2520, 3480, 2775, 285}, box);
    setPasswordChar(txtUserPswd, '*');
    setPasswordChar(txtVerify, '*');

    cmdAddUser = ui.button("cmdAddUser", {1080, 3960, 1350, 315}, "Add", box);
    cmdDelete = ui.button("cmdDelete", {2520, 3960, 1350, 315}, "Delete");
    cmdCancel = ui.button("cmdCancel", {3960, 3960, 1350, 315}, "Exit");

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
        app().dialogs().msgBox(QStringLiteral("Only the administrator can maintain users."), Buttons::Ok, Icon::None);
        app().forms().unload(*this);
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
        const std::vector<Users::Listed> users = Users::listed(app().db());
        UserCount = qint64(users.size());
        if (!users.empty()) lstUsers->setFont(designFont("MS Sans Serif", 10, true));
        // Each entry keeps the user as listed, for a delete to compare with the file.
        for (const Users::Listed& u : users) {
            auto* item = new QListWidgetItem(u.name, lstUsers);
            item->setData(RowRole, u.row);
            item->setData(AdminRole, u.admin);
        }
    });
}

std::optional<Users::Listed> frmUsers::pickedUser() const
{
    const QListWidgetItem* item = lstUsers->currentItem();
    if (!item || !item->isSelected()) return std::nullopt;
    return Users::Listed{item->data(RowRole).toLongLong(), item->text(), item->data(AdminRole).toBool()};
}

void frmUsers::cmdAddUser_Click()
{
    Dialogs& dlg = app().dialogs();
    Database& db = app().db();
    const QString name = txtUserName->text();
    const QString password = txtUserPswd->text();

    const auto taken = [&] {
        // The list shows the users as they are, the one who has the name among them.
        LoadUsers();
        dlg.msgBox(QStringLiteral("There is already a user by that name. Please enter another username."), Buttons::Ok,
                   Icon::None);
        txtUserName->clear();
        txtUserPswd->clear();
        txtVerify->clear();
    };
    // Names compare in any letter case, in any alphabet, but otherwise exactly: "a_b" is not "axb";
    // a name that reads as another user's, in letters of another script, is taken too.
    if (Users::nameTaken(db, name)) {
        taken();
        return;
    }
    // Blanks around a name are no part of it, nor are the characters that draw nothing: a
    // name of blanks or of zero-width spaces is no name.
    if (isNoName(name)) {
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
        dlg.msgBox(QStringLiteral("Your password is not verified. Please try again"), Buttons::Ok, Icon::None);
        txtUserPswd->clear();
        txtVerify->clear();
        txtUserPswd->setFocus();
        LoadUsers();
        return;
    }
    // Users added here are never administrators; the user number stays empty. The name is
    // asked again under the write lock: another program may have taken it since.
    if (!Users::create(db, name, password)) {
        taken();
        return;
    }
    LoadUsers();
}

void frmUsers::cmdDelete_Click()
{
    Dialogs& dlg = app().dialogs();
    Database& db = app().db();
    // The user as listed: whatever holds the name once the questions are answered is not
    // the one picked.
    const std::optional<Users::Listed> picked = pickedUser();
    if (!picked || picked->name.isEmpty()) {
        dlg.msgBox(QStringLiteral("Please select a user to delete."), Buttons::Ok, Icon::None);
        return;
    }
    const QString& user = picked->name;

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
    } else if (dlg.msgBox(QStringLiteral("Delete highlighted user?"), Buttons::OkCancel, Icon::None) != Answer::Ok) {
        return;
    }
    if (dlg.msgBox(QStringLiteral("Deleting a user will erase all records associated with that user. Proceed?"),
                   Buttons::YesNo, Icon::None) != Answer::Yes)
        return;

    // The user is compared and the users counted again as the delete begins: another program
    // may have renamed, added or deleted one while the questions waited.
    switch (DeleteUserData(*picked, lastUser)) {
    case Users::Removed::Deleted: break;
    case Users::Removed::NotAsPicked:
        LoadUsers();
        dlg.msgBox(QStringLiteral("This user was changed or deleted elsewhere since it was picked, so nothing was "
                                  "deleted. The list now shows the users as they are."),
                   Buttons::Ok, Icon::Exclamation);
        return;
    case Users::Removed::UsersChanged:
        LoadUsers();
        dlg.msgBox(QStringLiteral("The users were changed elsewhere while you were asked, so nobody was deleted. "
                                  "The list now shows the users as they are."),
                   Buttons::Ok, Icon::Exclamation);
        return;
    }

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

Users::Removed::Outcome frmUsers::DeleteUserData(const Users::Listed& user, bool lastUser)
{
    const Users::Removed removed = Users::remove(app().db(), user, lastUser, app().state().CurrentUser);
    if (removed && removed.banks.count(app().state().CurrentBankNum)) app().state().CurrentBankNum = 0;
    return removed.outcome;
}

void frmUsers::cmdCancel_Click() { app().forms().unload(*this); }
