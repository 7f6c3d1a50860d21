#pragma once
#include "app/Form.h"

#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;

// The leave window: end the program, let another user sign in, or go back.
class frmExit : public Form {
    Q_OBJECT
public:
    explicit frmExit(App& app);
    void Form_Resize() override;

    // Ends the program: the shared current bank goes back to none, every window closes,
    // the database closes. Other windows may call it to end the program the same way.
    void cmdExit_Click();
    void cmdChgUser_Click();
    void cmdCancel_Click();

    // The working windows both Exit and Change User close, in this order.
    static const QStringList& UnloadList();
    // Windows outside that list that show or print the signed-in user's data; Change User
    // closes them too, so the next user never sees them.
    static const QStringList& UserDataWindows();

    QFrame* FrameMain;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdChgUser;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

private:
    void ResetCurrentBank();
    void UnloadWorkingWindows();
};
