// Saving the entry row, the hold convention and the running-balance pass.
#include "register/frmTransactions.h"

#include "app/App.h"
#include "base/AmountText.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "base/StoredText.h"
#include "categories/frmAddCat.h"
#include "common/EntryRules.h"
#include "common/RegisterGrid.h"
#include "datastore/BalancePass.h"
#include "datastore/Entries.h"
#include "datastore/Register.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FlexGrid.h"
#include "register/frmHold.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace RegisterGrid;

using EntryRules::blankOrEmpty;
using EntryRules::noAmount;

void frmTransactions::CheckHoldExists()
{
    SharedState& s = app().state();
    const int n = Entries::holdCount(app().db(), s.CurrentUser, {SaveCatNum, SaveSubCatNum, SaveAcctNum},
                                     QStringLiteral("Hold for ") + s.HoldPayee, QString::number(s.CurrentBankNum));
    s.HoldExists = n != 0 ? 1 : 0;
}

void frmTransactions::offerHold(const HoldOffer& offer)
{
    holdOffer_ = offer;
    // Built afresh for each offer: a window left open from an earlier save shows this one.
    app().forms().unload<frmHold>();
    app().forms().show<frmHold>();
}

void frmTransactions::cmdTransSave_Click()
{
    guard([this] {
        Dialogs& dlg = app().dialogs();
        Database& db = app().db();
        SharedState& s = app().state();
        FlexGrid& g = *MSHFlexGridTrans;
        auto say = [&](const QString& t) { dlg.msgBox(t, Buttons::Ok, Icon::None); };

        // The bank shown in the register, and only while it is the one the user may see.
        const QString bank = txtBankNum->Text().trimmed();
        if (!writesGoTo(bank)) return;
        // The date the program opened for the next entry, nothing typed, is no entry: what
        // is said of an empty row is said of it, and it stays open as it is.
        if (!entryInProgress()) {
            say(EntryRules::incompleteMessage());
            return;
        }
        // The entry is the row the user typed into.
        const int r = StartRow;
        if (r >= g.Rows()) g.setRows(r + 1);
        g.setRow(r);
        // An amount still in its editor is taken as leaving the editor takes it: "1,234.56"
        // is checked and stored as 1234.56. An editor left empty stays an empty cell.
        for (TextBox* box : {txtFlex, txtFlex2})
            if (box->isVisible() && !box->Text().trimmed().isEmpty()) amountValidate(box);
        // The entry as the register keeps it, which the entry row shows: never what a cell of
        // the grid holds by now.
        const QDate date = parseShortDate(entry_.cells[ColDate]);
        const EntryRules::Entry entry{entry_.cells[ColDate],    entry_.cells[ColCheckNo], entry_.cells[ColName],
                                      entry_.cells[ColPayment], entry_.cells[ColDeposit], entry_.locked(ColPayment)};
        const auto refusal =
            EntryRules::validateEntry(entry, [&](const QString& number) { return checkNumberUsed(number, bank); });
        if (refusal) {
            say(*refusal);
            // A check number another program used since the grid was read: the register shows
            // the row that used it, the entry kept as it is.
            showFileAsItIs();
            return;
        }

        hideEditors({flexDTPicker, cboFlexChkNo, cboFlexName, txtFlex, txtFlex2, txtMemo});
        cboFlexName->setText(cboFlexName->Text().trimmed());
        // An empty amount box reads "0", and so does its cell. Written without the
        // editors' change handlers, whose lock of the other amount column belongs to
        // typing: a save that stops here must leave the entry editable.
        for (auto [box, col] : {std::pair{txtFlex, ColPayment}, std::pair{txtFlex2, ColDeposit}}) {
            if (!blankOrEmpty(box->Text()) && box->Text() != QLatin1String("0")) continue;
            const QSignalBlocker quiet(box);
            box->setText(QStringLiteral("0"));
            setEntryCell(col, QStringLiteral("0"));
        }

        // The account: the one the new-payee dialog handed over, or the signed-in
        // user's account of that name.
        const int handedCat = txtCatNo->Text().trimmed().toInt();
        const int handedSub = txtSubCatNo->Text().trimmed().toInt();
        const int handedAcct = txtAcctNo->Text().trimmed().toInt();
        if (chkGotCat->isChecked() && handedCat > 0 && handedSub > 0 && handedAcct > 0) {
            SaveCatNum = handedCat;
            SaveSubCatNum = handedSub;
            SaveAcctNum = handedAcct;
        } else {
            QString payee = cboFlexName->Text();
            if (payee.isEmpty()) payee = entry_.cells[ColName].trimmed();
            const std::optional<AccountKey> account = Tree::findAccount(db, s.CurrentUser, payee);
            if (!account) {
                // A payee that reads as one of the user's accounts, in letters of another
                // script, would make a new account beside it: refused, the entry kept.
                if (Tree::accountNameTaken(db, s.CurrentUser, payee)) {
                    say(frmAddCat::AccountInUse);
                    return;
                }
                app().forms().show<frmAddCat>();
                return;
            }
            SaveCatNum = account->cat;
            SaveSubCatNum = account->sub;
            SaveAcctNum = account->acct;
        }
        s.CurrentBankNum = bank.toInt();
        chkGotCat->setChecked(false);
        const QString checkNum = cboFlexChkNo->Text().trimmed();
        if (cboFlexName->Text().isEmpty()) {
            const QString cell = entry_.cells[ColName];
            if (!blankOrEmpty(cell)) cboFlexName->setText(cell);
        }
        const QString payee = cboFlexName->Text();

        if (checkNum == QLatin1String("Hold")) {
            s.HoldPayee = payee;
            CheckHoldExists();  // a failure ends the save: no stale flag decides
            if (s.HoldExists == 1) {
                offerHold({txtFlex->Text(), true});
                return;
            }
            s.HoldPayee = QStringLiteral("Hold for ") + payee;
        } else {
            s.HoldPayee = payee;
        }

        g.setCol(ColDate);
        QString amounts[2];
        for (int i = 0; i < 2; ++i) {
            const int c = i == 0 ? ColPayment : ColDeposit;
            if (!entry_.cells[c].isEmpty() && noAmount(entry_.cells[c])) setEntryCell(c, QStringLiteral(" "));
            amounts[i] = entry_.cells[c];
        }

        QString memo = txtMemo->Text();
        for (QString* t : {&amounts[0], &amounts[1], &memo})
            if (t->isEmpty()) *t = QStringLiteral(" ");
        if (LastBalanceText.isEmpty()) LastBalanceText = QStringLiteral(" ");
        // The type follows the deposit that is stored.
        const QString type = blankOrEmpty(amounts[1]) ? QStringLiteral("Payment") : QStringLiteral("Deposit");

        // Whether a hold of this payee waits, asked before the insert: the new row never
        // matches the test (a 'Hold' row's payee would need "Hold for " twice), so the
        // answer is the one after it. A failed test must not leave the row to be saved
        // again: it is reported after "Record Saved" and the save carries on as if there
        // were no hold.
        bool holdFound = false;
        std::optional<AppError> holdFailure;
        try {
            CheckHoldExists();
            holdFound = s.HoldExists == 1;
        } catch (const AppError& e) {
            holdFailure = e;
        }
        const bool holdWaits = holdFound && s.HoldReleased == 0;
        // The row and the balances from its date on, in one transaction, on every road:
        // the holds window that may follow finds every balance stored.
        const Entries::NewEntry row{
            date, s.HoldPayee, amounts[0], amounts[1], LastBalanceText, {SaveCatNum, SaveSubCatNum, SaveAcctNum},
            type, checkNum,    memo,       bank,       s.CurrentUser};
        // What the save decided before it had the write lock is asked again under it: another
        // program may have used the check number, deleted the account or stored a hold of this
        // payee meanwhile. Then nothing is stored, the entry stays, and the register shows the file.
        QString refusedBy;
        const auto stillSo = [&] {
            const AccountKey account{SaveCatNum, SaveSubCatNum, SaveAcctNum};
            if (isCheckNumber(checkNum) && Register::checkNumberUsed(db, bank, checkNum))
                refusedBy = EntryRules::checkNumberUsedMessage();
            else if (!Tree::accountAt(db, s.CurrentUser, account))
                refusedBy = QStringLiteral("The account ") + inMessage(payee) +
                            QStringLiteral(" was changed or deleted elsewhere while the entry was being saved, so "
                                           "nothing was saved. Press Save again.");
            else if (checkNum == QLatin1String("Hold") &&
                     Entries::holdCount(db, s.CurrentUser, account, QStringLiteral("Hold for ") + payee, bank) != 0)
                refusedBy = QStringLiteral("A hold for ") + inMessage(payee) +
                            QStringLiteral(" was stored elsewhere while the entry was being saved, so nothing was "
                                           "saved. Press Save again.");
            return refusedBy.isEmpty();
        };
        Entries::Passed stored;
        try {
            std::optional<Entries::Passed> added = Entries::add(db, row, &rowCount_, passedFileState(), stillSo);
            if (!added) {
                say(refusedBy);
                showFileAsItIs();
                return;
            }
            stored = *added;
        } catch (const UncountableAmount& e) {
            // The pass that stores the balances with the row met a stored amount it cannot
            // count: nothing of the save was stored, and the entry stays as it is.
            say(e.description());
            return;
        } catch (const AppError& e) {
            // This entry took a balance beyond what the register keeps: nothing stored either.
            if (e.number() != Money::OverflowError) throw;
            say(EntryRules::balanceLimitMessage());
            return;
        }
        // The row is stored: whatever fails from here leaves the grid saying it is not current,
        // and the report says that the entry was stored.
        const StaleOnFailure stale(*this);
        g.setCellFontName(r, ColReconciled, QStringLiteral("WingDings"));
        g.setCellFontSize(r, ColReconciled, 10);
        g.setTextMatrix(r, ColReconciled, QString(QChar(BoxChar)));
        g.setCellForeColor(r, ColReconciled, 0);
        g.setCol(ColDate);

        dlg.msgBox(QStringLiteral("Record Saved"), Buttons::Ok, Icon::Information, QStringLiteral("Record is Saved"));
        app().forms().unload<frmAddCat>();
        paintRow(r, SavedRow);
        IsDirty = false;
        // The entry is stored: the row shows it as a saved row until the register reads it.
        entry_ = Entry{};
        StartRow = bankRowCount(bank) + 1;
        g.setRedraw(true);

        if (holdFailure) ReportError(app(), *holdFailure, Support::Second);
        // The holds window reads the payment as it was typed.
        const HoldOffer offer{txtFlex->Text(), false};
        setPickerValue(today());
        for (ComboBox* b : {cboFlexChkNo, cboFlexName}) b->setText(QString());
        for (TextBox* b : {txtFlex, txtFlex2, txtMemo}) b->setText(QString());
        for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setText(QString());
        txtDetailMemo->setText(QString());
        showChange(stored);
        if (holdWaits) {
            offerHold(offer);
            s.HoldExists = 0;
            return;
        }
        s.HoldReleased = 0;
        // The emptied row is open for the next entry; where the holds window opened
        // instead, that window keeps the focus.
        enterNextEntry();
    });
}

