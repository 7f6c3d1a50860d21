// The entry row as people type into it: every key goes to the widget that holds the focus.
#include "Fixtures.h"
#include "Isolated.h"
#include "TestMain.h"
#include "base/AmountText.h"
#include "base/DateText.h"
#include "checks/frmCheckWrite.h"
#include "checks/frmPickCheck.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmHold.h"
#include "register/frmTransactions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

using namespace RegisterGrid;

namespace {

const QString Used = "This check number has been used. Please choose another check number.";
const QString Payment = "You must choose a payment amount.";
const QString DepositAmount = "You must choose a deposit amount.";
const QString NotPrintable = "This is not a printable transaction.";
const QString Saved = "Record Saved";
const QString Kind = "You must choose a check number,'Deposit', 'Cash', 'Online', 'Debit' or 'Hold'";
const QString AmountForm = "Please type the amount as a positive number with at most two decimals, such as 1234.56.";
// A text that is no date is named as typed, set apart in its direction; a date that does not
// exist is named as read.
QString notADate(const QString& typed) { return iso(typed) + " is not a date. Please type the date again."; }
QString noSuchDate(const QString& read) { return read + " is not a date. Please type the date again."; }

// A register of ann's bank that holds check 101; the window is active, so keys reach the focus.
struct Register {
    TestApp t;
    frmTransactions* w = nullptr;
    FlexGrid* g = nullptr;
    int bank = 0;
    Register()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        addAccount(db, "Salary", "ann", 2);
        addTransaction(db, bank, {QDate(2026, 3, 1), "101", "Grocer", "10.00", " ", "-10.00"});
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
        g = w->MSHFlexGridTrans;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("the register did not become active");
    }
    QStringList boxes() const { return t.dialogs.texts(); }
    // Keys as a user types them: "`" is the advance key, "\t" Tab; "[Grocer]" chooses from the
    // drop-down list of the editor that holds the focus.
    void type(const QString& keys)
    {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QChar c = keys.at(i);
            QWidget* f = QApplication::focusWidget();
            if (!f) QFAIL("no widget holds the focus");
            if (c == QLatin1Char('[')) {
                const qsizetype end = keys.indexOf(QLatin1Char(']'), i);
                choose(keys.mid(i + 1, end - i - 1));
                i = end;
            } else if (c == QLatin1Char('\t')) {
                QTest::keyClick(f, Qt::Key_Tab);
            } else if (c.unicode() >= 0x80) {  // as an input method types it
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(c), Qt::NoModifier);
            } else {
                QTest::keyClick(f, c.toLatin1());
            }
        }
    }
    // Opens the drop-down list of the editor that holds the focus with a click on its arrow,
    // and clicks an item of a combo box's list, or a day ("M/d/yyyy") of the picker's calendar:
    // the cell shows what was chosen.
    void choose(const QString& item)
    {
        pick(item);
        QCOMPARE(g->Text(), item);
    }
    static void pick(const QString& item)
    {
        QWidget* f = QApplication::focusWidget();
        while (f && !qobject_cast<ComboBox*>(f) && !qobject_cast<DatePicker*>(f)) f = f->parentWidget();
        if (!f) QFAIL("the focus is in no box with a list");
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(f->width() - 6, f->height() / 2));
        if (auto* box = qobject_cast<ComboBox*>(f)) {
            QAbstractItemView* list = box->view();
            QVERIFY(list->isVisible());
            const QModelIndex at = box->model()->index(box->findText(item, Qt::MatchExactly), 0);
            QVERIFY2(at.isValid(), qPrintable(item));
            // A release as quick as a double click would be taken for the end of the opening click.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
            QVERIFY(!list->isVisible());
            return;
        }
        QCalendarWidget* calendar = qobject_cast<DatePicker*>(f)->calendarWidget();
        QVERIFY(calendar->isVisible());
        const QDate day = QDate::fromString(item, "M/d/yyyy");
        calendar->setCurrentPage(day.year(), day.month());  // as its arrows turn the months
        auto* days = calendar->findChild<QTableView*>();
        const QAbstractItemModel* m = days->model();
        // The day's cell: counted on from the month's first day, over the columns whose
        // heading names a weekday (the first may hold the week's number).
        QList<int> weekdays;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!m->index(0, c).data().toString().isEmpty()) weekdays << c;
        int first = -1;
        for (int n = 0; n < 6 * 7 && first < 0; ++n)
            if (m->index(1 + n / 7, weekdays.at(n % 7)).data().toString() == "1") first = n;
        const int n = first + day.day() - 1;
        const QModelIndex cell = m->index(1 + n / 7, weekdays.at(n % 7));
        QCOMPARE(cell.data().toString(), QString::number(day.day()));
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
        QVERIFY(!calendar->isVisible());
    }
    void backTab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }
    // Enters the entry row's date cell with a click on it, then clicks the picker that now lies
    // over the cell, on its year, as a second click on the cell lands.
    void clickDate()
    {
        clickCell(*g, w->StartRow, ColDate);
        auto* text = w->flexDTPicker->findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 6, text->height() / 2));
    }
    // The newest stored row: date, number, payee, payment and deposit.
    QString newest()
    {
        Query q(t->db(), "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt from Transactions"
                         " where TransNum = (select max(TransNum) from Transactions)");
        if (!q.next()) return {};
        return QStringList{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)}.join('|');
    }
    qint64 rows() { return t->db().scalarInt("select count(*) from Transactions"); }
    // Presses Save; the newest stored row afterwards.
    QString save()
    {
        w->cmdTransSave->click();
        return newest();
    }
    QList<QWidget*> editors() const
    {
        return {w->flexDTPicker, w->cboFlexChkNo, w->cboFlexName, w->txtFlex, w->txtFlex2};
    }
    // Every editor that shows holds the focus.
    bool noEditorWithoutFocus() const
    {
        for (QWidget* e : editors())
            if (e->isVisible() && !e->hasFocus()) return false;
        return true;
    }
};

}  // namespace

