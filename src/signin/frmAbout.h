#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;

// The about box: the product's pictures, version and edition, and a link to the
// product web page. A click hides it; it stays loaded.
class frmAbout : public Form {
    Q_OBJECT
public:
    explicit frmAbout(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void fraMainFrame_Click();
    void picLogo_Click();
    void Picture1_Click();
    void Label1_Click();
    void Label2_Click();
    void lblClick_Click();
    void lblCompany_Click();
    void lblCopyright_Click();
    void lblWarning_Click();
    void Label3_Click();

    QFrame* fraMainFrame;
    QLabel* picLogo;
    QLabel* Picture1;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* lblCopyright;
    QLabel* lblClick;
    QLabel* lblCompany;
    QLabel* Label3;
    QLabel* lblWarning;

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void HideAbout();
};
