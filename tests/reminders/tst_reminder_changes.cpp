/*
 * Tests the reminder window's Add, Delete and Reset buttons from the outside. Each test builds a
 * TestApp, seeds the Remind table through addReminder, opens the window with the clock at 9:05 on
 * today(), drives its widgets with simulated clicks and keys, then checks the stored rows, the
 * dialog boxes shown and the rebuilt grid. Answers to boxes are queued before the press that
 * raises them. A second program is imitated with asAnotherProgram, run either after the list is
 * built or through whileNextBoxOpen while the delete question waits.
 */
#include "Isolated.h"
#include "ReminderFixture.h"
#include "TestMain.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"

#include <QApplication>
#include <QPushButton>

using R = frmChkList;

namespace {
// The window's message texts, compared word for word, so any change to their wording in the window
// has to be repeated here.
const QString kNeedDesc = "Please enter a description for this reminder.";
const QString kNeedDays = "Please enter the number of days, from 1 to 9999.";
const QString kDelete = "Delete highlighted reminder?";
const QString kPickFirst = "Please click the reminder to delete first.";

// A real left click on the button rather than a direct call, so the button's clicked signal fires
// as it would for a user.
void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// Fills the editor as a user does.
void typeReminder(frmChkList& w, const QDate& date, const QString& desc, OptionButton* option, const QString& days = {})
{
    // The date goes straight in through setValue, while the description is cleared and then typed
    // key by key, so any per-key handling in the window runs.
    w.DTPickerRmd->setValue(date);
    w.txtDesc->clear();
    QTest::keyClicks(w.txtDesc, desc);
    QTest::mouseClick(option, Qt::LeftButton);
    // Days are typed only when given, so an empty string leaves txtDays as the option left it,
    // which is the empty case of refusesADayCountThatWouldNotMoveOn.
    if (!days.isEmpty()) QTest::keyClicks(w.txtDays, days);
}
}  // namespace

