/*
 * Lists the banks the current user owns or shares in a grid and marks the chosen row by painting
 * its cells. OK makes that bank the register's current one. Add and Edit open a freshly loaded
 * details window in add or edit mode. Delete removes a bank with its transactions only while its
 * row still matches the stored bank. ownerGoesOn is shared with the details window to keep changes
 * to the bank's owner. The grid's colours are the only record of which row is chosen, so
 * EnterCell, LeaveCell, bankSelected and listAgain all work through them.
 */
#include "register/frmBanks.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/StoredText.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"
#include "register/frmAddBank.h"
#include "register/frmTransactions.h"

#include <QFrame>
#include <QPushButton>

namespace {

constexpr int BankCols = 5;
// Each heading begins with a blank; column widths are in twips.
const char* const headerTexts[BankCols] = {" #", " Bank Name", " Account Type", " Description", " User"};
constexpr int colWidths[BankCols] = {300, 1500, 1500, 3000, 1200};

const QString kChooseBank = QStringLiteral("Please choose a bank.");

}  // namespace

bool ownerGoesOn(App& app, qint64 bank, const QString& deed, const QString& undone)
{
    const std::optional<Banks::Listed> b = Banks::listed(app.db(), bank);
    // A bank that is no longer listed passes, so the caller goes on and finds it missing itself.
    if (!b || BankAccess::ownsBank(app.db(), app.state().CurrentUser, bank)) return true;
    app.dialogs().msgBox(QStringLiteral("Only %1, who owns the bank %2, can %3. Nothing was %4.")
                             .arg(inMessage(b->owner.trimmed()), inMessage(b->name.trimmed()), deed, undone),
                         Buttons::Ok, Icon::None);
    return false;
}

frmBanks::frmBanks(App& app) : Form(app, "frmBanks")
{
    setWindowTitle(QStringLiteral("Choose A Bank"));
    // A sizable window with the close box only, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeTwips(7680, 2805);
    setBackColor(this, Colours::Window);

    const QFont sans = designFont("MS Sans Serif", 8.25);

    FrameMain = Layout(*this, this).mainFrame({0, 0, 7800, 3210});
    Layout ui(*this, FrameMain);
    MSHFlexGridBanks =
        ui.add<FlexGrid>("MSHFlexGridBanks", {120, 120, 7455, 2055}, {designFont("Bookman Old Style", 8.25)});
    MSHFlexGridBanks->setCols(BankCols);
    // Two rows at first: the heading row, and one body row for Form_Load to paint.
    MSHFlexGridBanks->setRows(2);
    MSHFlexGridBanks->setBackColor(PlainRow);
    MSHFlexGridBanks->setBackColorFixed(Colours::Navy);
    MSHFlexGridBanks->setForeColorFixed(Colours::DesktopHighlightText);  // the desktop's highlight text

    cmdAddBank = ui.button("cmdAddBank", {120, 2280, 1350, 315}, "Add New Bank", {sans});
    cmdAlterBank = ui.button("cmdAlterBank", {1560, 2280, 1350, 315}, "Edit Bank", {sans});
    cmdOK = ui.button("cmdOK", {3360, 2280, 1335, 315}, "OK", {sans});
    cmdDelete = ui.button("cmdDelete", {4800, 2280, 1350, 315}, "Delete", {sans});
    cmdCancel = ui.button("cmdCancel", {6240, 2280, 1350, 315}, "Exit", {sans});
    setTabOrder(MSHFlexGridBanks, cmdAddBank);
    setTabOrder(cmdAddBank, cmdAlterBank);
    setTabOrder(cmdAlterBank, cmdOK);
    setTabOrder(cmdOK, cmdDelete);
    setTabOrder(cmdDelete, cmdCancel);

    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdAddBank, [this] { cmdAddBank_Click(); });
    onClick(cmdAlterBank, [this] { cmdAlterBank_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(MSHFlexGridBanks, &FlexGrid::EnterCell, this, [this] { guard([this] { MSHFlexGridBanks_EnterCell(); }); });
    connect(MSHFlexGridBanks, &FlexGrid::LeaveCell, this, [this] { guard([this] { MSHFlexGridBanks_LeaveCell(); }); });
}

void frmBanks::Form_Load()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridBanks;
        // No row counts as chosen yet.
        SelectedBankRow = 0;
        g.setGridColor(Colours::GridLines);
        // Drawing is paused while many cells change, then done once.
        g.setRedraw(false);
        for (int c = 0; c < BankCols; ++c) {
            g.setTextMatrix(0, c, QString::fromLatin1(headerTexts[c]));
            g.setColWidth(c, colWidths[c]);
        }
        g.setRow(1);
        g.setCol(0);
        // The grid has two rows here, so only row 1 gets the load colour.
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < BankCols; ++c) {
                g.setCellBackColor(r, c, LoadRow);
                g.setCellFontBold(r, c, true);
            }
        g.setRedraw(true);
        AssignData2();
    });
}

