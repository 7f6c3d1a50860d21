/*
 * Tests the check previews opened from the register. They cover the check-type picker, the
 * personal check form, the business check form with its size dialog, printing through a failing
 * printer, and payees too long for their space. Each test builds a Register fixture, selects a
 * saved row or types an entry, and opens forms through the form manager, whose show, get and
 * isLoaded tell which forms exist. Results are read from the preview labels and from the recording
 * printer's call strings. Each text call carries its position in twips, its font and its text, so
 * one expected string fixes both place and wording.
 */
#include "Fixtures.h"
#include "PrintCalls.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "checks/frmBusCheckWrite.h"
#include "checks/frmCheckSize.h"
#include "checks/frmCheckWrite.h"
#include "checks/frmPickCheck.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// A register with two saved checks of the signed-in user's bank; the first row can be selected
// into the details panel.
struct Register {
    // Owns the database, the recorded printers and the scripted dialogs for one test; w is the
    // shown register, set by the constructor.
    TestApp t;
    frmTransactions* w = nullptr;
    // firstMemo goes on the first saved check, 101 for 1234.56. The second is check 102 for 0.75,
    // below a dollar, so tests can reach the void wording.
    explicit Register(const QString& firstMemo = QStringLiteral("Saved memo"))
    {
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, "Acme Hardware", "ann", 1);
        TransRow a{QDate(2026, 2, 3), "101", "Acme Hardware", "1234.56"};
        a.memo = firstMemo;
        addTransaction(db, bank, a);
        addTransaction(db, bank, {QDate(2026, 2, 9), "102", "Corner Shop", "0.75"});
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
    }
    // Clicks column 2 of a grid row. Row 1 selects check 101 and row 2 check 102, as the tests
    // below rely on.
    void selectSaved(int row) { clickCell(*w->MSHFlexGridTrans, row, 2); }
    App& app() { return *t; }
    // Returns a reference, so a test can clear the recorded calls between prints.
    std::vector<QString>& calls() { return t.printers.recorder().calls; }
};

}  // namespace

class PickCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Choice 0 presses OK with neither option set.
    void okOpensTheChosenPreviewAndCloses_data()
    {
        QTest::addColumn<int>("choice");  // 0 none, 1 personal, 2 business
        QTest::newRow("none") << 0;
        QTest::newRow("personal") << 1;
        QTest::newRow("business") << 2;
    }
    void okOpensTheChosenPreviewAndCloses()
    {
        QFETCH(int, choice);
        Register r;
        r.selectSaved(1);
        // cmdCheck opens the picker directly, with no message box first.
        r.w->cmdCheck->click();
        QVERIFY(r.t.dialogs.shown().empty());
        frmPickCheck& d = r.app().forms().get<frmPickCheck>();
        QVERIFY(d.isVisible());
        // Neither type is preselected, so OK with no choice must do nothing.
        QVERIFY(!d.optPers->Value() && !d.optBus->Value());
        QCOMPARE(d.windowTitle(), QString("Choose Check Type"));
        if (choice == 1) d.optPers->setValue(true);
        if (choice == 2) d.optBus->setValue(true);
        d.cmdOK->click();
        // Only the chosen form gets loaded; with no choice the picker stays loaded and no preview
        // opens.
        QCOMPARE(r.app().forms().isLoaded<frmPickCheck>(), choice == 0);
        QCOMPARE(r.app().forms().isLoaded<frmCheckWrite>(), choice == 1);
        QCOMPARE(r.app().forms().isLoaded<frmBusCheckWrite>(), choice == 2);
        if (choice == 1) QVERIFY(r.app().forms().get<frmCheckWrite>().isVisible());
        if (choice == 2) QVERIFY(r.app().forms().get<frmBusCheckWrite>().isVisible());
        // The main window stays as it was.
        QVERIFY(r.w->isVisible());
    }

    // Cancel closes the dialog; so does a close button a window manager shows all the same.
    void cancelAndAWindowManagersCloseButtonClose()
    {
        Register r;
        // show returns the loaded form. Cancel unloads it, and close() through the window's own
        // close event unloads it just the same, with no preview opened either way.
        r.app().forms().show<frmPickCheck>().cmdCancel->click();
        QVERIFY(!r.app().forms().isLoaded<frmPickCheck>());
        r.app().forms().show<frmPickCheck>().close();
        QVERIFY(!r.app().forms().isLoaded<frmPickCheck>());
        QVERIFY(!r.app().forms().isLoaded<frmCheckWrite>());
        QVERIFY(!r.app().forms().isLoaded<frmBusCheckWrite>());
    }

    // The window that opened a dialog gets the focus back when the dialog closes, whichever way
    // it closes: the register under an open preview must not take the keys meant for it.
    void theOpenerGetsTheFocusBack_data()
    {
        QTest::addColumn<QString>("closing");  // the window that closes, and how
        QTest::addColumn<QString>("active");   // the window active afterwards
        // clang-format off
        QTest::newRow("size printed") << "frmCheckSize Print" << "frmBusCheckWrite";
        QTest::newRow("size window's close box") << "frmCheckSize close" << "frmBusCheckWrite";
        QTest::newRow("preview's Cancel, its opener gone") << "frmBusCheckWrite Cancel" << "frmTransactions";
        QTest::newRow("check type's Cancel") << "frmPickCheck Cancel" << "frmTransactions";
        // clang-format on
    }
    void theOpenerGetsTheFocusBack()
    {
        QFETCH(QString, closing);
        QFETCH(QString, active);
        Register r;
        // Returns an empty name when no window is active. QTRY_COMPARE retries because activation
        // arrives through the event loop.
        auto activeName = [] { return QApplication::activeWindow() ? QApplication::activeWindow()->objectName() : ""; };
        r.w->activateWindow();
        QTRY_COMPARE(activeName(), "frmTransactions");
        r.selectSaved(1);
        r.w->cmdCheck->click();
        QTRY_COMPARE(activeName(), "frmPickCheck");
        frmPickCheck& d = r.app().forms().get<frmPickCheck>();
        // There are four ways out: the picker's Cancel, or OK on business followed by the
        // preview's Cancel, the size dialog's Print, or its close box.
        if (closing == "frmPickCheck Cancel") {
            d.cmdCancel->click();
        } else {
            d.optBus->setValue(true);
            d.cmdOK->click();
            QTRY_COMPARE(activeName(), "frmBusCheckWrite");
            frmBusCheckWrite& b = r.app().forms().get<frmBusCheckWrite>();
            if (closing == "frmBusCheckWrite Cancel") {
                b.cmdCancel->click();
            } else {
                b.cmdPrint->click();
                QTRY_COMPARE(activeName(), "frmCheckSize");
                frmCheckSize& s = r.app().forms().get<frmCheckSize>();
                // A size is chosen so that Print really prints and closes the dialog.
                s.optBig->setValue(true);
                if (closing == "frmCheckSize Print")
                    s.cmdPrint->click();
                else
                    s.close();
                QVERIFY(!r.app().forms().isLoaded<frmCheckSize>());
            }
        }
        // After the size dialog, the business preview is active again. After the preview's Cancel
        // the picker is already gone, so the focus returns to the register.
        QTRY_COMPARE(activeName(), active);
    }
};
ZF_TEST(PickCheckTest)

class PersonalCheckTest : public QObject {
    Q_OBJECT
private slots:
    // A payee editor holding nothing or one blank does not count as an entry in progress, so the
    // selected row's values fill the check.
    void fillsFromTheDetailsPanelWithoutAnEntry_data()
    {
        QTest::addColumn<QString>("payeeEditor");
        QTest::newRow("empty") << QString();
        QTest::newRow("one blank") << QString(" ");
    }
    void fillsFromTheDetailsPanelWithoutAnEntry()
    {
        QFETCH(QString, payeeEditor);
        Register r;
        r.selectSaved(1);
        r.w->cboFlexName->setText(payeeEditor);
        QCOMPARE(r.w->lblDetailName->text(), QString("Acme Hardware"));
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        QCOMPARE(c.windowTitle(), QString("Print Personal Check"));
        // The date label copies the details panel's date text as it stands.
        QCOMPARE(c.lblDate->text(), r.w->lblDetailDate->text());
        QCOMPARE(c.lblDate->text(), QString("2/3/2026"));
        QCOMPARE(c.lblName->text(), QString("Acme Hardware"));
        QCOMPARE(c.lblAmt->text(), QString("1234.56"));
        QCOMPARE(c.lblMoney->text(), QString("One Thousand Two Hundred Thirty Four and 56/100"));
        QCOMPARE(c.lblMemo->text(), QString("Saved memo"));
        // All five values are shown bold.
        for (QLabel* l : {c.lblDate, c.lblName, c.lblAmt, c.lblMoney, c.lblMemo}) QVERIFY(l->font().bold());
        QVERIFY(r.t.dialogs.shown().empty());
    }

