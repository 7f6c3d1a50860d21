#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The help page on categories, between the pages on headings (Back) and on
// accounts (Next).
class frmHelpAddSubCat : public Form {
    Q_OBJECT
public:
    explicit frmHelpAddSubCat(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void cmdBack_Click();
    void cmdNext_Click();
    void cmdCloseAddSubCatHelp_Click();

    QFrame* FrameAddSubCatHelp;
    QLabel *lblAddSubCatHelp1, *lblAddSubCatHelp2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QTreeWidget* picSubCatHelp;
    QPushButton *cmdBack, *cmdNext, *cmdCloseAddSubCatHelp;
};