void frmBanks::Form_Resize() { PlaceWindow(*this); }

void frmBanks::AssignData2()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridBanks;
        struct Bank {
            QString cells[BankCols];
        };
        std::vector<Bank> banks;
        // Each listed bank becomes five cells in the columns' order: number, name, account type,
        // description, owner.
        for (const Banks::Listed& l : Banks::listFor(app().db(), app().state().CurrentUser))
            banks.push_back({{QString::number(l.num), l.name, l.acctType, l.desc, l.owner}});
        // A user without banks keeps the grid as it is.
        if (banks.empty()) return;

        const int n = int(banks.size());
        g.setRedraw(false);
        // Ten blank rows follow the list; for example, 3 banks give 13 rows: the heading, 3 banks
        // and 9 blank rows.
        g.setRows(n + 10);
        g.setRow(1);
        g.setCol(0);
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < BankCols; ++c) g.setCellFontBold(r, c, true);
        g.setRow(g.Rows() - 1);
        g.setCol(BankCols - 1);
        // Body row r holds banks[r - 1], since row 0 is the heading.
        for (int r = 1; r <= n; ++r)
            for (int c = 0; c < BankCols; ++c) g.setTextMatrix(r, c, banks[size_t(r - 1)].cells[c]);
        g.setRedraw(true);
    });
}

void frmBanks::paintCurrentRow(quint32 colour)
{
    FlexGrid& g = *MSHFlexGridBanks;
    // Stepping the current column across the row colours every cell in it and leaves the current
    // column at the last one.
    for (int c = 0; c < BankCols; ++c) {
        g.setCol(c);
        g.setCellBackColor(colour);
    }
}

void frmBanks::MSHFlexGridBanks_EnterCell()
{
    FlexGrid& g = *MSHFlexGridBanks;
    // The row is recorded before the check, so SelectedBankRow follows the cursor even onto a
    // blank row.
    SelectedBankRow = g.Row();
    g.setCol(0);
    // An empty number cell is a blank row below the list; it is left unpainted, so bankSelected
    // refuses it.
    if (g.Text().isEmpty()) {
        app().dialogs().msgBox(kChooseBank, Buttons::Ok, Icon::None);
        return;
    }
    paintCurrentRow(SelectedRow);
}

void frmBanks::MSHFlexGridBanks_LeaveCell()
{
    FlexGrid& g = *MSHFlexGridBanks;
    SelectedBankRow = g.Row();
    g.setCol(0);
    // The row being left goes back to the plain colour, so at most one row is painted as chosen.
    paintCurrentRow(PlainRow);
}

bool frmBanks::bankSelected()
{
    // The whole row is painted, so the current cell's colour answers for the row whatever column
    // the cursor is in.
    if (MSHFlexGridBanks->CellBackColor() == SelectedRow) return true;
    app().dialogs().msgBox(kChooseBank, Buttons::Ok, Icon::None);
    return false;
}

int frmBanks::selectedBankNum()
{
    FlexGrid& g = *MSHFlexGridBanks;
    g.setCol(0);
    // The number column is read; text that is not a number gives 0.
    return g.Text().trimmed().toInt();
}

void frmBanks::cmdOK_Click()
{
    if (!bankSelected()) return;
    FlexGrid& g = *MSHFlexGridBanks;
    SharedState& s = app().state();
    const int bank = selectedBankNum();
    // The choice is kept both in the shared state and in the file's current-bank row.
    s.CurrentBankNum = bank;
    g.setRow(SelectedBankRow);
    g.setCol(0);
    Banks::setCurrentBankRow(app().db(), bank);

    const auto cell = [&](int c) { return g.TextMatrix(SelectedBankRow, c); };
    // The register gets the row's number, name, account type and description.
    app().forms().get<frmTransactions>().showChosenBank(cell(0), cell(1), cell(2), cell(3));
    app().forms().unload(*this);
}

