#pragma once
#include "app/Form.h"
#include "common/Colours.h"

#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>

class CheckBox;
class ComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TextBox;

// The signed-in user's tree of headings (table Category), categories (SubCategory)
// and accounts (Account): three editing frames, the tree and the window buttons.
//
// The "current" numbers stand for what the name boxes show now; the "key" numbers
// name the row last picked from a list (or shown by the tree hover), so that typing
// a new name and pressing Update renames the picked row.
class frmCategories : public Form {
    Q_OBJECT
public:
    explicit frmCategories(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    // The tree (other windows call LoadTreeData after they change the tree).
    void LoadTreeData();
    void Expand();
    void Collapse();

    // The list fills and the clear procedures.
    void load_cboCatName();
    void load_cboSubCatName();
    void load_cboAcctName();
    void load_cboAcctType();
    void ClearCatFields();
    void ClearSubCatFields();
    void ClearAcctFields();

    // Window-level state; all numbers 0 and texts empty when the window loads.
    int CurCatNum = 0;
    int KeyCatNum = 0;
    int CurSubCatNum = 0;
    int KeySubCatNum = 0;
    int CurAcctNum = 0;
    int KeyAcctNum = 0;
    QString KeyAcctName;
    QString KeySubCatName;

    // Handlers: the window.
    void cmdCatHelp_Click();
    void cmdSubCatHelp_Click();
    void cmdAcctHelp_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    void cmdMove_Click();
    void cmdReturn_Click();
    void cmdExpand_Click();
    void cmdCollapse_Click();
    // The hover: pos in the tree's viewport, in pixels.
    void TreeView1_MouseMove(int button, int shift, const QPoint& pos);

    // Handlers: headings.
    void cboCatName_Click();
    void cboCatName_Change();
    int cboCatName_KeyPress(int key);
    void cboCatName_LostFocus();
    void txtCatDesc_GotFocus();
    void cmdSaveCat_Click();
    void cmdUpdCat_Click();
    void cmdDelCat_Click();
    void cmdClearCat_Click();

    // Handlers: categories.
    void cboSubCatName_GotFocus();
    void cboSubCatName_Click();
    void cboSubCatName_Change();
    int cboSubCatName_KeyPress(int key);
    void cboSubCatName_LostFocus();
    void txtSubCatDesc_GotFocus();
    void cmdSaveSubCat_Click();
    void cmdUpdSubCat_Click();
    void cmdDelSubCat_Click();
    void cmdClearSubCat_Click();

    // Handlers: accounts.
    void cboAcctName_GotFocus();
    void cboAcctName_Click();
    void cboAcctName_Change();
    int cboAcctName_KeyPress(int key);
    void cboAcctName_LostFocus();
    void cboAcctType_GotFocus();
    void txtAcctDesc_GotFocus();
    void chkDed_GotFocus();
    void cboAcctType_KeyUp(int keyCode, int shift);
    void cmdSaveAcct_Click();
    void cmdUpdAcct_Click();
    void cmdDelAcct_Click();
    void cmdClearAcct_Click();

    // Controls.
    QFrame* FrameMain;
    QLabel *picLogo, *Picture1, *Picture2;
    QPushButton *cmdCatHelp, *cmdSubCatHelp, *cmdAcctHelp;
    QTreeWidget* TreeView1;
    QPushButton *cmdExpand, *cmdCollapse, *cmdMove, *cmdClear, *cmdReturn, *cmdExit;

    QGroupBox* FrameCat;
    QLabel *Label1, *Label2;
    ComboBox* cboCatName;
    TextBox* txtCatDesc;
    QPushButton *cmdClearCat, *cmdSaveCat, *cmdUpdCat, *cmdDelCat;

    QGroupBox* FrameSubCat;
    QLabel *Label3, *Label4;
    ComboBox* cboSubCatName;
    TextBox* txtSubCatDesc;
    QPushButton *cmdClearSubCat, *cmdSaveSubCat, *cmdUpdSubCat, *cmdDelSubCat;

    QGroupBox* FrameAccount;
    QLabel *Label5, *Label6, *Label7, *Label8;
    ComboBox *cboAcctName, *cboAcctType;
    TextBox* txtAcctDesc;
    CheckBox* chkDed;
    QPushButton *cmdClearAcct, *cmdSaveAcct, *cmdUpdAcct, *cmdDelAcct;

    // The prompts an empty name box shows.
    static const QString HeadingPrompt;   // "Please choose a heading."
    static const QString CategoryPrompt;  // "Please choose a category."
    static const QString AccountPrompt;   // "Please choose an account."

    // Back colours of the name boxes.
    static constexpr quint32 NormalColour = Colours::Box;
    static constexpr quint32 AlarmColour = Colours::DueRow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum Level { Heading, Category, Account };
    ComboBox* nameBox(Level level) const;
    // Blank, or the level's own prompt.
    bool isEmptyName(Level level) const;
    // Writes the level's prompt into its box (its change reaction runs), then the alarm colour.
    void prompt(Level level);
    // Tests the levels from the top; prompts on the first empty one and returns true.
    bool promptIfEmpty(std::initializer_list<Level> levels);
    // A new category or account goes under the heading (and category) its boxes name, and
    // only when they are rows of the user's tree: a row under a number no parent has would
    // never show in the tree, yet take its name. Prompts on the first missing parent and
    // returns true; otherwise takes the parents' numbers.
    bool promptIfParentMissing(Level level);

    // The number a name box's text stands for: its row's, or the next free one.
    void numberHeading();
    void numberCategory();
    void numberAccount();
    // Removes apostrophes pasted into a name box.
    void stripApostrophes(ComboBox* box);

    // After a delete that may have reached transactions.
    void refreshRegister(bool clearGrid);

    void wire();
    bool hovering_ = false;  // the hover writes the boxes; change reactions only recolour

    // The rows the key numbers named when they were taken (a pick, the hover), as the file held
    // them then: an Update changes a row only while the file still holds it so.
    // Each is the row's numbers and every value the window shows of it (pickedValues), empty
    // when the key named no row.
    QStringList pickedHeading_, pickedCategory_, pickedAccount_;
    // Takes them for the key numbers as they are now.
    void notePicked();

    // The rows the heading and category boxes stand for, as the file held them when the
    // current numbers were taken (a pick from the list, the hover, or the box left after its
    // name was typed): what Delete Heading and Delete Category delete, and the parents Save
    // Category and Save Account add under, each compared inside its change. Empty values when
    // the name named no row (the number is then the next free one); let go when the box's
    // text changes, so that leaving the box again takes the row its new name names.
    struct Named {
        bool taken = false;
        QStringList values;  // pickedValues of the row, empty when there was none
    };
    Named curHeading_, curCategory_;
    // The row as the file now holds it is the one named when the number was taken.
    static bool asNamed(const Named& named, const QStringList& now) { return named.taken && named.values == now; }
    // The row a command was to change, or to add under, was changed or deleted elsewhere since
    // it was picked: the level's fields and key are let go, the tree shows the file, and a
    // message says so.
    void changedElsewhere(Level level, const QString& done);
    // A name another row of the level has, found inside the change: the tree shows the rows as
    // they are (the row that has the name may be one it does not show yet), and the message says
    // so.
    void nameInUse(const QString& message);
};
