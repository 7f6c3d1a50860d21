#include "register/frmReconcile.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Reconciliation.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"
#include "register/frmTransactions.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <map>

using namespace RegisterGrid;

frmReconcile::frmReconcile(App& app) : Form(app, "frmReconcile")
{
    setWindowTitle(QStringLiteral("Reconcile Transactions"));
    setBackColor(this, Colours::Window);
    setSizeTwips(10695, 8250);
    setWindowState(Qt::WindowMaximized);

    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);

    FrameMain = Layout(*this, this).mainFrame({0, -120, 10815, 8235});
    Layout ui(*this, FrameMain);
    ui.logoAndBanners(picLogo, Picture1, Picture2, 240, 4080, "Reconcile");

    frameBanks = ui.frame("frameBanks", {3120, 720, 7455, 1935}, "Current Bank Account",
                          designFont("Bookman Old Style", 9, true));
    Layout bank = ui.in(frameBanks);
    const Look onGreen{bookman, Colours::Window};
    const Look box{bookman, Colours::Box};
    Label3 = bank.add<QLabel>("Label3", {360, 360, 2175, 255}, onGreen, QStringLiteral("Bank Number:"));
    txtBankNum = bank.textBox("txtBankNum", {2640, 360, 1095, 285}, box);
    Label1 = bank.add<QLabel>("Label1", {360, 720, 2175, 255}, onGreen, QStringLiteral("Bank Name:"));
    txtBankName = bank.textBox("txtBankName", {2640, 720, 4575, 285}, box);
    Label2 = bank.add<QLabel>("Label2", {360, 1080, 2175, 255}, onGreen, QStringLiteral("Account Type:"));
    txtBankAcctType = bank.textBox("txtBankAcctType", {2640, 1080, 4575, 285}, box);
    Label4 = bank.add<QLabel>("Label4", {360, 1440, 2175, 255}, onGreen, QStringLiteral("Account Description:"));
    txtBankAcctDesc = bank.textBox("txtBankAcctDesc", {2640, 1440, 4575, 285}, box);
    for (TextBox* t : {txtBankNum, txtBankName, txtBankAcctType, txtBankAcctDesc}) t->setEnabled(false);

    MSHFlexGridRecon = ui.add<FlexGrid>("MSHFlexGridRecon", {120, 2775, 10440, 4800}, {sans});
    MSHFlexGridRecon->setCols(ColumnCount);
    MSHFlexGridRecon->setRows(20);
    MSHFlexGridRecon->setBackColor(EntryRow);

    cmdReconcile = ui.button("cmdReconcile", {6240, 7785, 1350, 315}, "Reconcile", {sans});
    cmdCancelRecon = ui.button("cmdCancelRecon", {7680, 7800, 1350, 315}, "Cancel", {sans});
    cmdCancel = ui.button("cmdCancel", {9120, 7800, 1350, 315}, "Exit", {sans});

    onClick(cmdReconcile, [this] { cmdReconcile_Click(); });
    onClick(cmdCancelRecon, [this] { cmdCancelRecon_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(MSHFlexGridRecon, &FlexGrid::EnterCell, this, [this] { guard([this] { MSHFlexGridRecon_EnterCell(); }); });
}

void frmReconcile::Form_Load()
{
    guard([this] { loadSteps(); });
}

void frmReconcile::Form_Resize() { PlaceWindow(*this); }

void frmReconcile::loadSteps()
{
    PlaceWindow(*this);
    app().state().WheelGridTag = QStringLiteral("Recon");
    MSHFlexGridRecon->setGridColor(GridLines);
    frmTransactions& main = app().forms().get<frmTransactions>();
    txtBankNum->setText(main.txtBankNum->Text());
    txtBankName->setText(main.txtBankName->Text());
    txtBankAcctType->setText(main.txtBankAcctType->Text());
    txtBankAcctDesc->setText(main.txtBankAcctDesc->Text());
    FormatReconGrid();
    assigndata();
    ColorReconRows();
}

void frmReconcile::FormatReconGrid() { formatHeader(*MSHFlexGridRecon, true); }

void frmReconcile::assigndata()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        Database& db = app().db();
        listedBank_ = QString::number(BankAccess::currentBank(db, app().state().CurrentUser));
        ListedCount = 0;
        // The register saw every balance of its bank right in this state, if it did: no check
        // is read again while only this program changed the file since.
        const frmTransactions& main = app().forms().get<frmTransactions>();
        const Entries::Known passed =
            main.txtBankNum->Text() == listedBank_ ? main.passedFileState() : Entries::Known();
        // Rows listed by a step that failed after them (a pass that could not be stored) show
        // balances no state of the file holds: they go again.
        struct Unlist {
            frmReconcile& w;
            int rows = 0;
            const int exceptions = std::uncaught_exceptions();
            ~Unlist()
            {
                if (std::uncaught_exceptions() <= exceptions || rows == 0) return;
                w.MSHFlexGridRecon->ClearRows(1, rows);
                w.MSHFlexGridRecon->setRedraw(true);
                w.ListedCount = 0;
            }
        } unlist{*this};
        Reconciliation::listUnreconciled(db, listedBank_, passed, [&](int c, Query& rows) {
            if (c == 0) return;
            unlist.rows = c;
            g.setRedraw(false);
            g.setRows(c + RowsBeyondFill);
            // Every cell of a listed row is written below: the load's paint of these rows
            // goes first, so that the grid can make them from the rows read.
            g.ClearRows(1, c);
            g.setRow(1);
            g.setCol(0);
            ListedCount = fillRows(g, rows, c);
            blankZeroAmounts(g, ListedCount);
            markReconciled(g, ListedCount);
            for (int r = 1; r <= ListedCount; ++r) {
                if (applyLazily(g, r, Step::SavedBold)) continue;
                g.setRowBackColor(r, SavedRow);
                for (int col = 0; col < ColumnCount; ++col) g.setCellFontBold(r, col, true);
            }
            g.setRedraw(true);
        });
    });
}