// Checks cmdAddItem: which editor contents it refuses with a box, how each recurrence option is
// stored, how the date picker takes typed dates, and how the editor and grid look after a store.
class AddItemTest : public QObject {
    Q_OBJECT
private slots:
    void refusesAMissingDescription_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::newRow("empty") << "";
        // A single blank is refused here, while storesTheRecurrence stores a description of two
        // blanks, so together these rows pin down exactly where the check draws its line.
        QTest::newRow("one blank") << " ";
    }
    void refusesAMissingDescription()
    {
        QFETCH(QString, desc);
        TestApp t;
        frmChkList& w = openReminders(t);
        typeReminder(w, today(), desc, w.OptWeek);
        // Queued before the press so that the refusal box gets its answer.
        t.dialogs.answer(Answer::Ok);
        press(w.cmdAddItem);
        // Exactly one box appears, with the description message, no icon and only an Ok button.
        QCOMPARE(t.dialogs.texts(), QStringList{kNeedDesc});
        QCOMPARE(t.dialogs.shown()[0].icon, Icon::None);
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(t.db().scalarInt("select count(*) from Remind"), 0);
        // The chosen option survives a refusal, so the editor is not reset when a store is
        // refused.
        QVERIFY(w.OptWeek->Value());
    }

    // The option column holds widget object names, which findChild looks up, so they must match
    // the window's objectNames. The stored column is "Recur|RecurInt" as storedReminders joins
    // them. Never stores a one-blank interval, the same as addReminder's default, and " 014 " is
    // trimmed and loses its leading zero, giving 14.
    void storesTheRecurrence_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("stored");
        QTest::newRow("never") << "OptNever" << "" << "No| ";
        QTest::newRow("weekly") << "OptWeek" << "" << "Yes|7";
        QTest::newRow("monthly") << "OptMonth" << "" << "Yes|Mthly";
        QTest::newRow("every 10 days") << "OptDays" << "10" << "Yes|10";
        QTest::newRow("blanks around the days") << "OptDays" << " 014 " << "Yes|14";
        // clang-format on
    }
    void storesTheRecurrence()
    {
        QFETCH(QString, option);
        QFETCH(QString, days);
        QFETCH(QString, stored);
        TestApp t;
        Database& db = t.db();
        // A reminder two days back (2026-03-12) gives a second due row. The new reminder, dated
        // 2026-02-28, sorts before it in storedReminders.
        addReminder(db, "ann", today().addDays(-2), "older");
        frmChkList& w = openReminders(t);
        typeReminder(w, QDate(2026, 2, 28), "  ", w.findChild<OptionButton*>(option), days);
        press(w.cmdAddItem);
        // A store that succeeds raises no box at all.
        QVERIFY(t.dialogs.shown().empty());
        // Two blanks are a description as typed.
        QCOMPARE(storedReminders(db, "ann"), (QStringList{"2026-02-28|  |" + stored, "2026-03-12|older|No| "}));
        // The editor is reset, the picker keeps its date.
        QCOMPARE(w.txtDesc->Text(), QString());
        // After a store the editor returns to Never with the days field empty and disabled, but
        // the picker keeps its date, so the next reminder can reuse that date.
        QVERIFY(w.OptNever->Value());
        QVERIFY(!w.txtDays->isEnabled());
        QCOMPARE(w.txtDays->Text(), QString());
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2026, 2, 28));
        // The grid is rebuilt: every row bold on the plain colour, the due ones marked.
        FlexGrid& g = *w.MSHFlexRemind;
        // Header plus two reminders gives 12 rows here. deletesOnlyThePickedReminder sees 11 rows
        // with one reminder left.
        QCOMPARE(g.Rows(), 12);
        // Header texts, leading blanks included, must match exactly.
        QCOMPARE(rowTexts(g, 0), (QStringList{" Due Date", "   Description", "Recur", "Days"}));
        // The grid shows dates as M/d/yyyy without leading zeros, so 2026-02-28 appears as
        // 2/28/2026.
        QCOMPARE(g.TextMatrix(1, 0), QString("2/28/2026"));
        // Both reminders, 2/28 and 3/12, fall on or before today (3/14), so both rows take the
        // DueRow colour.
        QVERIFY(rowIs(g, 1, R::DueRow) && rowIs(g, 2, R::DueRow));
        // Rows 3 to 11, the empty ones included, must be bold on PlainRow in every column.
        for (int r = 3; r < g.Rows(); ++r) QVERIFY(rowIs(g, r, R::PlainRow) && rowBold(g, r));
    }

    // The picker shows 1/5/2027; a click on its year and a date typed in full: the date is
    // taken whole and only then does the focus move on to the description.
    void dateTypedAfterAClickOnTheYear()
    {
        TestApp t;
        frmChkList& w = openReminders(t);
        w.activateWindow();
        // The window has to be active for focus changes and focusWidget() to behave as they do for
        // a user.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.DTPickerRmd->setValue(QDate(2027, 1, 5));
        w.DTPickerRmd->setFocus();
        clickDateSection(w.DTPickerRmd, 2);
        // Each key goes to whatever widget holds the focus after the previous key. That lets the
        // test see that the focus moves to txtDesc only after the last digit, and that no digit
        // lands in the description.
        for (const char c : QByteArray("12312027")) QTest::keyClick(QApplication::focusWidget(), c);
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2027, 12, 31));
        QCOMPARE(w.txtDesc->Text(), QString());
        // The focus moves on by itself once the date is complete.
        QCOMPARE(QApplication::focusWidget(), w.txtDesc);
        QTest::keyClicks(w.txtDesc, "Pay the rent");
        press(w.cmdAddItem);
        QVERIFY(t.dialogs.shown().empty());
        QCOMPARE(storedReminders(t.db(), "ann"), QStringList{"2027-12-31|Pay the rent|No| "});

        // A day the month does not have is refused in the window's message box; nothing moves on.
        w.DTPickerRmd->setFocus();
        // Section 0 is clicked before typing 02302028. February 2028 has 29 days, so day 30 is
        // refused.
        clickDateSection(w.DTPickerRmd, 0);
        t.dialogs.answer(Answer::Ok);
        for (const char c : QByteArray("02302028")) QTest::keyClick(QApplication::focusWidget(), c);
        // The message quotes the typed date in M/D/YYYY form. The picker keeps 12/31/2027 and
        // holds the focus.
        QCOMPARE(t.dialogs.texts(), QStringList{"2/30/2028 is not a date. Please type the date again."});
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2027, 12, 31));
        QCOMPARE(QApplication::focusWidget(), w.DTPickerRmd);

        // A date typed day first names a month that does not exist: refused as typed, and no
        // key of it goes on into the description.
        t.dialogs.clear();
        clickDateSection(w.DTPickerRmd, 0);
        // Typed day first, 31 falls in the month position and is not a month, so the whole text is
        // refused and the message quotes it exactly as typed, slashes included.
        for (const char c : QByteArray("31/12/2026")) QTest::keyClick(QApplication::focusWidget(), c);
        QCOMPARE(t.dialogs.texts(), QStringList{"31/12/2026 is not a date. Please type the date again."});
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2027, 12, 31));
        QCOMPARE(QApplication::focusWidget(), w.DTPickerRmd);
        // None of the refused keys carried on into the description.
        QCOMPARE(w.txtDesc->Text(), QString());

        // So is one left part-typed when the focus leaves: the box takes the focus back.
        t.dialogs.clear();
        t.dialogs.answer(Answer::Ok);
        // The picker starts from 2/14/2027. Typing 30 into section 1 makes 2/30/2027, which is
        // left unfinished when the focus is moved away by code.
        w.DTPickerRmd->setValue(QDate(2027, 2, 14));
        clickDateSection(w.DTPickerRmd, 1);
        QTest::keyClicks(QApplication::focusWidget(), "30");
        w.txtDesc->setFocus();
        // The check also runs when the focus leaves, not only after a full date has been typed.
        QCOMPARE(t.dialogs.texts(), QStringList{"2/30/2027 is not a date. Please type the date again."});
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2027, 2, 14));
        // The picker keeps its old value and takes the focus back.
        QCOMPARE(QApplication::focusWidget(), w.DTPickerRmd);
    }

    // A text with punctuation that is no separator never becomes a date: it is one text to
    // its end, refused whole, and none of it goes on into the description. A whole date is
    // taken at its last digit, and what follows it goes on into the description.
    void punctuationInTheDate()
    {
        TestApp t;
        frmChkList& w = openReminders(t);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QDate held(2026, 12, 15);
        // Comma, backslash, underscore and colon are not accepted as separators. One text carries
        // words after the date to show that they are swallowed into the refused text as well.
        for (const QString text : {"12,1,2026", "12,1,2026 Pay rent", "12\\1\\2026", "12_3_2026", "12:1:2026"}) {
            t.dialogs.clear();
            w.DTPickerRmd->setValue(held);
            w.DTPickerRmd->setFocus();
            clickDateSection(w.DTPickerRmd, 0);
            putText(w.DTPickerRmd, text, TextRoad::Keys, 0);
            // Nothing is refused while the keys are still going in; the text is judged only when
            // it ends.
            QVERIFY2(t.dialogs.texts().isEmpty(), qPrintable(text));
            // Tab ends the text, and only then does the refusal box appear.
            QTest::keyClick(w.DTPickerRmd, Qt::Key_Tab);
            // The expected quote is built from the typed text with the fixtures' iso helper.
            QCOMPARE(t.dialogs.texts(), QStringList{iso(text) + " is not a date. Please type the date again."});
            QCOMPARE(w.DTPickerRmd->Value(), held);
            QCOMPARE(QApplication::focusWidget(), w.DTPickerRmd);
            QCOMPARE(w.txtDesc->Text(), QString());
        }
        // None of the refused texts led to a stored reminder.
        QVERIFY(storedReminders(t.db(), "ann").isEmpty());

        t.dialogs.clear();
        clickDateSection(w.DTPickerRmd, 0);
        // The date is complete at its last digit, so the blank and words after it go into txtDesc,
        // and the leading blank is kept.
        putText(w.DTPickerRmd, "12/1/2026 Pay rent", TextRoad::Keys, 0);
        QCOMPARE(w.DTPickerRmd->Value(), QDate(2026, 12, 1));
        QCOMPARE(w.txtDesc->Text(), QString(" Pay rent"));
        press(w.cmdAddItem);
        QVERIFY(t.dialogs.texts().isEmpty());
        // The description is stored with its leading blank, as typed.
        QCOMPARE(storedReminders(t.db(), "ann"), QStringList{"2026-12-01| Pay rent|No| "});
    }

    // Each row must be refused with the 1-to-9999 message. The fraction 1.5 is refused here,
    // although nextDate accepts "1.5" and drops the fraction.
    void refusesADayCountThatWouldNotMoveOn_data()
    {
        QTest::addColumn<QString>("days");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("fraction") << "1.5";
        // 10000 is one past the 9999 limit named in the message.
        QTest::newRow("too many") << "10000";
    }
    void refusesADayCountThatWouldNotMoveOn()
    {
        QFETCH(QString, days);
        TestApp t;
        frmChkList& w = openReminders(t);
        typeReminder(w, today(), "Water plants", w.OptDays, days);
        t.dialogs.answer(Answer::Ok);
        press(w.cmdAddItem);
        QCOMPARE(t.dialogs.texts(), QStringList{kNeedDays});
        QCOMPARE(t.db().scalarInt("select count(*) from Remind"), 0);
        // The refused values stay in the editor so the user can correct them.
        QCOMPARE(w.txtDesc->Text(), QString("Water plants"));
        QCOMPARE(w.txtDays->Text(), days);
    }
};
ZF_TEST(AddItemTest)

