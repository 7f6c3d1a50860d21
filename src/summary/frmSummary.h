#pragma once
#include "app/Form.h"
#include "base/Money.h"
#include "common/RegisterGrid.h"
#include "datastore/TransactionListing.h"

#include <optional>

class CheckBox;
class ComboBox;
class DatePicker;
class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TextBox;

// The account summary: lists, searches, totals and prints the chosen bank's register.
// The grid is read-only; rows 1 to SumCount hold the current result, each row keeping
// the number of the transaction it shows as hidden data.
class frmSummary : public Form {
    Q_OBJECT
public:
    explicit frmSummary(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    // Listing and totals.
    void load_cboSrchChkNo();
    void load_cboSrchName();
    void load_cboSumMonth();
    void load_cboSumYear();
    void AssignDataSum();
    void FormatSummaryGrid();
    void cmdShowAll_Click();
    void cmdClear_Click();
    void cmdMove_Click();
    void cmdExit_Click();

    // Searches.
    void cmdSearch_Click();
    void cmdCatSrch_Click();
    void cmdCompile_Click();
    void cmdSrchMemo_Click();
    void AssignDataSrch();
    void cboCatSrch_GotFocus();
    void cboSCatSrch_GotFocus();
    void SrchDTPicker_Change();
    void cboSrchName_Click();
    void cboSrchName_Change();
    void cboSrchChkNo_Click();
    void cboSrchChkNo_Change();
    void cboCatSrch_Click();
    void cboCatSrch_Change();
    void cboSumMonth_Click();
    void cboSumMonth_Change();
    void cboSumYear_Click();
    void cboSumYear_Change();
    void chkSumChk_Click();
    void chkSumDep_Click();

    // Row details, navigation and memo.
    void pop_details();
    void MSHFlexGridSum_Click();
    void MSHFlexGridSum_LeaveCell();
    void cmdFirstRow_Click();
    void cmdPrevRow_Click();
    void cmdNextRow_Click();
    void cmdLastRow_Click();
    void cmdUpdMemo_Click();

    // The printed report.
    void cmdPrint_Click();

    // The default listing of the report: the whole register of the bank in entry order.
    TransactionListing defaultListing() const;

    // Form-level state.
    TransactionListing SumSQL;  // the listing of the last search, which Print runs
    int SumCount = 0;           // rows 1..SumCount of the grid hold the current result
    Money PayTot, DepTot, GrdTot;
    // The row last shown in the details.
    QString KeyChkNo, KeyPayee, KeyAmt, KeyTransType;
    qint64 KeyTransNum = 0;  // 0: no transaction shown yet
    // The row highlighted and shown in the details, kept as it was shown (its memo included):
    // what Update Memo acts on, compared inside its transaction. None once the highlight goes
    // or the grid lists anew.
    std::optional<RegisterGrid::ShownRow> picked_;

    // Colours written on the boxes, readable back exactly (&HBBGGRR, or &H800000xx).
    static quint32 backColorOf(const QWidget* w);
    static quint32 foreColorOf(const QWidget* w);

    // Controls.
    QFrame* FrameMain;
    QLabel* picLogo;
    QGroupBox* FrameTransDetail;
    QLabel *lblDetailDate, *lblDetailChkNo, *lblDetailName, *lblDetailAmt;
    TextBox* txtDetailMemo;
    QPushButton *cmdFirstRow, *cmdPrevRow, *cmdNextRow, *cmdLastRow, *cmdSrchMemo, *cmdUpdMemo;
    QGroupBox* Frame1;
    QLabel *Label1, *Label2;
    ComboBox *cboCatSrch, *cboSCatSrch;
    QPushButton* cmdCatSrch;
    QGroupBox* FrameSearch;
    QLabel *Label3, *Label4, *Label5;
    DatePicker* SrchDTPicker;
    ComboBox *cboSrchName, *cboSrchChkNo;
    QPushButton* cmdSearch;
    FlexGrid* MSHFlexGridSum;
    QGroupBox* FrameMonthlySumm;
    QLabel *Label6, *Label7;
    ComboBox *cboSumMonth, *cboSumYear;
    CheckBox *chkSumChk, *chkSumDep;
    QPushButton* cmdCompile;
    QLabel *lblPayTot, *lblDepTot, *lblGrdTotal;
    TextBox *txtPayTot, *txtDepTot, *txtGrdTot;
    QPushButton *cmdPrint, *cmdMove, *cmdShowAll, *cmdClear, *cmdExit;

private:
    void wireSearches();
    void wireDetails();
    // Enables or greys a set of criteria: the combo boxes change colour too.
    void setCriteria(std::initializer_list<ComboBox*> boxes, std::initializer_list<QWidget*> others, bool usable);
    void resetCriteria();
    // Takes the highlight off the current row when it carries it.
    void unhighlightCurrentRow();
    void paintRow(int r, quint32 colour);
    // The bank listed: CurrentBankNum when this user may see it, else 0 (no rows).
    int bank() const;
    // Runs the listing into rows 1.. of the grid, at most maxRows of them; returns how
    // many it wrote.
    int fillGrid(const TransactionListing& listing, int maxRows);
    // Lists count rows of the listing in the grid afresh, and keeps it as the listing shown.
    void listInGrid(const TransactionListing& listing, int count);
    // Lists again what the grid lists (Show All's or a search's rows), as the file holds them
    // now; a failure to read is not told, for the step that asked has its own report.
    void showListingAgain();
    // The listing the grid shows: none before the first and after Clear.
    std::optional<TransactionListing> shownListing_;
};
