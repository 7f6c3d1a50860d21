#include "graphs/frmGraph.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/StoredText.h"
#include "common/AutoComplete.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Graphs.h"
#include "datastore/Register.h"
#include "graphs/FrmPrint.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/GridWheel.h"
#include "register/RegisterWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

enum Picker : unsigned { Year = 1, Month = 2, Heading = 4, Category = 8, Account = 16 };

struct GraphType {
    int number;
    const char* text;
    int chart;
    unsigned pickers;
};

// In the order of the type list.
constexpr GraphType kTypes[] = {
    {7, "YTD Overall Net", Chart::Bar2D, Year},
    {15, "YTD Overall Expenses", Chart::Pie2D, Year},
    {16, "YTD Overall Income", Chart::Pie2D, Year},
    {17, "Monthly Overall Expenses", Chart::Pie2D, Year | Month},
    {18, "Monthly Overall Income", Chart::Pie2D, Year | Month},
    {8, "YTD Net by Heading", Chart::Bar2D, Year | Heading},
    {1, "YTD Expenses by Heading", Chart::Bar2D, Year | Heading},
    {2, "YTD Expenses by Category", Chart::Bar2D, Year | Heading | Category},
    {3, "YTD Expenses by Account", Chart::Bar2D, Year | Heading | Category | Account},
    {9, "YTD Income by Heading", Chart::Bar2D, Year | Heading},
    {10, "YTD Income by Category", Chart::Bar2D, Year | Heading | Category},
    {11, "YTD Income by Account", Chart::Bar2D, Year | Heading | Category | Account},
    {4, "Monthly Expenses by Heading", Chart::Pie2D, Year | Month},
    {5, "Monthly Expenses by Category", Chart::Pie2D, Year | Month | Heading},
    {6, "Monthly Expenses by Account", Chart::Pie2D, Year | Month | Heading | Category},
    {12, "Monthly Income by Heading", Chart::Pie2D, Year | Month},
    {13, "Monthly Income by Category", Chart::Pie2D, Year | Month | Heading},
    {14, "Monthly Income by Account", Chart::Pie2D, Year | Month | Heading | Category},
};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

