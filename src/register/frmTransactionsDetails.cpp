// The details panel's navigation, memos and delete, the entry memo, the mouse
// wheel's steps and the export of the register.
#include "register/frmTransactions.h"

#include "app/App.h"
#include "common/RegisterGrid.h"
#include "datastore/Register.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/ShownText.h"
#include "register/GridWheel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>

using namespace RegisterGrid;

namespace {
constexpr int AdvanceKey = 96;
constexpr int Apostrophe = 39;
}  // namespace

void frmTransactions::wireDetails()
{
    onClick(cmdFirstRow, [this] { cmdFirstRow_Click(); });
    onClick(cmdPrevRow, [this] { cmdPrevRow_Click(); });
    onClick(cmdNextRow, [this] { cmdNextRow_Click(); });
    onClick(cmdLastRow, [this] { cmdLastRow_Click(); });
    onClick(cmdUpdMemo, [this] { cmdUpdMemo_Click(); });
    onClick(cmdDeleteTrans, [this] { cmdDeleteTrans_Click(); });
    onClick(cmdMemo, [this] { cmdMemo_Click(); });
    txtMemo->setKeyPress([this](int k) { return txtMemo_KeyPress(k); });
    connect(outtoexel, &QAction::triggered, this, [this] { outtoexel_Click(); });
    installGridWheel(app(), MSHFlexGridTrans);
}

void frmTransactions::unselectCurrentRow()
{
    FlexGrid& g = *MSHFlexGridTrans;
    if (g.CellBackColor() == SelectedRow) {
        paintRow(g.Row(), SavedRow);
        g.setCol(ColReconciled);
    }
}

void frmTransactions::cmdFirstRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        g.setTopRow(1);
        unselectCurrentRow();
        g.setRow(1);
        pop_details();
    });
}

void frmTransactions::cmdPrevRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        if (g.Row() > 1 && g.TopRow() + 1 >= g.Row()) g.setTopRow(g.Row() - 1);
        unselectCurrentRow();
        if (g.Row() > 1) g.setRow(g.Row() - 1);
        pop_details();
    });
}

void frmTransactions::cmdNextRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        const int last = g.Rows() - RowsBeyondFill;
        if (g.Row() > 14) {
            if (g.Row() == last) return;
            if (g.TopRow() < last - 5) g.setTopRow(g.TopRow() + 1);
        }
        unselectCurrentRow();
        if (g.Row() < StartRow - 1) g.setRow(g.Row() + 1);
        pop_details();
    });
}

void frmTransactions::cmdLastRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        unselectCurrentRow();
        if (TransCount > 14) g.setTopRow(TransCount - 5);
        g.setRow(TransCount);
        pop_details();
    });
}

void frmTransactions::cmdUpdMemo_Click()
{
    guard([this] {
        // The row the panel shows, as it showed it, by its own number within its bank, never a
        // look-alike and never the grid's current row; and only while the file holds it as shown,
        // its memo as the panel showed it included.
        if (!picked_ || FrameTransDetail->isHidden()) return;
        const Picked picked = *picked_;
        if (!writesGoTo(picked.bank)) return;
        if (txtDetailMemo->Text().isEmpty()) txtDetailMemo->setText(QStringLiteral(" "));
        const QString memo = txtDetailMemo->Text();
        const std::optional<Database::Change> changed = afterFailureShowFile([&] {
            return Register::updateMemo(app().db(), app().state().CurrentUser, picked.bank, picked.row.num, memo,
                                        [&](const Entries::RowValues& v) { return picked.row.shows(v); });
        });
        if (!changed) {
            showFileAfterFailure();
            dropPanel();
            throw rowChangedOrGone();
        }
        // The panel now shows the memo the file holds.
        if (picked_ && picked_->row.num == picked.row.num) picked_->row.memo = memo;
        // The grid shows no memo: it shows the file as the change left it when it showed the
        // file just before. Another program's commit meanwhile is shown, passed.
        if (shown_ && *shown_ == changed->before) shown_ = changed->after;
        showFileAsItIs();
    });
}

void frmTransactions::cmdDeleteTrans_Click()
{
    guard([this] {
        if (!picked_ || FrameTransDetail->isHidden()) return;
        const Picked picked = *picked_;
        if (!writesGoTo(picked.bank)) return;
        // The row goes with the balances from its date on, in one transaction, and only while
        // the file holds it as the panel showed it.
        const std::optional<Entries::Passed> deleted = afterFailureShowFile([&] {
            return Register::deleteRow(
                app().db(), app().state().CurrentUser, picked.bank, picked.row.num,
                [&](const Entries::RowValues& v) { return picked.row.shows(v); }, passedFileState());
        });
        if (!deleted) {
            // Changed or deleted elsewhere: nothing deleted, and the register shows the file, the
            // details of the row as it was shown gone with it.
            showFileAfterFailure();
            dropPanel();
            throw rowChangedOrGone();
        }
        hidePanel();
        get_StartRow();
        cmdCancel_Click();
        showChange(*deleted);
        if (!deleted->notPassed.isEmpty()) {
            // The row went without its pass: no balance of the bank is known to be passed, so
            // the next change passes every row.
            shownPassed_ = false;
            app().dialogs().msgBox(deleted->notPassed, Buttons::Ok, Icon::None);
        }
        GoToEntryRow();
    });
}

