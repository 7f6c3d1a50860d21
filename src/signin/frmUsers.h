#pragma once
#include "app/Form.h"
#include "datastore/Users.h"

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// User maintenance: the administrator lists, adds and deletes users.
class frmUsers : public Form {
    Q_OBJECT
public:
    explicit frmUsers(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void LoadUsers();
    void cmdAddUser_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();

    QFrame* FrameMain;
    QListWidget* lstUsers;
    QLabel* LblUserName;
    QLineEdit* txtUserName;
    QLabel* Label1[1];
    QLineEdit* txtUserPswd;
    QLabel* Label2;
    QLineEdit* txtVerify;
    QPushButton* cmdAddUser;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;

    // The user count of the last list fill or name check.
    qint64 UserCount = 0;

private:
    // Where each list entry keeps the user as listed, beside the name it shows.
    static constexpr int RowRole = Qt::UserRole;
    static constexpr int AdminRole = Qt::UserRole + 1;
    // The user of the selected entry as the list was filled; none when no entry is selected.
    std::optional<Users::Listed> pickedUser() const;
    // Deletes the user and everything the user owns, all of it or nothing; nothing when the
    // user is no longer as picked or the users as the questions took them (Users::remove).
    Users::Removed::Outcome DeleteUserData(const Users::Listed& user, bool lastUser);
};
