#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Creates the first user, the administrator, while there is no user yet.
class frmNewUser : public Form {
    Q_OBJECT
public:
    explicit frmNewUser(App& app);
    void Form_Load() override;

    void cmdAddUser_Click();
    void cmdCancel_Click();

    QFrame* FrameMain;
    QLabel* Label3;
    QLabel* Label1[2];
    QLabel* Label4;
    QLabel* LblUserName;
    QLabel* Label2;
    QLineEdit* txtUserName;
    QLineEdit* txtUserPswd;
    QLineEdit* txtVerify;
    QPushButton* cmdAddUser;
    QPushButton* cmdCancel;

protected:
    void resizeEvent(QResizeEvent*) override;
};
