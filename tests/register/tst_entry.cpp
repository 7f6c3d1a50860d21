#include "Fixtures.h"
#include "TestMain.h"
#include "base/AmountText.h"
#include "common/EntryRules.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace RegisterGrid;

namespace {

// A register with three saved rows: check 101, a deposit and a hold.
struct Register {
    TestApp t;
    frmTransactions* w = nullptr;
    FlexGrid* g = nullptr;
    int bank = 0;
    QList<int> nums;
    Register()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        nums << addTransaction(db, bank,
                               {QDate(2026, 3, 1), "101", "Grocer", "10.00", " ", "-10.00", false, "milk and eggs"});
        nums << addTransaction(db, bank, {QDate(2026, 3, 2), "Deposit", "Salary", " ", "500.00", "490.00"});
        nums << addTransaction(db, bank, {QDate(2026, 3, 3), "Hold", "Hold for Rent", "100.00", " ", "390.00"});
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
        g = w->MSHFlexGridTrans;
    }
    int entry() const { return w->StartRow; }
    QStringList boxes() const { return t.dialogs.texts(); }
    // Starts an entry: the date cell, then the check-number cell.
    void startEntry(const QString& number)
    {
        clickCell(*g, entry(), ColDate);
        clickCell(*g, entry(), ColCheckNo);
        if (!number.isEmpty()) QTest::keyClicks(w->cboFlexChkNo, number);
    }
    void advance(QWidget* editor) { QTest::keyClick(editor, '`'); }
};

}  // namespace

