#include "Fixtures.h"
#include "Isolated.h"
#include "Markup.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWheelEvent>

using namespace RegisterGrid;

namespace {

struct Walk {
    TestApp t;
    frmTransactions* w = nullptr;
    FlexGrid* g = nullptr;
    int bank = 0;
    QList<int> nums;
    explicit Walk(int count, int holdAt = 0)
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        for (int i = 1; i <= count; ++i)
            nums << addTransaction(db, bank,
                                   {QDate(2026, 1, 1).addDays(i), i == holdAt ? "Hold" : QString::number(i),
                                    QString("Payee %1").arg(i), QString("%1.00").arg(i)});
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
        g = w->MSHFlexGridTrans;
    }
    void select(int row)
    {
        g->setTopRow(std::max(1, row - 3));
        clickCell(*g, row, ColName);
    }
    void wheel(int delta, Qt::Orientation o = Qt::Vertical)
    {
        const QPoint pos = g->viewport()->rect().center();
        QWheelEvent e(pos, g->viewport()->mapToGlobal(pos), QPoint(),
                      o == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g->viewport(), &e);
    }
};

}  // namespace

class DetailsTest : public QObject {
    Q_OBJECT
private slots:
    void navigation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");  // -1: not checked
        QTest::newRow(">> of 20") << 20 << 3 << "cmdLastRow" << 20 << 15;
        QTest::newRow(">> of 10") << 10 << 3 << "cmdLastRow" << 10 << -1;
        QTest::newRow("<< of 20") << 20 << 18 << "cmdFirstRow" << 1 << 1;
        QTest::newRow("< on row 1") << 20 << 1 << "cmdPrevRow" << 1 << 1;
        QTest::newRow("< scrolls") << 40 << 20 << "cmdPrevRow" << 19 << 19;
        QTest::newRow("> within page") << 20 << 5 << "cmdNextRow" << 6 << -1;
        QTest::newRow("> on last row low") << 20 << 20 << "cmdNextRow" << 20 << -1;
        QTest::newRow("> on last row high") << 10 << 10 << "cmdNextRow" << 10 << -1;
    }
    void navigation()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(int, top);
        Walk k(count);
        k.select(from);
        if (button == "cmdPrevRow" && from == 20) k.g->setTopRow(20);  // the selection at the top
        const int topBefore = k.g->TopRow();
        QTest::mouseClick(k.w->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(k.g->Row(), row);
        if (top >= 0) QCOMPARE(k.g->TopRow(), top);
        if (button == "cmdNextRow" && row == from) QCOMPARE(k.g->TopRow(), topBefore);
        QCOMPARE(k.w->lblDetailName->text(), QString("Payee %1").arg(row));
        for (int r = 1; r <= count; ++r) QCOMPARE(k.g->CellBackColor(r, 0), r == row ? SelectedRow : SavedRow);
        QVERIFY(k.t.dialogs.shown().empty());
    }

    void holdMarkStaysWhenStepping()
    {
        Walk k(5, 3);
        k.select(3);
        QCOMPARE(k.g->CellBackColor(3, 0), SelectedHold);
        QTest::mouseClick(k.w->cmdNextRow, Qt::LeftButton);
        QCOMPARE(k.g->CellBackColor(3, 0), SelectedHold);  // kept, as the buttons do
        QCOMPARE(k.g->CellBackColor(4, 0), SelectedRow);
        // A click on the hold row left marked selects it again; it never opens an
        // editor on a saved row.
        for (int c : {ColName, ColDate, ColPayment}) {
            QTest::mouseClick(k.w->cmdLastRow, Qt::LeftButton);
            QCOMPARE(k.w->lblDetailName->text(), QString("Payee 5"));
            clickCell(*k.g, 3, c);
            for (QWidget* e : std::initializer_list<QWidget*>{k.w->flexDTPicker, k.w->cboFlexChkNo, k.w->cboFlexName,
                                                              k.w->txtFlex, k.w->txtFlex2})
                QVERIFY(!e->isVisible());
            QCOMPARE(k.w->lblDetailName->text(), QString("Payee 3"));
            QCOMPARE(k.g->TextMatrix(3, ColName), QString("Payee 3"));
            QCOMPARE(k.g->CellBackColor(3, 0), SelectedHold);
            QCOMPARE(k.g->CellBackColor(4, 0), SavedRow);
            QCOMPARE(k.g->CellBackColor(5, 0), SavedRow);
            QVERIFY(!k.w->IsDirty);
        }
        QVERIFY(k.t.dialogs.shown().empty());
    }

    void memoAndDeleteTouchOnlyTheShownRow()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const int other = addBank(db, "Second", "bob");
        const int twin =
            addTransaction(db, other, {QDate(2026, 1, 2), "101", "Grocer", "5.00", " ", " ", false, "bob's"});
        const int shown =
            addTransaction(db, bank, {QDate(2026, 1, 2), "101", "Grocer", "5.00", " ", " ", false, "ann's"});
        const int online1 =
            addTransaction(db, bank, {QDate(2026, 1, 3), "Online", "Power", "9.00", " ", " ", false, "jan"});
        const int online2 =
            addTransaction(db, bank, {QDate(2026, 1, 4), "Online", "Power", "9.00", " ", " ", false, "feb"});
        const int cash = addTransaction(db, bank, {QDate(2026, 1, 5), "Cash", "Cafe", "3.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        clickCell(g, 3, ColName);  // the second online row
        QCOMPARE(w.txtDetailMemo->Text(), QString("feb"));
        w.txtDetailMemo->setText("it's paid");
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        auto memo = [&](int n) { return db.scalarText("select Memo from Transactions where TransNum = ?1", n); };
        QCOMPARE(memo(online2), QString("it's paid"));
        QCOMPARE(memo(online1), QString("jan"));
        clickCell(g, 1, ColName);
        w.txtDetailMemo->setText("");
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        QCOMPARE(memo(shown), QString(" "));
        QCOMPARE(memo(twin), QString("bob's"));

        QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
        auto exists = [&](int n) {
            return db.scalarInt("select count(*) from Transactions where TransNum = ?1", n) == 1;
        };
        QVERIFY(!exists(shown));
        QVERIFY(exists(twin));
        QCOMPARE(g.TextMatrix(1, ColName), QString("Power"));
        clickCell(g, 3, ColName);  // the cash payment, now row 3
        QCOMPARE(w.lblDetailChkNo->text(), QString("Cash"));
        QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
        QVERIFY(!exists(cash));
        QCOMPARE(db.scalarText("select Balance from Transactions where TransNum = ?1", online2), QString("-18.00"));
        QCOMPARE(w.StartRow, 3);
        QCOMPARE(g.Row(), 3);
        QVERIFY(!w.FrameTransDetail->isVisible());
        QVERIFY(t.dialogs.shown().empty());
    }

    // Payees that look like markup, as a user may type them or another program store them,
    // show as stored in the details panel; a message naming such an entry carries the payee
    // as stored (the message box draws it so).
    void payeesThatLookLikeMarkup()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const QStringList payees{"<i>Grocer</i>", "<b>Power Co</b>", pictureName(t.folder())};
        for (int i = 0; i < payees.size(); ++i)
            addTransaction(db, bank, {QDate(2026, 1, 10 + i), "Cash", payees[i], "5.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        for (int r = 1; r <= payees.size(); ++r) {
            clickCell(*w.MSHFlexGridTrans, r, ColName);
            QCOMPARE(w.lblDetailName->text(), payees[r - 1]);
            QVERIFY(drawsTextAsItIs(*w.lblDetailName));
            QVERIFY(!drawsRed(*w.lblDetailName));
        }
        db.exec("update Transactions set WithdrawalAmt = '1e300' where Payor_Payee = ?1", payees[0]);
        w.cmdReCalc_Click();
        QVERIFY2(t.dialogs.texts().last().contains("the entry " + iso("1/10/2026") + ", " + iso("Cash") + ", " +
                                                   iso("<i>Grocer</i>") + " in the bank " + iso("First") + ":"),
                 qPrintable(t.dialogs.texts().last()));
    }

    void deletingTheOnlyRowReloads()
    {
        Walk k(1);
        k.select(1);
        QTest::mouseClick(k.w->cmdDeleteTrans, Qt::LeftButton);
        QCOMPARE(k.t.dialogs.texts(),
                 QStringList{"This bank has no transactions associated with it. Please choose another bank."});
        QVERIFY(k.g->TextMatrix(1, ColName).isEmpty());
        QCOMPARE(k.g->CellBackColor(1, 0), EntryRow);  // the empty register, as after a load
        QCOMPARE(k.w->StartRow, 1);
    }

    void memoToggle()
    {
        Walk k(2);
        frmTransactions& w = *k.w;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QCOMPARE(k.t.dialogs.texts(), QStringList{"Please begin a new transaction."});
        QVERIFY(!w.txtMemo->isVisible());
        clickCell(*k.g, w.StartRow, ColDate);
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QVERIFY(w.txtMemo->isVisible());
        QVERIFY(w.txtMemo->hasFocus());  // typing goes into the memo at once
        QTest::keyClicks(w.txtMemo, "it's `fine");
        QCOMPARE(w.txtMemo->Text(), QString("its fine"));
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QVERIFY(!w.txtMemo->isVisible());
        QCOMPARE(w.MemoShown, 0);
        // Shown, then hidden by a save: the next press shows it at once.
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QVERIFY(w.txtMemo->isVisible());
        typeEntry(w, "Cash", "Payee 1", "5");
        k.t.dialogs.answer(Answer::Ok);
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QVERIFY(!w.txtMemo->isVisible());
        QCOMPARE(w.MemoShown, 1);
        clickCell(*k.g, w.StartRow, ColDate);
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QVERIFY(w.txtMemo->isVisible());
        QCOMPARE(w.MemoShown, 1);
    }

    void wheel()
    {
        Walk k(40, 6);
        FlexGrid& g = *k.g;
        k.select(1);
        g.setTopRow(1);
        k.wheel(-120);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.TopRow(), 2);
        QCOMPARE(g.CellBackColor(1, 0), SavedRow);
        QCOMPARE(k.w->lblDetailName->text(), QString("Payee 2"));
        k.wheel(-60);  // half a notch: nothing yet
        QCOMPARE(g.Row(), 2);
        k.wheel(-60);
        QCOMPARE(g.Row(), 3);
        k.wheel(0);
        k.wheel(-120, Qt::Horizontal);
        QCOMPARE(g.Row(), 3);
        k.wheel(-360);  // several notches in one event: one row
        QCOMPARE(g.Row(), 4);
        k.wheel(120);
        QCOMPARE(g.Row(), 3);
        // past the hold row: its mark stays
        for (int i = 0; i < 3; ++i) k.wheel(-120);
        QCOMPARE(g.Row(), 6 + 0);
        k.wheel(-120);
        QCOMPARE(g.CellBackColor(6, 0), SelectedHold);
        // to the end: the selection stops on the last transaction row
        for (int i = 0; i < 60; ++i) k.wheel(-120);
        QCOMPARE(g.Row(), 40);
        QCOMPARE(g.TopRow(), 35);
        // another window's tag: the register's wheel is idle
        k.t->state().WheelGridTag = "Summ";
        k.wheel(120);
        QCOMPARE(g.Row(), 40);
        k.t->state().WheelGridTag = "Trans";
        // an entry begun on the entry row stays as it is: the wheel neither moves nor marks it
        clickCell(g, k.w->StartRow, ColDate);
        k.wheel(120);
        k.wheel(-120);
        QCOMPARE(g.Row(), k.w->StartRow);
        QCOMPARE(g.CellBackColor(k.w->StartRow, 0), EditingRow);
        QVERIFY(k.t.dialogs.shown().empty());
    }

    // On the entry row with nothing in it the wheel walks as on any row: down keeps the row
    // while the view scrolls on, up selects the last transaction and shows it; the row still
    // takes an entry. Clear, a save and Refresh leave the row so, its date opened for the next
    // entry: closed again by the wheel as long as nothing is typed into it.
    void wheelOnAnUntouchedEntryRow_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("downFirst");
        QTest::addColumn<QString>("typed");  // into the date opened for the next entry
        QTest::newRow("Clear, down then up") << "Clear" << true << "";
        QTest::newRow("Save, up") << "Save" << false << "";
        QTest::newRow("Save, down then up") << "Save" << true << "";
        QTest::newRow("Refresh, up") << "Refresh" << false << "";
        QTest::newRow("Save, a digit typed") << "Save" << false << "1";
    }
    void wheelOnAnUntouchedEntryRow()
    {
        QFETCH(QString, after);
        QFETCH(bool, downFirst);
        QFETCH(QString, typed);
        Walk k(40);
        FlexGrid& g = *k.g;
        frmTransactions& w = *k.w;
        QString last = "Payee 40";
        if (after == "Save") {
            addAccount(k.t.db(), "Grocer", "ann", 1);
            typeEntry(w, "Cash", "Grocer", "5");
            QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
            QCOMPARE(k.t.dialogs.texts(), QStringList{"Record Saved"});
            k.t.dialogs.clear();
            last = "Grocer";
        } else {
            k.select(12);
            if (after == "Clear") clickCell(g, w.StartRow, ColDate);
            QTest::mouseClick(after == "Clear" ? w.cmdCancel : w.cmdReCalc, Qt::LeftButton);
        }
        QCOMPARE(g.Row(), w.StartRow);
        QVERIFY(w.flexDTPicker->isVisible());
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.flexDTPicker));
        const int lastRow = w.StartRow - 1;
        if (!typed.isEmpty()) {
            // An entry begun: the wheel leaves it as it is.
            QTest::keyClicks(w.flexDTPicker, typed);
            for (int delta : {120, -120}) k.wheel(delta);
            QCOMPARE(g.Row(), w.StartRow);
            QVERIFY(w.flexDTPicker->isVisible());
            QCOMPARE(g.CellBackColor(lastRow, 0), SavedRow);
            return;
        }
        if (downFirst) {
            g.setTopRow(30);
            k.wheel(-120);
            QCOMPARE(g.Row(), w.StartRow);
            QCOMPARE(g.TopRow(), 31);
            QVERIFY(!w.flexDTPicker->isVisible());
        }
        k.wheel(120);
        QCOMPARE(g.Row(), lastRow);
        QCOMPARE(g.CellBackColor(lastRow, 0), SelectedRow);
        QVERIFY(w.FrameTransDetail->isVisible());
        QCOMPARE(w.lblDetailName->text(), last);
        // The entry row as Clear leaves it; no editor left open over it.
        for (int c = 0; c < ColumnCount; ++c) {
            QCOMPARE(g.TextMatrix(w.StartRow, c), QString());
            QCOMPARE(g.CellBackColor(w.StartRow, c), LoadRow);
        }
        QVERIFY(!w.flexDTPicker->isVisible());
        QCOMPARE(g.CellBackColor(12, 0), SavedRow);
        clickCell(g, w.StartRow, ColDate);
        QVERIFY(w.flexDTPicker->isVisible());
        QCOMPARE(g.Row(), w.StartRow);
        QVERIFY(k.t.dialogs.shown().empty());
    }

    // The entry row the program opens after a save, Clear or Refresh, nothing typed into its
    // date, is no entry to any step that asks: the export writes the row empty, Memo asks for
    // an entry first, a saved row is selected without a question about unsaved data. A date
    // typed, or a click that opens the row, begins the entry, and every one of them sees it.
    void anOpenedDateIsNoEntry_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("then");
        for (const char* step : {"Save", "Clear", "Refresh"})
            for (const char* then : {"nothing", "keys that type nothing", "a date typed", "a date stepped up",
                                     "a date dropped", "a click below the row"})
                QTest::addRow("%s, %s", step, then) << step << then;
    }
    void anOpenedDateIsNoEntry()
    {
        QFETCH(QString, step);
        QFETCH(QString, then);
        Walk k(3);
        frmTransactions& w = *k.w;
        FlexGrid& g = *k.g;
        addAccount(k.t.db(), "Grocer", "ann", 1);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (step == "Save") {
            typeEntry(w, "Cash", "Grocer", "5");
            QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        } else {
            clickCell(g, w.StartRow, ColDate);
            QTest::mouseClick(step == "Clear" ? w.cmdCancel : w.cmdReCalc, Qt::LeftButton);
        }
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        k.t.dialogs.clear();
        if (then == "a date typed") QTest::keyClicks(w.flexDTPicker, "03152026");
        if (then == "a date dropped") {
            // No key comes with a dropped text: Tab then ends the date where it was put, as
            // after typed keys, and does not leave it as from a date the program opened.
            putText(w.flexDTPicker, "3/15/2026", TextRoad::Drop, 0, [] { return false; });
            QCOMPARE(w.entryInProgress(), true);
            QTest::keyClick(w.flexDTPicker, Qt::Key_Tab);
            QCOMPARE(g.TextMatrix(w.StartRow, ColDate), QString("3/15/2026"));
            QVERIFY(w.flexDTPicker->hasFocus() || w.cboFlexChkNo->hasFocus());
        }
        if (then == "keys that type nothing") {
            // Keys with no text, a named key's control character, commands no shortcut takes, an
            // access key no control has: none puts text into the entry, so none begins it.
            // Tab then goes on round the window from the date, which stays open.
            struct Key {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* text;
            };
            for (const Key& k : {Key{Qt::Key_Escape, {}, "\x1b"}, Key{Qt::Key_Left, {}, ""}, Key{Qt::Key_Right, {}, ""},
                                 Key{Qt::Key_Home, {}, ""}, Key{Qt::Key_End, {}, ""}, Key{Qt::Key_F1, {}, ""},
                                 Key{Qt::Key_C, Qt::ControlModifier, "\x03"}, Key{Qt::Key_Delete, {}, "\x7f"},
                                 Key{Qt::Key_Insert, {}, ""}, Key{Qt::Key_Shift, {}, ""}, Key{Qt::Key_Menu, {}, ""},
                                 Key{Qt::Key_Q, Qt::AltModifier, "q"}})
                QTest::sendKeyEvent(QTest::Click, w.flexDTPicker, k.key, QString::fromLatin1(k.text), k.modifiers);
            QVERIFY(!w.flexDTPicker->typing());
            QCOMPARE(w.flexDTPicker->Value(), k.t.env.clock.date());
            QTest::keyClick(w.flexDTPicker, Qt::Key_Tab);
            QVERIFY(!w.flexDTPicker->hasFocus() && w.flexDTPicker->isVisible());
        }
        if (then == "a date stepped up") QTest::keyClick(w.flexDTPicker, Qt::Key_Up);
        if (then == "a click below the row") clickCell(g, w.StartRow + 2, ColName);
        const bool begun = then != "nothing" && then != "keys that type nothing";
        QVERIFY(k.t.dialogs.shown().empty());
        QCOMPARE(w.entryInProgress(), begun);

        const QString path = k.t.path("out.csv");
        k.t.dialogs.saveAs(path);
        w.outtoexel_Click();
        const QByteArray entryLine = readFile(path).split('\n').value(w.StartRow);
        QCOMPARE(entryLine == ",,,,,,\r", !begun);

        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QCOMPARE(w.txtMemo->isVisible(), begun);
        QCOMPARE(k.t.dialogs.texts(), begun ? QStringList() : QStringList{"Please begin a new transaction."});

        k.t.dialogs.clear();
        clickCell(g, 1, ColName);
        // Tab took the dropped date on to the check number, whose editor is still open (the export
        // leaves the current cell where it was): left empty, it is refused first.
        QStringList said;
        if (then == "a date dropped")
            said << "You must choose a check number,'Deposit', 'Cash', 'Online', 'Debit' or 'Hold'";
        if (begun) said << "You have unsaved date. Please save this transaction.";
        QCOMPARE(k.t.dialogs.texts(), said);
        QCOMPARE(g.CellBackColor(1, ColDate), begun ? SavedRow : SelectedRow);
        QCOMPARE(w.FrameTransDetail->isVisible(), !begun);
    }

    // The memo box shown with nothing in it is no entry: Clear, pressed again and again after
    // Memo showed the box, empties the row and asks nothing, and Memo hides the box again. A
    // memo typed is an entry.
    void anEmptyMemoBoxIsNoEntry()
    {
        Walk k(3);
        frmTransactions& w = *k.w;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        clickCell(*k.g, w.StartRow, ColDate);
        QTest::keyClicks(w.flexDTPicker, "3/15/2026`");
        QTest::keyClicks(w.cboFlexChkNo, "Cash");
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QVERIFY(w.txtMemo->isVisible());
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            QTRY_COMPARE(k.g->TextMatrix(w.StartRow, ColCheckNo), QString());  // an access key clicks a moment later
            QVERIFY(k.t.dialogs.shown().empty());
            QVERIFY(!w.entryInProgress());
        }
        QVERIFY(w.txtMemo->isVisible());  // Clear leaves the memo box as it is
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QVERIFY(w.txtMemo->isHidden());
        QVERIFY(k.t.dialogs.shown().empty());

        // A memo typed begins the entry.
        clickCell(*k.g, w.StartRow, ColDate);
        QTest::keyClick(w.flexDTPicker, '`');
        QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
        QTest::keyClicks(w.txtMemo, "paid in cash");
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(k.t.dialogs.texts(), QStringList{"You have unsaved data. Please save this transaction?"});
    }

    void exportBytes()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 1, 2), "101", "Grocer", "5.00", " ", "-5.00"});
        addTransaction(db, bank, {QDate(2026, 1, 3), "Deposit", "Smith, \"Jr\"", " ", "10.00", "5.00"});
        addTransaction(db, bank, {QDate(2026, 1, 4), "Cash", "Cafe", "0", " ", "5.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        const QString path = t.path("out.csv");
        t.dialogs.saveAs(path);
        w.outtoexel_Click();
        QCOMPARE(t.dialogs.saveRequests.at(0).title, QString("Export to CSV"));
        QCOMPARE(t.dialogs.saveRequests.at(0).filter, QString("Excel Import File (*.csv)|*.csv"));
        QCOMPARE(t.dialogs.saveRequests.at(0).defaultName, QString("Zentaro_Fundlore"));
        QByteArray expected = "     Date     ,  Check No.   ,     Name" + QByteArray(38, ' ') +
                              ",    Payment Amt.     ,     Deposit Amt.     ,     Balance          ,\r\n"
                              "1/2/2026,101,Grocer,5.00, ,-5.00,\r\n"
                              "1/3/2026,Deposit,\"Smith, \"\"Jr\"\"\", ,10.00,5.00,\r\n"
                              "1/4/2026,Cash,Cafe, , ,5.00,\r\n";
        for (int i = 0; i < 16; ++i) expected += ",,,,,,\r\n";
        QCOMPARE(readFile(path), expected);
        QVERIFY(t.dialogs.shown().empty());

        // Cancel writes nothing; an existing file asks, and No keeps it.
        t.dialogs.saveAs(std::nullopt);
        w.outtoexel_Click();
        QFile(path).resize(0);
        t.dialogs.saveAs(path);
        t.dialogs.answer(Answer::No);
        w.outtoexel_Click();
        QCOMPARE(t.dialogs.shown().back().text, QString("File Exists. Overwrite?"));
        QCOMPARE(t.dialogs.shown().back().title, QString("File Exists"));
        QCOMPARE(t.dialogs.shown().back().icon, Icon::Question);
        QCOMPARE(readFile(path), QByteArray());
        t.dialogs.saveAs(path);
        t.dialogs.answer(Answer::Yes);
        w.outtoexel_Click();
        QCOMPARE(readFile(path), expected);

        // A path that cannot be written says so.
        t.dialogs.clear();
        t.dialogs.saveAs(t.path("no/such/folder/out.csv"));
        w.outtoexel_Click();
        QCOMPARE(t.dialogs.shown().size(), size_t(1));
        QVERIFY(t.dialogs.shown()[0].text.startsWith("The register could not be written"));
    }
};
ZF_TEST(DetailsTest)
#include "tst_details.moc"