    // typeEntry fills the register's entry editors with check number, payee and amount. Once an
    // entry is in progress, its values replace the selected row's.
    void anEntryInProgressWinsOverTheDetailsPanel()
    {
        Register r;
        r.selectSaved(1);
        typeEntry(*r.w, "1050", "Zeds Garage", "20500.75");
        r.w->txtMemo->setText("Brakes");
        QCOMPARE(r.w->cboFlexName->Text().trimmed(), QString("Zeds Garage"));
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        // The date comes from the entry's date picker, formatted by shortDateText.
        QCOMPARE(c.lblDate->text(), shortDateText(r.w->flexDTPicker->Value()));
        QVERIFY(!c.lblDate->text().isEmpty());
        QCOMPARE(c.lblName->text(), r.w->cboFlexName->Text());
        // The amount label copies the editor text untouched, blanks included; only its trimmed
        // form is compared with the figure.
        QCOMPARE(c.lblAmt->text(), r.w->txtFlex->Text());
        QCOMPARE(c.lblAmt->text().trimmed(), QString("20500.75"));
        // The double blank after Twenty is kept from AmountToWords's own spacing.
        QCOMPARE(c.lblMoney->text(), QString("Twenty  Thousand Five Hundred and 75/100"));
        QCOMPARE(c.lblMemo->text(), QString("Brakes"));
    }

