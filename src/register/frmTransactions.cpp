#include "register/frmTransactions.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/BalancePass.h"
#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "datastore/Entries.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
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

    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const QFont sansBold = designFont("MS Sans Serif", 8.25, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);

    FrameMain = Layout(*this, client_).mainFrame({0, 0, 10725, 7995});
    Layout ui(*this, FrameMain);
    ui.logoAndBanners(picLogo, Picture1, Picture2, 120, 4320, "Checkbook");

    // The chosen bank.
    frameBanks = ui.frame("frameBanks", {3120, 555, 7455, 1935}, "Current Bank Account",
                          designFont("Bookman Old Style", 9, true));
    Layout bank = ui.in(frameBanks);
    Label3 = bank.label("Label3", {360, 360, 1575, 255}, "Bank Number:", bookman);
    Label1 = bank.label("Label1", {360, 720, 1335, 255}, "Bank Name:", bookman);
    Label2 = bank.label("Label2", {360, 1080, 1455, 255}, "Account Type:", bookman);
    Label4 = bank.label("Label4", {360, 1440, 2175, 255}, "Account Description:", bookman);
    const Look bankLook{bookman, Colours::Box, Colours::Black};
    txtBankNum = bank.textBox("txtBankNum", {2640, 360, 1095, 285}, bankLook);
    txtBankName = bank.textBox("txtBankName", {2640, 720, 4575, 285}, bankLook);
    txtBankAcctType = bank.textBox("txtBankAcctType", {2640, 1080, 4575, 285}, bankLook);
    txtBankAcctDesc = bank.textBox("txtBankAcctDesc", {2640, 1440, 4575, 285}, bankLook);
    for (TextBox* t : {txtBankNum, txtBankName, txtBankAcctType, txtBankAcctDesc}) t->setEnabled(false);

    // The details panel lies over the bank frame while it is shown.
    FrameTransDetail = ui.frame("FrameTransDetail", {3120, 555, 7455, 1935}, "Transaction Details", bookman);
    FrameTransDetail->hide();
    Layout detail = ui.in(FrameTransDetail);
    const Look detailLook{sansBold, Colours::Box};
    lblDetailDate = detail.add<QLabel>("lblDetailDate", {240, 345, 1095, 255}, detailLook);
    lblDetailChkNo = detail.add<QLabel>("lblDetailChkNo", {1440, 360, 975, 255}, detailLook);
    lblDetailName = detail.add<QLabel>("lblDetailName", {2505, 360, 3375, 255}, detailLook);
    lblDetailAmt = detail.add<QLabel>("lblDetailAmt", {6000, 360, 1215, 255}, detailLook);
    for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setFrameShape(QFrame::Box);
    txtDetailMemo = detail.textBox("txtDetailMemo", {255, 705, 6975, 615}, detailLook);
    cmdFirstRow = detail.button("cmdFirstRow", {240, 1440, 855, 315}, "<<", {sans});
    cmdPrevRow = detail.button("cmdPrevRow", {1200, 1440, 975, 315}, "<", {sans});
    cmdNextRow = detail.button("cmdNextRow", {2280, 1440, 975, 315}, ">", {sans, Colours::Box});
    cmdLastRow = detail.button("cmdLastRow", {3360, 1440, 975, 315}, ">>", {sans});
    cmdUpdMemo = detail.button("cmdUpdMemo", {4440, 1455, 1350, 315}, "Update Memo", {sans});
    cmdDeleteTrans = detail.button("cmdDeleteTrans", {5880, 1440, 1350, 315}, "Delete", {sans});

    // The register and its editors, which float over the current cell when shown.
    MSHFlexGridTrans = ui.add<FlexGrid>("MSHFlexGridTrans", {120, 2640, 10440, 3840}, {sansBold});
    MSHFlexGridTrans->setCols(RegisterGrid::ColumnCount);
    MSHFlexGridTrans->setRows(RegisterGrid::DesignRows);

    flexDTPicker = ui.add<DatePicker>("flexDTPicker", {6360, 3960, 1305, 315}, {sans});
    cboFlexChkNo = ui.combo("cboFlexChkNo", {7800, 3960, 1200, 315}, {sans});
    cboFlexName = ui.combo("cboFlexName", {6360, 3015, 3650, 315}, {sans});
    txtFlex = ui.textBox("txtFlex", {6360, 3480, 1250, 285}, {sans});
    txtFlex2 = ui.textBox("txtFlex2", {7680, 3480, 1250, 285}, {sans});
    flexCheckBx = ui.add<QCheckBox>("flexCheckBx", {9120, 3960, 255, 255}, {sans});
    txtCatNo = ui.textBox("txtCatNo", {6840, 4800, 1335, 285}, {sans});
    txtSubCatNo = ui.textBox("txtSubCatNo", {6840, 5160, 1335, 285}, {sans});
    txtAcctNo = ui.textBox("txtAcctNo", {6840, 5520, 1335, 285}, {sans});
    chkGotCat = ui.add<QCheckBox>("chkGotCat", {6840, 5880, 200, 200}, {sans});
    for (QWidget* w : std::initializer_list<QWidget*>{flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex, txtFlex2,
                                                      flexCheckBx, txtCatNo, txtSubCatNo, txtAcctNo, chkGotCat})
        w->hide();

    Label5 = ui.label("Label5", {3960, 6480, 3015, 255}, "Version 1.011  04/11/2004", bookman);
    lblNotCurrent = ui.add<QLabel>("lblNotCurrent", {120, 6480, 3735, 255}, {bookman, Colours::Window, Colours::Yellow},
                                   QStringLiteral("Not current: press Refresh"));
    lblNotCurrent->hide();
    txtMemo = ui.textBox("txtMemo", {120, 6480, 10455, 375}, {sans, Colours::Box});
    txtMemo->hide();

    // The two rows of command buttons.
    cmdCheck = ui.button("cmdCheck", {1080, 6960, 1350, 315}, "Print Check", {sans});
    cmdReCalc = ui.button("cmdReCalc", {2520, 6960, 1350, 315}, "Refresh", {sans});
    cmdMemo = ui.button("cmdMemo", {3960, 6960, 1350, 315}, "Memo", {sans});
    cmdCancel = ui.button("cmdCancel", {5400, 6960, 1350, 315}, "&Clear", {sans});
    cmdChooseBnk = ui.button("cmdChooseBnk", {6840, 6960, 1350, 315}, "Bank", {sans});
    cmdTransSave = ui.button("cmdTransSave", {8280, 6960, 1350, 315}, "Save", {sans});
    cmdGraph = ui.button("cmdGraph", {1080, 7440, 1350, 315}, "Graphs", {sans});
    cmdSummary = ui.button("cmdSummary", {2520, 7440, 1350, 315}, "Summary", {sans});
    cmdReconcile = ui.button("cmdReconcile", {3960, 7440, 1350, 315}, "Reconcile", {sans});
    cmdToDo = ui.button("cmdToDo", {5400, 7440, 1350, 315}, "Reminders", {sans});
    cmdNewAcct = ui.button("cmdNewAcct", {6840, 7440, 1350, 315}, "Accounts", {sans});
    cmdTransExit = ui.button("cmdTransExit", {8280, 7440, 1350, 315}, "Exit", {sans});

    // The keyboard's ring: the details panel, the grid and the entry memo, the first row of
    // buttons, then the entry row's editors after Save (Tab from Save goes on to the entry),
    // then the second row.
    const std::initializer_list<QWidget*> ring{MSHFlexGridTrans, txtMemo,      cmdCheck,     cmdReCalc,    cmdMemo,
                                               cmdCancel,        cmdChooseBnk, cmdTransSave, flexDTPicker, cboFlexChkNo,
                                               cboFlexName,      txtFlex,      txtFlex2,     cmdGraph,     cmdSummary,
                                               cmdReconcile,     cmdToDo,      cmdNewAcct,   cmdTransExit};
    for (auto it = ring.begin(); std::next(it) != ring.end(); ++it) setTabOrder(*it, *std::next(it));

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
    // Pressed by the user, Refresh leaves the entry row open for the next entry.
    onClick(cmdReCalc, [this] {
        cmdReCalc_Click();
        enterNextEntry();
    });
}

