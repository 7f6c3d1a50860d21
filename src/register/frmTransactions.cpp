#include "register/frmTransactions.h"

#include "app/App.h"
#include "common/Artwork.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "datastore/Entries.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"
#include "signin/frmExit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLabel* frameLabel(QLabel* l, const QRect& r, const QString& text)
{
    return designLabel(l, r, text, designFont("Bookman Old Style", 9.75, true));
}

void bankBox(TextBox* t, const QRect& r)
{
    t->setGeometry(r);
    t->setFont(designFont("Bookman Old Style", 9.75, true));
    setBackColor(t, Colours::Box);
    setForeColor(t, Colours::Black);
    t->setEnabled(false);
    keepReadableWhenDisabled(t);
}

QLabel* detailLabel(QLabel* l, const QRect& r)
{
    l->setGeometry(r);
    l->setFrameShape(QFrame::Box);
    l->setFont(designFont("MS Sans Serif", 8.25, true));
    setBackColor(l, Colours::Box);
    return l;
}

}  // namespace

frmTransactions::frmTransactions(App& app) : Form(app, "frmTransactions", Support::Second)
{
    setWindowTitle(QStringLiteral("Transactions"));
    setBackColor(this, Colours::Window);
    setFont(designFont("MS Sans Serif", 8.25, true));
    setSizeTwips(10710, 7965);
    setWindowState(Qt::WindowMaximized);
    setKeepsToolWindowsReachable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = make<QMenuBar>("menuBar", this);
    menuBar->setAutoFillBackground(true);
    layout->setMenuBar(menuBar);
    client_ = make<QWidget>("client", this);
    layout->addWidget(client_);

    FrameMain = make<QFrame>("FrameMain", client_);
    FrameMain->setGeometry(twipsRect(0, 0, 10725, 7995));
    setBackColor(FrameMain, Colours::Window);

    picLogo = make<QLabel>("picLogo", FrameMain);
    setLogoPicture(picLogo, twipsRect(120, 120, 2895, 2355));
    Picture1 = make<QLabel>("Picture1", FrameMain);
    setBannerPicture(Picture1, twipsRect(4320, 120, 2535, 375), QStringLiteral("ZentaroFundlore"), true);
    Picture2 = make<QLabel>("Picture2", FrameMain);
    setBannerPicture(Picture2, twipsRect(6960, 120, 2535, 495), QStringLiteral("Checkbook"), false);

    // The chosen bank.
    frameBanks = make<QGroupBox>("frameBanks", FrameMain, QStringLiteral("Current Bank Account"));
    frameBanks->setGeometry(twipsRect(3120, 555, 7455, 1935));
    frameBanks->setFont(designFont("Bookman Old Style", 9, true));
    setBackColor(frameBanks, Colours::Window);
    Label3 = frameLabel(make<QLabel>("Label3", frameBanks), twipsRect(360, 360, 1575, 255),
                        QStringLiteral("Bank Number:"));
    Label1 = frameLabel(make<QLabel>("Label1", frameBanks), twipsRect(360, 720, 1335, 255),
                        QStringLiteral("Bank Name:"));
    Label2 = frameLabel(make<QLabel>("Label2", frameBanks), twipsRect(360, 1080, 1455, 255),
                        QStringLiteral("Account Type:"));
    Label4 = frameLabel(make<QLabel>("Label4", frameBanks), twipsRect(360, 1440, 2175, 255),
                        QStringLiteral("Account Description:"));
    txtBankNum = make<TextBox>("txtBankNum", frameBanks);
    bankBox(txtBankNum, twipsRect(2640, 360, 1095, 285));
    txtBankName = make<TextBox>("txtBankName", frameBanks);
    bankBox(txtBankName, twipsRect(2640, 720, 4575, 285));
    txtBankAcctType = make<TextBox>("txtBankAcctType", frameBanks);
    bankBox(txtBankAcctType, twipsRect(2640, 1080, 4575, 285));
    txtBankAcctDesc = make<TextBox>("txtBankAcctDesc", frameBanks);
    bankBox(txtBankAcctDesc, twipsRect(2640, 1440, 4575, 285));

    // The details panel lies over the bank frame while it is shown.
    FrameTransDetail =
        make<QGroupBox>("FrameTransDetail", FrameMain, QStringLiteral("Transaction Details"));
    FrameTransDetail->setGeometry(twipsRect(3120, 555, 7455, 1935));
    FrameTransDetail->setFont(designFont("Bookman Old Style", 9.75, true));
    setBackColor(FrameTransDetail, Colours::Window);
    FrameTransDetail->hide();
    lblDetailDate = detailLabel(make<QLabel>("lblDetailDate", FrameTransDetail),
                                twipsRect(240, 345, 1095, 255));
    lblDetailChkNo = detailLabel(make<QLabel>("lblDetailChkNo", FrameTransDetail),
                                 twipsRect(1440, 360, 975, 255));
    lblDetailName = detailLabel(make<QLabel>("lblDetailName", FrameTransDetail),
                                twipsRect(2505, 360, 3375, 255));
    lblDetailAmt = detailLabel(make<QLabel>("lblDetailAmt", FrameTransDetail),
                               twipsRect(6000, 360, 1215, 255));
    txtDetailMemo = make<TextBox>("txtDetailMemo", FrameTransDetail);
    txtDetailMemo->setGeometry(twipsRect(255, 705, 6975, 615));
    txtDetailMemo->setFont(designFont("MS Sans Serif", 8.25, true));
    setBackColor(txtDetailMemo, Colours::Box);
    cmdFirstRow = make<QPushButton>("cmdFirstRow", FrameTransDetail, QStringLiteral("<<"));
    cmdFirstRow->setGeometry(twipsRect(240, 1440, 855, 315));
    cmdPrevRow = make<QPushButton>("cmdPrevRow", FrameTransDetail, QStringLiteral("<"));
    cmdPrevRow->setGeometry(twipsRect(1200, 1440, 975, 315));
    cmdNextRow = make<QPushButton>("cmdNextRow", FrameTransDetail, QStringLiteral(">"));
    cmdNextRow->setGeometry(twipsRect(2280, 1440, 975, 315));
    setBackColor(cmdNextRow, Colours::Box);
    cmdLastRow = make<QPushButton>("cmdLastRow", FrameTransDetail, QStringLiteral(">>"));
    cmdLastRow->setGeometry(twipsRect(3360, 1440, 975, 315));
    cmdUpdMemo = make<QPushButton>("cmdUpdMemo", FrameTransDetail, QStringLiteral("Update Memo"));
    cmdUpdMemo->setGeometry(twipsRect(4440, 1455, 1350, 315));
    cmdDeleteTrans = make<QPushButton>("cmdDeleteTrans", FrameTransDetail, QStringLiteral("Delete"));
    cmdDeleteTrans->setGeometry(twipsRect(5880, 1440, 1350, 315));
    for (QPushButton* b : {cmdFirstRow, cmdPrevRow, cmdNextRow, cmdLastRow, cmdUpdMemo, cmdDeleteTrans})
        b->setFont(designFont("MS Sans Serif", 8.25));

    // The register and its editors, which float over the current cell when shown.
    MSHFlexGridTrans = make<FlexGrid>("MSHFlexGridTrans", FrameMain);
    MSHFlexGridTrans->setGeometry(twipsRect(120, 2640, 10440, 3840));
    MSHFlexGridTrans->setFont(designFont("MS Sans Serif", 8.25, true));
    MSHFlexGridTrans->setCols(RegisterGrid::ColumnCount);
    MSHFlexGridTrans->setRows(RegisterGrid::DesignRows);

    flexDTPicker = make<DatePicker>("flexDTPicker", FrameMain);
    flexDTPicker->setGeometry(twipsRect(6360, 3960, 1305, 315));
    cboFlexChkNo = make<ComboBox>("cboFlexChkNo", FrameMain);
    cboFlexChkNo->setGeometry(twipsRect(7800, 3960, 1200, 315));
    cboFlexName = make<ComboBox>("cboFlexName", FrameMain);
    cboFlexName->setGeometry(twipsRect(6360, 3015, 3650, 315));
    txtFlex = make<TextBox>("txtFlex", FrameMain);
    txtFlex->setGeometry(twipsRect(6360, 3480, 1250, 285));
    txtFlex2 = make<TextBox>("txtFlex2", FrameMain);
    txtFlex2->setGeometry(twipsRect(7680, 3480, 1250, 285));
    flexCheckBx = make<QCheckBox>("flexCheckBx", FrameMain);
    flexCheckBx->setGeometry(twipsRect(9120, 3960, 255, 255));
    txtCatNo = make<TextBox>("txtCatNo", FrameMain);
    txtCatNo->setGeometry(twipsRect(6840, 4800, 1335, 285));
    txtSubCatNo = make<TextBox>("txtSubCatNo", FrameMain);
    txtSubCatNo->setGeometry(twipsRect(6840, 5160, 1335, 285));
    txtAcctNo = make<TextBox>("txtAcctNo", FrameMain);
    txtAcctNo->setGeometry(twipsRect(6840, 5520, 1335, 285));
    chkGotCat = make<QCheckBox>("chkGotCat", FrameMain);
    chkGotCat->setGeometry(twipsRect(6840, 5880, 200, 200));
    for (QWidget* w : std::initializer_list<QWidget*>{flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex,
                                                      txtFlex2, flexCheckBx, txtCatNo, txtSubCatNo,
                                                      txtAcctNo, chkGotCat}) {
        w->setFont(designFont("MS Sans Serif", 8.25));
        w->hide();
    }

    Label5 = make<QLabel>("Label5", FrameMain);
    Label5->setGeometry(twipsRect(3960, 6480, 3015, 255));
    Label5->setText(QStringLiteral("Version 1.011  04/11/2004"));
    Label5->setFont(designFont("Bookman Old Style", 9.75, true));
    setBackColor(Label5, Colours::Window);
    fitLabelText(Label5);
    txtMemo = make<TextBox>("txtMemo", FrameMain);
    txtMemo->setGeometry(twipsRect(120, 6480, 10455, 375));
    txtMemo->setFont(designFont("MS Sans Serif", 8.25));
    setBackColor(txtMemo, Colours::Box);
    txtMemo->hide();

    // The two rows of command buttons.
    const int lefts[6] = {1080, 2520, 3960, 5400, 6840, 8280};
    auto button = [&](QPushButton*& b, const char* name, const char* caption, int i, int top) {
        b = make<QPushButton>(name, FrameMain, QString::fromLatin1(caption));
        b->setGeometry(twipsRect(lefts[i], top, 1350, 315));
        b->setFont(designFont("MS Sans Serif", 8.25));
    };
    button(cmdCheck, "cmdCheck", "Print Check", 0, 6960);
    button(cmdReCalc, "cmdReCalc", "Refresh", 1, 6960);
    button(cmdMemo, "cmdMemo", "Memo", 2, 6960);
    button(cmdCancel, "cmdCancel", "&Clear", 3, 6960);
    button(cmdChooseBnk, "cmdChooseBnk", "Bank", 4, 6960);
    button(cmdTransSave, "cmdTransSave", "Save", 5, 6960);
    button(cmdGraph, "cmdGraph", "Graphs", 0, 7440);
    button(cmdSummary, "cmdSummary", "Summary", 1, 7440);
    button(cmdReconcile, "cmdReconcile", "Reconcile", 2, 7440);
    button(cmdToDo, "cmdToDo", "Reminders", 3, 7440);
    button(cmdNewAcct, "cmdNewAcct", "Accounts", 4, 7440);
    button(cmdTransExit, "cmdTransExit", "Exit", 5, 7440);

    // Menus.
    auto action = [&](QMenu* menu, QAction*& a, const char* name, const char* caption) {
        a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
    };
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    action(mnuFile, mnuNewUser, "mnuNewUser", "Users");
    action(mnuFile, mnuChangePass, "mnuChangePass", "Change Password");
    mnuFile->addSeparator();
    action(mnuFile, outtoexel, "outtoexel", "Output Journal to Excel");
    mnuFile->addSeparator();
    action(mnuFile, Backup, "Backup", "Backup Database");
    action(mnuFile, Restore, "Restore", "Restore Database");
    mnuFile->addSeparator();
    action(mnuFile, mnuFileExit, "mnuFileExit", "Exit");
    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    action(mnuHelp, Help, "Help", "Help With Zentaro Fundlore");
    action(mnuHelp, SendError, "SendError", "Send Error Report");
    action(mnuHelp, About, "About", "About");

    wireEntry();
    wireDetails();
    wireCommands();
    onClick(cmdTransSave, [this] { cmdTransSave_Click(); });
    onClick(cmdReCalc, [this] { cmdReCalc_Click(); });
}

