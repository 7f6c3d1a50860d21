#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in window.
class frmLogin : public Form {
    Q_OBJECT
public:
    explicit frmLogin(App& app);
    void Form_Load() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    void CheckReminders();

    QFrame* FrameMain;
    QLabel* lblLabels[2];
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void ThreeFailureEnd();
    void FailedAttempt(const QString& message);
};
