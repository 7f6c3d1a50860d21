// The summary window, its loading, the full listing, the formatting and totals pass,
// and the buttons Show All, Clear, Move and Exit.
#include "summary/frmSummary.h"

#include "app/App.h"
#include "categories/frmMove.h"
#include "common/AmountText.h"
#include "common/Artwork.h"
#include "common/AutoComplete.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Register.h"
#include "datastore/Summary.h"
#include "platform/Boxes.h"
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
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setBackColor(this, Window);
    setSizeTwips(10695, 8610);
    setWindowState(Qt::WindowMaximized);

    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(0, 0, 10815, 8670));
    FrameMain->setFrameShape(QFrame::NoFrame);
    setBackColor(FrameMain, Window);

    const QFont frameFont = designFont("Bookman Old Style", 9.75, true);
    const QFont detailFont = designFont("MS Sans Serif", 8.25, true);
    const QFont plain = designFont("MS Sans Serif", 8.25);

    auto group = [&](QGroupBox*& g, const char* name, const char* caption, const QRect& r) {
        g = make<QGroupBox>(name, FrameMain, QString::fromLatin1(caption));
        g->setGeometry(r);
        g->setFont(frameFont);
        setBackColor(g, Window);
    };
    auto label = [&](QLabel*& l, const char* name, QWidget* parent, const char* caption, const QRect& r) {
        l = make<QLabel>(name, parent, QString::fromLatin1(caption));
        l->setGeometry(r);
        l->setFont(frameFont);
        setBackColor(l, Window);
        fitLabelText(l);
    };
    auto combo = [&](ComboBox*& b, const char* name, QWidget* parent, const QRect& r) {
        b = make<ComboBox>(name, parent);
        b->setGeometry(r);
        b->setFont(plain);
        paintBack(b, Box);
    };
    auto button = [&](QPushButton*& b, const char* name, QWidget* parent, const char* caption,
                      const QRect& r, const QFont& f) {
        b = make<QPushButton>(name, parent, QString::fromLatin1(caption));
        b->setGeometry(r);
        b->setFont(f);
        b->setAutoDefault(false);
    };
    auto detailLabel = [&](QLabel*& l, const char* name, const QRect& r) {
        l = make<QLabel>(name, FrameTransDetail);
        l->setGeometry(r);
        l->setFont(detailFont);
        l->setFrameShape(QFrame::Box);
        paintBack(l, Box);
    };

    picLogo = make<QLabel>("picLogo", FrameMain);
    setLogoPicture(picLogo, twipsRect(120, 120, 2895, 2355));

    group(FrameTransDetail, "FrameTransDetail", "Transaction Details", twipsRect(3105, 75, 7455, 1845));
    detailLabel(lblDetailDate, "lblDetailDate", twipsRect(240, 360, 1095, 255));
    detailLabel(lblDetailChkNo, "lblDetailChkNo", twipsRect(1440, 360, 975, 255));
    detailLabel(lblDetailName, "lblDetailName", twipsRect(2520, 345, 3375, 255));
    detailLabel(lblDetailAmt, "lblDetailAmt", twipsRect(6000, 360, 1215, 255));
    txtDetailMemo = make<TextBox>("txtDetailMemo", FrameTransDetail);
    txtDetailMemo->setGeometry(twipsRect(255, 720, 6975, 615));
    txtDetailMemo->setFont(detailFont);
    txtDetailMemo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paintBack(txtDetailMemo, Box);
    button(cmdFirstRow, "cmdFirstRow", FrameTransDetail, "<<", twipsRect(240, 1440, 975, 315), detailFont);
    button(cmdPrevRow, "cmdPrevRow", FrameTransDetail, "<", twipsRect(1305, 1440, 975, 315), detailFont);
    button(cmdNextRow, "cmdNextRow", FrameTransDetail, ">", twipsRect(2355, 1440, 975, 315), detailFont);
    button(cmdLastRow, "cmdLastRow", FrameTransDetail, ">>", twipsRect(3405, 1440, 975, 315), detailFont);
    button(cmdSrchMemo, "cmdSrchMemo", FrameTransDetail, "Search Memo", twipsRect(4470, 1440, 1350, 315), plain);
    button(cmdUpdMemo, "cmdUpdMemo", FrameTransDetail, "Update Memo", twipsRect(5880, 1440, 1350, 315), plain);

    group(Frame1, "Frame1", "Search By Heading/Category", twipsRect(3105, 1920, 7455, 765));
    label(Label1, "Label1", Frame1, "Heading:", twipsRect(120, 360, 975, 255));
    combo(cboCatSrch, "cboCatSrch", Frame1, twipsRect(1080, 330, 2175, 315));
    label(Label2, "Label2", Frame1, "Category:", twipsRect(3360, 360, 1095, 255));
    combo(cboSCatSrch, "cboSCatSrch", Frame1, twipsRect(4440, 330, 1815, 315));
    button(cmdCatSrch, "cmdCatSrch", Frame1, "Search", twipsRect(6360, 330, 975, 315), plain);

    group(FrameSearch, "FrameSearch", "Search by Account", twipsRect(120, 2640, 10455, 810));
    label(Label3, "Label3", FrameSearch, "Date:", twipsRect(120, 390, 615, 255));
    SrchDTPicker = make<DatePicker>("SrchDTPicker", FrameSearch);
    SrchDTPicker->setGeometry(twipsRect(720, 360, 1575, 315));
    SrchDTPicker->setFont(plain);
    SrchDTPicker->setCustomFormat(QStringLiteral("MM/dd/yyyy"));
    SrchDTPicker->setMinDate(QDate(2001, 1, 1));
    setBackColor(SrchDTPicker, Colours::White);  // not the frame's green
    label(Label4, "Label4", FrameSearch, "Name:", twipsRect(2400, 390, 735, 255));
    combo(cboSrchName, "cboSrchName", FrameSearch, twipsRect(3120, 360, 3255, 315));
    installAutoComplete(cboSrchName);
    label(Label5, "Label5", FrameSearch, "Check No.", twipsRect(6480, 390, 1095, 255));
    combo(cboSrchChkNo, "cboSrchChkNo", FrameSearch, twipsRect(7560, 360, 1455, 315));
    // A bank's check numbers run to tens of thousands: the list's rows share one
    // height, and the box is not measured against every number.
    if (auto* list = qobject_cast<QListView*>(cboSrchChkNo->view())) list->setUniformItemSizes(true);
    cboSrchChkNo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    button(cmdSearch, "cmdSearch", FrameSearch, "Search", twipsRect(9120, 360, 1215, 315), plain);

    MSHFlexGridSum = make<FlexGrid>("MSHFlexGridSum", FrameMain);
    MSHFlexGridSum->setGeometry(twipsRect(120, 3510, 10440, 3795));
    MSHFlexGridSum->setCols(ColumnCount);
    MSHFlexGridSum->setRows(DesignRows);
    MSHFlexGridSum->setBackColor(Box);
    MSHFlexGridSum->setForeColor(Colours::Black);
    MSHFlexGridSum->setBackColorFixed(Colours::Navy);
    MSHFlexGridSum->setForeColorFixed(Colours::White);
    MSHFlexGridSum->setEditTriggers(QAbstractItemView::NoEditTriggers);

    group(FrameMonthlySumm, "FrameMonthlySumm", "Summary by Month/Year", twipsRect(120, 7320, 7215, 735));
    label(Label6, "Label6", FrameMonthlySumm, "Month:", twipsRect(120, 360, 735, 255));
    combo(cboSumMonth, "cboSumMonth", FrameMonthlySumm, twipsRect(840, 330, 1575, 315));
    installAutoComplete(cboSumMonth);
    label(Label7, "Label7", FrameMonthlySumm, "Year:", twipsRect(2520, 360, 615, 255));
    combo(cboSumYear, "cboSumYear", FrameMonthlySumm, twipsRect(3120, 330, 1095, 315));
    chkSumChk = make<CheckBox>("chkSumChk", FrameMonthlySumm, QStringLiteral("Pay"));
    chkSumChk->setGeometry(twipsRect(4320, 360, 735, 255));
    chkSumChk->setFont(frameFont);
    chkSumDep = make<CheckBox>("chkSumDep", FrameMonthlySumm, QStringLiteral("Dep"));
    chkSumDep->setGeometry(twipsRect(5160, 360, 735, 255));
    chkSumDep->setFont(frameFont);
    button(cmdCompile, "cmdCompile", FrameMonthlySumm, "Compile", twipsRect(6000, 330, 1095, 315), plain);

    auto total = [&](QLabel*& l, const char* lname, const char* caption, const QRect& lr, TextBox*& t,
                     const char* tname, const QRect& tr) {
        label(l, lname, FrameMain, caption, lr);
        t = make<TextBox>(tname, FrameMain);
        t->setGeometry(tr);
        t->setFont(plain);
        t->setLocked(true);
        paintBack(t, Box);
    };
    total(lblPayTot, "lblPayTot", "Total Payments", twipsRect(7455, 7470, 1665, 255), txtPayTot, "txtPayTot",
          twipsRect(9255, 7440, 1275, 285));
    total(lblDepTot, "lblDepTot", "Total Deposits", twipsRect(7455, 7770, 1575, 255), txtDepTot, "txtDepTot",
          twipsRect(9255, 7740, 1275, 285));
    total(lblGrdTotal, "lblGrdTotal", "Difference", twipsRect(7455, 8085, 1320, 270), txtGrdTot, "txtGrdTot",
          twipsRect(9255, 8040, 1275, 285));

    button(cmdPrint, "cmdPrint", FrameMain, "Print", twipsRect(150, 8160, 1215, 315), plain);
    button(cmdMove, "cmdMove", FrameMain, "Move", twipsRect(1455, 8145, 1350, 315), plain);
    button(cmdShowAll, "cmdShowAll", FrameMain, "Show All", twipsRect(2880, 8160, 1215, 315), plain);
    button(cmdClear, "cmdClear", FrameMain, "Clear", twipsRect(4200, 8160, 1215, 315), plain);
    button(cmdExit, "cmdExit", FrameMain, "Exit", twipsRect(5505, 8175, 1215, 315), plain);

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
        const QStringList numbers = Summary::checkNumbers(app().db(), bank());
        cboSrchChkNo->AddItems(numbers);
    });
}

