#pragma once
#include "app/Form.h"

class ComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// Moves one of the user's categories to another heading, or one of the user's
// accounts to another category. Numbers are counted per parent, so the moved row
// gets the next number under its new parent and everything that carried its old
// numbers (the category's accounts, the transactions) follows it.
class frmMove : public Form {
    Q_OBJECT
public:
    explicit frmMove(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void load_cboMoveCat();
    void load_cboMoveAcct();
    void load_cboNewHead();
    void load_cboNewCat();

    void cboMoveCat_GotFocus();
    void cboMoveAcct_GotFocus();
    void cboNewHead_GotFocus();
    void cboNewCat_GotFocus();
    void cmdMoveCat_Click();
    void cmdMoveAcct_Click();
    void cmdClear_Click();
    void cmdClose_Click();

    // The parent left out of the target list, by name (as listed) and number.
    QString ParentHeadName, ParentCatName;
    int ParentCatNum = 0, ParentSubCatNum = 0;
    // The moved row's numbers before and after the move.
    int OldCatNum = 0, OldSubCatNum = 0, OldAcctNum = 0;
    int NewCatNum = 0, NewSubCatNum = 0, NewAcctNum = 0;
    QString OldHeadName, OldCatName;
    // What the moved row carries into its new place.
    QString MoveDesc, MoveAcctType;
    bool MoveAcctDed = false;

    QFrame* FrameMain;
    QGroupBox* FrameMoveCat;
    QLabel *Label1, *Label2;
    ComboBox *cboMoveCat, *cboNewHead;
    QPushButton* cmdMoveCat;
    QGroupBox* Frame1;
    QLabel *Label3, *Label4;
    ComboBox *cboMoveAcct, *cboNewCat;
    QPushButton* cmdMoveAcct;
    QPushButton *cmdClear, *cmdClose;

private:
    // Greys a pair of boxes; they keep their texts.
    void grey(ComboBox* a, ComboBox* b);
    void refuse(const QString& text);
    // A row the move rests on was changed or deleted elsewhere since the press found it (what:
    // "category", "heading", "account"): nothing moved, and the window says so.
    void changedElsewhere(const char* what);
    void afterMove();
};
