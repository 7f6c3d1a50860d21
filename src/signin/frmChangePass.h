#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The signed-in user changes their own password.
class frmChangePass : public Form {
    Q_OBJECT
public:
    explicit frmChangePass(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void cmdSavePass_Click();
    void cmdCancel_Click();

    QFrame* FrameMain;
    QLabel* LblUserName;
    QLineEdit* txtUserName;
    QLabel* Label1[1];
    QLineEdit* txtOldPswd;
    QLabel* Label2[1];
    QLineEdit* txtNewPswd;
    QLabel* Label4[2] = {};  // only index 1 exists
    QLineEdit* txtVerify;
    QPushButton* cmdSavePass;
    QPushButton* cmdCancel;
};