void frmSummary::load_cboSrchName()
{
    guard([this] {
        // In a shared bank, the payees of this user's rows: those the name search finds.
        const QStringList names = Summary::payees(app().db(), app().state().CurrentUser, bank());
        cboSrchName->Clear();
        for (const QString& name : names) cboSrchName->AddItem(name);
    });
}

void frmSummary::load_cboSumMonth()
{
    QFont f = cboSumMonth->font();
    f.setBold(true);
    cboSumMonth->setFont(f);
    for (const char* m : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        cboSumMonth->AddItem(QString::fromLatin1(m));
}

void frmSummary::load_cboSumYear()
{
    guard([this] {
        QFont f = cboSumYear->font();
        f.setBold(true);
        cboSumYear->setFont(f);
        // The years of this bank only, each once.
        for (int year : Summary::years(app().db(), bank())) cboSumYear->AddItem(QString::number(year));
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
        g.setRows(count + RowsBeyondFill);
        g.setRow(1);
        g.setCol(0);
        SumCount = fillGrid(all, count);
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
        for (int r = 1; r <= n; ++r) {
            if (applyLazily(g, r, Step::SummaryLook)) {
                PayTot = PayTot + Money::parse(g.TextMatrix(r, ColPayment));
                DepTot = DepTot + Money::parse(g.TextMatrix(r, ColDeposit));
                continue;
            }
            for (int c = 0; c < ColumnCount; ++c) {
                g.setCellFontBold(r, c, true);
                g.setCellBackColor(r, c, SavedRow);
            }
            if (g.TextMatrix(r, ColCheckNo) == QLatin1String("Hold")) g.setCellBackColor(r, ColCheckNo, HoldRow);
            g.setCellAlignment(r, ColName, FlexGrid::AlignLeftTop);
            g.setCellForeColor(r, ColPayment, Red);
            PayTot = PayTot + Money::parse(g.TextMatrix(r, ColPayment));
            g.setCellForeColor(r, ColDeposit, Blue);
            DepTot = DepTot + Money::parse(g.TextMatrix(r, ColDeposit));
            // Black again when a balance is no longer negative.
            g.setCellForeColor(r, ColBalance, Money::parse(g.TextMatrix(r, ColBalance)) < Money() ? Red : Colours::Black);
        }
        for (int r = n + 1; r < g.Rows(); ++r) g.setRowBackColor(r, EntryRow);
        }

        GrdTot = DepTot - PayTot;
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
    app().forms().unload<frmSummary>();
}