QList<QPushButton*> frmTransactions::bankButtons() const
{
    return {cmdCheck, cmdReCalc, cmdMemo, cmdCancel, cmdTransSave,
            cmdSummary, cmdGraph, cmdReconcile, cmdToDo};
}

void frmTransactions::Form_Load()
{
    guard([this] {
        app().db().OpenDB();
        app().state().WheelGridTag = QStringLiteral("Trans");
        ReturnToCell = false;
        IsDirty = false;
        Form_Resize();
        load_cboFlexChkNo();
        load_cboFlexName();
        MemoShown = 0;
        RegisterGrid::formatHeader(*MSHFlexGridTrans, true);
        MSHFlexGridTrans->setRow(1);
        MSHFlexGridTrans->setCol(0);
        mnuNewUser->setEnabled(app().state().IsAdmin);
        for (QPushButton* b : bankButtons()) b->setEnabled(false);
    });
}

void frmTransactions::Form_Resize() { PlaceWindow(*this); }

void frmTransactions::closeEvent(QCloseEvent* e)
{
    // The close box ends the program through the leave window's Exit, so the
    // database is closed and the data folder renamed whatever else is still loaded.
    e->ignore();
    guard([this] { app().forms().get<frmExit>().cmdExit_Click(); });
}

void frmTransactions::load_cboFlexChkNo()
{
    for (const char* kind : {"Deposit", "Cash", "Online", "Debit", "Hold"})
        cboFlexChkNo->AddItem(QString::fromLatin1(kind));
}

