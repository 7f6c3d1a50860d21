#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The help page on accounts, last of the three; Back leads to the categories page.
class frmHelpAddAcct : public Form {
    Q_OBJECT
public:
    explicit frmHelpAddAcct(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void cmdBack_Click();
    void cmdCloseAddAcctHelp_Click();

    QFrame* FrameAddAcctHelp;
    QLabel* lblAddAcctHelp1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QTreeWidget* Picture1;
    QPushButton *cmdBack, *cmdCloseAddAcctHelp;
};