    // The memo is cut to its first 32 characters, and the cut part loses its trailing blanks. In
    // the first row those 32 characters end with three blanks after the a, and they go. A memo of
    // 32 characters or fewer stays whole, leading and trailing blanks included.
    void memoIsCutToTheMemoLine_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("40 characters") << "Quarterly dues for the club a   and more" << "Quarterly dues for the club a";
        QTest::newRow("32 stay whole") << "Exactly thirty-two characters   " << "Exactly thirty-two characters   ";
        QTest::newRow("short keeps blanks") << "   ten ch." << "   ten ch.";
        // clang-format on
    }
    void memoIsCutToTheMemoLine()
    {
        QFETCH(QString, memo);
        QFETCH(QString, shown);
        Register r(memo);
        r.selectSaved(1);
        // The details panel shows the stored memo as it stands.
        QCOMPARE(r.w->txtDetailMemo->Text(), memo);
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        QCOMPARE(c.lblMemo->text(), shown);
        c.cmdPrint->click();
        // The fifth call is the memo, printed at 1200,3050 exactly as the preview shows it.
        QCOMPARE(r.calls().at(4), "text 1200,3050 Courier New 10 b " + shown);
        // The business preview cuts the memo the same way on both check and stub.
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        QCOMPARE(b.lblMemo->text(), shown);
        QCOMPARE(b.lblMemo2->text(), shown);
    }

    // Two presses must give two identical documents, each setting its own font and scale, and must
    // leave the preview open.
    void printsTheFiveValuesAtTheirPlaces()
    {
        Register r;
        r.selectSaved(1);
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        // Whatever an earlier print left on the printer, the check sets its own font and unit.
        Printer& p = r.t.printers.current();
        p.setScale(Printer::Scale::Inches);
        p.setFont("Arial", 20, false, true, true);
        c.cmdPrint->click();
        c.cmdPrint->click();
        // One document is the date, the payee, the amount in 12 point, the words and the memo,
        // each at its fixed place in twips, then enddoc.
        const std::vector<QString> one = {
            "text 6000,950 Courier New 10 b 2/3/2026",
            "text 1550,1500 Courier New 10 b Acme Hardware",
            "text 7400,1550 Courier New 12 b 1234.56",
            "text 600,1950 Courier New 10 b One Thousand Two Hundred Thirty Four and 56/100",
            "text 1200,3050 Courier New 10 b Saved memo",
            "enddoc",
        };
        std::vector<QString> two = one;
        two.insert(two.end(), one.begin(), one.end());
        QCOMPARE(r.calls(), two);
        QVERIFY(c.isVisible());
        QVERIFY(r.app().forms().isLoaded<frmCheckWrite>());
    }

    void belowOneDollarPrintsVoid()
    {
        Register r;
        // Row 2 is the 0.75 check.
        r.selectSaved(2);
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        QCOMPARE(c.lblMoney->text(), QString("# VOID # 75/100"));
        c.cmdPrint->click();
        QCOMPARE(r.calls().at(3), QString("text 600,1950 Courier New 10 b # VOID # 75/100"));
    }

    // With no row selected and no entry, all five labels are empty, yet Print still makes one
    // document of five empty text calls.
    void nothingShownPrintsEmptyLines()
    {
        Register r;
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        for (QLabel* l : {c.lblDate, c.lblName, c.lblAmt, c.lblMoney, c.lblMemo}) QCOMPARE(l->text(), QString());
        c.cmdPrint->click();
        QCOMPARE(printedTexts(r.calls()), QStringList({"", "", "", "", ""}));
        QCOMPARE(r.t.printers.recorder().documents(), 1);
    }

    // The preview writes words only for an amount the register's entry accepts: at most nine whole
    // digits, at most two decimals, and commas only between thousands groups. Any other amount
    // gets the void wording with 00 cents. So 1,234.56 gets the full words here, while
    // AmountToWords alone reads only One; and 12.345 shows void, where AmountToWords would give
    // Twelve and 35/100.
    void wordsOnlyForAnAmountTheRegisterAccepts_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        const QString none = "# VOID # 00/100";
        QTest::newRow("1234.56") << "1234.56" << "One Thousand Two Hundred Thirty Four and 56/100";
        QTest::newRow("largest") << "999999999.99" << "Nine Hundred Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine and 99/100";
        QTest::newRow("below a dollar") << "0.75" << "# VOID # 75/100";
        QTest::newRow("thousands separator") << "1,234.56" << "One Thousand Two Hundred Thirty Four and 56/100";
        QTest::newRow("comma, not thousands") << "1,23" << none;
        QTest::newRow("dollar sign") << "$1,234.56" << none;
        QTest::newRow("minus") << "-5" << none;
        QTest::newRow("ten whole digits") << "1000000000" << none;
        QTest::newRow("exponent") << "1E16" << none;
        QTest::newRow("three decimals") << "12.345" << none;
        // clang-format on
    }
    void wordsOnlyForAnAmountTheRegisterAccepts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        Register r;
        // The entry is begun with an amount of 1, then the amount editor is set straight to the
        // row's text.
        typeEntry(*r.w, "1050", "Acme Hardware", "1");
        r.w->txtFlex->setText(amount);
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        QCOMPARE(c.lblAmt->text(), amount);
        QCOMPARE(c.lblMoney->text(), words);
        c.cmdPrint->click();
        // value(3) gives an empty string when fewer than four texts printed, so the compare fails
        // instead of reading past the end.
        QCOMPARE(printedTexts(r.calls()).value(3), words);
        // Switching to the business preview must give the same words on check and stub, still
        // without any message box.
        c.cmdBusCheck->click();
        frmBusCheckWrite& b = r.app().forms().get<frmBusCheckWrite>();
        for (QLabel* l : {b.lblMoney, b.lblMoney2}) QCOMPARE(l->text(), words);
        QVERIFY(r.t.dialogs.shown().empty());
    }

    void valuesAreShownAsPlainText()
    {
        Register r;
        // A payee holding markup must be shown literally, tags and all.
        typeEntry(*r.w, "1050", "<b>Acme</b>", "5");
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        QCOMPARE(c.lblName->textFormat(), Qt::PlainText);
        QCOMPARE(c.lblName->text(), r.w->cboFlexName->Text());
        QVERIFY(c.lblName->text().startsWith("<b>Acme</b>"));
    }

    // show on an already loaded form does not refresh it. Switching forms unloads one and loads
    // the other, which reads the register anew. Cancel unloads, and nothing is printed throughout.
    void staysAsLoadedAndSwitchingReadsTheMainWindowAfresh()
    {
        Register r;
        r.selectSaved(1);
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        r.selectSaved(2);
        r.app().forms().show<frmCheckWrite>();
        QCOMPARE(c.lblName->text(), QString("Acme Hardware"));  // not refreshed while open
        c.cmdBusCheck->click();
        QVERIFY(!r.app().forms().isLoaded<frmCheckWrite>());
        frmBusCheckWrite& b = r.app().forms().get<frmBusCheckWrite>();
        QVERIFY(b.isVisible());
        QCOMPARE(b.lblName->text(), QString("Corner Shop"));
        r.selectSaved(1);
        b.cmdPerCheck->click();
        QVERIFY(!r.app().forms().isLoaded<frmBusCheckWrite>());
        QCOMPARE(r.app().forms().get<frmCheckWrite>().lblName->text(), QString("Acme Hardware"));
        r.app().forms().get<frmCheckWrite>().cmdCancel->click();
        QVERIFY(!r.app().forms().isLoaded<frmCheckWrite>());
        QVERIFY(r.calls().empty());
    }
};
ZF_TEST(PersonalCheckTest)