void frmBanks::cmdAddBank_Click()
{
    Forms& forms = app().forms();
    // Always a freshly loaded, empty window: never the bank another opening left in it.
    forms.unload<frmAddBank>();
    frmAddBank& w = forms.show<frmAddBank>();
    // Clear and Save are shown and enabled and Update is hidden, which makes this add mode.
    w.cmdClear->setVisible(true);
    w.cmdClear->setEnabled(true);
    w.cmdUpdate->setVisible(false);
    w.cmdUpdate->setEnabled(false);
    w.cmdSave->setVisible(true);
    w.cmdSave->setEnabled(true);
    forms.unload(*this);
}

void frmBanks::cmdAlterBank_Click()
{
    if (!bankSelected()) return;
    const int bank = selectedBankNum();
    Forms& forms = app().forms();
    forms.unload<frmAddBank>();
    frmAddBank& w = forms.show<frmAddBank>();
    // The window is filled before the buttons are switched to edit mode.
    w.EditBank(bank);
    w.cmdClear->setVisible(false);
    w.cmdClear->setEnabled(false);
    w.cmdUpdate->setVisible(true);
    w.cmdUpdate->setEnabled(true);
    w.cmdSave->setVisible(false);
    w.cmdSave->setEnabled(false);
    forms.unload(*this);
}

void frmBanks::cmdDelete_Click()
{
    if (!bankSelected()) return;
    const int bank = selectedBankNum();
    // The bank as its row shows it while the questions wait.
    QStringList shownCells;
    for (int c = 0; c < BankCols; ++c) shownCells << MSHFlexGridBanks->TextMatrix(MSHFlexGridBanks->Row(), c);
    // The owner check runs twice: before the questions, and again after a refused delete in case
    // the bank changed hands meanwhile.
    const auto ownerAlone = [&] {
        return !ownerGoesOn(app(), bank, QStringLiteral("delete it with its transactions"), QStringLiteral("deleted"));
    };
    if (ownerAlone()) return;
    Dialogs& dlg = app().dialogs();
    if (dlg.msgBox(QStringLiteral("Delete selected bank?"), Buttons::OkCancel, Icon::None) != Answer::Ok) return;
    if (dlg.msgBox(QStringLiteral("Deleting this bank will delete all transactions assiciated with "
                                  "it. Continue?"),
                   Buttons::YesNo, Icon::Exclamation) != Answer::Yes)
        return;

    SharedState& s = app().state();
    frmTransactions* main = app().forms().loaded<frmTransactions>();
    // The bank counts as shown when it is the current bank or the one whose number the register's
    // bank box holds.
    const bool shown =
        bank == s.CurrentBankNum || (main && main->txtBankNum->Text().trimmed() == QString::number(bank));

    // The CurrentBank row never names a bank that is gone; another bank's row stays. The
    // bank may have changed hands while the questions were open (a restore), or been renamed
    // or deleted by another program: then nothing is deleted.
    const bool deleted = Banks::remove(app().db(), bank, s.CurrentUser, shown, [&](const Banks::Listed& now) {
        return QStringList{QString::number(now.num), now.name, now.acctType, now.desc, now.owner} == shownCells;
    });
    if (!deleted) {
        // A bank that has gone passes the owner check, so it falls through to listing the banks
        // again.
        if (ownerAlone()) return;
        listAgain();
        dlg.msgBox(QStringLiteral("This bank was changed or deleted elsewhere since it was listed, so nothing was "
                                  "deleted. The list now shows the banks as they are."),
                   Buttons::Ok, Icon::Exclamation);
        return;
    }
    listAgain();

    // The register is left showing no bank; when the register is not loaded, only the current bank
    // number is cleared.
    if (shown) {
        if (main)
            main->showNoBank();
        else
            s.CurrentBankNum = 0;
    }
}

void frmBanks::listAgain()
{
    FlexGrid& g = *MSHFlexGridBanks;
    g.setRedraw(false);
    // Each body row loses its text and its colour, so neither a painted choice nor a deleted
    // bank's row survives. When no banks remain, AssignData2 leaves these rows blank.
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < BankCols; ++c) {
            g.setTextMatrix(r, c, QString());
            g.setCellBackColor(r, c, g.BackColor());
        }
    g.setRedraw(true);
    AssignData2();
}

void frmBanks::cmdCancel_Click()
{
    // The register is shown before this window unloads.
    RegisterWindow::show(app());
    app().forms().unload(*this);
}
