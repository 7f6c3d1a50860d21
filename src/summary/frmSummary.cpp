// The summary window, its loading, the full listing, the formatting and totals pass,
// and the buttons Show All, Clear, Move and Exit.
#include "summary/frmSummary.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/AmountText.h"
#include "base/Errors.h"
#include "categories/frmMove.h"
#include "common/Artwork.h"
#include "common/AutoComplete.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Register.h"
#include "datastore/StoredAmounts.h"
#include "datastore/Summary.h"
#include "platform/Boxes.h"
#include "platform/ComboItems.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/GridWheel.h"
#include "register/RegisterWindow.h"
#include "summary/SummaryColours.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>

using namespace RegisterGrid;
using namespace SummaryColours;

// ---------------------------------------------------------------------------------------
// Listings

TransactionListing frmSummary::defaultListing() const { return Summary::wholeBank(bank()); }

int frmSummary::bank() const
{
    const SharedState& s = app().state();
    return BankAccess::seenBank(app().db(), s.CurrentUser, s.CurrentBankNum);
}

int frmSummary::fillGrid(const TransactionListing& listing, int maxRows)
{
    int n = 0;
    // The grid reads the rows as they come: no copy of a bank of a million rows.
    Summary::read(app().db(), listing, [&](Query& rows) { n = fillRows(*MSHFlexGridSum, rows, maxRows); });
    return n;
}

void frmSummary::listInGrid(const TransactionListing& listing, int count)
{
    FlexGrid& g = *MSHFlexGridSum;
    GridBatch batch(g);
    g.Clear();
    picked_.reset();
    // Transactions saved since the grid was sized still find a row.
    if (g.Rows() < count + 1) g.setRows(count + RowsBeyondFill);
    SumCount = fillGrid(listing, count);
    shownListing_ = listing;
}

void frmSummary::showListingAgain()
{
    if (!shownListing_) return;
    try {
        const TransactionListing listing = *shownListing_;
        listInGrid(listing, Summary::count(app().db(), listing));
    } catch (const AppError&) {
        return;
    } catch (const StepAfterFailure&) {
        return;
    }
    FormatSummaryGrid();
}

// ---------------------------------------------------------------------------------------
// Colours kept readable on the widgets

quint32 frmSummary::backColorOf(const QWidget* w) { return w->property(BackProperty).toUInt(); }
quint32 frmSummary::foreColorOf(const QWidget* w) { return w->property(ForeProperty).toUInt(); }

void SummaryColours::paintBack(QWidget* w, quint32 colour)
{
    w->setProperty(BackProperty, colour);
    setBackColor(w, colour == Greyed ? GreyedPaint : colour);
}

void SummaryColours::paintFore(QWidget* w, quint32 colour)
{
    w->setProperty(ForeProperty, colour);
    setForeColor(w, colour);
}

// ---------------------------------------------------------------------------------------
// The window