void frmTransactions::load_cboFlexName()
{
    guard([this] {
        const QStringList names = Tree::distinctAccountNames(app().db(), app().state().CurrentUser);
        // Refilling the list empties the payee box but is no edit of the entry:
        // the name cell keeps the payee (a resumed save takes it from there).
        const QSignalBlocker quiet(cboFlexName);
        cboFlexName->Clear();
        for (const QString& name : names) cboFlexName->AddItem(name);
    });
}

bool frmTransactions::FileExists(const QString& path)
{
    // A plain file that a directory listing would show: no folder, no hidden file.
    const QFileInfo fi(path);
    FileFound = fi.isFile() && !fi.isHidden();
    return FileFound;
}

void frmTransactions::load_TransFlex()
{
    guard([this] {
        TransCount = bankRowCount(txtBankNum->Text());
        MSHFlexGridTrans->setRows(TransCount + 20);
        MSHFlexGridTrans->setTopRow(1);
        get_StartRow();
        assigndata();
        ColorPopRows();
        MSHFlexGridTrans->setGridColor(RegisterGrid::GridLines);
        MSHFlexGridTrans->setTopRow(StartRow == 1 ? 1 : StartRow - 1);
    });
}

void frmTransactions::get_StartRow()
{
    guard([this] {
        StartRow = bankRowCount(currentBankText()) + 1;
    });
}