class BusinessCheckTest : public QObject {
    Q_OBJECT
private slots:
    // The check labels and the stub labels (the ones ending in 2) carry the same values, and
    // lblChkNo shows the row's check number.
    void fillsCheckAndStub()
    {
        Register r;
        r.selectSaved(1);
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        QCOMPARE(b.windowTitle(), QString("Print Business Check"));
        for (QLabel* l : {b.lblDate, b.lblDate2}) QCOMPARE(l->text(), QString("2/3/2026"));
        for (QLabel* l : {b.lblName, b.lblName2}) QCOMPARE(l->text(), QString("Acme Hardware"));
        for (QLabel* l : {b.lblAmt, b.lblAmt2}) QCOMPARE(l->text(), QString("1234.56"));
        for (QLabel* l : {b.lblMoney, b.lblMoney2})
            QCOMPARE(l->text(), QString("One Thousand Two Hundred Thirty Four and 56/100"));
        for (QLabel* l : {b.lblMemo, b.lblMemo2}) QCOMPARE(l->text(), QString("Saved memo"));
        QCOMPARE(b.lblChkNo->text(), QString("101"));
        for (QLabel* l : {b.lblDate, b.lblName, b.lblAmt, b.lblMoney, b.lblMemo, b.lblChkNo, b.lblDate2, b.lblName2,
                          b.lblAmt2, b.lblMoney2, b.lblMemo2})
            QVERIFY(l->font().bold());
        QCOMPARE(b.findChildren<QLabel*>("Label8").size(), 2);
        // Made 8295 twips wide and centred on the 1024 x 768 screen.
        QCOMPARE(b.frameGeometry().width(), twips(8295));
        QCOMPARE(b.frameGeometry().left(), twips((1024 * 15 - 8295) / 2.0));
    }

    void anEntryInProgressGivesItsCheckNumber()
    {
        Register r;
        r.selectSaved(1);
        // Cash stands as a check number, and the number label copies the editor text as typed.
        typeEntry(*r.w, "Cash", "Zeds Garage", "12.5");
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        QCOMPARE(b.lblChkNo->text(), r.w->cboFlexChkNo->Text());
        QVERIFY(b.lblChkNo->text().startsWith("Cash"));
        QCOMPARE(b.lblName2->text(), r.w->cboFlexName->Text());
        QVERIFY(b.lblName2->text().startsWith("Zeds Garage"));
        QCOMPARE(b.lblMoney2->text(), QString("Twelve and 50/100"));
        b.cmdPrint->click();
        frmCheckSize& s = r.app().forms().get<frmCheckSize>();
        s.optBig->setValue(true);
        s.cmdPrint->click();
        // On the full page the sixth call is the check number, 14 point at 10800,5040.
        QCOMPARE(r.calls().at(5), "text 10800,5040 Courier New 14 b " + b.lblChkNo->text());
    }