class DeleteItemTest : public QObject {
    Q_OBJECT
private slots:
    // While "Delete highlighted reminder?" waits, another program renames the reminder, moves
    // it, or deletes it: Yes deletes nothing and says so, and the list shows the file.
    void deletesOnlyTheReminderAsShown_data()
    {
        // SQL run as another program while the delete question is open, and ann's stored rows
        // afterwards. A change of letter case alone counts as a change.
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::newRow("renamed") << QByteArray("update Remind set RemindDesc = 'Pay Jo' where RemindDesc = 'Pay Joe'")
                                 << QStringList{"2026-03-19|Pay Jo|No| ", "2026-03-23|Call the bank|No| "};
        QTest::newRow("renamed in letter case")
            << QByteArray("update Remind set RemindDesc = 'PAY JOE' where RemindDesc = 'Pay Joe'")
            << QStringList{"2026-03-19|PAY JOE|No| ", "2026-03-23|Call the bank|No| "};
        QTest::newRow("moved") << QByteArray("update Remind set RemindDate = '2026-04-01' where RemindDesc = 'Pay Joe'")
                               << QStringList{"2026-03-23|Call the bank|No| ", "2026-04-01|Pay Joe|No| "};
        QTest::newRow("made weekly")
            << QByteArray("update Remind set Recur = 'Yes', RecurInt = '7' where RemindDesc = 'Pay Joe'")
            << QStringList{"2026-03-19|Pay Joe|Yes|7", "2026-03-23|Call the bank|No| "};
        QTest::newRow("deleted") << QByteArray("delete from Remind where RemindDesc = 'Pay Joe'")
                                 << QStringList{"2026-03-23|Call the bank|No| "};
    }
    // Pay Joe is due 3/19 and Call the bank 3/23. The click on row 1 picks Pay Joe.
    void deletesOnlyTheReminderAsShown()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(QStringList, storedAfter);
        TestApp t;
        Database& db = t.db();
        addReminder(db, "ann", today().addDays(5), "Pay Joe");
        addReminder(db, "ann", today().addDays(9), "Call the bank");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        clickCell(g, 1, 1);
        // The SQL runs between the question appearing and the queued Yes, so the window has to
        // check the row again after the answer.
        t.dialogs.whileNextBoxOpen([&] { asAnotherProgram(db, meanwhile); });
        t.dialogs.answer(Answer::Yes);
        press(w.cmdDelete);
        // Two boxes appear in order: the question, then the notice that nothing was deleted.
        QCOMPARE(t.dialogs.texts(),
                 (QStringList{kDelete, "This reminder was changed or deleted elsewhere since it was listed, so nothing "
                                       "was deleted. The list now shows the reminders as they are."}));
        // The untouched reminder also survives, so a mismatch deletes nothing at all.
        QCOMPARE(storedReminders(db, "ann"), storedAfter);
        QStringList listed;
        // The rebuilt grid lists descriptions in the same date-then-RemindNo order as
        // storedReminders, followed by an empty row.
        for (int r = 1; r <= storedAfter.size(); ++r) listed << g.TextMatrix(r, 1);
        for (int r = 0; r < storedAfter.size(); ++r) QCOMPARE(listed[r], storedAfter[r].section('|', 1, 1));
        QCOMPARE(g.TextMatrix(storedAfter.size() + 1, 1), QString());
    }

    void deletesOnlyThePickedReminder()
    {
        TestApp t;
        Database& db = t.db();
        // Two identical rows for ann and one for bob, so a delete that matched on field values
        // would take more than one row.
        addReminder(db, "ann", today().addDays(5), "Pay Joe's bill", "Yes", "7");
        addReminder(db, "ann", today().addDays(5), "Pay Joe's bill", "Yes", "7");
        addReminder(db, "bob", today().addDays(5), "Pay Joe's bill", "Yes", "7");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        // Row 2 is the second of the two look-alikes.
        clickCell(g, 2, 1);
        QCOMPARE(w.txtDesc->Text(), QString("Pay Joe's bill"));
        // With No answered, the box shows Yes/No buttons, no icon, and all three rows remain.
        t.dialogs.answer(Answer::No);
        press(w.cmdDelete);
        QCOMPARE(t.dialogs.texts(), QStringList{kDelete});
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::YesNo);
        QCOMPARE(t.dialogs.shown()[0].icon, Icon::None);
        QCOMPARE(db.scalarInt("select count(*) from Remind"), 3);
        t.dialogs.answer(Answer::Yes);
        press(w.cmdDelete);
        // Its look-alike stays, and so does the other user's.
        QCOMPARE(storedReminders(db, "ann"), QStringList{"2026-03-19|Pay Joe's bill|Yes|7"});
        QCOMPARE(storedReminders(db, "bob").size(), 1);
        // A delete resets the editor to an empty description and Never.
        QCOMPARE(w.txtDesc->Text(), QString());
        QVERIFY(w.OptNever->Value());
        QCOMPARE(g.TextMatrix(1, 1), QString("Pay Joe's bill"));
        QCOMPARE(g.TextMatrix(2, 1), QString());
        // Nothing picked since the rebuild: Delete asks the user to pick one and deletes nothing.
        press(w.cmdDelete);
        // The third box is the pick-first message, because the rebuild cleared the pick.
        QCOMPARE(t.dialogs.shown().size(), size_t(3));
        QCOMPARE(t.dialogs.shown()[2].text, kPickFirst);
        QCOMPARE(db.scalarInt("select count(*) from Remind where UID = 'ann'"), 1);
        // The last one goes; the header and empty rows remain. Its row is the current one
        // since the rebuild, and a click on it picks it all the same.
        QCOMPARE(g.Row(), 1);
        clickCell(g, 1, 0);
        QVERIFY(rowIs(g, 1, R::EnteredRow));
        QCOMPARE(w.txtDesc->Text(), QString("Pay Joe's bill"));
        t.dialogs.answer(Answer::Yes);
        press(w.cmdDelete);
        QCOMPARE(db.scalarInt("select count(*) from Remind where UID = 'ann'"), 0);
        // Deleting the last reminder leaves the row count at 11 instead of shrinking the grid.
        QCOMPARE(g.Rows(), 11);  // as the list of one left it
        QCOMPARE(g.TextMatrix(0, 0), QString(" Due Date"));
        QCOMPARE(g.TextMatrix(1, 0), QString());
        // The emptied row goes back to PlainRow.
        QVERIFY(rowIs(g, 1, R::PlainRow));
    }

    // A date another program stored in a form of its own shows no date; the reminder is
    // picked and deleted by its row all the same.
    void deletesAReminderOfAForeignDate()
    {
        TestApp t;
        Database& db = t.db();
        addReminder(db, "ann", today().addDays(5), "Pay Joe's bill");
        addReminder(db, "ann", today().addDays(9), "Call the bank");
        // Replaces the ISO date with a text in another form, stored directly.
        db.exec("update Remind set RemindDate = '05/12/2026' where RemindDesc = 'Call the bank'");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        int r = 1;
        while (g.TextMatrix(r, 1) != "Call the bank") ++r;
        // A date the window cannot read leaves the date cell blank.
        QCOMPARE(g.TextMatrix(r, 0), QString());
        clickCell(g, r, 1);
        QCOMPARE(w.txtDesc->Text(), QString("Call the bank"));
        t.dialogs.answer(Answer::Yes);
        press(w.cmdDelete);
        QCOMPARE(t.dialogs.texts(), QStringList{kDelete});
        // Only the picked row goes, even though its date could not be shown.
        QCOMPARE(db.scalarInt("select count(*) from Remind"), 1);
        QCOMPARE(db.scalarText("select RemindDesc from Remind"), QString("Pay Joe's bill"));
    }

    void nothingPickedAsksForAPick()
    {
        TestApp t;
        Database& db = t.db();
        addReminder(db, "ann", today(), "a");
        addReminder(db, "ann", today().addDays(9), "b");
        frmChkList& w = openReminders(t);
        // Pressed with nothing picked, right after the window opens.
        press(w.cmdDelete);                 // right after opening
        // With two reminders, row 4 is empty, so clicking it picks nothing.
        clickCell(*w.MSHFlexRemind, 4, 0);  // an empty row
        press(w.cmdDelete);
        // Both presses give the pick-first box with only Ok, and nothing is deleted.
        QCOMPARE(t.dialogs.texts(), QStringList({kPickFirst, kPickFirst}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(db.scalarInt("select count(*) from Remind"), 2);
    }
};
ZF_TEST(DeleteItemTest)

class ResetTest : public QObject {
    Q_OBJECT
private slots:
    // A null QDate in the "to" column stands for nextDate returning no value, which value_or maps
    // to null. Monthly steps clamp to the month's end: Jan 31 goes to Feb 28, or Feb 29 in 2024,
    // and Mar 31 goes to Apr 30. Feb 28 goes to Mar 28, not Mar 31.
    void nextDate_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QDate>("to");  // null: not moved
        QTest::newRow("weekly over a month end") << QDate(2026, 3, 28) << "7" << QDate(2026, 4, 4);
        QTest::newRow("weekly over a year end") << QDate(2025, 12, 29) << "7" << QDate(2026, 1, 5);
        QTest::newRow("monthly Jan 31") << QDate(2026, 1, 31) << "Mthly" << QDate(2026, 2, 28);
        QTest::newRow("monthly Jan 31 leap") << QDate(2024, 1, 31) << "Mthly" << QDate(2024, 2, 29);
        QTest::newRow("monthly Feb 28") << QDate(2026, 2, 28) << "Mthly" << QDate(2026, 3, 28);
        QTest::newRow("monthly Mar 31") << QDate(2026, 3, 31) << "Mthly" << QDate(2026, 4, 30);
        QTest::newRow("monthly Dec 31") << QDate(2025, 12, 31) << "Mthly" << QDate(2026, 1, 31);
        QTest::newRow("1 day to Feb 29") << QDate(2024, 2, 28) << "1" << QDate(2024, 2, 29);
        // 1900 is not a leap year and 2000 is, following the century rule.
        QTest::newRow("1 day, 1900 no leap") << QDate(1900, 2, 28) << "1" << QDate(1900, 3, 1);
        QTest::newRow("1 day, 2000 leap") << QDate(2000, 2, 28) << "1" << QDate(2000, 2, 29);
        // February 2024 has 29 days, so 2024-02-01 plus 30 days is 2024-03-02.
        QTest::newRow("30 days over Feb") << QDate(2024, 2, 1) << "30" << QDate(2024, 3, 2);
        // 2024 has 366 days, so 365 days on stays inside the year, at 2024-12-31.
        QTest::newRow("365 over leap") << QDate(2024, 1, 1) << "365" << QDate(2024, 12, 31);
        QTest::newRow("leading blanks") << QDate(2026, 3, 1) << "  10" << QDate(2026, 3, 11);
        // nextDate drops the fraction, whereas the Add editor refuses "1.5".
        QTest::newRow("fraction dropped") << QDate(2026, 3, 1) << "1.5" << QDate(2026, 3, 2);
        QTest::newRow("letters") << QDate(2026, 3, 1) << "abc" << QDate();
        QTest::newRow("zero") << QDate(2026, 3, 1) << "0" << QDate();
        QTest::newRow("negative") << QDate(2026, 3, 1) << "-3" << QDate();
        QTest::newRow("blank") << QDate(2026, 3, 1) << " " << QDate();
        // Only "Mthly" with that exact letter case means monthly.
        QTest::newRow("monthly, case counts") << QDate(2026, 3, 1) << "mthly" << QDate();
        // A count this large gives no date instead of a moved one.
        QTest::newRow("huge") << QDate(2026, 3, 1) << "99999999999" << QDate();
    }
    void nextDate()
    {
        QFETCH(QDate, from);
        QFETCH(QString, interval);
        QFETCH(QDate, to);
        // nextDate is static, so it is tested without opening a window.
        const std::optional<QDate> got = frmChkList::nextDate(from, interval);
        QCOMPARE(got.value_or(QDate()), to);
    }

    void movesDueRecurringRemindersOfTheUserOnly()
    {
        TestApp t;
        Database& db = t.db();
        // Of these reminders, only the one due today and the January monthly are due, recurring,
        // owned by ann and carry a usable interval. Tomorrow's is not due, never does not recur,
        // letters has a bad interval, and bob's belongs to another user.
        const qint64 today1 = addReminder(db, "ann", today(), "today weekly", "Yes", "7");
        const qint64 tomorrow = addReminder(db, "ann", today().addDays(1), "tomorrow", "Yes", "7");
        const qint64 never = addReminder(db, "ann", today().addDays(-3), "never", "No", " ");
        const qint64 letters = addReminder(db, "ann", today().addDays(-1), "letters", "Yes", "abc");
        const qint64 monthly = addReminder(db, "ann", QDate(2026, 1, 31), "monthly", "Yes", "Mthly");
        const qint64 bobs = addReminder(db, "bob", today(), "bob's", "Yes", "7");
        frmChkList& w = openReminders(t);
        // Reset must not touch the editor, so a description is left in it.
        w.txtDesc->setText("kept");
        press(w.cmdReset);
        // A Reset that moves reminders raises no box.
        QVERIFY(t.dialogs.shown().empty());
        auto dateOf = [&](qint64 no) {
            return QDate::fromString(db.scalarText("select RemindDate from Remind where RemindNo = ?1", no),
                                     Qt::ISODate);
        };
        // Today, 3/14, plus 7 days is 3/21.
        QCOMPARE(dateOf(today1), QDate(2026, 3, 21));
        QCOMPARE(dateOf(tomorrow), today().addDays(1));
        QCOMPARE(dateOf(never), today().addDays(-3));
        QCOMPARE(dateOf(letters), today().addDays(-1));
        QCOMPARE(dateOf(monthly), QDate(2026, 2, 28));  // one interval per press
        QCOMPARE(dateOf(bobs), today());
        QCOMPARE(w.txtDesc->Text(), QString("kept"));
        // Rebuilt in date order, the still-due ones marked.
        FlexGrid& g = *w.MSHFlexRemind;
        // In date order the rows are 2/28 monthly, 3/11 never, 3/13 letters, 3/15 tomorrow and
        // 3/21 today weekly. Only the monthly one is still due.
        QCOMPARE(g.TextMatrix(1, 1), QString("monthly"));
        QVERIFY(rowIs(g, 1, R::DueRow));
        QCOMPARE(g.TextMatrix(5, 1), QString("today weekly"));
        QVERIFY(rowIs(g, 5, R::PlainRow));
        // The second press moves the monthly 2/28 to 3/28. The weekly one, now 3/21, is no longer
        // due and stays.
        press(w.cmdReset);
        QCOMPARE(dateOf(monthly), QDate(2026, 3, 28));
        QCOMPARE(dateOf(today1), QDate(2026, 3, 21));
    }

    // Reset moves the due reminders the list shows, reading and moving them under one write
    // lock, and only while the file holds each reminder it moves, and each the list shows due,
    // as listed. Otherwise nothing moves, a message says so, and the list shows the file. A
    // change to a reminder Reset does not move, seen or not, leaves it moving the others.
    void movesOnlyRemindersAsListed_data()
    {
        // The data covers each kind of change made between listing and Reset, and whether Reset
        // still moves reminders. The seeded reminders are rent (3/12, weekly, due), loan (1/31,
        // monthly, due), later (3/18, weekly, not due) and never (3/11, not recurring). Changes
        // that make a reminder due, such as moving later back or making never weekly, also stop
        // the move.
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<bool>("acts");
        const QList<std::tuple<const char*, const char*, bool>> rows{
            {"a due one renamed", "update Remind set RemindDesc = 'rent!' where RemindDesc = 'rent'", false},
            {"a due one renamed in letter case", "update Remind set RemindDesc = 'RENT' where RemindDesc = 'rent'",
             false},
            {"a due one moved, still due", "update Remind set RemindDate = '2026-03-13' where RemindDesc = 'rent'",
             false},
            {"a due one moved on elsewhere", "update Remind set RemindDate = '2026-03-19' where RemindDesc = 'rent'",
             false},
            {"a due one's interval", "update Remind set RecurInt = '14' where RemindDesc = 'rent'", false},
            {"a due one made never", "update Remind set Recur = 'No', RecurInt = ' ' where RemindDesc = 'rent'", false},
            {"a due one deleted", "delete from Remind where RemindDesc = 'rent'", false},
            {"a due one added",
             "insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
             " values ('2026-03-01', 'new', 'Yes', '7', 'ann')",
             false},
            {"a later one moved back", "update Remind set RemindDate = '2026-03-10' where RemindDesc = 'later'", false},
            {"a never one made weekly", "update Remind set Recur = 'Yes', RecurInt = '7' where RemindDesc = 'never'",
             false},
            {"a later one renamed", "update Remind set RemindDesc = 'later!' where RemindDesc = 'later'", true},
            {"a later one's interval", "update Remind set RecurInt = '30' where RemindDesc = 'later'", true},
            {"a never one renamed", "update Remind set RemindDesc = 'never!' where RemindDesc = 'never'", true},
            {"a later one deleted", "delete from Remind where RemindDesc = 'later'", true},
            {"a later one added",
             "insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
             " values ('2026-04-01', 'new', 'Yes', '7', 'ann')",
             true},
            {"another user's due one added",
             "insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
             " values ('2026-03-01', 'bob''s', 'Yes', '7', 'bob')",
             true},
        };
        for (const auto& [name, sql, acts] : rows) QTest::newRow(name) << QByteArray(sql) << acts;
    }
    void movesOnlyRemindersAsListed()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, acts);
        TestApp t;
        Database& db = t.db();
        addReminder(db, "ann", today().addDays(-2), "rent", "Yes", "7");
        addReminder(db, "ann", QDate(2026, 1, 31), "loan", "Yes", "Mthly");
        addReminder(db, "ann", today().addDays(4), "later", "Yes", "7");
        addReminder(db, "ann", today().addDays(-3), "never", "No", " ");
        frmChkList& w = openReminders(t);
        // The change happens after the list is built and before Reset is pressed.
        asAnotherProgram(db, meanwhile);
        const QStringList afterOther = storedReminders(db, "ann");
        press(w.cmdReset);
        QStringList expected;
        if (acts) {
            // Each reminder of ann's the file holds, due and recurring, one interval on.
            for (const QString& m : afterOther) {
                QStringList f = m.split('|');
                QDate d = QDate::fromString(f[0], Qt::ISODate);
                // The expected result is worked out by hand. For example, rent goes from 3/12 to
                // 3/19 and loan from 1/31 to 2/28, since addMonths clamps to the month's end.
                // Reminders that do not recur or are not yet due keep their dates.
                if (f[2] == "Yes" && d <= today()) d = f[3] == "Mthly" ? d.addMonths(1) : d.addDays(f[3].toInt());
                f[0] = d.toString(Qt::ISODate);
                expected << f.join('|');
            }
            QVERIFY(t.dialogs.texts().isEmpty());
        } else {
            expected = afterOther;
            QCOMPARE(t.dialogs.texts(), QStringList{"A due reminder was changed elsewhere since it was listed, so no "
                                                    "reminder was moved. The list now shows the reminders as they "
                                                    "are."});
        }
        QStringList stored = storedReminders(db, "ann");
        // Moving dates changes the date order, while expected keeps the order from before the
        // moves, so both lists are sorted as strings before comparing.
        QStringList sortedExpected = expected;
        stored.sort();
        sortedExpected.sort();
        QCOMPARE(stored, sortedExpected);
        // The list shows the file.
        FlexGrid& g = *w.MSHFlexRemind;
        QStringList listed;
        // Grid rows are read until the first empty description. Each M/d/yyyy date is turned back
        // into ISO so the rows can be compared with storedReminders.
        for (int r = 1; !g.TextMatrix(r, 1).isEmpty(); ++r) {
            const QDate d = QDate::fromString(g.TextMatrix(r, 0), "M/d/yyyy");
            listed << QStringList{d.toString(Qt::ISODate), g.TextMatrix(r, 1), g.TextMatrix(r, 2), g.TextMatrix(r, 3)}
                          .join('|');
        }
        QCOMPARE(listed, storedReminders(db, "ann"));
    }

    void overdueWeeklyNeedsOnePressPerWeek()
    {
        TestApp t;
        Database& db = t.db();
        // Three weeks overdue, at 2/21. Each press moves it one week: 2/28, 3/7, 3/14. It is still
        // due today after three presses, and only the fourth press reaches 3/21.
        addReminder(db, "ann", today().addDays(-21), "weekly", "Yes", "7");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        for (int i = 0; i < 3; ++i) {
            press(w.cmdReset);
            QVERIFY(rowIs(g, 1, R::DueRow));
        }
        QCOMPARE(g.TextMatrix(1, 0), QString("3/14/2026"));
        press(w.cmdReset);
        QCOMPARE(g.TextMatrix(1, 0), QString("3/21/2026"));
        QVERIFY(rowIs(g, 1, R::PlainRow));
    }

    void rebuildsEvenWhenNothingIsDue()
    {
        TestApp t;
        addReminder(t.db(), "ann", today().addDays(4), "later", "Yes", "7");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        // When the window opens, empty rows have the LoadRow colour. A Reset rebuild repaints them
        // PlainRow even though it moves nothing, and the date stays 3/18.
        QVERIFY(rowIs(g, 2, R::LoadRow));
        press(w.cmdReset);
        QVERIFY(rowIs(g, 1, R::PlainRow) && rowIs(g, 2, R::PlainRow));
        QCOMPARE(g.TextMatrix(1, 0), QString("3/18/2026"));
    }

    void withoutRemindersDoesNothing()
    {
        TestApp t;
        addReminder(t.db(), "bob", today(), "bob's", "Yes", "7");
        frmChkList& w = openReminders(t);
        FlexGrid& g = *w.MSHFlexRemind;
        press(w.cmdReset);
        // With no reminders of ann's, Reset leaves the grid as it was when the window opened:
        // LoadRow colour and 18 rows. Bob's due reminder is not moved.
        QVERIFY(rowIs(g, 1, R::LoadRow));
        QCOMPARE(g.Rows(), 18);
        QCOMPARE(t.db().scalarText("select RemindDate from Remind"), QString("2026-03-14"));
    }
};
ZF_TEST(ResetTest)

#include "tst_reminder_changes.moc"