void frmTransactions::refreshRegister()
{
    assigndata();
    ColorPopRows();
    get_StartRow();
}

void frmTransactions::resumeSaveWithAccount(const AccountKey& account, const QString& payee)
{
    // Whatever happens in the save, no account may wait for the next payee's save.
    struct Forget {
        frmTransactions* w;
        ~Forget() { w->forgetHandedAccount(); }
    } forget{this};
    chkGotCat->setChecked(true);
    txtCatNo->setText(QString::number(account.cat));
    txtSubCatNo->setText(QString::number(account.sub));
    txtAcctNo->setText(QString::number(account.acct));
    load_cboFlexName();
    // Refilling the list empties the payee box, and the box's change handling writes
    // that into the entry row's name cell; the payee goes back so that the entry the
    // save resumes is still complete.
    cboFlexName->setText(payee);
    cmdTransSave_Click();
}

void frmTransactions::forgetHandedAccount()
{
    chkGotCat->setChecked(false);
    for (TextBox* t : {txtCatNo, txtSubCatNo, txtAcctNo}) t->setText(QString());
}

void frmTransactions::holdChanged()
{
    get_StartRow();
    cmdCancel_Click();
    cmdReCalc_Click();
}

void frmTransactions::holdReleased()
{
    MSHFlexGridTrans->Clear();
    MSHFlexGridTrans->setRedraw(true);
    cmdReCalc_Click();
}

namespace RegisterWindow {

void show(App& app) { app.forms().show<frmTransactions>(); }

void showIfLoaded(App& app)
{
    if (app.forms().isLoaded<frmTransactions>()) app.forms().show<frmTransactions>();
}

void refresh(App& app)
{
    if (frmTransactions* main = app.forms().loaded<frmTransactions>()) main->refreshRegister();
}

}  // namespace RegisterWindow