bool frmTransactions::passCanStart(const QString& bank)
{
    FlexGrid& g = *MSHFlexGridTrans;
    g.setCol(ColDate);
    if (!g.Text().isEmpty()) cmdCancel_Click();
    const int count = bankRowCount(bank);
    if (count == 0) {
        app().dialogs().msgBox(QStringLiteral("This bank has no transactions associated with it. "
                                              "Please choose another bank."),
                               Buttons::Ok, Icon::None);
        return false;
    }
    TransCount = count;
    return true;
}

void frmTransactions::takeLastBalance(const QString& last)
{
    if (last.isEmpty()) return;
    LastBalanceText = last;
    RunningBalance = Money::parse(last).units();
}

void frmTransactions::cmdReCalc_Click()
{
    guard([this] {
        const QString bank = currentBankText();
        if (!passCanStart(bank)) return;
        // The balance column is not emptied first: nothing is drawn between the pass and
        // the register shown after it, and emptying would store every row the grid makes
        // when asked. The pass and the reading are one transaction of the file: the grid
        // shows the balances as the pass left them, with nothing of another program between.
        // When the pass wrote nothing and the file is in the state the grid shows, the grid
        // stays.
        // The rows are read in one state and each balance checked as it is read; only balances
        // found wrong are passed, at once, from the first of them. A reading that finds them all
        // right writes nothing and takes no write lock, and when the file is in the state the
        // grid shows, with its balances found right, nothing is read at all.
        takeLastBalance(readBank(IfWrong::Pass, true));
        // An amount no pass can count: the register shows the rows as the file holds them, and
        // the message names the amount.
        if (verdict_ == BalancePass::Check::Verdict::Uncountable)
            if (std::optional<UncountableAmount> u = BalancePass::uncountableBalances(app().db(), bank)) throw *u;
    });
}

void frmTransactions::showChange(const Entries::Passed& change)
{
    guard([this, &change] {
        // The change is stored whatever happens here: a look that fails leaves the grid saying
        // it is not current, and the report says that the change was stored.
        const StaleOnFailure stale(*this);
        // A bank left without rows is named as the pass names it, and its grid still read
        // again: the changed rows must not stay on screen.
        if (!passCanStart(currentBankText())) {
            showFileAsItIs(true);
            return;
        }
        takeLastBalance(change.lastBalance);
        // Only the rows from the change's date on are read again when the grid showed the
        // file just before the change and the file is still as the change left it.
        if (shown_ && *shown_ == change.before && change.from.isValid() && showRowsFrom(change.from, change.after)) {
            shownPassed_ = change.notPassed.isEmpty();
            return;
        }
        // Otherwise the whole register, as the file stands now: the change left every balance
        // passed (unless it went without its pass); another program's commit since, while a
        // box waited, is passed with the reading.
        shown_ = change.after;
        shownPassed_ = change.notPassed.isEmpty();
        showFileAsItIs(true);
    });
}