QList<QPushButton*> frmTransactions::bankButtons() const
{
    return {cmdCheck, cmdReCalc, cmdMemo, cmdCancel, cmdTransSave, cmdSummary, cmdGraph, cmdReconcile, cmdToDo};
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
        if (!app().db().damaged()) load_cboFlexName();
        MemoShown = 0;
        RegisterGrid::formatHeader(*MSHFlexGridTrans, true);
        MSHFlexGridTrans->setRow(1);
        MSHFlexGridTrans->setCol(0);
        mnuNewUser->setEnabled(app().state().IsAdmin);
        for (QPushButton* b : bankButtons()) b->setEnabled(false);
        offerOnlyRestoreIfDamaged();
    });
}

void frmTransactions::offerOnlyRestoreIfDamaged()
{
    // Every step that reads a damaged file would fail in its turn. Until a restore replaces
    // it, the window offers the restore and the ways out; the backup too is closed, for its
    // copy would replace the day's good one, and the empty register takes no entry.
    if (!app().db().damaged()) return;
    MSHFlexGridTrans->setEnabled(false);
    for (QPushButton* b : {cmdChooseBnk, cmdNewAcct}) b->setEnabled(false);
    for (QAction* a : {mnuNewUser, mnuChangePass, outtoexel, Backup}) a->setEnabled(false);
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
        // The count, the rows, their colours and the entry row of one reading of the file, each
        // stored balance checked as it is read: another program may have left them wrong.
        takeLastBalance(readBank(IfWrong::Pass, false, true));
        MSHFlexGridTrans->setGridColor(RegisterGrid::GridLines);
        MSHFlexGridTrans->setTopRow(StartRow == 1 ? 1 : StartRow - 1);
        // The page moved: an editor open on the entry row goes with it.
        showEntryAndPicked();
    });
}