class EntryTest : public QObject {
    Q_OBJECT
private slots:
    void amountRules_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("two");
        QTest::addColumn<bool>("amount");
        QTest::newRow("empty") << "" << ".00" << false;
        QTest::newRow("5") << "5" << "5.00" << true;
        QTest::newRow("5.") << "5." << "5.00" << true;
        QTest::newRow("5.5") << "5.5" << "5.50" << true;
        QTest::newRow(".5") << ".5" << ".50" << true;
        QTest::newRow(".") << "." << ".00" << false;
        QTest::newRow("5.55") << "5.55" << "5.55" << true;
        QTest::newRow("5.555") << "5.555" << "5.555" << false;
        QTest::newRow("1.2.3") << "1.2.3" << "1.2.3" << false;
        QTest::newRow("5.5.") << "5.5." << "5.5.00" << false;
        QTest::newRow("-5") << "-5" << "-5.00" << false;
        QTest::newRow("largest") << "999999999.99" << "999999999.99" << true;
        QTest::newRow("leading zeros") << "0999999999" << "0999999999.00" << true;
        QTest::newRow("ten whole digits") << "1000000000" << "1000000000.00" << false;
        QTest::newRow("1,234") << "1,234" << "1,234.00" << false;
        QTest::newRow("12,5") << "12,5" << "12,5.00" << false;
        QTest::newRow("abc") << "abc" << "abc.00" << false;
        QTest::newRow("0") << "0" << "0.00" << false;
        QTest::newRow(".00") << ".00" << ".00" << false;
        QTest::newRow("blanks kept") << " 12 " << " 12 .00" << false;
        // clang-format on
    }
    void amountRules()
    {
        QFETCH(QString, in);
        QFETCH(QString, two);
        QFETCH(bool, amount);
        QCOMPARE(TwoDecimalText(in), two);
        QCOMPARE(isValidAmount(two), amount);
        // Only plain digits above the largest amount count as too large.
        QCOMPARE(isAmountTooLarge(two), QTest::currentDataTag() == QLatin1String("ten whole digits"));
    }

    void checkNumberTest()
    {
        QVERIFY(isCheckNumber("101") && isCheckNumber(" 101 "));
        for (const char* t : {"", " ", "1e3", "-5", "1.0", "+1", "12`", "1 2"}) QVERIFY2(!isCheckNumber(t), t);
        QVERIFY(isEntryKind("Cash") && !isEntryKind("cash"));
    }

    void leavingTheCheckNumberCell_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("locked");  // -1 none
        const QString must = "You must choose a check number,'Deposit', 'Cash', 'Online', 'Debit' or 'Hold'";
        const QString used = "This check number has been used. Please choose another check number.";
        QTest::newRow("empty") << "" << must << true << -1;
        // A check number is digits alone: anything else is refused with the same message.
        for (const char* t : {"abc", "cash", "1e3", "1,001", "+7", "-5", "12.5"})
            QTest::newRow(t) << t << must << true << -1;
        QTest::newRow("new number") << "102" << "" << false << ColDeposit;
        QTest::newRow("used number") << "101" << used << true << -1;
        QTest::newRow("used with blank") << " 101" << used << true << -1;
        QTest::newRow("Deposit") << "Deposit" << "" << false << ColPayment;
        QTest::newRow("Debit") << "Debit" << "" << false << ColDeposit;
        QTest::newRow("Online") << "Online" << "" << false << ColDeposit;
        QTest::newRow("Hold") << "Hold" << "" << false << ColDeposit;
        QTest::newRow("Cash") << "Cash" << "" << false << -1;
        // clang-format on
    }
    void leavingTheCheckNumberCell()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        QFETCH(int, locked);
        Register reg;
        reg.startEntry(typed);
        reg.advance(reg.w->cboFlexChkNo);
        QCOMPARE(reg.boxes(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(reg.w->ReturnToCell, refused);
        FlexGrid& g = *reg.g;
        const int r = reg.entry();
        if (refused) {
            QVERIFY(reg.w->cboFlexChkNo->Text().trimmed().isEmpty());
            QCOMPARE(g.Row(), r);
            QCOMPARE(g.Col(), ColCheckNo);
            QVERIFY(reg.w->cboFlexChkNo->isVisible());
        } else {
            QCOMPARE(g.TextMatrix(r, ColCheckNo), typed.trimmed());
            QCOMPARE(g.Col(), ColName);
            QVERIFY(reg.w->cboFlexName->isVisible());
            QVERIFY(!reg.w->cboFlexChkNo->isVisible());
            for (int c : {ColPayment, ColDeposit}) QCOMPARE(g.CellBackColor(r, c) == LockedCell, c == locked);
        }
    }

    void dateCheck()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        FlexGrid& g = *reg.g;
        // An empty date on an empty row below the entry row: nothing at all.
        g.setRow(reg.entry() + 2);
        g.setCol(ColDate);
        w.MSHFlexGridTrans_LeaveCell();
        QVERIFY(reg.boxes().isEmpty());
        QVERIFY(!w.ReturnToCell);
        g.setRow(reg.entry());
        w.MSHFlexGridTrans_LeaveCell();
        QCOMPARE(reg.boxes(), QStringList{"A date is required for all transactions."});
        QVERIFY(w.ReturnToCell);
        // After a Clear an empty date no longer stops the user.
        w.cmdCancel_Click();
        reg.t.dialogs.clear();
        g.setCol(ColDate);
        w.MSHFlexGridTrans_LeaveCell();
        QVERIFY(reg.boxes().isEmpty());
        QVERIFY(!w.ReturnToCell);
    }

    void clickOnEmptyRowLandsOnEntryDate()
    {
        Register reg;
        clickCell(*reg.g, reg.entry() + 3, ColName);
        QCOMPARE(reg.g->Row(), reg.entry());
        QCOMPARE(reg.g->Col(), ColDate);
        QVERIFY(reg.w->flexDTPicker->isVisible());
        QCOMPARE(reg.g->TextMatrix(reg.entry(), ColDate), QString("3/14/2026"));
        QCOMPARE(reg.g->CellBackColor(reg.entry(), ColName), EditingRow);
        QVERIFY(reg.boxes().isEmpty());
    }

    void chosenDateIsKept()
    {
        Register reg;
        clickCell(*reg.g, reg.entry(), ColDate);
        reg.w->flexDTPicker->setValue(QDate(2026, 1, 5));  // as the user picks it
        QCOMPARE(reg.g->TextMatrix(reg.entry(), ColDate), QString("1/5/2026"));
        clickCell(*reg.g, reg.entry(), ColCheckNo);
        clickCell(*reg.g, reg.entry(), ColDate);
        QCOMPARE(reg.g->TextMatrix(reg.entry(), ColDate), QString("1/5/2026"));
        QCOMPARE(reg.w->flexDTPicker->Value(), QDate(2026, 1, 5));
    }

    void clicksWhileDirty()
    {
        Register reg;
        reg.startEntry("102");
        reg.advance(reg.w->cboFlexChkNo);
        QTest::keyClicks(reg.w->cboFlexName, "Gas");
        QVERIFY(reg.w->IsDirty);
        clickCell(*reg.g, reg.entry() + 2, ColDate);
        QCOMPARE(reg.boxes(), QStringList{"You have unsaved data. Please save this transaction?"});
        QCOMPARE(reg.g->Row(), reg.entry());
        reg.t.dialogs.clear();
        clickCell(*reg.g, 1, ColName);
        QCOMPARE(reg.boxes().value(0), QString("You have unsaved date. Please save this transaction."));
        QCOMPARE(reg.g->Row(), reg.entry());
        QVERIFY(!reg.w->cmdCancel->isEnabled());
        QCOMPARE(reg.g->CellBackColor(1, 0), SavedRow);  // not selected
        QCOMPARE(reg.g->TextMatrix(reg.entry(), ColName), QString("Gas"));
    }

    void cleanClickSelectsSavedRow()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        clickCell(*reg.g, 1, ColName);
        QVERIFY(reg.boxes().isEmpty());
        for (int c = 0; c < 7; ++c) QCOMPARE(reg.g->CellBackColor(1, c), SelectedRow);
        QVERIFY(w.FrameTransDetail->isVisible());
        QCOMPARE(w.lblDetailDate->text(), QString("3/1/2026"));
        QCOMPARE(w.lblDetailChkNo->text(), QString("101"));
        QCOMPARE(w.lblDetailName->text(), QString("Grocer"));
        QCOMPARE(w.lblDetailAmt->text(), QString("10.00"));
        QCOMPARE(w.txtDetailMemo->Text(), QString("milk and eggs"));
        QCOMPARE(w.DetailKind, QString("Payment"));
        QVERIFY(w.cmdCheck->isEnabled());
        // the hold row: olive while selected, yellow again when left
        clickCell(*reg.g, 3, ColDate);
        for (int c = 0; c < 7; ++c) QCOMPARE(reg.g->CellBackColor(1, c), SavedRow);
        for (int c = 0; c < 7; ++c) QCOMPARE(reg.g->CellBackColor(3, c), SelectedHold);
        clickCell(*reg.g, 2, ColDate);
        QCOMPARE(w.DetailKind, QString("Deposit"));
        QCOMPARE(w.lblDetailAmt->text(), QString("500.00"));
        for (int c = 0; c < 7; ++c) QCOMPARE(reg.g->CellBackColor(3, c), HoldRow);
        // back to the entry row: the panel goes
        clickCell(*reg.g, reg.entry(), ColDate);
        QVERIFY(!w.FrameTransDetail->isVisible());
        QVERIFY(reg.boxes().isEmpty());
    }

    void lockedCellRefused()
    {
        Register reg;
        reg.startEntry("Deposit");
        reg.advance(reg.w->cboFlexChkNo);
        QTest::keyClicks(reg.w->cboFlexName, "Salary");
        clickCell(*reg.g, reg.entry(), ColPayment);
        QCOMPARE(reg.boxes(), QStringList{"Invalid column for this transaction type."});
        QCOMPARE(reg.g->Row(), reg.entry());
        QCOMPARE(reg.g->Col(), ColDate);
        QVERIFY(reg.w->flexDTPicker->isVisible());
    }

    void clearEmptiesTheEntry()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        const QList<QWidget*> editors{w.flexDTPicker, w.cboFlexChkNo, w.cboFlexName, w.txtFlex, w.txtFlex2};
        const auto typeAnEntry = [&] {
            reg.startEntry("Cash");
            reg.advance(w.cboFlexChkNo);
            QTest::keyClicks(w.cboFlexName, "Cafe");
        };
        const auto emptied = [&] {
            QVERIFY(w.cboFlexName->Text().isEmpty());
            QCOMPARE(w.EntryCleared, 1);
            QVERIFY(!w.IsDirty);
            QVERIFY(!w.cmdCheck->isEnabled());
            QCOMPARE(reg.g->Col(), ColDate);
            // the saved rows are untouched
            QCOMPARE(reg.g->TextMatrix(1, ColName), QString("Grocer"));
        };
        // Run inside another command, Clear empties the row and hides its editors.
        typeAnEntry();
        w.cmdCancel_Click();
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(reg.g->TextMatrix(reg.entry(), c), QString());
            QCOMPARE(reg.g->CellBackColor(reg.entry(), c), LoadRow);
        }
        for (QWidget* e : editors) QVERIFY(!e->isVisible());
        emptied();

        // Pressed, it also opens the emptied row's date on today, the one editor shown.
        typeAnEntry();
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(reg.g->TextMatrix(reg.entry(), c), c == ColDate ? QString("3/14/2026") : QString());
            QCOMPARE(reg.g->CellBackColor(reg.entry(), c), EditingRow);
        }
        for (QWidget* e : editors) QCOMPARE(e->isVisible(), e == w.flexDTPicker);
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.flexDTPicker));
        emptied();
    }

    void scrollHidesEditors()
    {
        Register reg;
        reg.startEntry("");
        QVERIFY(reg.w->cboFlexChkNo->isVisible());
        reg.g->verticalScrollBar()->setValue(reg.g->verticalScrollBar()->value() + 1);
        reg.w->MSHFlexGridTrans_Scroll();
        QVERIFY(!reg.w->cboFlexChkNo->isVisible());
        QCOMPARE(reg.g->Col(), ColCheckNo);
    }

    void noBankChosen()
    {
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        clickCell(*w.MSHFlexGridTrans, 3, 2);
        QCOMPARE(t.dialogs.texts(), (QStringList{"Please choose a bank.", "Please choose a bank."}));
        QVERIFY(!w.flexDTPicker->isVisible());
    }

    void advanceThroughAnEntry_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("amountCol");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<quint32>("fore");
        QTest::newRow("check") << "102" << "12" << ColPayment << "12.00" << Red;
        QTest::newRow("deposit") << "Deposit" << "7.5" << ColDeposit << "7.50" << Blue;
        QTest::newRow("cash payment") << "Cash" << "3" << ColPayment << "3.00" << Red;
        // clang-format on
    }
    void advanceThroughAnEntry()
    {
        QFETCH(QString, kind);
        QFETCH(QString, amount);
        QFETCH(int, amountCol);
        QFETCH(QString, cell);
        QFETCH(quint32, fore);
        Register reg;
        frmTransactions& w = *reg.w;
        FlexGrid& g = *reg.g;
        const int r = reg.entry();
        clickCell(g, r, ColDate);
        reg.advance(w.flexDTPicker);
        QCOMPARE(g.Col(), ColCheckNo);
        QTest::keyClicks(w.cboFlexChkNo, kind);
        reg.advance(w.cboFlexChkNo);
        QCOMPARE(g.Col(), ColName);
        QTest::keyClicks(w.cboFlexName, "Joe's Shop");  // the apostrophe is refused
        reg.advance(w.cboFlexName);
        QCOMPARE(g.TextMatrix(r, ColName), QString("Joes Shop"));
        QCOMPARE(g.Col(), amountCol);
        TextBox* editor = amountCol == ColPayment ? w.txtFlex : w.txtFlex2;
        QVERIFY(editor->isVisible());
        QTest::keyClicks(editor, amount);
        const int other = amountCol == ColPayment ? ColDeposit : ColPayment;
        QCOMPARE(g.CellBackColor(r, other), LockedCell);
        QCOMPARE(g.CellForeColor(r, amountCol), fore);
        reg.advance(editor);
        QCOMPARE(g.TextMatrix(r, amountCol), cell);
        QVERIFY(!editor->isVisible());
        QVERIFY(!w.ReturnToCell);
        QVERIFY(reg.boxes().isEmpty());
        QVERIFY(w.IsDirty);
    }

    void refusedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("none");  // empty or zero: the column's own message
        for (const char* a : {"", "0", ".00", "0.00", "000"}) QTest::newRow(a) << a << true;
        for (const char* a : {"12,5", "abc", "5.555", "1e3", "1,0000"}) QTest::newRow(a) << a << false;
    }
    void refusedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, none);
        for (bool deposit : {false, true}) {
            Register reg;
            frmTransactions& w = *reg.w;
            reg.startEntry(deposit ? "Deposit" : "102");
            reg.advance(w.cboFlexChkNo);
            QTest::keyClicks(w.cboFlexName, "Gas");
            reg.advance(w.cboFlexName);
            TextBox* editor = deposit ? w.txtFlex2 : w.txtFlex;
            QTest::keyClicks(editor, typed);
            reg.advance(editor);
            const QString column = deposit ? "You must choose a deposit amount." : "You must choose a payment amount.";
            QCOMPARE(reg.boxes(), QStringList{none ? column : EntryRules::amountFormMessage()});
            QVERIFY(w.ReturnToCell);
            QVERIFY(editor->isVisible());  // held in the amount cell
            QCOMPARE(reg.g->Col(), deposit ? ColDeposit : ColPayment);
        }
    }
};
ZF_TEST(EntryTest)
#include "tst_entry.moc"
