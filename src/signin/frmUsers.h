#pragma once
#include "app/Form.h"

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
    // Deletes the user and everything the user owns, all of it or nothing; false (nothing
    // deleted) when the users are no longer as the questions took them (Users::remove).
    bool DeleteUserData(const QString& user, bool lastUser);
};