class TypingTest : public QObject {
    Q_OBJECT
private slots:
    void typedEntries_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("keys");  // typed after the date cell of a second entry is clicked
        QTest::addColumn<QString>("then");  // Save, Print Check, or the personal check preview
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("stored");  // the newest row afterwards, empty when nothing was stored
        QTest::addColumn<QString>("words");   // the preview's words line, shown and printed
        const QString today = "2026-03-14";
        const QString first = today + "|Cash|Grocer|1.00| ";
        const QString largest = largestAmountMessage();
        const QString incomplete = "Please complete this transaction before saving.";
        QTest::newRow("typed date") << "12052026`102`Grocer`25`" << "save" << QStringList{Saved} << "2026-12-05|102|Grocer|25.00| " << "";
        QTest::newRow("typed date, Tab") << "03022026\t103\tSalary\t40\t" << "save" << QStringList{Saved} << "2026-03-02|103|Salary|40.00| " << "";
        QTest::newRow("no such date, typed again") << "02302026`02282026`102`Grocer`25`" << "save" << QStringList{noSuchDate("2/30/2026"), Saved} << "2026-02-28|102|Grocer|25.00| " << "";
        // A month, day or year that does not exist, or letters, are refused at the advance key,
        // which they spend, and the user types the date again: nothing is stored as another date.
        QTest::newRow("day first, typed again") << "13/01/2026`01132026`102`Grocer`25`" << "save" << QStringList{noSuchDate("13/1/2026"), Saved} << "2026-01-13|102|Grocer|25.00| " << "";
        QTest::newRow("zeros, typed again") << "00/00/0000`01132026`102`Grocer`25`" << "save" << QStringList{noSuchDate("0/0/0000"), Saved} << "2026-01-13|102|Grocer|25.00| " << "";
        QTest::newRow("letters, then the advance key") << "ab/cd/efgh`01132026`102`Grocer`25`" << "save" << QStringList{notADate("ab/cd/efgh"), Saved} << "2026-01-13|102|Grocer|25.00| " << "";
        // A day typed first is a month that does not exist, however the date is separated;
        // so is a date in no month/day/year order.
        QTest::newRow("31/12, typed again") << "31/12/2026`12312026`102`Grocer`25`" << "save" << QStringList{noSuchDate("31/12/2026"), Saved} << "2026-12-31|102|Grocer|25.00| " << "";
        QTest::newRow("25.12, typed again") << "25.12.2026`12252026`102`Grocer`25`" << "save" << QStringList{noSuchDate("25.12.2026"), Saved} << "2026-12-25|102|Grocer|25.00| " << "";
        QTest::newRow("31122026, typed again") << "31122026`12312026`102`Grocer`25`" << "save" << QStringList{notADate("31122026"), Saved} << "2026-12-31|102|Grocer|25.00| " << "";
        QTest::newRow("year first, then the advance key") << "2026-12-31`12312026`102`Grocer`25`" << "save" << QStringList{notADate("2026-12-31"), Saved} << "2026-12-31|102|Grocer|25.00| " << "";
        QTest::newRow("a month's name, then the advance key") << "Dec 31 2026`12/31/2026`102`Grocer`25`" << "save" << QStringList{notADate("Dec 31 2026"), Saved} << "2026-12-31|102|Grocer|25.00| " << "";
        // Chosen from the drop-down lists with the mouse: the payee, the kind and the date.
        QTest::newRow("payee chosen") << "`102`[Salary]`40`" << "save" << QStringList{Saved} << today + "|102|Salary|40.00| " << "";
        QTest::newRow("kind and payee chosen") << "`[Debit]`[Grocer]`5`" << "save" << QStringList{Saved} << today + "|Debit|Grocer|5.00| " << "";
        QTest::newRow("date chosen") << "[12/31/2026]`102`Grocer`25`" << "save" << QStringList{Saved} << "2026-12-31|102|Grocer|25.00| " << "";
        QTest::newRow("all three chosen, Tab") << "[3/20/2026]`[Cash]\t[Salary]\t\t40\t" << "save" << QStringList{Saved} << "2026-03-20|Cash|Salary| |40.00" << "";
        QTest::newRow("a payee typed, then another chosen") << "`[Deposit]`Gro[Salary]`12`" << "save" << QStringList{Saved} << today + "|Deposit|Salary| |12.00" << "";
        QTest::newRow("a date begun, then another chosen") << "12[1/2/2027]`102`Grocer`25`" << "save" << QStringList{Saved} << "2027-01-02|102|Grocer|25.00| " << "";
        QTest::newRow("a date typed, then another chosen") << "12052026[1/2/2027]`102`Grocer`25`" << "save" << QStringList{Saved} << "2027-01-02|102|Grocer|25.00| " << "";
        QTest::newRow("a short date, then the advance key") << "1/5/27`102`Grocer`25`" << "save" << QStringList{Saved} << "2027-01-05|102|Grocer|25.00| " << "";
        // Punctuation that is no separator, digits that are not ASCII, a year of five digits
        // or digits after a whole date: the whole text is refused at the advance key, named as
        // typed, and the date typed again is stored.
        for (const QString& text : {QString("12,1,2026"), QString("12\\1\\2026"), QString("12_3_2026"), QString("12:1:2026"), QString("12/1/20261"), QString("12/01/02026"), QString("1312026"), QString::fromUtf8("\uff11\uff12/\uff11/\uff12\uff10\uff12\uff16")})
            QTest::newRow(qPrintable(text + ", typed again")) << text + "`12012026`Debit`Grocer`120`" << "save" << QStringList{notADate(text), Saved} << "2026-12-01|Debit|Grocer|120.00| " << "";
        for (const char* kind : {"Online", "Debit", "Hold"})
            QTest::newRow(kind) << QString("`%1`Grocer`5`").arg(kind) << "print" << QStringList{NotPrintable} << first << "";
        QTest::newRow("Deposit") << "`Deposit`Salary`5`" << "print" << QStringList{NotPrintable} << first << "";
        QTest::newRow("Cash prints") << "`Cash`Grocer`5`" << "print" << QStringList{} << first << "";
        // From the empty payment cell of a Cash entry the advance key goes on to the deposit.
        QTest::newRow("Cash deposit") << "`Cash`Salary``40`" << "save" << QStringList{Saved} << today + "|Cash|Salary| |40.00" << "";
        QTest::newRow("Cash deposit, Tab") << "`Cash\tSalary\t\t40\t" << "save" << QStringList{Saved} << today + "|Cash|Salary| |40.00" << "";
        // A refused amount is selected: what is typed next replaces it.
        QTest::newRow(".00 then 40") << "`102`Grocer`.00`40`" << "save" << QStringList{Payment, Saved} << today + "|102|Grocer|40.00| " << "";
        QTest::newRow("0.00 then 40, Tab") << "`102\tGrocer\t0.00\t40\t" << "save" << QStringList{Payment, Saved} << today + "|102|Grocer|40.00| " << "";
        QTest::newRow("deposit 0 then 12") << "`Deposit`Salary`0`12`" << "save" << QStringList{DepositAmount, Saved} << today + "|Deposit|Salary| |12.00" << "";
        // Amounts in either column are taken trimmed, and stored in their plain form.
        QTest::newRow("deposit with a blank after") << "`Deposit`Salary`12 `" << "save" << QStringList{Saved} << today + "|Deposit|Salary| |12.00" << "";
        QTest::newRow("payment with a blank after") << "`102`Grocer`12 `" << "save" << QStringList{Saved} << today + "|102|Grocer|12.00| " << "";
        QTest::newRow("leading zeros") << "`102`Grocer`00005`" << "save" << QStringList{Saved} << today + "|102|Grocer|5.00| " << "";
        QTest::newRow("deposit, leading zeros") << "`Deposit`Salary`007.5`" << "save" << QStringList{Saved} << today + "|Deposit|Salary| |7.50" << "";
        QTest::newRow("zero before the point") << "`102`Grocer`0.5`" << "save" << QStringList{Saved} << today + "|102|Grocer|0.50| " << "";
        QTest::newRow("check, no amount") << "`102`Grocer``" << "save" << QStringList{Payment, Payment} << first << "";
        QTest::newRow("largest amount") << "`102`Grocer`999999999.99`" << "save" << QStringList{Saved} << today + "|102|Grocer|999999999.99| " << "";
        QTest::newRow("ten digits") << "`102`Grocer`1000000000`" << "save" << QStringList{largest, largest} << first << "";
        QTest::newRow("15 digits") << "`102`Grocer`999999999999999`" << "save" << QStringList{largest, largest} << first << "";
        const QStringList refusedTwice{AmountForm, AmountForm};  // on leaving the cell, then by the save
        QTest::newRow("-5") << "`102`Grocer`-5`" << "save" << refusedTwice << first << "";
        QTest::newRow("-5 deposit") << "`Deposit`Salary`-5`" << "save" << refusedTwice << first << "";
        // Thousands grouped by commas are taken, stored plain; any other amount text is refused
        // with what an amount takes, and the amount typed again replaces it.
        QTest::newRow("1,234.56") << "`102`Grocer`1,234.56`" << "save" << QStringList{Saved} << today + "|102|Grocer|1234.56| " << "";
        QTest::newRow("1,000,000 deposit") << "`Deposit`Salary`1,000,000`" << "save" << QStringList{Saved} << today + "|Deposit|Salary| |1000000.00" << "";
        QTest::newRow("12.345 then 12.34") << "`102`Grocer`12.345`12.34`" << "save" << QStringList{AmountForm, Saved} << today + "|102|Grocer|12.34| " << "";
        QTest::newRow("$12 then 12") << "`102`Grocer`$12`12`" << "save" << QStringList{AmountForm, Saved} << today + "|102|Grocer|12.00| " << "";
        QTest::newRow("1,23 deposit then 1.23") << "`Deposit`Salary`1,23`1.23`" << "save" << QStringList{AmountForm, Saved} << today + "|Deposit|Salary| |1.23" << "";
        // A check number is digits alone.
        QTest::newRow("1,001 then 102") << "`1,001`102`Grocer`5`" << "save" << QStringList{Kind, Saved} << today + "|102|Grocer|5.00| " << "";
        QTest::newRow("0101 with 101 used") << "`0101`" << "save" << QStringList{Used, incomplete} << first << "";
        QTest::newRow("1,234.56 previewed") << "`102`Grocer`1,234.56`" << "preview" << QStringList{} << first << "One Thousand Two Hundred Thirty Four and 56/100";
        QTest::newRow("1234.56 previewed") << "`102`Grocer`1234.56`" << "preview" << QStringList{} << first << "One Thousand Two Hundred Thirty Four and 56/100";
        // clang-format on
    }
    void typedEntries()
    {
        QFETCH(QString, keys);
        QFETCH(QString, then);
        QFETCH(QStringList, messages);
        QFETCH(QString, stored);
        QFETCH(QString, words);
        Register reg;
        frmTransactions& w = *reg.w;
        // A first entry, saved: the entry row is then a second one.
        reg.clickDate();
        reg.type("`Cash`Grocer`1`");
        w.cmdTransSave->click();
        QCOMPARE(reg.boxes(), QStringList{Saved});
        reg.t.dialogs.clear();

        reg.clickDate();
        reg.type(keys);
        QVERIFY(reg.noEditorWithoutFocus());
        if (then == "save") {
            w.cmdTransSave->click();
        } else {
            w.cmdCheck_Click();
            QCOMPARE(reg.t->forms().isLoaded<frmPickCheck>(), !messages.contains(NotPrintable));
        }
        if (then == "preview") {
            frmPickCheck& pick = reg.t->forms().get<frmPickCheck>();
            pick.optPers->setValue(true);
            pick.cmdOK->click();
            frmCheckWrite& c = reg.t->forms().get<frmCheckWrite>();
            QCOMPARE(c.lblMoney->text(), words);
            c.cmdPrint->click();
            QCOMPARE(reg.t.printers.recorder().calls.at(3), "text 600,1950 Courier New 10 b " + words);
        }
        QCOMPARE(reg.boxes(), messages);
        QCOMPARE(reg.newest(), stored);
        // Whatever was typed, the balances of the bank can still be computed.
        reg.t.dialogs.clear();
        w.cmdReCalc_Click();
        QVERIFY(reg.boxes().isEmpty());
    }

    // After a save that empties the entry row, and after Clear and Refresh, the next entry is
    // typed at once: its date is open with the focus. Enter on the focused Save saves.
    void nextEntryTypedWithoutAClick_data()
    {
        QTest::addColumn<QString>("then");   // what the user does with the focus on Save
        QTest::addColumn<QString>("first");  // the newest stored row afterwards
        const QString typed = "2026-12-05|102|Grocer|5.00| ", untouched = "2026-03-01|101|Grocer|10.00| ";
        QTest::newRow("Enter") << "enter" << typed;
        QTest::newRow("keypad Enter") << "keypad enter" << typed;
        QTest::newRow("a click on Save") << "save" << typed;
        QTest::newRow("Clear") << "clear" << untouched;
        QTest::newRow("Refresh") << "refresh" << untouched;
    }
    void nextEntryTypedWithoutAClick()
    {
        QFETCH(QString, then);
        QFETCH(QString, first);
        Register reg;
        frmTransactions& w = *reg.w;
        reg.clickDate();
        reg.type("12052026`102`Grocer`5`");
        QVERIFY(w.cmdTransSave->hasFocus());
        QWidget* save = QApplication::focusWidget();
        if (then == "enter") QTest::keyClick(save, Qt::Key_Return);
        if (then == "keypad enter") QTest::keyClick(save, Qt::Key_Enter, Qt::KeypadModifier);
        if (then == "save") QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        if (then == "clear") QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        if (then == "refresh") QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
        QCOMPARE(reg.newest(), first);
        QCOMPARE(reg.g->Row(), w.StartRow);
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        QCOMPARE(w.flexDTPicker->Value(), QDate(2026, 3, 14));
        QVERIFY(reg.noEditorWithoutFocus());
        reg.type("12062026`Cash`Salary``40`");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(reg.newest(), QString("2026-12-06|Cash|Salary| |40.00"));
        QCOMPARE(reg.boxes(), QStringList(then.contains("enter") || then == "save" ? 2 : 1, Saved));
        QVERIFY(w.flexDTPicker->hasFocus());
    }

    // Where the save opens the holds window, that window keeps the focus; once it is closed,
    // Tab from Save reaches the next entry's date.
    void holdsWindowKeepsTheFocusThenTabReachesTheNextEntry()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        addTransaction(reg.t->db(), reg.bank, {QDate(2026, 3, 2), "Hold", "Hold for Grocer", "50.00"});
        w.cmdReCalc_Click();
        reg.clickDate();
        reg.type("`102`Grocer`5`");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(reg.boxes(), QStringList{Saved});
        frmHold& hold = reg.t->forms().get<frmHold>();
        QVERIFY(hold.isVisible());
        QVERIFY(!w.flexDTPicker->isVisible());
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.cmdTransSave));
        QTest::mouseClick(hold.cmdCancel, Qt::LeftButton);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.windowHandle()));
        QVERIFY(w.cmdTransSave->hasFocus());
        reg.type("\t");
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        reg.type("12072026`Cash`Grocer`1`");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(reg.newest(), QString("2026-12-07|Cash|Grocer|1.00| "));
    }

    void tabWalksTheDateThenLeavesEachField()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        FlexGrid& g = *reg.g;
        reg.clickDate();
        QCOMPARE(w.flexDTPicker->currentSection(), QDateTimeEdit::MonthSection);
        for (auto section : {QDateTimeEdit::DaySection, QDateTimeEdit::YearSection}) {
            reg.type("\t");
            QVERIFY(w.flexDTPicker->hasFocus());
            QCOMPARE(w.flexDTPicker->currentSection(), section);
        }
        reg.type("\t");  // from the year on, as the advance key
        QVERIFY(!w.flexDTPicker->isVisible());
        QVERIFY(w.cboFlexChkNo->hasFocus());
        QCOMPARE(g.Col(), ColCheckNo);
        reg.type("102\tGrocer\t");
        QVERIFY(w.txtFlex->hasFocus());
        QCOMPARE(g.TextMatrix(w.StartRow, ColName), QString("Grocer"));
        QCOMPARE(g.CellBackColor(w.StartRow, ColDeposit), LockedCell);
        reg.type("5\t");
        QVERIFY(w.cmdTransSave->hasFocus());  // the amount was the last field
        QVERIFY(reg.noEditorWithoutFocus());
        clickCell(g, w.StartRow, ColPayment);
        QVERIFY(w.txtFlex->hasFocus());
        // Shift+Tab goes back field by field, each cell checked as it is left.
        reg.backTab();
        QVERIFY(w.cboFlexName->hasFocus());
        QVERIFY(!w.txtFlex->isVisible());
        QCOMPARE(g.TextMatrix(w.StartRow, ColPayment), QString("5.00"));
        reg.backTab();
        QVERIFY(w.cboFlexChkNo->hasFocus());
        reg.backTab();
        QVERIFY(w.flexDTPicker->hasFocus());
        QCOMPARE(w.flexDTPicker->currentSection(), QDateTimeEdit::MonthSection);
        // From the first field Shift+Tab leaves the entry as it stands, for Save; Tab from Save
        // comes back to it.
        reg.backTab();
        QVERIFY(w.cmdTransSave->hasFocus());
        QVERIFY(w.flexDTPicker->isVisible());
        reg.type("\t");
        QVERIFY(w.flexDTPicker->hasFocus());
        QVERIFY(reg.noEditorWithoutFocus());
        QVERIFY(reg.boxes().isEmpty());
        // Tab on a refused cell holds the user there, with the focus: "abc" is typed over
        // the number and refused, then the empty number.
        reg.type("`abc\t");
        QVERIFY(w.ReturnToCell);
        QCOMPARE(reg.boxes(), QStringList{Kind});
        reg.type("\t");
        QCOMPARE(reg.boxes(), (QStringList{Kind, Kind}));
        QVERIFY(w.cboFlexChkNo->hasFocus());
        QCOMPARE(g.Col(), ColCheckNo);
        QVERIFY(reg.noEditorWithoutFocus());
    }

    // Tab checks each field of an entry begun and holds the user in one it refuses; Shift+Tab
    // never holds: from whatever field, however its cell stands, it goes back field by field
    // and out of the entry to Save, with no message, what was typed left in the cells.
    void shiftTabLeavesAnEntryWhateverItHolds_data()
    {
        QTest::addColumn<QString>("keys");  // typed after a click on the entry row's date
        QTest::addColumn<int>("fields");    // the fields before the one the keys end in
        QTest::addColumn<int>("col");       // a cell that keeps what was typed
        QTest::addColumn<QString>("kept");
        QTest::newRow("no number") << "`" << 1 << int(ColDate) << "3/14/2026";
        QTest::newRow("letters for a number") << "`abc" << 1 << int(ColCheckNo) << "abc";
        QTest::newRow("a number used") << "`101" << 1 << int(ColCheckNo) << "101";
        QTest::newRow("letters refused, then Tab again") << "`abc\t\t" << 1 << int(ColCheckNo) << "";
        QTest::newRow("no payee") << "`102`" << 2 << int(ColCheckNo) << "102";
        QTest::newRow("no amount") << "`102`Grocer`" << 3 << int(ColName) << "Grocer";
        QTest::newRow("no amount, refused by Tab") << "`102`Grocer`\t" << 3 << int(ColName) << "Grocer";
        QTest::newRow("a zero amount") << "`102`Grocer`0" << 3 << int(ColName) << "Grocer";
    }
    void shiftTabLeavesAnEntryWhateverItHolds()
    {
        QFETCH(QString, keys);
        QFETCH(int, fields);
        QFETCH(int, col);
        QFETCH(QString, kept);
        Register reg;
        frmTransactions& w = *reg.w;
        reg.clickDate();
        reg.type(keys);
        const int shown = int(reg.boxes().size());
        for (int i = 0; i < fields; ++i) {
            reg.backTab();
            QVERIFY2(!w.cmdTransSave->hasFocus(), qPrintable(QString("out after %1").arg(i + 1)));
            QVERIFY(reg.noEditorWithoutFocus());
        }
        QVERIFY(w.flexDTPicker->hasFocus());
        reg.backTab();
        QVERIFY(w.cmdTransSave->hasFocus());
        QCOMPARE(int(reg.boxes().size()), shown);
        QVERIFY(!w.ReturnToCell);
        QCOMPARE(reg.g->TextMatrix(w.StartRow, col), kept);
        // The entry is still there to go on with, and Save still checks it.
        QVERIFY(w.entryInProgress());
        reg.t.dialogs.clear();
        QCOMPARE(reg.save(), QString("2026-03-01|101|Grocer|10.00| "));
        QCOMPARE(reg.boxes().size(), 1);
    }

    void aRefusedDateDoesNotHoldTheKeyboard()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        FlexGrid& g = *reg.g;
        // Down from the empty date of the entry row, before any Clear: refused, and the
        // user is held in the date.
        g.setRow(w.StartRow);
        g.setCol(ColDate);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(reg.boxes(), QStringList{"A date is required for all transactions."});
        QVERIFY(w.flexDTPicker->hasFocus());
        reg.type("12052026`102`Grocer`5`");
        QVERIFY(!w.ReturnToCell);
        QCOMPARE(reg.save(), QString("2026-12-05|102|Grocer|5.00| "));
    }

    void typingReplacesTheValueOfACellEnteredAgain()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        FlexGrid& g = *reg.g;
        reg.clickDate();
        reg.type("`104`Grocer`12`");
        clickCell(g, w.StartRow, ColName);
        reg.type("Salary");
        QCOMPARE(g.TextMatrix(w.StartRow, ColName), QString("Salary"));
        clickCell(g, w.StartRow, ColCheckNo);  // entering it empties the amounts
        QCOMPARE(w.cboFlexChkNo->SelText(), QString("104"));
        reg.type("105`");
        QCOMPARE(g.TextMatrix(w.StartRow, ColCheckNo), QString("105"));
        // The advance key straight after entering keeps the value whole.
        clickCell(g, w.StartRow, ColName);
        reg.type("`");
        QCOMPARE(g.TextMatrix(w.StartRow, ColName), QString("Salary"));
        reg.type("12`");
        QCOMPARE(reg.save(), QString("2026-03-14|105|Salary|12.00| "));
        QCOMPARE(reg.boxes(), QStringList{Saved});
    }

    void clearReleasesTheRefusedCell()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        reg.clickDate();
        reg.type("`abc`");  // refused: the user is held in the cell
        QVERIFY(w.ReturnToCell);
        w.cmdCancel->click();
        clickCell(*reg.g, w.StartRow, ColDate);
        QCOMPARE(reg.g->Col(), ColDate);
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        for (QWidget* e : reg.editors()) QVERIFY(e == w.flexDTPicker || !e->isVisible());
        reg.type("`102`Grocer`3`");
        QCOMPARE(reg.save(), QString("2026-03-14|102|Grocer|3.00| "));
        QCOMPARE(reg.boxes(), (QStringList{Kind, Saved}));
    }

    // The entry row shows the date the save stores, also when it is typed again as the
    // entry before it had it, after a save or after Clear.
    void theSameDateTypedAgainIsShown()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        reg.clickDate();
        reg.type("12062026`102`Grocer`5`");
        QCOMPARE(reg.save(), QString("2026-12-06|102|Grocer|5.00| "));
        reg.clickDate();
        reg.type("12062026`");
        QCOMPARE(reg.g->TextMatrix(w.StartRow, ColDate), QString("12/6/2026"));
        reg.type("Cash`Grocer`1`");
        QCOMPARE(reg.save(), QString("2026-12-06|Cash|Grocer|1.00| "));

        reg.clickDate();
        reg.type("12062026`103`Grocer`2`");
        w.cmdCancel->click();
        reg.clickDate();
        reg.type("12062026`");
        QCOMPARE(reg.g->TextMatrix(w.StartRow, ColDate), QString("12/6/2026"));
        reg.type("103`Grocer`2`");
        QCOMPARE(reg.save(), QString("2026-12-06|103|Grocer|2.00| "));
        QCOMPARE(reg.boxes(), (QStringList{Saved, Saved, Saved}));

        // An impossible day: whatever the picker makes of it, the entry row shows it and the
        // save stores what is shown. (The advance key that ends the refused date is spent.)
        reg.clickDate();
        reg.type("02302026``");
        const QString shown = reg.g->TextMatrix(w.StartRow, ColDate);
        QCOMPARE(shown, shortDateText(w.flexDTPicker->Value()));
        reg.type("104`Grocer`3`");
        QCOMPARE(reg.save().section('|', 0, 0), parseShortDate(shown).toString(Qt::ISODate));
    }

    // A date pasted over the one the entry row opens with is read as typed: taken at the
    // advance key and stored, or refused there and nothing stored as another date.
    void pastedDate()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        const auto paste = [&](const QString& text) {
            reg.clickDate();
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(w.flexDTPicker, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.flexDTPicker, Qt::Key_V, Qt::ControlModifier);
        };
        paste("12/1/26");
        reg.type("`Debit`Grocer`120`");
        QCOMPARE(reg.save(), QString("2026-12-01|Debit|Grocer|120.00| "));
        QCOMPARE(reg.boxes(), QStringList{Saved});

        reg.t.dialogs.clear();
        const qint64 rows = reg.rows();
        paste("12,1,2026");
        reg.type("`");
        QCOMPARE(reg.boxes(), QStringList{notADate("12,1,2026")});
        QVERIFY(w.flexDTPicker->hasFocus());
        QCOMPARE(reg.g->TextMatrix(w.StartRow, ColDate), shortDateText(reg.t.env.clock.date()));
        QCOMPARE(reg.rows(), rows);
    }

    // Clear run inside another command and a turn of the wheel that scrolls the grid hide
    // the editors; the keyboard then works on what the user sees, never on a hidden editor.
    void noKeyReachesAHiddenEditor()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        // Enough rows that the grid can scroll.
        for (int day = 1; day <= 40; ++day)
            addTransaction(reg.t->db(), reg.bank, {QDate(2026, 1, 1).addDays(day), "Cash", "Grocer", "1.00"});
        w.cmdReCalc_Click();
        const auto checkHidden = [&](const char* after) {
            for (QWidget* e : reg.editors()) QVERIFY2(!e->isVisible(), after);
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(f && f->isVisible(), after);
            const QDate date = w.flexDTPicker->Value();
            QTest::keyClick(f, Qt::Key_Down);
            QCOMPARE(w.flexDTPicker->Value(), date);
        };
        reg.clickDate();
        reg.type("12052026");
        w.cmdCancel_Click();  // as Summary runs it: the focus stays where it was
        checkHidden("Clear");

        // The wheel scrolls the grid while another window's grid holds it.
        reg.t->state().WheelGridTag = "Summ";
        reg.clickDate();
        QVERIFY(w.flexDTPicker->hasFocus());
        const QPoint pos = reg.g->viewport()->rect().center();
        QWheelEvent turn(pos, reg.g->viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(reg.g->viewport(), &turn);
        checkHidden("the wheel");
    }

    // However the entry row is reached, it is scrolled into view and its editor sits on it.
    void theEntryRowIsInSight_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+End with the first rows shown") << "ctrl end";
        QTest::newRow("a click on an empty row far below") << "click below";
    }
    void theEntryRowIsInSight()
    {
        QFETCH(QString, how);
        Register reg;
        frmTransactions& w = *reg.w;
        for (int day = 1; day <= 40; ++day)
            addTransaction(reg.t->db(), reg.bank, {QDate(2026, 1, 1).addDays(day), "Cash", "Grocer", "1.00"});
        w.cmdReCalc_Click();
        FlexGrid& g = *reg.g;
        if (how == "ctrl end") {
            g.setTopRow(1);
            clickCell(g, 1, ColName);  // a saved row: the grid has the focus
            QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
        } else {
            g.setTopRow(g.Rows() - 10);
            clickCell(g, g.Rows() - 2, ColName);
        }
        QCOMPARE(g.Row(), w.StartRow);
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        const QRect cell = g.cellRect(w.StartRow, ColDate).translated(g.pos());
        const QRect rows = g.viewport()->geometry().translated(g.pos());
        QVERIFY(rows.contains(cell));
        QCOMPARE(w.flexDTPicker->geometry().top(), cell.top());
        reg.type("`102`Grocer`5`");
        QCOMPARE(reg.save(), QString("2026-03-14|102|Grocer|5.00| "));
    }

    void editorsReadBlackOnWhite()
    {
        Register reg;
        for (QWidget* e : reg.editors()) {
            QCOMPARE(e->palette().color(QPalette::Base), QColor(Qt::white));
            QCOMPARE(e->palette().color(QPalette::Text), QColor(Qt::black));
        }
    }

    void noSaveTakesTheBalanceBeyondMoney()
    {
        Register reg;
        frmTransactions& w = *reg.w;
        // A deposit stored before amounts were limited, close to the largest balance kept.
        addTransaction(reg.t->db(), reg.bank, {QDate(2026, 3, 2), "Deposit", "Salary", " ", "922337203685000.00"});
        w.cmdReCalc_Click();
        // Every row of the file's transactions and their records.
        const auto stored = [&] {
            QStringList out;
            for (const char* sql : {"select * from Transactions order by TransNum", "select * from EnteredBy"}) {
                Query q(reg.t->db(), sql);
                while (q.next())
                    for (int c = 0; c < q.columnCount(); ++c) out << q.text(c);
            }
            return out;
        };
        const QStringList before = stored();
        // Dated after the large deposit, and dated before it: the new amount would lift that
        // deposit's balance as well. The pass that stores the row's balances finds it, and
        // the whole save is rolled back.
        for (const char* keys : {"`Deposit`Salary`999999999.99`", "03012026`Deposit`Salary`999999999.99`"}) {
            reg.t.dialogs.clear();
            reg.clickDate();
            reg.type(keys);
            w.cmdTransSave->click();
            QCOMPARE(reg.boxes(), QStringList{"The balance of this bank would grow beyond what the register can keep. "
                                              "This transaction was not saved."});
            QCOMPARE(stored(), before);
            w.cmdCancel->click();
        }
        reg.t.dialogs.clear();
        // A payment brings the balance down: stored, and the balances are computed.
        reg.clickDate();
        reg.type("`102`Grocer`5`");
        w.cmdTransSave->click();
        QCOMPARE(reg.boxes(), QStringList{Saved});
        QCOMPARE(reg.g->TextMatrix(3, ColBalance), QString("922337203684985.00"));
    }
};
ZF_TEST(TypingTest)
#include "tst_typing.moc"