void frmTransactions::get_StartRow()
{
    guard([this] { StartRow = bankRowCount(currentBankText()) + 1; });
}

void frmTransactions::refreshRegister()
{
    guard([this] { showFileAsItIs(true); });
}

void frmTransactions::backFromElsewhere()
{
    // An entry typed and not saved stays as it is: the save that follows reads the file.
    guard([this] {
        if (!entryInProgress()) showFileAsItIs();
        // An editor open on the entry row takes the keys again, as it had them before the
        // person went to the other window.
        if (QWidget* editor = openEditor()) editor->setFocus();
    });
}

frmTransactions::StaleOnFailure::~StaleOnFailure()
{
    if (std::uncaught_exceptions() <= exceptions_ || !w_.shown_) return;
    w_.shown_ = Database::FileState{};
    w_.shownPassed_ = false;
    // The grid says so: what it shows may be what no state of the file holds.
    w_.lblNotCurrent->show();
    w_.lblNotCurrent->raise();
    // Whatever the failed reading left in the grid, the entry row shows the entry and an open
    // editor sits on it; a picked row the grid no longer shows as picked takes the panel away.
    try {
        w_.showEntryAndPicked();
    } catch (...) {}
}

QString frmTransactions::readBank(IfWrong ifWrong, bool unlessShown, bool chosen)
{
    FlexGrid& g = *MSHFlexGridTrans;
    const QString shownBank = currentBankText();
    const std::optional<Database::FileState> before = shown_;
    const bool passedBefore = shownPassed_;
    bool kept = false;
    {
        const StaleOnFailure guard(*this);
        Entries::readInOneState(app().db(), QString(), [&](const Database::FileState& now) {
            // Nothing changed the register's rows since the grid was read and its balances were
            // found right (a graph, a bank chosen again elsewhere or the record of who entered a
            // row do not count), and the CurrentBank row still names the bank shown: the grid
            // already shows what reading it again would, but for the rows marked since.
            if (unlessShown && passedBefore && before && *before == now && shownCount_ < g.Rows() && loadBankFrame() &&
                currentBankText() == shownBank) {
                kept = true;
                g.setRedraw(false);
                RegisterGrid::unmarkSavedRows(g, markedRows_, shownCount_);
                markedRows_.clear();
                // The empty rows below, the cancelled entry row among them, as a reading colours them.
                RegisterGrid::colourRows(g, shownCount_, true, shownCount_ + 1);
                g.setRow(1);
                g.setCol(RegisterGrid::ColDate);
                TransCount = shownCount_;
                StartRow = shownCount_ + 1;
                g.setRedraw(true);
                showEntryAndPicked();
            } else {
                fillGrid(now, chosen);
            }
        });
    }
    if (kept) {
        shownPassed_ = true;
        return {};
    }
    if (!shown_) return {};
    shownPassed_ = verdict_ == BalancePass::Check::Verdict::Right;
    if (shownPassed_) return checkedLast_;
    if (verdict_ == BalancePass::Check::Verdict::Uncountable || ifWrong == IfWrong::Leave) return {};
    // A stored balance the program did not write (another program's rows): the pass runs at
    // once, so that the grid, the summary and the reconciliation, which all show the stored
    // balances, show the passed ones. From the first wrong row's date when the file is still as
    // read, under the write lock, and only the rows from there are read again.
    const QString bank = currentBankText();
    const Database::FileState read = *shown_;
    bool showing = false;
    try {
        const QString last = Entries::passWhereWrong(app().db(), bank, read, firstWrong_,
                                                     [&](const Database::FileState& after, const QDate& from) {
                                                         showing = true;
                                                         if (!from.isValid() || !rewriteRowsFrom(from, after))
                                                             fillGrid(after, chosen);
                                                     });
        // A pass of one bank says nothing of another the CurrentBank row names meanwhile.
        shownPassed_ = shown_ && currentBankText() == bank;
        if (shownPassed_) verdict_ = BalancePass::Check::Verdict::Right;
        return last;
    } catch (...) {
        if (showing) {
            // The grid may show balances of a pass that did not land.
            const StaleOnFailure stale(*this);
            throw;
        }
        // Nothing written, the grid as read: it shows the file, its balances as stored.
        shown_ = read;
        shownPassed_ = false;
        throw;
    }
}