void frmTransactions::showChosenBank(const QString& number, const QString& name, const QString& acctType,
                                     const QString& desc)
{
    txtBankNum->setText(number);
    txtBankName->setText(name);
    txtBankAcctType->setText(acctType);
    txtBankAcctDesc->setText(desc);
    // The register reads the bank from the frame's number and the CurrentBank row.
    load_TransFlex();
    // Print Check waits for a saved transaction in the details panel.
    if (!txtBankNum->Text().isEmpty())
        for (QPushButton* b : bankButtons())
            if (b != cmdCheck) b->setEnabled(true);
}

void frmTransactions::showNoBank()
{
    app().state().CurrentBankNum = 0;
    for (TextBox* t : {txtBankNum, txtBankName, txtBankAcctType, txtBankAcctDesc}) t->setText({});
    FrameTransDetail->hide();
    frameBanks->show();
    FlexGrid& g = *MSHFlexGridTrans;
    g.setRedraw(false);
    g.Clear();
    g.setRows(RegisterGrid::DesignRows);
    RegisterGrid::formatHeader(g, true);
    g.setTopRow(1);
    g.setRedraw(true);
    TransCount = 0;
    StartRow = 1;
    for (QPushButton* b : bankButtons()) b->setEnabled(false);
}

bool frmTransactions::loadBankFrame()
{
    Database& db = app().db();
    SharedState& s = app().state();
    s.CurrentBankNum = BankAccess::currentBank(db, s.CurrentUser);
    const std::optional<Banks::Listed> bank = Banks::listed(db, s.CurrentBankNum);
    if (!bank) {
        showNoBank();
        return false;
    }
    if (bank->owner.compare(s.CurrentUser, Qt::CaseInsensitive) == 0) {
        txtBankNum->setText(QString::number(bank->num));
        txtBankName->setText(bank->name);
        txtBankAcctType->setText(bank->acctType);
        txtBankAcctDesc->setText(bank->desc);
    }
    return true;
}

void frmTransactions::assigndata()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        Database& db = app().db();
        SharedState& s = app().state();
        g.setRedraw(false);
        g.Clear();
        RegisterGrid::writeHeader(g);
        g.setRedraw(true);

        if (!loadBankFrame()) return;
        const QString bank = QString::number(s.CurrentBankNum);
        TransCount = bankRowCount(bank);
        if (TransCount == 0) return;
        g.setRedraw(false);
        g.setRows(TransCount + RegisterGrid::RowsBeyondFill);
        g.setRow(1);
        g.setCol(0);
        int n = 0;
        Entries::registerRows(db, bank, QDate(), [&](Query& rows) { n = RegisterGrid::fillRows(g, rows, TransCount); });
        RegisterGrid::blankZeroAmounts(g, n);
        RegisterGrid::markReconciled(g, n);
        g.setRedraw(true);
    });
}

bool frmTransactions::showRowsFrom(const QDate& from)
{
    using namespace RegisterGrid;
    FlexGrid& g = *MSHFlexGridTrans;
    Database& db = app().db();
    const QString bank = txtBankNum->Text();
    // Another bank in the shared CurrentBank row, or one no longer shown: the full
    // reload decides what the register shows.
    if (!loadBankFrame() || currentBankText() != bank || txtBankNum->Text() != bank) return false;
    const int n = TransCount;  // counted by the pass, on this one connection
    const int kept = n - Entries::rowCountFrom(db, bank, from);
    if (n == 0 || kept < 0 || kept >= g.Rows()) return false;
    g.setRedraw(false);
    g.setRows(n + RegisterGrid::RowsBeyondFill);
    // The rows before the change show what they showed; only a row's mark goes.
    RegisterGrid::unmarkSavedRows(g, kept);
    g.ClearRows(kept + 1, g.Rows() - 1);
    g.setRow(1);
    g.setCol(0);
    int last = 0;
    Entries::registerRows(db, bank, from, [&](Query& rows) { last = RegisterGrid::fillRows(g, rows, n, kept + 1); });
    RegisterGrid::blankZeroAmounts(g, last, kept + 1);
    RegisterGrid::markReconciled(g, last, kept + 1);
    RegisterGrid::colourRows(g, std::min(n, g.Rows() - 1), true, kept + 1);
    g.setRedraw(true);
    StartRow = n + 1;
    return true;
}

void frmTransactions::ColorPopRows()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        // With no bank shown the grid keeps the load's light yellow rows.
        if (txtBankNum->Text().isEmpty()) return;
        g.setCol(0);
        TransCount = bankRowCount(currentBankText());
        g.setRedraw(false);
        RegisterGrid::colourRows(g, std::min(TransCount, g.Rows() - 1), true);
        g.setRedraw(true);
    });
}