frmGraph::frmGraph(App& app) : Form(app, "frmGraph")
{
    setWindowTitle(QStringLiteral("Graphical Display of Transactions"));
    setBackColor(this, Colours::Window);
    setSizeTwips(10695, 8250);
    setWindowState(Qt::WindowMaximized);

    const QFont captionFont = designFont("Bookman Old Style", 9.75, true);
    const QFont pickerFont = designFont("MS Sans Serif", 8.25, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);

    FrameMain = Layout(*this, this).mainFrame({0, 0, 10815, 8220});
    Layout ui(*this, FrameMain);
    ui.logoAndBanners(picLogo, Picture1, Picture2, 120, 4320, "Graphs");

    Label5 = ui.label("Label5", {4965, 765, 1335, 255}, "Graph Type:", captionFont);
    Label5->setAlignment(Qt::AlignCenter);
    cboGphType = ui.combo("cboGphType", {6360, 720, 2535, 315}, {pickerFont});

    FrameSearch = ui.frame("FrameSearch", {3120, 1065, 7455, 1575}, "Search", captionFont);
    Layout search = ui.in(FrameSearch);
    Label1 = search.label("Label1", {240, 360, 1215, 255}, "Heading:", captionFont);
    cboGphCat = search.combo("cboGphCat", {1440, 360, 2895, 315}, {pickerFont});
    Label2 = search.label("Label2", {120, 720, 1215, 255}, "Category:", captionFont);
    cboGphSubCat = search.combo("cboGphSubCat", {1440, 705, 2895, 315}, {pickerFont});
    Label3 = search.label("Label3", {240, 1080, 975, 255}, "Account:", captionFont);
    cboGphAcct = search.combo("cboGphAcct", {1440, 1080, 2895, 315}, {pickerFont});
    lblSumYear = search.label("lblSumYear", {4800, 360, 735, 255}, "Year:", captionFont);
    cboGphYear = search.combo("cboGphYear", {5760, 360, 1455, 315}, {pickerFont});
    lblSumMonth = search.label("lblSumMonth", {4800, 720, 975, 255}, "Month:", captionFont);
    cboGphMonth = search.combo("cboGphMonth", {5760, 735, 1455, 315}, {pickerFont});
    for (ComboBox* b : {cboGphType, cboGphCat, cboGphSubCat, cboGphAcct, cboGphYear, cboGphMonth}) setPicker(b, true);
    cmdReset = search.button("cmdReset", {4560, 1140, 1215, 315}, "Reset", {sans});
    cmdRun = search.button("cmdRun", {6000, 1140, 1215, 315}, "Run", {sans});

    FrameStats = ui.frame("FrameStats", {120, 2640, 2895, 4800}, "Transactions", captionFont);
    MSHFlexGph = ui.in(FrameStats).add<FlexGrid>("MSHFlexGph", {120, 255, 2655, 4395}, {sans});
    MSHFlexGph->setRows(100);
    MSHFlexGph->setCols(2);
    MSHFlexGph->setBackColor(Colours::Box);
    MSHFlexGph->setForeColor(0x80000008);
    MSHFlexGph->setBackColorFixed(Colours::Navy);
    MSHFlexGph->setForeColorFixed(Colours::DesktopHighlightText);

    FrameGraph = ui.frame("FrameGraph", {3120, 2640, 7455, 4800}, "Graph", captionFont);
    chtTrans = ui.in(FrameGraph).add<Chart>("chtTrans", {240, 240, 7005, 4395}, {sans});
    fitGroupCaptions({FrameSearch, FrameStats, FrameGraph});
    // As designed: a sample bar chart of months until the first graph.
    chtTrans->setValueAxisTitle(QStringLiteral("Amount"));
    chtTrans->setChartData(ChartArray{{QStringLiteral("Months"), 0.0}});
    chtTrans->setColumn(1);
    chtTrans->setColumnLabel(QStringLiteral("Month"));

    cmdChgColor = ui.button("cmdChgColor", {4920, 7680, 1350, 315}, "Change Color", {sans});
    cmdPrint = ui.button("cmdPrint", {6360, 7680, 1350, 315}, "Print", {sans});
    cmdClear = ui.button("cmdClear", {7800, 7680, 1350, 315}, "Clear", {sans});
    cmdExit = ui.button("cmdExit", {9240, 7680, 1350, 315}, "Exit", {sans});

    onClick(cmdRun, [this] { cmdRun_Click(); });
    onClick(cmdReset, [this] { cmdReset_Click(); });
    onClick(cmdClear, [this] { cmdClear_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
    onClick(cmdChgColor, [this] { cmdChgColor_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    connect(cboGphType, &ComboBox::Click, this, [this] { guard([this] { cboGphType_Click(); }); });
    connect(cboGphType, &ComboBox::Change, this, [this] { guard([this] { cboGphType_Change(); }); });
    connect(cboGphCat, &ComboBox::Click, this, [this] { guard([this] { cboGphCat_Click(); }); });
    connect(cboGphSubCat, &ComboBox::Click, this, [this] { guard([this] { cboGphSubCat_Click(); }); });
    connect(cboGphAcct, &ComboBox::Click, this, [this] { guard([this] { cboGphAcct_Click(); }); });
    connect(chtTrans, &Chart::SeriesSelected, this,
            [this](int s) { guard([this, s] { chtTrans_SeriesSelected(s); }); });
    for (ComboBox* b : {cboGphCat, cboGphSubCat, cboGphAcct, cboGphMonth}) installAutoComplete(b);
}

quint32 frmGraph::pickerBackColor(const ComboBox* b) { return b->property("BackColor").toUInt(); }

void frmGraph::setPicker(ComboBox* b, bool required)
{
    const quint32 c = required ? PickerRequired : PickerInactive;
    b->setEnabled(required);
    b->setProperty("BackColor", c);
    // The active-border colour of the desktop, as the classic palette paints it.
    setBackColor(b, c == PickerInactive ? PickerInactivePaint : c);
}

void frmGraph::Form_Load()
{
    installGridWheel(app(), MSHFlexGph);
    app().state().WheelGridTag = QStringLiteral("Graph");
    guard([this] { loadSteps(); });
}

void frmGraph::Form_Resize() { PlaceWindow(*this); }

void frmGraph::loadSteps()
{
    GraphTypeNum = 9;
    Form_Resize();
    // GraphData has no owner column: rows another user's graph left behind must not
    // reach this window's print.
    Graphs::clearItems(app().db());
    load_cboGphMonth();
    load_cboGphYear();
    load_cboGphCat();
    load_cboGphType();
    for (ComboBox* b : {cboGphYear, cboGphMonth, cboGphCat, cboGphSubCat, cboGphAcct}) setPicker(b, false);
    setPicker(cboGphType, true);
    cboGphType->setText(QString());

    FlexGrid& g = *MSHFlexGph;
    g.setRedraw(false);
    g.setTextMatrix(0, 0, QStringLiteral(" Name"));
    g.setTextMatrix(0, 1, QStringLiteral(" Amount"));
    g.setColWidth(0, 1500);
    g.setColWidth(1, 900);
    for (int r = 1; r < g.Rows(); ++r) {
        g.setRowBackColor(r, Colours::LoadRow);
        for (int c = 0; c < g.Cols(); ++c) g.setCellFontBold(r, c, true);
    }
    g.setRedraw(true);
}

void frmGraph::load_cboGphMonth()
{
    guard([this] {
        for (const char* m : kMonths) cboGphMonth->AddItem(QString::fromLatin1(m));
    });
}

void frmGraph::load_cboGphYear()
{
    guard([this] {
        // The years of this bank's transactions alone, each once.
        for (int year : Register::years(app().db(), QString::number(app().state().CurrentBankNum)))
            cboGphYear->AddItem(QString::number(year));
    });
}

void frmGraph::load_cboGphCat()
{
    guard([this] {
        Database& db = app().db();
        const qint64 bank = app().state().CurrentBankNum;
        if (!Register::hasRows(db, QString::number(bank))) return;
        cboGphCat->Clear();
        // Only the signed-in user's headings: another user's names are not theirs to see.
        for (const QString& name : Graphs::headingNamesInBank(db, app().state().CurrentUser, bank))
            cboGphCat->AddItem(name);
    });
}

void frmGraph::load_cboGphType()
{
    for (const GraphType& t : kTypes) guard([&] { cboGphType->AddItem(QString::fromLatin1(t.text)); });
}

void frmGraph::load_cboGphSubCat()
{
    guard([this] {
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        // A name that is none of the user's (typed, or left in a list of an earlier choice)
        // changes nothing here, as in the two look-ups below: Run refuses it as missing.
        const std::optional<int> heading = Tree::headingNumber(db, user, cboGphCat->Text());
        if (!heading) return;
        GphCatNum = *heading;
        const std::vector<TreeItem> categories = Tree::categories(db, user, int(GphCatNum));
        cboGphSubCat->Clear();
        for (const TreeItem& c : categories) cboGphSubCat->AddItem(c.name);
    });
}

void frmGraph::load_cboGphAcct()
{
    guard([this] {
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        const std::optional<int> category = Tree::categoryNumber(db, user, int(GphCatNum), cboGphSubCat->Text());
        if (!category) return;
        GphSubCatNum = *category;
        const std::vector<TreeItem> accounts = Tree::accounts(db, user, int(GphCatNum), int(GphSubCatNum));
        cboGphAcct->Clear();
        for (const TreeItem& a : accounts) cboGphAcct->AddItem(a.name);
    });
}

void frmGraph::cboGphCat_Click() { load_cboGphSubCat(); }
void frmGraph::cboGphSubCat_Click() { load_cboGphAcct(); }

void frmGraph::cboGphAcct_Click()
{
    guard([this] {
        const std::optional<int> account = Tree::accountNumber(app().db(), app().state().CurrentUser, int(GphCatNum),
                                                               int(GphSubCatNum), cboGphAcct->Text());
        if (account) GphAcctNum = *account;
    });
}

void frmGraph::cboGphType_Click()
{
    guard([this] {
        for (ComboBox* b : {cboGphMonth, cboGphYear, cboGphCat, cboGphSubCat, cboGphAcct}) setPicker(b, false);
        const QString text = cboGphType->Text();
        for (const GraphType& t : kTypes) {
            if (text != QLatin1String(t.text)) continue;
            chtTrans->setChartType(t.chart);
            if (t.pickers & Year) setPicker(cboGphYear, true);
            if (t.pickers & Month) setPicker(cboGphMonth, true);
            if (t.pickers & Heading) setPicker(cboGphCat, true);
            if (t.pickers & Category) setPicker(cboGphSubCat, true);
            if (t.pickers & Account) setPicker(cboGphAcct, true);
            GraphTypeNum = t.number;
            chosenType_ = text;
            return;
        }
        chosenType_.clear();
    });
}

void frmGraph::cboGphType_Change()
{
    // A type's name typed in full chooses that type, as picking it from the list does.
    const QString text = cboGphType->Text();
    if (text == chosenType_) return;
    const qsizetype i = cboGphType->ItemTexts().indexOf(text);
    if (i >= 0) {
        // The list may still point at this entry from before the text was typed over: picking
        // it again would raise no Click, so the choice is made here.
        if (cboGphType->ListIndex() != i)
            cboGphType->setListIndex(int(i));
        else
            cboGphType_Click();
        return;
    }
    // Any other text names no type: no picker stays asked for by the type the text named
    // a moment ago, as a choice of a text that names none leaves them all inactive.
    chosenType_.clear();
    for (ComboBox* b : {cboGphMonth, cboGphYear, cboGphCat, cboGphSubCat, cboGphAcct}) setPicker(b, false);
}

void frmGraph::CheckGraphParams()
{
    guard([this] {
        for (ComboBox* b : {cboGphCat, cboGphSubCat, cboGphAcct, cboGphYear, cboGphMonth})
            if (required(b) && b->Text().isEmpty()) ParamsMissing = 1;
        // A typed year or month that is not in its list makes no range of its own: the
        // builders would total whatever range an earlier graph left behind.
        for (ComboBox* b : {cboGphYear, cboGphMonth})
            if (required(b) && !b->textIsListed()) ParamsMissing = 1;
        // A heading, category or account that names nothing of the user's there has no
        // rows to graph: it is as missing as an empty one.
        if (ParamsMissing == 0 && !pickersNameUsersTree()) ParamsMissing = 1;
    });
}

bool frmGraph::pickersNameUsersTree()
{
    // The graph types ask for a category only with its heading, an account only with both.
    if (!required(cboGphCat)) return true;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const std::optional<int> heading = Tree::headingNumber(db, user, cboGphCat->Text());
    if (!heading) return false;
    if (!required(cboGphSubCat)) return true;
    const std::optional<int> category = Tree::categoryNumber(db, user, *heading, cboGphSubCat->Text());
    if (!category) return false;
    if (!required(cboGphAcct)) return true;
    return Tree::accountNumber(db, user, *heading, *category, cboGphAcct->Text()).has_value();
}

void frmGraph::cmdReset_Click()
{
    guard([this] {
        chtTrans->setChartType(Chart::Bar3D);
        chtTrans->setTitle(QStringLiteral("Choose 'Graph Type' from list."));
        cboGphType->setText(QString());
        chosenType_.clear();
        setPicker(cboGphType, true);
        for (ComboBox* b : {cboGphYear, cboGphMonth, cboGphCat, cboGphSubCat, cboGphAcct}) {
            setPicker(b, false);
            b->setText(QString());
        }
        Graphs::clearItems(app().db());
        MSHFlexGph->Clear();
        MSHFlexGph->setBackColor(Colours::Box);
    });
}

void frmGraph::cmdClear_Click() { cmdReset_Click(); }

void frmGraph::cmdExit_Click()
{
    RegisterWindow::show(app());
    app().forms().unload(*this);
}

void frmGraph::closeEvent(QCloseEvent* e)
{
    // Closed by its close box: the hidden main window comes back, as with Exit.
    guard([this] { RegisterWindow::showIfLoaded(app()); });
    Form::closeEvent(e);
}

bool frmGraph::attempt(const std::function<void()>& fn)
{
    bool done = false;
    guard([&] {
        fn();
        done = true;
    });
    return done;
}

void frmGraph::cmdRun_Click()
{
    guard([this] { runSteps(); });
}

void frmGraph::runSteps()
{
    ParamsMissing = 0;
    CheckGraphParams();
    if (ParamsMissing == 1) {
        app().dialogs().msgBox(QStringLiteral("Please enter all required parameters."), Buttons::Ok, Icon::None);
        return;
    }
    cboGphType->setEnabled(false);
    cboGphType->setProperty("BackColor", PickerInactive);
    setBackColor(cboGphType, PickerInactivePaint);
    Graphs::clearItems(app().db());
    MSHFlexGph->Clear();
    MSHFlexGph->setBackColor(Colours::Box);
    // A text typed over the chosen type names no type: the builder of the chosen one would
    // draw its graph under the typed title.
    if (chosenType_.isEmpty() || cboGphType->Text() != chosenType_) {
        app().dialogs().msgBox(QStringLiteral("Please choose the type of graph you want to draw."), Buttons::Ok,
                               Icon::None);
        // The table and the grid are empty now; the chart shows nothing either.
        chtTrans->setChartData(ChartArray{});
        return;
    }
    built_ = false;
    pickerRefused_ = false;
    callBuilder(GraphTypeNum);
    const bool stopped = GraphStopped == 1;
    GraphStopped = 0;
    if (!built_) {
        // A failed build wrote nothing to GraphData, and the grid shows nothing of it either.
        if (!stopped) MSHFlexGph->Clear();
        // Whatever stopped the build, the former graph must not stand under this one's
        // title: the chart of the chosen kind shows no data. A picker the builder found
        // empty names no graph, so the title stays as it was.
        chtTrans->setChartData(ChartArray{});
        if (!pickerRefused_) dressChart();
    } else {
        chtTrans->setChartData(ChartData);
        dressChart();
    }
    chtTrans->setValueAxisTitle(QStringLiteral("Amount"));
    chtTrans->setSecondAxisUniform(true);
    chtTrans->refresh();
}

void frmGraph::callBuilder(int type)
{
    switch (type) {
    case 1: BuildYTDExpensesByHeading(); break;
    case 2: BuildYTDExpensesByCategory(); break;
    case 3: BuildYTDExpensesByAccount(); break;
    case 4: BuildMonthlyExpensesByHeading(); break;
    case 5: BuildMonthlyExpensesByCategory(); break;
    case 6: BuildMonthlyExpensesByAccount(); break;
    case 7: BuildYTDOverallNet(); break;
    case 8: BuildYTDNetByHeading(); break;
    case 9: BuildYTDIncomeByHeading(); break;
    case 10: BuildYTDIncomeByCategory(); break;
    case 11: BuildYTDIncomeByAccount(); break;
    case 12: BuildMonthlyIncomeByHeading(); break;
    case 13: BuildMonthlyIncomeByCategory(); break;
    case 14: BuildMonthlyIncomeByAccount(); break;
    case 15: BuildYTDOverallExpenses(); break;
    case 16: BuildYTDOverallIncome(); break;
    case 17: BuildMonthlyOverallExpenses(); break;
    case 18: BuildMonthlyOverallIncome(); break;
    default: break;
    }
}

void frmGraph::dressChart()
{
    const QString type = cboGphType->Text();
    // The names are the user's: each ends its direction where it ends, in a title of ours.
    const QString heading = isolated(cboGphCat->Text());
    const QString category = isolated(cboGphSubCat->Text());
    const QString account = isolated(cboGphAcct->Text());
    const QString month = cboGphMonth->Text();
    const QString year = cboGphYear->Text();
    const QString of = QStringLiteral(" for ");
    switch (GraphTypeNum) {
    // A year graph names the level it builds: a picker of another type, left disabled
    // with an old text, says nothing about this graph.
    case 1:
    case 9:
        chtTrans->setShowLegend(false);
        chtTrans->setTitle(type + of + heading + QStringLiteral(" heading."));
        break;
    case 2:
    case 10:
        chtTrans->setShowLegend(false);
        chtTrans->setTitle(type + of + category + QStringLiteral(" category."));
        break;
    case 3:
    case 11:
        chtTrans->setShowLegend(false);
        chtTrans->setTitle(type + of + account + QStringLiteral(" account."));
        break;
    case 4:
    case 12:
    case 17:
    case 18:
        chtTrans->setShowLegend(true);
        chtTrans->setTitle(type + of + month + QLatin1Char(',') + year);
        LabelChartColumns();
        break;
    case 5:
    case 13:
        chtTrans->setShowLegend(true);
        chtTrans->setTitle(type + of + heading + of + month + QLatin1Char(',') + year);
        LabelChartColumns();
        break;
    case 6:
    case 14:
        chtTrans->setShowLegend(true);
        chtTrans->setTitle(type + of + category + of + month + QLatin1Char(',') + year);
        LabelChartColumns();
        break;
    case 7:
        chtTrans->setShowLegend(true);
        chtTrans->setTitle(type + of + year);
        LabelNetColumns();
        break;
    case 8:
        chtTrans->setShowLegend(true);
        chtTrans->setTitle(type + of + heading + of + year);
        LabelNetColumns();
        break;
    case 15:
    case 16:
        chtTrans->setShowLegend(true);
        chtTrans->setTitle(type + of + year);
        LabelChartColumns();
        break;
    default: break;
    }
}

void frmGraph::LabelChartColumns()
{
    guard([this] {
        GphCount = Graphs::itemCount(app().db());
        FlexGrid& g = *MSHFlexGph;
        g.setCol(0);
        chtTrans->setColumnCount(int(GphCount));
        for (int i = 1; i <= GphCount; ++i) {
            g.setRow(i);
            chtTrans->setColumn(i);
            chtTrans->setColumnLabel(g.Text());
        }
    });
}

void frmGraph::LabelNetColumns()
{
    guard([this] {
        chtTrans->setColumnCount(2);
        chtTrans->setColumn(1);
        chtTrans->setColumnLabel(QStringLiteral("Payments"));
        chtTrans->setColumn(2);
        chtTrans->setColumnLabel(QStringLiteral("Deposits"));
    });
}

void frmGraph::cmdChgColor_Click() { ChangeSeriesColor(1); }

void frmGraph::chtTrans_SeriesSelected(int series) { ChangeSeriesColor(series); }

void frmGraph::ChangeSeriesColor(int series)
{
    guard([this, series] {
        const std::optional<QColor> chosen = app().dialogs().chooseColor(QColor());
        // Cancelling the dialog is the user changing their mind, not an error.
        if (!chosen) return;
        const qint32 colour = qint32(toBgr(*chosen));
        chtTrans->setSeriesColor(series, QColor(RedFromRGB(colour), GreenFromRGB(colour), BlueFromRGB(colour)));
    });
}

void frmGraph::cmdPrint_Click() { app().forms().show<FrmPrint>(); }
