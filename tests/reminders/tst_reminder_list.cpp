/*
 * Tests the reminder list window (frmChkList). Each test builds a fresh TestApp with its own
 * database, adds reminders with addReminder, opens the window through openReminders, and then
 * checks the MSHFlexRemind grid and the editor controls beside it. Row states are compared with
 * rowIs against the window's colour constants LoadRow, DueRow, EnteredRow and PlainRow, and
 * clickCell moves through the grid as a user would. Each data-driven test pairs a _data method
 * with a table whose columns its QFETCH lines read by name.
 */
#include "ReminderFixture.h"
#include "TestMain.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/Twips.h"

#include <QPushButton>

using R = frmChkList;

class ReminderListTest : public QObject {
    Q_OBJECT
private slots:
    // Eight and nine reminders sit on either side of the point where the grid gains a row: with
    // none or eight it has 18 rows, with nine it has 19.
    void firstDisplay_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("none") << 0 << 18;
        QTest::newRow("eight") << 8 << 18;
        QTest::newRow("nine") << 9 << 19;
    }
    void firstDisplay()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        TestApp t;
        Database& db = t.db();
        // Dates start ten days ahead, so no reminder is due and each filled row should keep the
        // load colour; descriptions run r0, r1 and so on.
        for (int i = 0; i < count; ++i) addReminder(db, "ann", today().addDays(10 + i), QString("r%1").arg(i));
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        QCOMPARE(w.windowTitle(), QString("Reminder List"));
        QCOMPARE(g.Rows(), rows);
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(rowTexts(g, 0), (QStringList{" Due Date", "   Description", "Recur", "Days"}));
        QVERIFY(rowBold(g, 0));
        QCOMPARE(g.ColWidth(1), 3000);
        // Rows 1 to 17 are checked whether or not they hold a reminder; std::min keeps the loop
        // off row 18 when the grid has 19 rows.
        for (int r = 1; r < std::min(rows, 18); ++r) {
            QVERIFY2(rowIs(g, r, R::LoadRow) && rowBold(g, r), qPrintable(QString::number(r)));
        }
        // Only the nineteen-row grid has a row 18, and it is expected to be plain and not bold,
        // unlike the rows above it.
        if (rows > 18) {
            QVERIFY(rowIs(g, 18, R::PlainRow));
            QVERIFY(!g.CellFontBold(18, 0));
        }
        // The editor as loaded.
        QCOMPARE(w.DTPickerRmd->Value(), today());
        // With Never chosen, the day box starts disabled and in the disabled colour.
        QVERIFY(w.OptNever->Value());
        QVERIFY(!w.txtDays->isEnabled());
        QCOMPARE(w.txtDaysBackColor(), R::DisabledBox);
        QVERIFY(t.dialogs.shown().empty());
    }

    void listsOwnRemindersByDateMarkingDueOnes()
    {
        TestApp t;
        Database& db = t.db();
        const QString user = "O'Brien";  // a quote in the name reaches no SQL text
        addReminder(db, user, today().addDays(1), "tomorrow", "Yes", "7");
        addReminder(db, user, today(), "today", "Yes", "Mthly");
        addReminder(db, user, today().addDays(-40), "long ago");
        addReminder(db, "bob", today().addDays(-1), "bob's");
        // This user name would match every row if spliced into a query text; neither its "trap"
        // reminder nor bob's may be listed for O'Brien.
        addReminder(db, "O'Brien' or '1'='1", today(), "trap");
        frmChkList& w = openReminders(t, user);
        FlexGrid& g = *w.MSHFlexRemind;
        // Only O'Brien's three reminders are listed, which gives a grid of 13 rows.
        QCOMPARE(g.Rows(), 13);
        // Rows come in date order. today() is 14 March 2026 here, so 40 days back prints as
        // 2/2/2026, month/day/year without leading zeros; a reminder that does not recur shows
        // "No" and a single space for its days.
        QCOMPARE(rowTexts(g, 1), (QStringList{"2/2/2026", "long ago", "No", " "}));
        QCOMPARE(rowTexts(g, 2), (QStringList{"3/14/2026", "today", "Yes", "Mthly"}));
        QCOMPARE(rowTexts(g, 3), (QStringList{"3/15/2026", "tomorrow", "Yes", "7"}));
        QCOMPARE(rowTexts(g, 4), (QStringList{"", "", "", ""}));
        // A reminder dated today or earlier is marked due; the one for tomorrow keeps the load
        // colour.
        QVERIFY(rowIs(g, 1, R::DueRow));
        QVERIFY(rowIs(g, 2, R::DueRow));
        QVERIFY(rowIs(g, 3, R::LoadRow));
        // The current row is the last reminder's.
        QCOMPARE(g.Row(), 3);
    }

    void enteringAReminderFillsTheEditor_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("recur");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("days");
        // Recur "No" selects Never whatever the interval; with "Yes", exactly "7" is weekly and
        // exactly "Mthly" is monthly.
        QTest::newRow("never, whatever the interval") << "No" << "7" << "OptNever" << "";
        QTest::newRow("weekly") << "Yes" << "7" << "OptWeek" << "";
        QTest::newRow("monthly") << "Yes" << "Mthly" << "OptMonth" << "";
        QTest::newRow("every 12 days") << "Yes" << "12" << "OptDays" << "12";
        // Any other interval, even letters or "mthly" in another case, selects OptDays and goes
        // into the day box unchanged.
        QTest::newRow("letters") << "Yes" << "abc" << "OptDays" << "abc";
        QTest::newRow("case counts") << "Yes" << "mthly" << "OptDays" << "mthly";
        // clang-format on
    }
    void enteringAReminderFillsTheEditor()
    {
        QFETCH(QString, recur);
        QFETCH(QString, interval);
        QFETCH(QString, option);
        QFETCH(QString, days);
        TestApp t;
        Database& db = t.db();
        addReminder(db, "ann", QDate(2026, 4, 2), "Pay rent", recur, interval);
        // A second, later reminder makes row 2 the current row after loading, so clicking row 1 is
        // a real move to another row.
        addReminder(db, "ann", QDate(2026, 5, 1), "Later");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        clickCell(g, 1, 1);
        QVERIFY(rowIs(g, 1, R::EnteredRow));
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2026, 4, 2));
        QCOMPARE(w.txtDesc->Text(), QString("Pay rent"));
        auto* opt = w.findChild<OptionButton*>(option);
        QVERIFY(opt && opt->Value());
        QCOMPARE(w.txtDays->Text(), days);
        // Only OptDays enables the day box and gives it the plain row colour; every other option
        // leaves it disabled.
        QCOMPARE(w.txtDays->isEnabled(), option == "OptDays");
        QCOMPARE(w.txtDaysBackColor(), option == "OptDays" ? R::PlainRow : R::DisabledBox);
        QVERIFY(t.dialogs.shown().empty());
    }

    void leavingARowRestoresItsColour()
    {
        TestApp t;
        Database& db = t.db();
        addReminder(db, "ann", today(), "due", "Yes", "5");
        addReminder(db, "ann", today().addDays(3), "later", "Yes", "9");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        // Entering the due row fills the editor from it, so the day box shows its interval of 5.
        clickCell(g, 1, 0);
        QCOMPARE(w.txtDays->Text(), QString("5"));
        clickCell(g, 2, 0);  // leaving the due row marks it due again
        QVERIFY(rowIs(g, 1, R::DueRow));
        QVERIFY(rowIs(g, 2, R::EnteredRow));
        QCOMPARE(w.txtDays->Text(), QString("9"));
        clickCell(g, 2, 2);  // another cell of the same reminder: entered again
        QVERIFY(rowIs(g, 2, R::EnteredRow));
        QCOMPARE(w.txtDesc->Text(), QString("later"));
        clickCell(g, 5, 1);  // an empty row: the left row is plain, the editor keeps its texts
        QVERIFY(rowIs(g, 2, R::PlainRow));
        QVERIFY(rowIs(g, 5, R::LoadRow));
        QVERIFY(rowIs(g, 1, R::DueRow));
        QCOMPARE(w.txtDesc->Text(), QString("later"));
        // The day box is emptied even though the description still reads "later".
        QCOMPARE(w.txtDays->Text(), QString());
        clickCell(g, 6, 1);
        // Row 5 got only the load colour when it was entered, and leaving it turns it plain.
        QVERIFY(rowIs(g, 5, R::PlainRow));
    }

    void optionButtonsSwitchTheDayBox()
    {
        TestApp t;
        frmChkList& w = openReminders(t);
        QTest::mouseClick(w.OptDays, Qt::LeftButton);
        QVERIFY(w.txtDays->isEnabled());
        QCOMPARE(w.txtDaysBackColor(), R::PlainRow);
        // Typing 10 gives the box a text to watch across the switches below.
        QTest::keyClicks(w.txtDays, "10");
        for (OptionButton* o : {w.OptWeek, w.OptMonth, w.OptNever}) {
            // OptDays is chosen again before each other option, so every pass tests a switch away
            // from it, and the typed days must survive each switch.
            QTest::mouseClick(w.OptDays, Qt::LeftButton);
            QTest::mouseClick(o, Qt::LeftButton);
            QVERIFY(!w.txtDays->isEnabled());
            QCOMPARE(w.txtDaysBackColor(), R::DisabledBox);
            QCOMPARE(w.txtDays->Text(), QString("10"));
        }
    }

    // The date box reads as the description box beside it does: its letters and its ground,
    // at the type of the program's other date boxes, not shrunk.
    void dateBoxReadsAsTheOtherBoxes()
    {
        TestApp t;
        frmChkList& w = openReminders(t);
        // The window is on screen before the date box's font and colours are read.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const DatePicker& d = *w.DTPickerRmd;
        // Pixel sizes are compared, so the date box must render at the size designFont gives for
        // 8.25 point MS Sans Serif.
        QCOMPARE(QFontInfo(d.font()).pixelSize(), QFontInfo(designFont("MS Sans Serif", 8.25)).pixelSize());
        QCOMPARE(d.palette().color(QPalette::Base), w.txtDesc->palette().color(QPalette::Base));
        QCOMPARE(d.palette().color(QPalette::Text), w.txtDesc->palette().color(QPalette::Text));
    }

    void cancelUnloads()
    {
        TestApp t;
        frmChkList& w = openReminders(t);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // Cancel unloads the form rather than only hiding it; pending deletions are then processed
        // while the test app still exists.
        QVERIFY(!t->forms().isLoaded<frmChkList>());
        processDeferredDeletes();
    }
};
ZF_TEST(ReminderListTest)

#include "tst_reminder_list.moc"
