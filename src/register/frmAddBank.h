#pragma once
#include "app/Form.h"
#include "datastore/Banks.h"
#include <QStringList>
#include <optional>

class ComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TextBox;

// The details of one bank account. The bank window opens it either empty, to add a
// bank (Save), or with the bank it hands over, to edit that bank (Update); which of
// the two buttons shows is the mode.
class frmAddBank : public Form {
    Q_OBJECT
public:
    explicit frmAddBank(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    // Shows the bank's details; Update then rewrites that bank.
    void EditBank(int bankNum);
    // The bank the window shows and Update rewrites; 0 while adding.
    int EditBankNum() const { return editBankNum_; }

    void load_cboBankName();
    void load_cboBankAcctType();

    void cboBankName_Click();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdClear_Click();
    void cmdClrUser_Click();
    void cmdExit_Click();
    void txtState_LostFocus();
    void cboUsers_GotFocus();

    QFrame* FrameMain;
    QLabel *Label1, *Label2;
    ComboBox *cboBankName, *cboAcctType;
    QGroupBox* frameBankInfo;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    TextBox *txtAddrOne, *txtAddrTwo, *txtCity, *txtState, *txtContact, *txtPhone, *txtFax, *txtZip, *txtDesc;
    QGroupBox* FrameUID2;
    QLabel* Label12;
    ComboBox* cboUsers;
    QPushButton *cmdClrUser, *cmdSave, *cmdUpdate, *cmdClear, *cmdExit;

private:
    // The bank as the boxes show it.
    Banks::Details shownDetails() const;
    // The second user the box names, as UID2 stores it: a user other than the bank's
    // owner, by their stored name (typed in any letter case), or " " for none (an empty
    // box, or the owner). A name that is no user's is refused with a message and gives
    // nothing: a bank shared with it would wait for whoever later takes that name.
    std::optional<QString> chosenSecondUser(const QString& owner);
    int editBankNum_ = 0;
    // The bank's details as the window showed them when it opened it, or as the last Update
    // stored them: Update writes only while the file still holds these.
    std::optional<Banks::Details> opened_;
    // The values the last Save stored: pressing Save again on the same texts must
    // not store the bank twice.
    QStringList lastSaved_;
};