frmSummary::frmSummary(App& app) : Form(app, "frmSummary")
{
    setWindowTitle(QStringLiteral("Account Summary"));
    // Not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackColor(this, Window);
    setSizeTwips(10695, 8610);
    setWindowState(Qt::WindowMaximized);

    FrameMain = Layout(*this, this).mainFrame({0, 0, 10815, 8670});
    Layout ui(*this, FrameMain);
    ui.paintBackWith(paintBack);

    const QFont frameFont = designFont("Bookman Old Style", 9.75, true);
    const QFont detailFont = designFont("MS Sans Serif", 8.25, true);
    const QFont plain = designFont("MS Sans Serif", 8.25);
    const Look box{plain, Box};

    picLogo = ui.logo({120, 120, 2895, 2355});

    FrameTransDetail = ui.frame("FrameTransDetail", {3105, 75, 7455, 1845}, "Transaction Details", frameFont);
    Layout detail = ui.in(FrameTransDetail);
    const Look detailBox{detailFont, Box};
    lblDetailDate = detail.add<QLabel>("lblDetailDate", {240, 360, 1095, 255}, detailBox);
    lblDetailChkNo = detail.add<QLabel>("lblDetailChkNo", {1440, 360, 975, 255}, detailBox);
    lblDetailName = detail.add<QLabel>("lblDetailName", {2520, 345, 3375, 255}, detailBox);
    lblDetailAmt = detail.add<QLabel>("lblDetailAmt", {6000, 360, 1215, 255}, detailBox);
    for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setFrameShape(QFrame::Box);
    txtDetailMemo = detail.textBox("txtDetailMemo", {255, 720, 6975, 615}, detailBox);
    txtDetailMemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdFirstRow = detail.button("cmdFirstRow", {240, 1440, 975, 315}, "<<", {detailFont});
    cmdPrevRow = detail.button("cmdPrevRow", {1305, 1440, 975, 315}, "<", {detailFont});
    cmdNextRow = detail.button("cmdNextRow", {2355, 1440, 975, 315}, ">", {detailFont});
    cmdLastRow = detail.button("cmdLastRow", {3405, 1440, 975, 315}, ">>", {detailFont});
    cmdSrchMemo = detail.button("cmdSrchMemo", {4470, 1440, 1350, 315}, "Search Memo", {plain});
    cmdUpdMemo = detail.button("cmdUpdMemo", {5880, 1440, 1350, 315}, "Update Memo", {plain});

    Frame1 = ui.frame("Frame1", {3105, 1920, 7455, 765}, "Search By Heading/Category", frameFont);
    Layout byHeading = ui.in(Frame1);
    Label1 = byHeading.label("Label1", {120, 360, 975, 255}, "Heading:", frameFont);
    cboCatSrch = byHeading.combo("cboCatSrch", {1080, 330, 2175, 315}, box);
    Label2 = byHeading.label("Label2", {3360, 360, 1095, 255}, "Category:", frameFont);
    cboSCatSrch = byHeading.combo("cboSCatSrch", {4440, 330, 1815, 315}, box);
    cmdCatSrch = byHeading.button("cmdCatSrch", {6360, 330, 975, 315}, "Search", {plain});

    FrameSearch = ui.frame("FrameSearch", {120, 2640, 10455, 810}, "Search by Account", frameFont);
    Layout byAccount = ui.in(FrameSearch);
    Label3 = byAccount.label("Label3", {120, 390, 615, 255}, "Date:", frameFont);
    SrchDTPicker = byAccount.add<DatePicker>("SrchDTPicker", {720, 360, 1575, 315}, {plain});
    SrchDTPicker->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    SrchDTPicker->setMinDate(QDate(2001, 1, 1));
    setBackColor(SrchDTPicker, Colours::White);  // not the frame's green
    Label4 = byAccount.label("Label4", {2400, 390, 735, 255}, "Name:", frameFont);
    cboSrchName = byAccount.combo("cboSrchName", {3120, 360, 3255, 315}, box);
    installAutoComplete(cboSrchName);
    Label5 = byAccount.label("Label5", {6480, 390, 1095, 255}, "Check No.", frameFont);
    cboSrchChkNo = byAccount.combo("cboSrchChkNo", {7560, 360, 1455, 315}, box);
    // A bank's check numbers run to tens of thousands: the list's rows share one
    // height, and the box is not measured against every number.
    if (auto* list = qobject_cast<QListView*>(cboSrchChkNo->view())) list->setUniformItemSizes(true);
    cboSrchChkNo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdSearch = byAccount.button("cmdSearch", {9120, 360, 1215, 315}, "Search", {plain});

    MSHFlexGridSum = ui.add<FlexGrid>("MSHFlexGridSum", {120, 3510, 10440, 3795});
    MSHFlexGridSum->setCols(ColumnCount);
    MSHFlexGridSum->setRows(DesignRows);
    MSHFlexGridSum->setBackColor(Box);
    MSHFlexGridSum->setForeColor(Colours::Black);
    MSHFlexGridSum->setBackColorFixed(Colours::Navy);
    MSHFlexGridSum->setForeColorFixed(Colours::White);
    MSHFlexGridSum->setEditTriggers(QAbstractItemView::NoEditTriggers);

    FrameMonthlySumm = ui.frame("FrameMonthlySumm", {120, 7320, 7215, 735}, "Summary by Month/Year", frameFont);
    Layout byMonth = ui.in(FrameMonthlySumm);
    Label6 = byMonth.label("Label6", {120, 360, 735, 255}, "Month:", frameFont);
    cboSumMonth = byMonth.combo("cboSumMonth", {840, 330, 1575, 315}, box);
    installAutoComplete(cboSumMonth);
    Label7 = byMonth.label("Label7", {2520, 360, 615, 255}, "Year:", frameFont);
    cboSumYear = byMonth.combo("cboSumYear", {3120, 330, 1095, 315}, box);
    fitLabelGroup({Label6, Label7});  // clear of their boxes, alike
    chkSumChk = byMonth.checkBox("chkSumChk", {4320, 360, 735, 255}, "Pay", {frameFont});
    chkSumDep = byMonth.checkBox("chkSumDep", {5160, 360, 735, 255}, "Dep", {frameFont});
    cmdCompile = byMonth.button("cmdCompile", {6000, 330, 1095, 315}, "Compile", {plain});

    lblPayTot = ui.label("lblPayTot", {7455, 7470, 1665, 255}, "Total Payments", frameFont);
    txtPayTot = ui.textBox("txtPayTot", {9255, 7440, 1275, 285}, box);
    lblDepTot = ui.label("lblDepTot", {7455, 7770, 1575, 255}, "Total Deposits", frameFont);
    txtDepTot = ui.textBox("txtDepTot", {9255, 7740, 1275, 285}, box);
    lblGrdTotal = ui.label("lblGrdTotal", {7455, 8085, 1320, 270}, "Difference", frameFont);
    txtGrdTot = ui.textBox("txtGrdTot", {9255, 8040, 1275, 285}, box);
    for (TextBox* t : {txtPayTot, txtDepTot, txtGrdTot}) t->setLocked(true);

    cmdPrint = ui.button("cmdPrint", {150, 8160, 1215, 315}, "Print", {plain});
    cmdMove = ui.button("cmdMove", {1455, 8145, 1350, 315}, "Move", {plain});
    cmdShowAll = ui.button("cmdShowAll", {2880, 8160, 1215, 315}, "Show All", {plain});
    cmdClear = ui.button("cmdClear", {4200, 8160, 1215, 315}, "Clear", {plain});
    cmdExit = ui.button("cmdExit", {5505, 8175, 1215, 315}, "Exit", {plain});

    onClick(cmdShowAll, [this] { cmdShowAll_Click(); });
    onClick(cmdClear, [this] { cmdClear_Click(); });
    onClick(cmdMove, [this] { cmdMove_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    wireSearches();
    wireDetails();
}

void frmSummary::Form_Load()
{
    installGridWheel(app(), MSHFlexGridSum);
    Form_Resize();
    app().state().WheelGridTag = QStringLiteral("Summ");
    guard([this] {
        // Each list reports its own failure; the loading goes on.
        load_cboSrchChkNo();
        load_cboSrchName();
        load_cboSumMonth();
        load_cboSumYear();
        FlexGrid& g = *MSHFlexGridSum;
        SumCount = Register::rowCount(app().db(), QString::number(bank()));
        g.setRows(SumCount + 20);
        g.setTopRow(1);
        g.setGridColor(0x80000003);
        SrchDTPicker->setValue(QDate());
        formatHeader(g, false);
    });
}

void frmSummary::Form_Resize() { PlaceWindow(*this); }

// ---------------------------------------------------------------------------------------
// The search lists

void frmSummary::load_cboSrchChkNo()
{
    guard([this] {
        cboSrchChkNo->Clear();
        for (const char* kind : {"All Checks", "Deposit", "Cash", "Hold", "Debit", "Online"})
            cboSrchChkNo->AddItem(QString::fromLatin1(kind));
        // A bank's numbers run to hundreds of thousands, one item a row: they are read the
        // first time the list is needed (the box entered, its list opened), and kept as their
        // bytes, the list making the texts it shows.
        const int listed = bank();
        cboSrchChkNo->addItemsWhenNeeded([this, listed] {
            guard([&] {
                PackedTexts numbers;
                Summary::checkNumbers(app().db(), listed, [&](QByteArrayView number) { numbers.add(number); });
                cboSrchChkNo->AddItems(std::move(numbers));
            });
        });
    });
}

void frmSummary::load_cboSrchName()
{
    guard([this] {
        // The payees of the bank's rows, whoever entered them: those the name search finds.
        const QStringList names = Summary::payees(app().db(), bank());
        cboSrchName->Clear();
        for (const QString& name : names) cboSrchName->AddItem(name);
    });
}

void frmSummary::load_cboSumMonth()
{
    QFont f = cboSumMonth->font();
    f.setBold(true);
    cboSumMonth->setFont(f);
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                          "October", "November", "December"})
        cboSumMonth->AddItem(QString::fromLatin1(m));
}

