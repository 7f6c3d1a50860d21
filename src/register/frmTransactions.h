#pragma once
#include "app/Form.h"
#include "common/RegisterGrid.h"
#include "datastore/BalancePass.h"
#include "datastore/Entries.h"
#include "datastore/Tree.h"

#include <QDate>
#include <exception>
#include <set>

class ComboBox;
class DatePicker;
class FlexGrid;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class TextBox;

// The main window: the register of the chosen bank, its editors, the bank frame,
// the details panel, the command buttons and the menus.
class frmTransactions : public Form {
    Q_OBJECT
public:
    explicit frmTransactions(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    // What other windows ask of the register.
    void load_TransFlex();
    // Reads the bank's rows again, colours them and finds the entry row: after a change
    // made elsewhere (the tree, the users); when another program committed since the grid was
    // read, the bank's balances are passed first, as Refresh passes them.
    void refreshRegister();
    // The register after a wait in another window (it is shown again): unless an entry is
    // under way, it shows the file as it is now (showFileAsItIs).
    void backFromElsewhere();
    void assigndata();
    void ColorPopRows();
    void get_StartRow();
    void load_cboFlexName();
    bool FileExists(const QString& path);
    // The account dialog's answer for the payee the save stopped at: the payee list is
    // refilled and the save goes on with this account. Nothing of it waits for a later save.
    void resumeSaveWithAccount(const AccountKey& account, const QString& payee);
    // The account dialog closed without an answer: no account waits for the next save.
    void forgetHandedAccount();
    // A change of the bank's rows stored with the balances it moves (a save, a delete,
    // a hold's change): the register shows what a Refresh would show. Only the rows from
    // the change's date on are read again when the grid showed the file just before the
    // change and nothing else changed it since the change (a box may have waited between);
    // when another program committed meanwhile, the bank is passed and read as Refresh does.
    void showChange(const Entries::Passed& change);
    // The state of the file in which the register last saw every balance of its bank as a
    // pass stores it, for a change made elsewhere that the register is to show (showChange).
    Entries::Known passedFileState() const { return shownPassed_ ? shown_ : std::nullopt; }
    // After a write that failed or found its row changed: the register reads and shows the
    // file as it is, when it can, as any look does; a failure of that read is not told (the
    // grid then says it is not current).
    void showFileAfterFailure();
    // Runs write; when it throws, the register shows the file first, then the failure goes on.
    template <class F> auto afterFailureShowFile(F&& write) -> decltype(write())
    {
        try {
            return write();
        } catch (const AppError&) {
            showFileAfterFailure();
            throw;
        }
    }
    // Whether the register's writes may go to this bank: it is the bank shown, and the bank
    // of the CurrentBank row that the signed-in user may see now. Otherwise says "Please
    // choose a bank." and answers false: nothing may be stored.
    bool writesGoTo(const QString& bank);
    // What the save hands the holds window it opens: the entry's payment text and whether
    // the entry was a new hold (Add) or a payment to the held payee (Subtract).
    struct HoldOffer {
        QString amount;
        bool newHold = false;
    };
    const HoldOffer& holdOffer() const { return holdOffer_; }
    // After a restore: the entry row emptied, the register read from the restored file as
    // this user may see it, its buttons following whether a bank is shown.
    void showRestoredFile();
    // The bank chosen in the bank list, with the texts that list shows: the bank frame
    // shows them and the register loads the bank's rows.
    void showChosenBank(const QString& number, const QString& name, const QString& acctType, const QString& desc);
    // The buttons that wait for a bank.
    QList<QPushButton*> bankButtons() const;
    // The register with no bank: the load's light yellow rows, the bank frame
    // empty, the details panel hidden, the buttons as after the load.
    void showNoBank();

    // The entry row's state, read by the tests that drive the grid.
    int StartRow = 0;
    int TransCount = 0;
    bool ReturnToCell = false;
    bool IsDirty = false;
    int MemoShown = 0;
    bool FileFound = false;
    QString LastBalanceText;
    int EntryCleared = 0;
    QString DetailKind;

    // Whether an entry is in progress in the entry row: an edit not yet saved, a memo typed,
    // an editor open or a cell holding text; the memo box shown empty is none. The date the program
    // opened for the next entry (after a save, Clear or Refresh), nothing typed into it yet,
    // is no entry: every step that asks about the entry row asks this (the wheel, Memo, the
    // export, the check previews, Save, the questions about unsaved data).
    bool entryInProgress() const;

    // Controls other windows and the tests reach.
    TextBox *txtBankNum, *txtBankName, *txtBankAcctType, *txtBankAcctDesc;
    QGroupBox* FrameTransDetail;
    QLabel *lblDetailDate, *lblDetailChkNo, *lblDetailName, *lblDetailAmt;
    TextBox* txtDetailMemo;
    QPushButton *cmdNextRow, *cmdLastRow, *cmdUpdMemo, *cmdDeleteTrans;
    FlexGrid* MSHFlexGridTrans;
    DatePicker* flexDTPicker;
    ComboBox* cboFlexChkNo;
    ComboBox* cboFlexName;
    TextBox *txtFlex, *txtFlex2;
    // The account the save uses instead of looking the payee up (hidden).
    TextBox *txtCatNo, *txtSubCatNo, *txtAcctNo;
    QCheckBox* chkGotCat;
    TextBox* txtMemo;
    QPushButton *cmdCheck, *cmdReCalc, *cmdMemo, *cmdCancel, *cmdChooseBnk, *cmdTransSave;
    QPushButton *cmdGraph, *cmdSummary, *cmdReconcile, *cmdNewAcct, *cmdTransExit;
    QAction *mnuNewUser, *mnuChangePass, *mnuFileExit;
    QAction *Help, *SendError, *About;

    // Handlers other windows and the tests call.
    void MSHFlexGridTrans_LeaveCell();
    void MSHFlexGridTrans_Scroll();
    void GoToEntryRow();
    void cmdCancel_Click();
    void cmdTransSave_Click();
    void cmdReCalc_Click();
    void cmdUpdMemo_Click();
    void outtoexel_Click();
    // One step of the mouse wheel over the register: up or down one row.
    void WheelStep(bool up);
    void cmdSummary_Click();
    void cmdGraph_Click();
    void cmdReconcile_Click();
    void cmdToDo_Click();
    void cmdCheck_Click();
    void mnuNewUser_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void pop_details();
    void load_cboFlexChkNo();

    // The row the details panel shows, kept as it was shown when the panel was filled: its bank,
    // its number and every value the panel and its grid row showed (the memo and the reconciled
    // mark included). Delete and Update Memo act on it alone, compared inside their write
    // transaction; the grid's current row plays no part. Every reading of the grid finds the row
    // again by its number, or the panel goes.
    struct Picked {
        QString bank;
        RegisterGrid::ShownRow row;
    };
    std::optional<Picked> picked_;
    // The grid row that showed the picked row when it was last shown or found again.
    int pickedAt_ = 0;
    // The panel put away with the row it showed (it no longer shows that row as shown): hidden,
    // its texts emptied, Print Check waiting for another row or an entry.
    void dropPanel();
    // The panel hidden, its row no longer picked; its texts stay (Print Check may read them).
    void hidePanel();

    // The entry being typed into the entry row, as one value: the texts its five cells show,
    // the amount cell its kind or its first amount locked, whether the row is open for typing.
    // The editors write into it and into nothing else, so that a key only ever reaches the
    // entry; Save, Clear and the questions about unsaved data read it. The entry row shows it,
    // after every reading of the grid too: its colours show its state, nothing decides by them.
    struct Entry {
        enum class Lock { None, Payment, Deposit };
        QString cells[5];  // date, check number, payee, payment, deposit
        Lock lock = Lock::None;
        bool open = false;     // entered for typing: its cells painted so
        bool nameTop = false;  // the accepted payee drawn left and top
        bool locked(int col) const;
        bool anyText() const;
    };
    Entry entry_;
    // Writes a cell of the entry, and the entry row shows it.
    void setEntryCell(int col, const QString& text);
    // The entry row (StartRow) shows the entry: its texts, and its colours while it is open.
    void showEntry();
    // An empty entry, its row painted as a row waiting for one (the colour given).
    void emptyEntry(quint32 colour);
    // The end of every reading of the grid: the entry row shows the entry and an editor open on
    // it sits on it again, the current cell with it; the picked row is found again by its number
    // and shown selected, or the panel goes when the grid no longer shows it as picked.
    void showEntryAndPicked();
    // The editor open on the entry row, and its column; null when none is.
    QWidget* openEditor(int* col = nullptr) const;
    // The report of a row changed or deleted elsewhere, which the command did not act on.
    static AppError rowChangedOrGone();

    // Controls only the window itself touches.
    QFrame* FrameMain;
    QLabel* picLogo;
    QLabel* Picture1;
    QLabel* Picture2;
    QGroupBox* frameBanks;
    QLabel *Label3, *Label1, *Label2, *Label4;
    QPushButton *cmdFirstRow, *cmdPrevRow;
    QCheckBox* flexCheckBx;
    QLabel* Label5;
    // Shown while the grid shows no state of the file (a reading failed): press Refresh.
    QLabel* lblNotCurrent;
    QPushButton* cmdToDo;
    QMenuBar* menuBar;
    QMenu *mnuFile, *mnuHelp;
    QAction *outtoexel, *Backup, *Restore;

    // In-grid entry: the grid's cell events and their procedures.
    void MSHFlexGridTrans_EnterCell();
    void MSHFlexGridTrans_Click();
    void RejectLockedColumn();
    void SelectSavedRow();
    void ResetEntryRow();

    // The entry editors.
    void flexDTPicker_Change();
    void flexDTPicker_Click();
    int flexDTPicker_KeyPress(int key);
    void cboFlexChkNo_Change();
    void cboFlexChkNo_Click();
    int cboFlexChkNo_KeyPress(int key);
    void cboFlexName_Change();
    void cboFlexName_Click();
    int cboFlexName_KeyPress(int key);
    void txtFlex_Change();
    int txtFlex_KeyPress(int key);
    void txtFlex_LostFocus();
    void txtFlex_Validate();
    void txtFlex2_Change();
    int txtFlex2_KeyPress(int key);
    void txtFlex2_LostFocus();
    void txtFlex2_Validate();
    void amountValidate(TextBox* box);

    // Saving a row, the running balance and the hold test.
    // The first steps of every pass: a begun entry is cleared, and a bank without rows is
    // named; false then. TransCount holds the bank's count.
    bool passCanStart(const QString& bank);
    void takeLastBalance(const QString& last);
    void CheckHoldExists();
    // Shows the holds window afresh for this offer.
    void offerHold(const HoldOffer& offer);
    HoldOffer holdOffer_;
    qint64 RunningBalance = 0;  // ten-thousandths
    int SaveCatNum = 0, SaveSubCatNum = 0, SaveAcctNum = 0;

    // The details panel's buttons and the entry memo.
    void cmdFirstRow_Click();
    void cmdPrevRow_Click();
    void cmdNextRow_Click();
    void cmdLastRow_Click();
    void cmdDeleteTrans_Click();
    void cmdMemo_Click();
    int txtMemo_KeyPress(int key);

    // The window's commands.
    void cmdChooseBnk_Click();
    void cmdNewAcct_Click();
    void cmdTransExit_Click();
    void mnuFileExit_Click();
    void mnuChangePass_Click();
    void About_Click();
    void Help_Click();
    void SendError_Click();
    void Backup_Click();
    void Restore_Click();

    int SavedCol = 0;
    QString DetailChkNo, DetailName, DetailAmt;

    // On a damaged database file, leaves only the commands that read nothing of it.
    void offerOnlyRestoreIfDamaged();

    // The bank frame from the CurrentBank row; false (and no bank shown) when the
    // signed-in user may not see that bank.
    bool loadBankFrame();
    // Rewrites the register's rows dated from `from` on and the empty rows below from the
    // file in the state `expected` (a change's after), leaving the rows before as they are;
    // false when the file is in another state or the whole register must be read instead.
    bool showRowsFrom(const QDate& from, const Database::FileState& expected);

    // What a reading does with stored balances it finds wrong (readBank).
    enum class IfWrong {
        Pass,   // passes them at once and shows the passed balances
        Leave,  // shows them as stored: the next change or Refresh passes the whole bank
    };
    // Reads the bank of the CurrentBank row into the grid: its rows, their count and the file's
    // state (shown_) in one read transaction of the file, so that the grid shows the file in
    // that one state; colours the rows and finds the entry row (StartRow). Every stored
    // balance is compared with the running sum as the rows are read (BalancePass::Check): when
    // all agree the bank counts as passed in that state, and nothing is written. Otherwise
    // Pass runs the pass at once (Entries::passWhereWrong) and the grid shows its balances.
    // Returns the bank's last balance, empty when none is known. unlessShown: when the state
    // and the bank are the ones the grid shows already, its balances found right, the grid
    // stays as it is but for the rows marked since. chosen: the row count of a bank just
    // chosen (rows + 20, the top row first). Throws as the pass throws; the grid then shows
    // the rows as read.
    QString readBank(IfWrong ifWrong, bool unlessShown = false, bool chosen = false);
    // Fills the grid from the file inside a reading's transaction, the state `now` taken in it,
    // checking each balance (verdict_), and finds the entry row; colours the rows unless told
    // not to (assigndata).
    void fillGrid(const Database::FileState& now, bool chosen, bool colour = true);
    // What the last fill found of the stored balances, the date of the first wrong one (invalid
    // when it is no date) and the last balance as a pass makes it.
    BalancePass::Check::Verdict verdict_ = BalancePass::Check::Verdict::Right;
    QDate firstWrong_;
    QString checkedLast_;
    // Rewrites the rows dated from `from` on inside a transaction that took the state `now`;
    // false when the whole register must be read instead.
    bool rewriteRowsFrom(const QDate& from, const Database::FileState& now);
    // A reading that fails (its transaction rolled back, its commit refused) may leave in the
    // grid what no state of the file holds, the balances of a pass that did not land: the grid
    // then shows no state (FileState{}, which the file never has) and no balance known passed,
    // so that the next look reads it again and the next change passes the whole bank.
    class StaleOnFailure {
    public:
        explicit StaleOnFailure(frmTransactions& w) : w_(w) {}
        ~StaleOnFailure();

    private:
        frmTransactions& w_;
        int exceptions_ = std::uncaught_exceptions();
    };
    // The register shows the file as it is now, the end of every wait in its roads (a box, a
    // window, a lock): when another program committed since the grid was read, the bank's
    // balances are passed and its rows read in one transaction, as Refresh does; when only this
    // program changed the file, the rows are read again; when nothing changed it, nothing
    // happens. mustRead reads the rows in any case.
    void showFileAsItIs(bool mustRead = false);
    // The state of the file the grid shows (Database::fileState, taken in the transaction
    // that read the grid's rows, or moved on by a change of this program's that leaves those
    // rows as they are); none while no bank is shown.
    std::optional<Database::FileState> shown_;
    // The number of rows the grid shows, read in that state.
    int shownCount_ = 0;
    // Whether every balance of the bank was as a pass stores it in that state: so when the
    // bank was chosen, after Refresh and after each change the register showed, and after
    // another program's commit the register passed; not after a restore, nor after a delete
    // that went without its pass. A change made then passes the whole bank (Entries::Known).
    bool shownPassed_ = false;
    // The rows painted another colour than a saved row's (a selected row) since the grid
    // was last read: the rows a partial rewrite or a Refresh that keeps the grid paints
    // back, without a walk of the whole register.
    std::set<int> markedRows_;
    void wireEntry();
    void wireDetails();
    void wireCommands();
    // Paints the row being left back to a saved row when it shows as selected.
    void unselectCurrentRow();
    bool noBank() const;
    // Opens the entry row's date cell for the next entry, as a click on the row opens it:
    // its editor shown, with the focus, so the entry is typed straight away.
    void enterNextEntry();
    // Set by enterNextEntry while the row it opened is as the program left it; text put into
    // the date, a date stepped or picked, and any cell entered end it. A key that types
    // nothing (Escape, an arrow, F1, Ctrl+C) leaves it.
    bool entryUntouched_ = false;
    // Tab on Save: back to an editor still open, or on to the next entry's date.
    void tabFromSave();
    // No bank shown: says "Please choose a bank." and answers true.
    bool refuseWithoutBank();
    // The number of transactions of a bank, by its Bank text.
    int bankRowCount(const QString& bank) const;
    mutable Entries::RowCount rowCount_;
    // The bank the register shows, as the rows store it: the bank frame's number.
    QString currentBankText() const;
    // Hides the editors; when one of them held the window's focus, the grid takes it, so
    // that no key reaches an editor the user cannot see.
    void hideEditors(std::initializer_list<QWidget*> editors);
    // A check number already used in the bank (the number compared trimmed).
    bool checkNumberUsed(const QString& number, const QString& bank) const;
    // Scrolls the current cell's row into view and floats an editor over the cell.
    void placeEditor(QWidget* editor, int col);
    void paintRow(int r, quint32 colour);
    // Entering an editor: the date picker's month section, or the whole text, is selected
    // so that typing replaces it.
    void selectMonth();
    void showEditor(ComboBox* box);
    void showEditor(TextBox* box);
    void blankAtEnd(ComboBox* box);
    void blankAtEnd(TextBox* box);
    // The key an amount editor's advance key becomes, and the selection it leaves.
    int advanceKeyLeft(TextBox* box);
    // After an amount is accepted, Save takes the focus.
    void saveIsNext();
    // Tab and Shift+Tab in the entry editors, and a click on the shown date picker.
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Shift+Tab: leaves the current cell for the field before it. Going back is never held:
    // a cell its check would refuse is left unchecked, to be checked on the way forward or
    // by the save.
    void stepBack();
    // Whether leaving the entry row's current cell would be refused by its check.
    bool cellRefused() const;
    QLineEdit* pickerText_ = nullptr;  // the picker's own text, which takes its clicks
    // The picker's value from code, without running the register's change handler.
    void setPickerValue(const QDate& d);
    bool settingPicker_ = false;
    QDate today() const;
    QWidget* client_;
};