void frmTransactions::fillGrid(const Database::FileState& now, bool chosen, bool colour)
{
    FlexGrid& g = *MSHFlexGridTrans;
    Database& db = app().db();
    lblNotCurrent->hide();
    verdict_ = BalancePass::Check::Verdict::Right;
    checkedLast_.clear();
    firstWrong_ = QDate();
    g.setRedraw(false);
    g.Clear();
    markedRows_.clear();
    RegisterGrid::writeHeader(g);
    g.setRedraw(true);
    if (!loadBankFrame()) return;
    const QString bank = QString::number(app().state().CurrentBankNum);
    // The count kept for this very state (a change of this program's moved it on) is the file's.
    const int n = rowCount_.inState(db, bank, now);
    TransCount = n;
    shownCount_ = n;
    shown_ = now;
    if (chosen) {
        g.setRows(n + 20);
        g.setTopRow(1);
    }
    if (n > 0) {
        g.setRedraw(false);
        g.setRows(n + RegisterGrid::RowsBeyondFill);
        g.setRow(1);
        g.setCol(0);
        int filled = 0;
        // Each stored balance is compared with the running sum as the rows are read.
        BalancePass::Check check;
        const auto checkRow = [&](const Query& q) { check.row(q, 3, 4, 5, 0); };
        Entries::registerRows(db, bank, QDate(),
                              [&](Query& rows) { filled = RegisterGrid::fillRows(g, rows, n, 1, checkRow); });
        verdict_ = check.verdict();
        firstWrong_ = check.firstWrong();
        checkedLast_ = check.lastBalance();
        RegisterGrid::blankZeroAmounts(g, filled);
        RegisterGrid::markReconciled(g, filled);
        g.setRedraw(true);
    }
    StartRow = n + 1;
    if (!colour) return;
    g.setCol(0);
    g.setRedraw(false);
    RegisterGrid::colourRows(g, std::min(n, g.Rows() - 1), true);
    g.setRedraw(true);
    showEntryAndPicked();
}

void frmTransactions::showFileAsItIs(bool mustRead)
{
    Database& db = app().db();
    if (shown_ && !mustRead && db.fileState() == *shown_) return;
    // Something changed the file (or no bank is shown, and the CurrentBank row may name one
    // now): the rows are read in one state, each balance checked as it is read; balances
    // another program left wrong are passed at once. A reading that finds them right takes no
    // write lock.
    if (shown_ || mustRead) takeLastBalance(readBank(IfWrong::Pass));
}