    // Twips scale and Arial 8 are left on the printer to show that the print sets its own. The
    // size dialog starts with no size chosen. The big size prints the check with its number, then
    // the stub's five values at the stub's own places.
    void fullPagePrintsCheckAndStub()
    {
        Register r;
        r.selectSaved(1);
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        Printer& p = r.t.printers.current();
        p.setScale(Printer::Scale::Twips);
        p.setFont("Arial", 8);
        b.cmdPrint->click();
        frmCheckSize& s = r.app().forms().get<frmCheckSize>();
        QVERIFY(s.isVisible());
        QCOMPARE(s.windowTitle(), QString("Choose Check Size"));
        QVERIFY(!s.optBig->Value() && !s.optSmall->Value());
        s.optBig->setValue(true);
        s.cmdPrint->click();
        const QString words = "One Thousand Two Hundred Thirty Four and 56/100";
        const std::vector<QString> expected = {
            "text 9000,1080 Courier New 12 b 2/3/2026",   "text 1440,1440 Courier New 12 b Acme Hardware",
            "text 10080,1440 Courier New 14 b 1234.56",   "text 1440,2160 Courier New 12 b " + words,
            "text 1440,3600 Courier New 12 b Saved memo", "text 10800,5040 Courier New 14 b 101",
            "text 9000,5760 Courier New 12 b 2/3/2026",   "text 1440,6120 Courier New 12 b Acme Hardware",
            "text 10080,6120 Courier New 14 b 1234.56",   "text 1440,7200 Courier New 12 b " + words,
            "text 1440,7920 Courier New 12 b Saved memo", "enddoc",
        };
        QCOMPARE(r.calls(), expected);
        // After printing, the size dialog unloads while the preview stays.
        QVERIFY(!r.app().forms().isLoaded<frmCheckSize>());
        QVERIFY(b.isVisible());
    }

    // The small size prints the check's five values alone, at other places and without the check
    // number.
    void standardPrintsTheCheckAlone()
    {
        Register r;
        r.selectSaved(1);
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        b.cmdPrint->click();
        frmCheckSize& s = r.app().forms().get<frmCheckSize>();
        s.optSmall->setValue(true);
        s.cmdPrint->click();
        const std::vector<QString> expected = {
            "text 8640,900 Courier New 12 b 2/3/2026",
            "text 1440,1440 Courier New 12 b Acme Hardware",
            "text 9720,1620 Courier New 14 b 1234.56",
            "text 720,1908 Courier New 12 b One Thousand Two Hundred Thirty Four and 56/100",
            "text 1080,3348 Courier New 12 b Saved memo",
            "enddoc",
        };
        QCOMPARE(r.calls(), expected);
        QVERIFY(!r.app().forms().isLoaded<frmCheckSize>());
    }

    // Print with no size chosen closes the dialog and prints nothing. The close box prints nothing
    // even with a size chosen.
    void noSizeOrTheCloseBoxPrintsNothing()
    {
        Register r;
        r.selectSaved(1);
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        b.cmdPrint->click();
        r.app().forms().get<frmCheckSize>().cmdPrint->click();
        QVERIFY(!r.app().forms().isLoaded<frmCheckSize>());
        b.cmdPrint->click();
        frmCheckSize& s = r.app().forms().get<frmCheckSize>();
        s.optBig->setValue(true);
        s.close();
        QVERIFY(!r.app().forms().isLoaded<frmCheckSize>());
        b.cmdPrint->click();
        QVERIFY(!r.app().forms().get<frmCheckSize>().optBig->Value());  // chosen anew each time
        QVERIFY(r.calls().empty());
    }

    // The size dialog outlives the preview. After Cancel unloads the preview, the dialog's Print
    // reads the register's current row (check 102, 0.75) rather than what the preview showed. It
    // also leaves the business form loaded but hidden.
    void printingAfterThePreviewClosedReadsTheMainWindow()
    {
        Register r;
        r.selectSaved(1);
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        b.cmdPrint->click();
        b.cmdCancel->click();
        QVERIFY(!r.app().forms().isLoaded<frmBusCheckWrite>());
        r.selectSaved(2);
        frmCheckSize& s = r.app().forms().get<frmCheckSize>();
        s.optSmall->setValue(true);
        s.cmdPrint->click();
        QCOMPARE(r.calls().at(1), QString("text 1440,1440 Courier New 12 b Corner Shop"));
        QCOMPARE(r.calls().at(3), QString("text 720,1908 Courier New 12 b # VOID # 75/100"));
        QVERIFY(r.app().forms().isLoaded<frmBusCheckWrite>());
        QVERIFY(!r.app().forms().get<frmBusCheckWrite>().isVisible());
    }
};
ZF_TEST(BusinessCheckTest)