void frmSummary::load_cboSumYear()
{
    guard([this] {
        QFont f = cboSumYear->font();
        f.setBold(true);
        cboSumYear->setFont(f);
        // The years of this bank only, each once.
        for (int year : Register::years(app().db(), QString::number(bank())))
            cboSumYear->AddItem(QString::number(year));
    });
}

// ---------------------------------------------------------------------------------------
// The full listing and the formatting pass

void frmSummary::AssignDataSum()
{
    guard([this] {
        Database& db = app().db();
        SharedState& s = app().state();
        // The CurrentBank row is shared by every user of the file: its bank only when this
        // user may see it, no bank otherwise.
        s.CurrentBankNum = BankAccess::currentBank(db, s.CurrentUser);
        FlexGrid& g = *MSHFlexGridSum;
        const TransactionListing all = Summary::wholeBankByDate(bank());
        const int count = Summary::count(db, all);
        // Start from an empty grid, so that no row of an earlier listing stays on show.
        GridBatch batch(g);
        g.Clear();
        picked_.reset();
        g.setRows(count + RowsBeyondFill);
        g.setRow(1);
        g.setCol(0);
        SumCount = fillGrid(all, count);
        shownListing_ = all;
    });
}

void frmSummary::FormatSummaryGrid()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        txtPayTot->setText(QString());
        txtDepTot->setText(QString());
        txtGrdTot->setText(QString());
        PayTot = DepTot = GrdTot = Money();
        // A total that meets an amount it cannot count stops, and the rows are formatted all the
        // same.
        AmountTotal payments, deposits;
        std::optional<AmountTotal> uncounted;

        {
            GridBatch batch(g);
            formatHeader(g, false);
            const int n = std::min(SumCount, g.Rows() - 1);
            for (int r = 1; r <= n; ++r) {
                if (applyLazily(g, r, Step::Mark)) continue;  // a row read as "True" or "False"
                const QString mark = g.TextMatrix(r, ColReconciled);
                if (mark == QLatin1String("True") || mark == QLatin1String("False")) {
                    const bool ticked = mark == QLatin1String("True");
                    g.setCellFontName(r, ColReconciled, QStringLiteral("WingDings"));
                    g.setCellFontSize(r, ColReconciled, ticked ? 12 : 10);
                    g.setTextMatrix(r, ColReconciled, QString(QChar(ticked ? TickChar : BoxChar)));
                }
            }
            g.setTopRow(1);
            const auto count = [&](int r) {
                if (uncounted) return;
                const qint64 row = g.RowData(r);
                const QString payment = g.TextMatrix(r, ColPayment), deposit = g.TextMatrix(r, ColDeposit);
                if (!payments.add(payment, row))
                    uncounted = payments;
                else if (!deposits.add(deposit, row))
                    uncounted = deposits;
            };
            for (int r = 1; r <= n; ++r) {
                count(r);
                if (applyLazily(g, r, Step::SummaryLook)) continue;
                for (int c = 0; c < ColumnCount; ++c) {
                    g.setCellFontBold(r, c, true);
                    g.setCellBackColor(r, c, SavedRow);
                }
                if (g.TextMatrix(r, ColCheckNo) == QLatin1String("Hold")) g.setCellBackColor(r, ColCheckNo, HoldRow);
                g.setCellAlignment(r, ColName, FlexGrid::AlignLeftTop);
                g.setCellForeColor(r, ColPayment, Red);
                g.setCellForeColor(r, ColDeposit, Blue);
                // Black again when a balance is no longer negative.
                g.setCellForeColor(r, ColBalance,
                                   Money::isNegative(g.TextMatrix(r, ColBalance)) ? Red : Colours::Black);
            }
            for (int r = n + 1; r < g.Rows(); ++r) g.setRowBackColor(r, EntryRow);
        }

        // The grand total, deposits less payments, must be counted too. Without the three
        // totals the boxes stay empty.
        const std::optional<Money> net = uncounted ? std::nullopt : deposits.less(payments);
        if (!net && !uncounted) uncounted = deposits;
        if (uncounted) throw StoredAmounts::uncountable(app().db(), *uncounted, StoredAmounts::Done::Read);
        PayTot = payments.total();
        DepTot = deposits.total();
        GrdTot = *net;
        auto show = [](TextBox* box, const Money& m, quint32 fore) {
            box->setText(TwoDecimalText(m.toText(true)));
            paintBack(box, SavedRow);
            QFont f = box->font();
            f.setBold(true);
            box->setFont(f);
            paintFore(box, fore);
        };
        show(txtPayTot, PayTot, Red);
        show(txtDepTot, DepTot, Blue);
        // Red while the payments exceed the deposits, black otherwise.
        show(txtGrdTot, GrdTot, GrdTot < Money() ? Red : Colours::Black);
    });
}

void frmSummary::cmdShowAll_Click()
{
    guard([this] {
        AssignDataSum();
        FormatSummaryGrid();
    });
}

void frmSummary::cmdClear_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        GridBatch batch(g);
        for (int r = 1; r < g.Rows(); ++r) {
            for (int c = 0; c < ColumnCount; ++c) g.setTextMatrix(r, c, QString());
            g.setRowBackColor(r, EntryRow);
            g.setRowData(r, 0);  // a cleared row shows no transaction any more
        }
        shownListing_.reset();
        picked_.reset();
        for (TextBox* t : {txtPayTot, txtDepTot, txtGrdTot}) {
            t->setText(QString());
            paintBack(t, EntryRow);
        }
        for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setText(QString());
        txtDetailMemo->setText(QString());
        for (ComboBox* b : {cboCatSrch, cboSCatSrch, cboSrchName, cboSrchChkNo, cboSumMonth, cboSumYear})
            b->setText(QString());
    });
}

void frmSummary::cmdMove_Click() { app().forms().show<frmMove>(); }

void frmSummary::cmdExit_Click()
{
    RegisterWindow::show(app());
    app().forms().unload(*this);
}
