#pragma once
#include "app/Form.h"

class ComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The account for a new payee. The register's save shows it when no account of
// the user bears the payee's name; Add creates that account under the heading and
// category shown, hands its numbers to the register and presses Save again.
class frmAddCat : public Form {
    Q_OBJECT
public:
    explicit frmAddCat(App& app);
    void Form_Resize() override;

    // The refusal of a payee that would make an account beside one of the user's accounts
    // it reads as (Tree::accountNameTaken): the tree's own words. The register's save says
    // it before this window would open.
    static const QString AccountInUse;

    void cboCat_GotFocus();
    void cboCat_Click();
    void cboSubCat_GotFocus();
    void cboSubCat_Click();
    void cmdAdd_Click();
    void cmdClear_Click();
    void cmdNewCat_Click();
    void cmdClose_Click();

    // The heading and category last picked from the lists, the number Add gave the
    // new account and the payee Add read from the register.
    int AddCatNum = 0;
    int AddSubCatNum = 0;
    int AddAcctNum = 0;
    QString AddAcctName;

    QFrame* FrameMain;
    QLabel *Label3, *Label1, *Label2;
    ComboBox *cboCat, *cboSubCat;
    QPushButton *cmdNewCat, *cmdClear, *cmdAdd, *cmdClose;

private:
    // Fills the category list with the user's categories of heading cat.
    void fillCategories(int cat);
    // The heading whose categories the category list holds (0: none read yet).
    int listedCatNum_ = 0;
    // Hands the new account to the register, whose save goes on with it.
    void resumeSave();
};