// A printer that cannot start or cannot finish a document: every print command says so once, in
// the common error report, and nothing acts as if it had printed.
class FailingPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void eachPrintReportsOnce_data()
    {
        QTest::addColumn<bool>("failEnd");
        QTest::newRow("cannot start") << false;
        QTest::newRow("cannot finish") << true;
    }
    // Runs every print command of both previews against a printer that fails either at the start
    // or at the end of a document.
    void eachPrintReportsOnce()
    {
        QFETCH(bool, failEnd);
        Register r;
        r.selectSaved(1);
        RecordingPrinter& p = r.t.printers.recorder();
        (failEnd ? p.failEnd : p.failStart) = true;
        // Requires exactly one message, starting "An error occurred" and naming the failure, and
        // no finished document. It then resets the scripted dialogs so the next command is judged
        // on its own.
        auto reported = [&](const char* what) {
            const auto& shown = r.t.dialogs.shown();
            QVERIFY2(shown.size() == 1, what);
            QVERIFY2(shown[0].text.startsWith("An error occurred"), what);
            QVERIFY2(shown[0].text.contains(failEnd ? "could not finish the document" : "cannot start the document"),
                     qPrintable(shown[0].text));
            QCOMPARE(p.documents(), 0);
            r.t.dialogs = ScriptedDialogs();
        };

        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        c.cmdPrint->click();
        reported("personal check");
        c.cmdHolder->click();
        reported("holder page");
        QVERIFY(c.isVisible());

        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        // Both sizes are tried on the same preview, and each failed print leaves the size dialog
        // open.
        for (bool big : {true, false}) {
            b.cmdPrint->click();
            frmCheckSize& s = r.app().forms().get<frmCheckSize>();
            (big ? s.optBig : s.optSmall)->setValue(true);
            s.cmdPrint->click();
            reported(big ? "full page" : "standard");
            // The size window stays, so the user can try again.
            QVERIFY(r.app().forms().isLoaded<frmCheckSize>());
            QVERIFY(s.isVisible());
        }
        b.cmdPrintHolder->click();
        reported("business holder page");
        // The failures are also written to the log.
        QVERIFY(r.t.logText().contains("Printer error"));

        // Once the printer works again, the same press prints and closes the size window.
        p.failStart = p.failEnd = false;
        // The small size is still chosen from the last round, so this one press prints and closes
        // the dialog.
        r.app().forms().get<frmCheckSize>().cmdPrint->click();
        QCOMPARE(p.documents(), 1);
        QVERIFY(!r.app().forms().isLoaded<frmCheckSize>());
        // This time no message is shown.
        QVERIFY(r.t.dialogs.shown().empty());
        // A page that could not be finished was thrown away, never left open for the next print.
        if (failEnd) QCOMPARE(std::count(p.calls.begin(), p.calls.end(), QString("abortdoc")), 5);
    }
};
ZF_TEST(FailingPrinterTest)