AppError frmTransactions::rowChangedOrGone()
{
    return AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

void frmTransactions::cmdMemo_Click()
{
    guard([this] {
        if (refuseWithoutBank()) return;
        FlexGrid& g = *MSHFlexGridTrans;
        SavedCol = g.Col();
        g.setRow(StartRow);
        g.setCol(ColDate);
        // By the box as it shows: a save hides it without a press of Memo, and the next press
        // must show it again, not hide what is already hidden. A box shown is hidden again
        // whether or not an entry is under way (Clear leaves it shown over the emptied row).
        if (!txtMemo->isHidden()) {
            txtMemo->hide();
            MemoShown = 0;
        } else if (entryInProgress()) {
            txtMemo->show();
            txtMemo->raise();
            // What the user types next is the memo, not lost on the button.
            txtMemo->setFocus();
            MemoShown = 1;
        } else {
            app().dialogs().msgBox(QStringLiteral("Please begin a new transaction."), Buttons::Ok, Icon::None);
        }
        g.setRow(StartRow);
        g.setCol(SavedCol);
    });
}

int frmTransactions::txtMemo_KeyPress(int key) { return key == Apostrophe || key == AdvanceKey ? 0 : key; }

bool frmTransactions::entryInProgress() const
{
    // A memo typed is an entry; the memo box shown with nothing in it is none.
    if (IsDirty || !txtMemo->Text().trimmed().isEmpty()) return true;
    // A text pasted or dropped into the date comes with no key: it is typed all the same.
    if (entryUntouched_ && !flexDTPicker->typing()) return false;
    // The entry as the register keeps it, not the widgets that show it: a row entered for
    // typing, or a cell of it holding text.
    return entry_.open || entry_.anyText();
}

void frmTransactions::WheelStep(bool up)
{
    FlexGrid& g = *MSHFlexGridTrans;
    if (noBank()) return;
    if (g.Row() >= StartRow) {
        // The entry row or an empty row below it. An entry begun there stays as it is: the
        // wheel neither moves away from it nor marks it.
        if (entryInProgress()) return;
        // The date the program opened for the next entry, nothing typed: closed first, so
        // the wheel finds the row as Clear leaves it.
        if (entryUntouched_) cmdCancel_Click();
        if (!up) {
            // Nothing below to walk to: the view scrolls on and the row stays. Its colour
            // stays too, for in this register the colour is the row's state: the entry row
            // painted as a selected transaction would take no entry.
            if (g.TopRow() < g.Rows() - 22) g.setTopRow(g.TopRow() + 1);
            return;
        }
        if (g.Row() <= 1) return;
        if (g.Row() <= g.TopRow() + 1) g.setTopRow(g.Row() - 1);
        g.setRow(g.Row() - 1);
        // Up to the last transaction: selected and shown in the details, as a click on it does.
        if (g.Row() < StartRow) SelectSavedRow();
        return;
    }
    if (up) {
        if (g.Row() > 1 && g.Row() <= g.TopRow() + 1) g.setTopRow(g.Row() - 1);
        unselectCurrentRow();
        if (g.Row() > 1) g.setRow(g.Row() - 1);
        pop_details();
        return;
    }
    if (g.Row() == g.Rows() - RowsBeyondFill) return;
    if (g.TopRow() < g.Rows() - 22) g.setTopRow(g.TopRow() + 1);
    unselectCurrentRow();
    const int wheelStartRow = bankRowCount(currentBankText()) + 1;
    if (g.Row() < wheelStartRow - 1) g.setRow(g.Row() + 1);
    pop_details();
}

namespace {

// A number as a spreadsheet reads one: a sign, digits and at most one decimal point.
bool readsAsNumber(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return number.match(t.trimmed()).hasMatch();
}

// A cell's text as the file holds it, for a spreadsheet to read back as that text: drawn
// as the grid draws it (ShownText.h); quoted when it holds a separator or a quote, with
// inner quotes doubled; and a text a spreadsheet would run as a formula (one beginning
// with "=", "+", "-" or "@", or with a tab or a carriage return, which some spreadsheets
// pass over before they look) begun with an apostrophe inside the quotes, so that another
// user's payee never reaches a spreadsheet as a formula. An amount stays a number.
QString csvField(const QString& stored)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula = !stored.isEmpty() && formulaStarts.contains(stored.front()) && !readsAsNumber(stored);
    QString t = shownText(stored);
    if (!formula && !t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"'))) return t;
    t.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + (formula ? QStringLiteral("'") : QString()) + t + QLatin1Char('"');
}

}  // namespace

void frmTransactions::outtoexel_Click()
{
    guard([this] {
        Dialogs& dlg = app().dialogs();
        const auto chosen =
            dlg.saveFileName(QStringLiteral("Export to CSV"), QStringLiteral("Excel Import File (*.csv)|*.csv"),
                             QStringLiteral("Zentaro_Fundlore"));
        if (!chosen || chosen->isEmpty()) return;
        const QString path = *chosen;
        if (FileExists(path) && dlg.msgBox(QStringLiteral("File Exists. Overwrite?"), Buttons::YesNo, Icon::Question,
                                           QStringLiteral("File Exists")) != Answer::Yes)
            return;
        FlexGrid& g = *MSHFlexGridTrans;
        // The date the program opened for the next entry is no entry: its row goes out empty.
        const int blankRow = entryInProgress() ? -1 : StartRow;
        QByteArray out;
        for (int r = 0; r < g.Rows(); ++r) {
            QString line;
            for (int c = 0; c <= ColBalance; ++c)
                line += (r == blankRow ? QString() : csvField(g.TextMatrix(r, c))) + QLatin1Char(',');
            out += line.toUtf8() + "\r\n";
        }
        // The rows are read where they stand: the current cell stays where the person left it,
        // on the entry row while an editor is open on it.
        QSaveFile f(path);
        const bool ok = f.open(QIODevice::WriteOnly) && f.write(out) == out.size() && f.commit();
        if (!ok)
            dlg.msgBox(QStringLiteral("The register could not be written to ") + path + QStringLiteral("."),
                       Buttons::Ok, Icon::Exclamation);
    });
}