void frmTransactions::showFileAfterFailure()
{
    // A write failed or found its row changed; a read may still go, and so may the pass that
    // balances another program left wrong owe (when the write failed for the file's sake, the
    // pass fails too and the grid shows the rows as read). A failure here is not told: the
    // failure that brought the register here is, and the grid then says it is not current.
    try {
        takeLastBalance(readBank(IfWrong::Pass));
    } catch (const AppError&) {
    } catch (const StepAfterFailure&) {}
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

void frmTransactions::showRestoredFile()
{
    guard([this] {
        cmdCancel_Click();
        // The restored file's balances are as its copy holds them, checked as they are read:
        // when they are not right, the next change or Refresh passes the whole bank.
        readBank(IfWrong::Leave);
        // A bank shown opens the register's buttons as a choice of the bank does; none
        // shown has greyed them already.
        if (!noBank())
            for (QPushButton* b : bankButtons())
                if (b != cmdCheck) b->setEnabled(true);
    });
}

bool frmTransactions::writesGoTo(const QString& bank)
{
    const QString shown = txtBankNum->Text().trimmed();
    const int seen = BankAccess::currentBank(app().db(), app().state().CurrentUser);
    if (!shown.isEmpty() && seen != 0 && QString::number(seen) == shown && bank.trimmed() == shown) return true;
    app().dialogs().msgBox(QStringLiteral("Please choose a bank."), Buttons::Ok, Icon::None);
    return false;
}

namespace RegisterWindow {

void show(App& app) { app.forms().show<frmTransactions>().backFromElsewhere(); }

void showIfLoaded(App& app)
{
    if (app.forms().isLoaded<frmTransactions>()) app.forms().show<frmTransactions>();
}

void refresh(App& app)
{
    if (frmTransactions* main = app.forms().loaded<frmTransactions>()) main->refreshRegister();
}

void showRestoredFile(App& app)
{
    if (frmTransactions* main = app.forms().loaded<frmTransactions>()) main->showRestoredFile();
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
    // No bank takes the entry, nor shows a row picked from it.
    hideEditors({flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex, txtFlex2, txtMemo});
    entry_ = Entry{};
    txtMemo->setText(QString());
    IsDirty = false;
    ReturnToCell = false;
    dropPanel();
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
    markedRows_.clear();
    shown_.reset();
    shownPassed_ = false;
    lblNotCurrent->hide();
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
    // The frame names the bank whose rows the grid lists, the user's own or one shared
    // with them: the save stores into the bank the frame shows.
    txtBankNum->setText(QString::number(bank->num));
    txtBankName->setText(bank->name);
    txtBankAcctType->setText(bank->acctType);
    txtBankAcctDesc->setText(bank->desc);
    return true;
}

void frmTransactions::assigndata()
{
    guard([this] {
        // The rows alone, as the callers that colour them next (ColorPopRows) expect; the
        // entry row stays where it was until the next get_StartRow.
        const int start = StartRow;
        const StaleOnFailure guard(*this);
        Entries::readInOneState(app().db(), QString(),
                                [&](const Database::FileState& now) { fillGrid(now, false, false); });
        StartRow = start;
        showEntryAndPicked();
        // Checked as they were read: nothing is written here, the next change passes them.
        shownPassed_ = shown_ && verdict_ == BalancePass::Check::Verdict::Right;
    });
}

bool frmTransactions::showRowsFrom(const QDate& from, const Database::FileState& expected)
{
    bool shown = false;
    const StaleOnFailure guard(*this);
    Entries::readInOneState(app().db(), QString(), [&](const Database::FileState& now) {
        // Another program's commit since the change (while a box waited): the whole bank is
        // read instead.
        if (now == expected) shown = rewriteRowsFrom(from, now);
    });
    return shown;
}

bool frmTransactions::rewriteRowsFrom(const QDate& from, const Database::FileState& now)
{
    using namespace RegisterGrid;
    FlexGrid& g = *MSHFlexGridTrans;
    Database& db = app().db();
    const QString bank = txtBankNum->Text();
    {
        // Another bank in the shared CurrentBank row, or one no longer shown: the full
        // reload decides what the register shows.
        if (!loadBankFrame() || txtBankNum->Text() != bank) return false;
        const int n = rowCount_.inState(db, bank, now);
        const int kept = n - Entries::rowCountFrom(db, bank, from);
        if (n == 0 || kept < 0 || kept > shownCount_ || kept >= g.Rows()) return false;
        g.setRedraw(false);
        g.setRows(n + RegisterGrid::RowsBeyondFill);
        // The rows before the change show what they showed; only a row's mark goes.
        RegisterGrid::unmarkSavedRows(g, markedRows_, kept);
        markedRows_.clear();
        g.ClearRows(kept + 1, g.Rows() - 1);
        g.setRow(1);
        g.setCol(0);
        int last = 0;
        Entries::registerRows(db, bank, from,
                              [&](Query& rows) { last = RegisterGrid::fillRows(g, rows, n, kept + 1); });
        RegisterGrid::blankZeroAmounts(g, last, kept + 1);
        RegisterGrid::markReconciled(g, last, kept + 1);
        RegisterGrid::colourRows(g, std::min(n, g.Rows() - 1), true, kept + 1);
        TransCount = n;
        shownCount_ = n;
        StartRow = n + 1;
        shown_ = now;
        g.setRedraw(true);
        showEntryAndPicked();
        lblNotCurrent->hide();
    }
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
        showEntryAndPicked();
    });
}