namespace {

// Every text of a printed check stays on the check and clear of every other text on its line.
void checkNoTextLeavesItsPlace(RecordingPrinter& p, int checkWidth)
{
    // Each text's box takes its left and top from the call. The right edge adds the width of the
    // trimmed text in bold Courier New at the call's size, and the bottom adds the size times 20
    // twips a point. For "Courier New 10 b" the split gives Courier, New, 10 and b, so f.at(2) is
    // 10 and the box is 200 twips high.
    struct Box {
        int left, top;
        double right, bottom;
        QString text;
    };
    std::vector<Box> boxes;
    for (const TextCall& t : textCalls(p.calls)) {
        const QStringList f = t.font.split(' ');
        const Printer::Font font{"Courier New", f.at(2).toDouble(), true};
        boxes.push_back({t.x, t.y, t.x + p.widthTwips(t.text.trimmed(), font), t.y + f.at(2).toDouble() * 20, t.text});
    }
    for (const Box& a : boxes) {
        // Every right edge must lie within the check width.
        QVERIFY2(a.right <= checkWidth, qPrintable(a.text));
        for (const Box& b : boxes) {
            // A box is not tested against itself, and empty texts take no room.
            if (&a == &b || a.text.trimmed().isEmpty() || b.text.trimmed().isEmpty()) continue;
            // Two boxes share a line when their vertical spans overlap, and then their horizontal
            // spans must not.
            const bool sameLine = a.top < b.bottom && b.top < a.bottom;
            const bool apart = a.right <= b.left || b.right <= a.left;
            QVERIFY2(!sameLine || apart, qPrintable(a.text + " | " + b.text));
        }
    }
}

// Long enough that the tests below see it cut.
const QString LongPayee = "The Very Long Named Hardware, Lumber and Garden Supply Company of Springfield";

}  // namespace

class LongPayeeTest : public QObject {
    Q_OBJECT
private slots:
    void personalCheckKeepsEveryTextInItsBox()
    {
        Register r;
        // The payee is the first 70 characters of LongPayee, and the amount has six whole digits.
        typeEntry(*r.w, "1050", LongPayee.left(70), "987654.32");
        frmCheckWrite& c = r.app().forms().show<frmCheckWrite>();
        c.cmdPrint->click();
        RecordingPrinter& p = r.t.printers.recorder();
        checkNoTextLeavesItsPlace(p, 8640);  // the personal check is 6 inches wide
        const std::vector<TextCall> t = textCalls(p.calls);
        // The payee shrank to the floor and lost its end; the preview shows just what printed.
        QCOMPARE(t[1].font, QString("Courier New 8 b"));
        QVERIFY(t[1].text.size() < 70 && r.w->cboFlexName->Text().startsWith(t[1].text));
        QCOMPARE(c.lblName->text(), t[1].text);
        // Figures are never cut: the words shrink until they fit whole.
        QCOMPARE(t[3].text, QString("Nine Hundred Eighty Seven Thousand Six Hundred Fifty Four and 32/100"));
        QCOMPARE(c.lblMoney->text(), t[3].text);
        QCOMPARE(t[2].text.trimmed(), QString("987654.32"));
        // The preview's labels hide nothing of their texts.
        for (QLabel* l : {c.lblName, c.lblMoney}) {
            // Measures the label's text word-wrapped to its width; the result must fit inside both
            // the label's width and its height.
            const QRect need = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 10000),
                                                                    Qt::TextWordWrap | int(l->alignment()), l->text());
            QVERIFY2(need.width() <= l->width() && need.height() <= l->height(), qPrintable(l->objectName()));
        }
    }

    void businessChecksKeepEveryTextInItsBox()
    {
        Register r;
        const QString payee = LongPayee + ", Accounts Payable Department";
        typeEntry(*r.w, "1050", payee, "987654.32");
        frmBusCheckWrite& b = r.app().forms().show<frmBusCheckWrite>();
        // The preview already cuts the payee to a start of itself, and the stub shows the same
        // cut.
        QVERIFY(b.lblName->text().size() < payee.size());
        QVERIFY(payee.startsWith(b.lblName->text()));
        QCOMPARE(b.lblName2->text(), b.lblName->text());
        for (bool big : {true, false}) {
            RecordingPrinter& p = r.t.printers.recorder();
            // Cleared so each size is checked on its own calls alone.
            p.calls.clear();
            b.cmdPrint->click();
            frmCheckSize& s = r.app().forms().get<frmCheckSize>();
            (big ? s.optBig : s.optSmall)->setValue(true);
            s.cmdPrint->click();
            checkNoTextLeavesItsPlace(p, big ? 12240 : 11520);  // 8.5 and 8 inches
            // What prints is what the preview shows, on either size.
            const QStringList printed = printedTexts(p.calls);
            QCOMPARE(printed.at(1), b.lblName->text());
            // On the full page, index 7 is the stub's payee: six check texts come first, then the
            // stub's date, then its payee.
            if (big) QCOMPARE(printed.at(7), b.lblName->text());
        }
    }
};
ZF_TEST(LongPayeeTest)

#include "tst_previews.moc"
