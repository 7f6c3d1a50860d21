#pragma once
#include "app/Form.h"
#include "base/Errors.h"
#include "base/Money.h"
#include "common/Colours.h"
#include "platform/Chart.h"

#include <optional>

class ComboBox;
class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The graph window: turns the chosen bank's transactions into one of eighteen graphs,
// built into the scratch table GraphData and the grid, drawn by the chart, recoloured
// and printed.
class frmGraph : public Form {
    Q_OBJECT
public:
    explicit frmGraph(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    // Event handlers.
    void cboGphType_Click();
    void cboGphType_Change();
    void cboGphCat_Click();
    void cboGphSubCat_Click();
    void cboGphAcct_Click();
    void cmdRun_Click();
    void cmdReset_Click();
    void cmdClear_Click();
    void cmdExit_Click();
    void cmdChgColor_Click();
    void cmdPrint_Click();
    void chtTrans_SeriesSelected(int series);

    // The picker lists.
    void load_cboGphMonth();
    void load_cboGphYear();
    void load_cboGphCat();
    void load_cboGphType();
    void load_cboGphSubCat();
    void load_cboGphAcct();
    void CheckGraphParams();

    // Chart labels after a build.
    void LabelChartColumns();
    void LabelNetColumns();

    // Month ranges and the amount text.
    void SetMonthRange();
    void SetPickedMonthRange();
    void FormatGphAmount();

    // The builders, by graph type number.
    void BuildYTDExpensesByHeading();
    void BuildYTDExpensesByCategory();
    void BuildYTDExpensesByAccount();
    void BuildMonthlyExpensesByHeading();
    void BuildMonthlyExpensesByCategory();
    void BuildMonthlyExpensesByAccount();
    void BuildYTDOverallNet();
    void BuildYTDNetByHeading();
    void BuildYTDIncomeByHeading();
    void BuildYTDIncomeByCategory();
    void BuildYTDIncomeByAccount();
    void BuildMonthlyIncomeByHeading();
    void BuildMonthlyIncomeByCategory();
    void BuildMonthlyIncomeByAccount();
    void BuildYTDOverallExpenses();
    void BuildYTDOverallIncome();
    void BuildMonthlyOverallExpenses();
    void BuildMonthlyOverallIncome();

    void FillYTDChart();
    void FillMonthlyChart();
    void FillNetChart();
    void FillOverallChart();

    // Recolours a series with a colour from the colour dialog.
    void ChangeSeriesColor(int series);
    static qint16 RedFromRGB(qint32 colour) { return qint16(colour & 0xFF); }
    static qint16 GreenFromRGB(qint32 colour) { return qint16((colour >> 8) & 0xFF); }
    static qint16 BlueFromRGB(qint32 colour) { return qint16((colour >> 16) & 0xFF); }

    // The back colour a picker carries: the box orange when required or in use, the
    // active-border colour when inactive.
    static quint32 pickerBackColor(const ComboBox* b);

    // Controls.
    QFrame* FrameMain;
    QLabel* picLogo;
    QLabel* Picture1;
    QLabel* Picture2;
    QLabel* Label5;
    ComboBox* cboGphType;
    QGroupBox* FrameSearch;
    QLabel* Label1;
    ComboBox* cboGphCat;
    QLabel* Label2;
    ComboBox* cboGphSubCat;
    QLabel* Label3;
    ComboBox* cboGphAcct;
    QLabel* lblSumYear;
    ComboBox* cboGphYear;
    QLabel* lblSumMonth;
    ComboBox* cboGphMonth;
    QPushButton* cmdReset;
    QPushButton* cmdRun;
    QGroupBox* FrameStats;
    FlexGrid* MSHFlexGph;
    QGroupBox* FrameGraph;
    Chart* chtTrans;
    QPushButton* cmdChgColor;
    QPushButton* cmdPrint;
    QPushButton* cmdClear;
    QPushButton* cmdExit;

    // Window-level state.
    int GraphTypeNum = 9;
    int ParamsMissing = 0;
    int GraphStopped = 0;
    ChartArray ChartData;
    qint64 GphCatNum = 0;
    qint64 GphSubCatNum = 0;
    qint64 GphAcctNum = 0;
    qint64 GphCount = 0;
    int MonthIdx = 0;
    QString MonthLabel;
    QString RangeStart;
    QString RangeEnd;
    Money GphTotal;
    Money GphWithdrawalTot;
    Money GphDepositTot;
    QString GphAmtText;
    qint64 GphRow = 0;
    QString GphAcctName;

    static constexpr quint32 PickerRequired = Colours::Box;
    static constexpr quint32 PickerInactive = Colours::DesktopActiveBorder;
    static constexpr quint32 PickerInactivePaint = 0xC8D0D4;  // what PickerInactive is painted with

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    enum class Level { Heading, Category, Account };
    void loadSteps();
    void setPicker(ComboBox* b, bool required);
    static bool required(const ComboBox* b) { return pickerBackColor(b) == PickerRequired; }
    // Whether the required heading, category and account pickers name the user's own, each
    // under the one above it.
    bool pickersNameUsersTree();
    void runSteps();
    void callBuilder(int type);
    void dressChart();
    // Runs a procedure that reports its own errors; false when it failed.
    bool attempt(const std::function<void()>& fn);
    // Shows a picker's message and puts the focus there; true when the picker is empty.
    bool pickerEmpty(ComboBox* b, const QString& message);

    void buildYear(Level level, bool income);
    void buildMonthly(Level level, bool income);
    void buildNet(bool byHeading);
    void buildOverall(bool wholeYear, bool income);

    qint64 headingNumber();
    // What a look-up by name found; a name that is not the user's finds nothing.
    template <class T> static T found(const std::optional<T>& v)
    {
        if (!v) throw AppError(3021, QStringLiteral("No current record."));
        return *v;
    }
    // The text of the type last chosen from the list; empty while none is.
    QString chosenType_;
    // A completed build sets this; Run draws nothing else.
    bool built_ = false;
    // A builder that found one of its pickers empty sets this: it built no graph to title.
    bool pickerRefused_ = false;
};