void frmReconcile::ColorReconRows()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        g.setCol(0);
        // The rows that were listed, whatever bank CurrentBankNum names meanwhile.
        g.setRedraw(false);
        colourRows(g, std::min(ListedCount, g.Rows() - 1), false);
        g.setRedraw(true);
        g.setRow(g.Rows() - 1);
        g.setCol(0);
    });
}

void frmReconcile::MSHFlexGridRecon_EnterCell()
{
    FlexGrid& g = *MSHFlexGridRecon;
    g.setCol(0);
    // A listed row is known by its place, not by its date text.
    if (!listsRow(g.Row())) {
        app().dialogs().msgBox(QStringLiteral("Please choose from the list."), Buttons::Ok, Icon::None);
        return;
    }
    g.setRowBackColor(g.Row(), SelectedRow);
    g.setCol(ColReconciled);
}

void frmReconcile::cmdReconcile_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        Dialogs& dlg = app().dialogs();
        if (g.CellBackColor() != SelectedRow) {
            dlg.msgBox(QStringLiteral("Please choose a transaction to reconcile."), Buttons::Ok, Icon::None);
            return;
        }
        if (dlg.msgBox(QStringLiteral("Reconcile highlighted transactions?"), Buttons::YesNo, Icon::None) !=
            Answer::Yes)
            return;
        // The bank listed, while the register may still write there.
        if (!app().forms().get<frmTransactions>().writesGoTo(listedBank_)) return;
        // Each highlighted row by the number it carries, only in the bank listed and
        // only while unreconciled; all of them or none.
        std::map<qint64, int> chosen;  // each row's number and its place in the grid
        for (int r = 1; r <= ListedCount && r < g.Rows(); ++r)
            if (g.CellBackColor(r, 0) == SelectedRow) chosen[g.RowData(r)] = r;
        std::vector<qint64> rows;
        for (const auto& [row, place] : chosen) rows.push_back(row);
        // Each as it was listed: a row another program changed since is not the one highlighted.
        const bool marked =
            Reconciliation::reconcile(app().db(), listedBank_, rows, [&](qint64 row, const Entries::RowValues& v) {
                return showsValues(g, chosen[row], v);
            });
        g.Clear();
        loadSteps();
        if (!marked)
            dlg.msgBox(QStringLiteral("A highlighted transaction was changed elsewhere since it was listed, so nothing "
                                      "was reconciled. The list now shows the transactions as they are."),
                       Buttons::Ok, Icon::Exclamation);
    });
}

void frmReconcile::cmdCancelRecon_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        for (int r = 1; r < g.Rows(); ++r) g.setRowBackColor(r, SavedRow);
        g.setRow(g.Rows() - 1);
        g.setCol(ColReconciled);
    });
}

void frmReconcile::cmdCancel_Click()
{
    app().forms().unload(*this);
    // The register shows the rows reconciled here, and whatever else changed the file.
    RegisterWindow::show(app());
}
