#include "Fixtures.h"
#include "TestMain.h"
#include "platform/Boxes.h"
#include "platform/ComboItems.h"
#include "platform/DatePicker.h"
#include "platform/QtDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Records the texts a box raised Change with.
template <class Box> QStringList* recordChanges(Box* box)
{
    auto* texts = new QStringList;
    QObject::connect(box, &Box::Change, box, [box, texts] { *texts << box->Text(); });
    QObject::connect(box, &QObject::destroyed, [texts] { delete texts; });
    return texts;
}

void sendFocus(QWidget* w, QEvent::Type type, Qt::FocusReason reason)
{
    QFocusEvent e(type, reason);
    QApplication::sendEvent(w, &e);
}

// A date picker above another box in a window of its own, active, the picker focused; every
// date it takes (as yyyy-MM-dd) and every refusal's message in the order they came.
struct PickerWindow {
    QWidget w;
    DatePicker* p = new DatePicker(&w);
    QLineEdit* other = new QLineEdit(&w);
    QStringList verdicts;
    explicit PickerWindow(const QDate& held)
    {
        p->setGeometry(0, 0, 140, 24);
        other->setGeometry(0, 30, 140, 24);
        p->setValue(held);
        QObject::connect(p, &DatePicker::Change, p, [this] { verdicts << p->Value().toString(Qt::ISODate); });
        QObject::connect(p, &DatePicker::Refused, p, [this](const QString& m) { verdicts << m; });
    }
    bool shown()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        if (!QTest::qWaitForWindowActive(&w)) return false;
        p->setFocus();
        return true;
    }
};

}  // namespace

class TextBoxTest : public QObject {
    Q_OBJECT
private slots:
    void changeOnEveryNewText()
    {
        TextBox box;
        QStringList* changes = recordChanges(&box);
        box.setText("12");
        box.setText("12");  // the same text: nothing
        QTest::keyClicks(&box, "3");
        box.setText("");
        QCOMPARE(*changes, QStringList({"12", "123", ""}));

        // A write inside the handler raises Change again at once, nested.
        QStringList order;
        connect(&box, &TextBox::Change, &box, [&] {
            order << "enter " + box.Text();
            if (box.Text() == "5.") box.setText("5.00");
            order << "leave " + box.Text();
        });
        box.setText("5.");
        QCOMPARE(order, QStringList({"enter 5.", "enter 5.00", "leave 5.00", "leave 5.00"}));
    }

    void keyPressReplacesOrDrops()
    {
        TextBox box;
        QList<int> seen;
        box.setKeyPress([&](int k) {
            seen << k;
            if (k == '\'') return 0;  // refused
            if (k == '`') return 32;  // replaced by a blank
            return k;
        });
        QTest::keyClicks(&box, "O'Neil`");
        QTest::keyClick(&box, Qt::Key_Left);  // types nothing: not a KeyPress
        QTest::keyClick(&box, Qt::Key_Backspace);
        QCOMPARE(box.Text(), QString("ONei "));
        QCOMPARE(seen, QList<int>({'O', '\'', 'N', 'e', 'i', 'l', '`', 8}));

        box.setKeyPress([](int k) { return k == 1 ? 0 : k; });  // no select-all
        QTest::keyClick(&box, 'a', Qt::ControlModifier);
        QCOMPARE(box.SelLength(), 0);
    }

    void selectionAndLimits()
    {
        TextBox box;
        box.setText("Checkbook");
        box.setSelStart(5);
        box.setSelLength(3);
        QCOMPARE(box.SelText(), QString("boo"));
        QCOMPARE(box.SelStart(), 5);
        box.setSelText("BOO");
        QCOMPARE(box.Text(), QString("CheckBOOk"));
        box.setSelStart(99);
        QCOMPARE(box.SelStart(), 9);
        box.setMaxLength(4);
        box.setText("123456");
        QCOMPARE(box.Text(), QString("1234"));
        box.setMaxLength(0);
        QCOMPARE(box.MaxLength(), 0);
        box.setLocked(true);
        QTest::keyClicks(&box, "x");
        QCOMPARE(box.Text(), QString("1234"));
    }

    // Focus events only for real moves between controls.
    void focusMoves()
    {
        QWidget host;
        auto* a = new TextBox(&host);
        auto* b = new TextBox(&host);
        auto* c = new TextBox(&host);
        QStringList events;
        for (TextBox* box : {a, b, c}) {
            const QString n = box == a ? "a" : box == b ? "b" : "c";
            connect(box, &TextBox::GotFocus, box, [&events, n] { events << "got " + n; });
            connect(box, &TextBox::LostFocus, box, [&events, n] { events << "lost " + n; });
        }
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        a->setFocus(Qt::TabFocusReason);  // (the window may already have given it the focus)
        QCOMPARE(events, QStringList({"got a"}));
        // A message box or another window taking the focus away and giving it back, and a popup.
        sendFocus(a, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        sendFocus(a, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        sendFocus(a, QEvent::FocusOut, Qt::PopupFocusReason);
        sendFocus(a, QEvent::FocusIn, Qt::PopupFocusReason);
        QCOMPARE(events, QStringList({"got a"}));
        b->setFocus(Qt::MouseFocusReason);
        QCOMPARE(events, QStringList({"got a", "lost a", "got b"}));
        // The focus moved by code while the window was inactive: on its return the box that
        // had it loses it, before the new one gets it.
        sendFocus(b, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        sendFocus(c, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCOMPARE(events, QStringList({"got a", "lost a", "got b", "lost b", "got c"}));
    }
};

class ComboBoxTest : public QObject {
    Q_OBJECT
    static void fill(ComboBox* box)
    {
        for (const char* s : {"Deposit", "Cash", "Online", "Debit", "Hold"}) box->AddItem(s);
    }
private slots:
    void changeAndListAccessors()
    {
        ComboBox box;
        QStringList* changes = recordChanges(&box);
        fill(&box);  // filling the list leaves the text alone
        QCOMPARE(box.Text(), QString());
        QCOMPARE(box.ListCount(), 5);
        QCOMPARE(box.ListIndex(), -1);
        QCOMPARE(box.List(3), QString("Debit"));
        box.setItemData(3, 77);
        QCOMPARE(box.ItemData(3), qint64(77));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, box.List(5));

        box.setText("1001");
        box.setText("1001");
        QTest::keyClicks(&box, "2");
        box.AddItem("Transfer", 0);
        box.RemoveItem(0);
        box.AddItems({"1001", "1002"});  // a batch keeps the text and raises nothing more
        QCOMPARE(box.ListCount(), 7);
        QCOMPARE(box.List(6), QString("1002"));
        QCOMPARE(box.ListIndex(), -1);
        QCOMPARE(*changes, QStringList({"1001", "10012"}));
        QCOMPARE(box.SelStart(), 5);

        // Emptying the list empties the text too.
        box.Clear();
        QCOMPARE(box.ListCount(), 0);
        QCOMPARE(box.Text(), QString());
        QCOMPARE(changes->last(), QString());
    }

    // An item's number and pick stay with the item while others come and go around it.
    void itemDataFollowsItsItem()
    {
        ComboBox box(ComboBox::DropDownList);
        fill(&box);
        box.setItemData(3, 77);
        box.setListIndex(3);
        box.AddItem("Transfer", 0);
        box.AddItems({"1001", "1002"});
        QCOMPARE(box.ItemData(4), qint64(77));
        QCOMPARE(box.ItemData(6), qint64(0));
        QCOMPARE(box.ListIndex(), 4);
        box.RemoveItem(0);
        box.RemoveItem(0);
        QCOMPARE(box.ItemData(2), qint64(77));
        QCOMPARE(box.Text(), QString("Debit"));
        QCOMPARE(box.ListIndex(), 2);
        QCOMPARE(box.ItemTexts(), QStringList({"Cash", "Online", "Debit", "Hold", "1001", "1002"}));
        box.Clear();
        box.AddItem("Cash");
        QCOMPARE(box.ItemData(0), qint64(0));
    }

    // Items added as their packed bytes, and items waiting until the list is needed, are
    // items like any other once the box or a step reads them: texts in order, picks, data and
    // removal. The box's focus and its opened list add waiting items too; Clear drops them.
    void packedItemsAddedWhenNeeded()
    {
        const QByteArray umlauts = "Gr\xc3\xbc\xc3\x9f"
                                   "e";
        int reads = 0;
        const auto wait = [&](ComboBox& box) {
            fill(&box);
            box.addItemsWhenNeeded([&] {
                ++reads;
                PackedTexts numbers;
                for (QByteArrayView n :
                     {QByteArrayView("1001"), QByteArrayView("0102"), QByteArrayView(umlauts), QByteArrayView("")})
                    numbers.add(n);
                box.AddItems(std::move(numbers));
            });
        };
        {
            ComboBox box(ComboBox::DropDownList);
            wait(box);
            QCOMPARE(box.count(), 5);  // nothing added until the list is needed
            QCOMPARE(box.ListCount(), 9);
            QCOMPARE(box.List(5), QString("1001"));
            QCOMPARE(box.List(7), QString::fromUtf8(umlauts));
            QCOMPARE(box.List(8), QString());
            box.setText("0102");
            QCOMPARE(box.ListIndex(), 6);
            box.setItemData(6, 77);
            box.RemoveItem(5);
            QCOMPARE(box.ItemData(5), qint64(77));
            QCOMPARE(box.ListIndex(), 5);
            QCOMPARE(box.ItemTexts(), QStringList({"Deposit", "Cash", "Online", "Debit", "Hold", "0102",
                                                   QString::fromUtf8(umlauts), ""}));
            QCOMPARE(reads, 1);
        }
        QWidget window;
        auto* focused = new ComboBox(&window);
        auto* opened = new ComboBox(&window);
        auto* cleared = new ComboBox(&window);
        for (ComboBox* box : {focused, opened, cleared}) wait(*box);
        window.show();
        reads = 0;
        sendFocus(focused, QEvent::FocusIn, Qt::TabFocusReason);
        QCOMPARE(focused->count(), 9);
        opened->showPopup();
        QCOMPARE(opened->count(), 9);
        QCOMPARE(reads, 2);
        cleared->Clear();
        cleared->AddItem("Cash");
        QCOMPARE(cleared->ItemTexts(), QStringList{"Cash"});
        QCOMPARE(reads, 2);
    }

    // Leaving a box whose typed text equals an item is no pick either.
    void leavingIsNoPick()
    {
        QWidget host;
        auto* box = new ComboBox(&host);
        auto* other = new QLineEdit(&host);
        fill(box);
        host.show();
        QApplication::setActiveWindow(&host);
        box->setFocus();
        QVERIFY(box->hasFocus());
        QSignalSpy click(box, &ComboBox::Click);
        QTest::keyClicks(box, "Hold");
        other->setFocus();
        QVERIFY(!box->hasFocus());
        QCOMPARE(click.count(), 0);
        QCOMPARE(box->Text(), QString("Hold"));
    }

    // Click only for a pick from the list; typing and code writing the text raise Change only.
    void clickOnlyForPicks()
    {
        QWidget host;
        auto* box = new ComboBox(&host);
        fill(box);
        QSignalSpy click(box, &ComboBox::Click);
        QStringList* changes = recordChanges(box);
        host.show();
        box->setFocus();

        QTest::keyClicks(box, "Cash");
        box->setText("Online");
        QTest::keyClick(box, Qt::Key_Return);  // a typed text equal to an item is no pick
        QCOMPARE(click.count(), 0);
        QCOMPARE(box->ListIndex(), -1);

        box->setListIndex(1);  // code picking an item, as the classic control
        QCOMPARE(click.count(), 1);
        QCOMPARE(box->Text(), QString("Cash"));
        QCOMPARE(box->ListIndex(), 1);

        QTest::keyClick(box, Qt::Key_Down);  // the arrow keys walk the list of the closed box
        QCOMPARE(click.count(), 2);
        QCOMPARE(box->Text(), QString("Online"));

        // Picked in the open list, by keyboard and by mouse.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(click.count(), 3);
        QCOMPARE(box->Text(), QString("Debit"));
        box->showPopup();
        const QModelIndex hold = box->model()->index(4, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hold).center());
        QCOMPARE(click.count(), 4);
        QCOMPARE(box->Text(), QString("Hold"));

        box->setListIndex(-1);
        QCOMPARE(box->Text(), QString());
        QCOMPARE(click.count(), 4);
        QCOMPARE(*changes, QStringList({"C", "Ca", "Cas", "Cash", "Online", "Cash", "Online", "Debit", "Hold", ""}));

        // Code writing another text drops the pick: the arrow keys start from the top again.
        box->setListIndex(3);
        box->setText("");
        QCOMPARE(changes->last(), QString());
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->Text(), QString("Deposit"));
        box->setText("Deposit");  // the picked item's own text keeps the pick
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->Text(), QString("Cash"));
    }

    void keyPressAndFocus()
    {
        QWidget host;
        auto* box = new ComboBox(&host);
        auto* other = new TextBox(&host);
        fill(box);
        box->setKeyPress([](int k) { return k == '\'' ? 0 : k == '`' ? 32 : k; });
        QSignalSpy got(box, &ComboBox::GotFocus), lost(box, &ComboBox::LostFocus);
        QSignalSpy keyDown(box, &ComboBox::KeyDown);
        host.show();
        QApplication::setActiveWindow(&host);
        QVERIFY(QTest::qWaitForWindowActive(&host));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, "O'Neil`");
        QCOMPARE(box->Text(), QString("ONeil "));
        QCOMPARE(keyDown.count(), 7);
        QCOMPARE(keyDown.at(0).at(0).toInt(), int('O'));
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);  // types nothing, still a KeyDown
        QCOMPARE(keyDown.last().at(0).toInt(), 36);
        QCOMPARE(keyDown.last().at(1).toInt(), 1);

        // Opening and closing its own list is no focus move; leaving for another box is.
        box->showPopup();
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QVERIFY(!box->view()->isVisible());
        QCOMPARE(got.count(), 1);
        QCOMPARE(lost.count(), 0);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(lost.count(), 1);
    }

    // A list-only box: its text is always an item.
    void listOnly()
    {
        QWidget host;
        auto* box = new ComboBox(ComboBox::DropDownList, &host);
        QSignalSpy click(box, &ComboBox::Click);
        QStringList* changes = recordChanges(box);
        fill(box);
        QCOMPARE(box->Text(), QString());
        box->setText("cash");
        QCOMPARE(box->Text(), QString("Cash"));
        box->setText("Nothing like it");
        QCOMPARE(box->Text(), QString());
        host.show();
        QTest::keyClick(box, 'o');  // typing a letter picks the item it begins
        QCOMPARE(box->Text(), QString("Online"));
        QCOMPARE(click.count(), 1);
        box->Clear();
        QCOMPARE(*changes, QStringList({"Cash", "", "Online", ""}));
    }
};

class CheckAndOptionTest : public QObject {
    Q_OBJECT
private slots:
    void clickOnCodeAndUser()
    {
        QWidget host;
        auto* chk = new CheckBox("Checks", &host);
        auto* optA = new OptionButton("Never", &host);
        auto* optB = new OptionButton("Weekly", &host);
        QSignalSpy chkClick(chk, &CheckBox::Click), aClick(optA, &OptionButton::Click),
            bClick(optB, &OptionButton::Click);
        chk->setValue(1);
        chk->setValue(1);
        QTest::mouseClick(chk, Qt::LeftButton);
        QCOMPARE(chk->Value(), 0);
        QCOMPARE(chkClick.count(), 2);
        optA->setValue(true);
        optB->setValue(true);
        QVERIFY(!optA->Value());
        QCOMPARE(aClick.count(), 1);
        QCOMPARE(bClick.count(), 1);
    }
};

class DatePickerTest : public QObject {
    Q_OBJECT
private slots:
    void valueTextAndChange()
    {
        DatePicker p;
        QSignalSpy change(&p, &DatePicker::Change);
        p.setValue(QDate(2004, 1, 5));
        QCOMPARE(p.Text(), QString("1/5/2004"));
        QCOMPARE(p.text(), QString("1/5/2004"));  // what the box shows
        p.setValue(QDate(2004, 1, 5));
        QCOMPARE(change.count(), 1);

        QTest::keyClick(&p, Qt::Key_Up);  // the user steps the month
        QCOMPARE(p.Value(), QDate(2004, 2, 5));
        QCOMPARE(change.count(), 2);

        p.setCustomFormat("MM/dd/yyyy");
        QCOMPARE(p.Text(), QString("02/05/2004"));

        // No date: an empty box, a null value, and Change both ways.
        p.setValue(QDate());
        QVERIFY(p.Value().isNull());
        QCOMPARE(p.Text(), QString());
        QCOMPARE(p.text().trimmed(), QString());
        QCOMPARE(change.count(), 3);
        p.setMinDate(QDate(2001, 1, 1));
        QVERIFY(p.Value().isNull());
        QCOMPARE(change.count(), 3);
        p.setValue(QDate(2000, 6, 1));  // before the earliest date: held at it
        QCOMPARE(p.Value(), QDate(2001, 1, 1));
        QCOMPARE(change.count(), 4);
    }

    void keyPressHook()
    {
        DatePicker p;
        p.setValue(QDate(2004, 1, 5));
        QList<int> seen;
        p.setKeyPress([&](int k) {
            seen << k;
            return k;
        });
        QTest::keyClick(&p, '`');
        QCOMPARE(seen, QList<int>({'`'}));
        QCOMPARE(p.Value(), QDate(2004, 1, 5));
    }

    // Digits fill the sections one after the other, from an empty box or over a date; the
    // typed date reports one Change, at its end.
    void typedDates_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("typed");
        const QDate none;
        QTest::newRow("empty, two digits each") << "MM/dd/yyyy" << none << "03152024" << QDate(2024, 3, 15);
        QTest::newRow("empty, slashes") << "MM/dd/yyyy" << none << "3/5/2024" << QDate(2024, 3, 5);
        QTest::newRow("over a date") << "MM/dd/yyyy" << QDate(2026, 12, 12) << "11302025" << QDate(2025, 11, 30);
        QTest::newRow("short format") << "M/d/yyyy" << QDate(2026, 12, 12) << "7/4/1999" << QDate(1999, 7, 4);
        QTest::newRow("day held in month") << "M/d/yyyy" << QDate(2026, 1, 31) << "2/29/2024" << QDate(2024, 2, 29);
        QTest::newRow("two-digit year") << "M/d/yyyy" << QDate(2026, 1, 31) << "12/1/99/" << QDate(1999, 12, 1);
    }
    void typedDates()
    {
        QFETCH(QString, format);
        QFETCH(QDate, start);
        QFETCH(QString, keys);
        QFETCH(QDate, typed);
        DatePicker p;
        p.setCustomFormat(format);
        p.setMinDate(QDate(1990, 1, 1));
        p.setValue(start);
        p.show();
        p.setFocus();
        p.setCurrentSectionIndex(0);
        QSignalSpy change(&p, &DatePicker::Change);
        QTest::keyClicks(&p, keys);
        QCOMPARE(change.count(), 0);  // judged when the date ends
        QTest::keyClick(&p, Qt::Key_Tab);
        QCOMPARE(p.Value(), typed);
        QCOMPARE(p.Text(), typed.toString(format));
        QCOMPARE(change.count(), 1);
    }

    // A section selected from outside (a click, the register's entry) takes the next digits.
    void typedIntoASectionSelectedByCode()
    {
        DatePicker p;
        p.setValue(QDate(2026, 12, 12));
        p.show();
        p.setFocus();
        p.setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(&p, "3");  // March; the day is next
        p.setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(&p, "11");
        QCOMPARE(p.Value(), QDate(2026, 12, 12));  // nothing is taken before the date ends
        QTest::keyClick(&p, Qt::Key_Tab);
        QCOMPARE(p.Value(), QDate(2026, 11, 12));
    }

    // Shift pressed on its own on the way to a separator (as on keyboards where "/" needs
    // it) is no key that ends the typed date.
    void shiftAloneKeepsTheTypedDate()
    {
        DatePicker p;
        p.setValue(QDate(2026, 11, 15));
        p.show();
        p.setFocus();
        p.setSelectedSection(QDateTimeEdit::MonthSection);
        QSignalSpy change(&p, &DatePicker::Change);
        for (const char* part : {"12", "/31", "/2027"}) {
            QTest::keyClick(&p, Qt::Key_Shift);
            QTest::keyClicks(&p, part);
        }
        QCOMPARE(change.count(), 0);
        QTest::keyClick(&p, Qt::Key_Return);
        QCOMPARE(p.Value(), QDate(2027, 12, 31));
        QCOMPARE(change.count(), 1);
    }

    void typedDateEndsOnLeaving()
    {
        QWidget w;
        auto* p = new DatePicker(&w);
        auto* other = new QLineEdit(&w);
        p->setValue(QDate());
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        p->setFocus();
        QSignalSpy change(p, &DatePicker::Change);
        QTest::keyClicks(p, "0415");  // month and day, the year left as it stands
        QCOMPARE(change.count(), 0);
        other->setFocus();
        QCOMPARE(change.count(), 1);
        QCOMPARE(p->Value(), QDate(QDate::currentDate().year(), 4, 15));
        QVERIFY(!p->text().trimmed().isEmpty());
    }

    // A date typed in full is month, day, year whichever section the click landed in, with or
    // without separators; typed from a later section alone (ended by Tab) it stays there. No
    // Change comes before the date is whole (the reminder window moves the focus on Change).
    // A date that does not exist (no such day, month or year, or letters), or lies before the
    // earliest, is refused as typed, never read as another date: the box keeps its date and
    // takes the next date typed from the month.
    void typedFromEachSection_data()
    {
        QTest::addColumn<int>("section");   // where the click lands: 0 month, 1 day, 2 year
        QTest::addColumn<QString>("keys");  // a "\t" is Tab
        QTest::addColumn<QDate>("taken");   // none: refused
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole");  // judged as soon as it is whole, or when Tab ends it
        const auto row = [](const char* name, int section, const QString& keys, const QDate& taken,
                            const QString& message) {
            QTest::newRow(name) << section << keys << taken << message << true;
            const QString ended = keys.endsWith(u'\t') ? keys : keys + u'\t';
            QTest::newRow(qPrintable(QString(name) + ", ended")) << section << ended << taken << message << false;
        };
        const QDate none;
        const QString again = " is not a date. Please type the date again.";
        const QString range = " is not a date between 1/1/1753 and 12/31/9999. Please type the date again.";
        const QDate newYearsEve(2027, 12, 31);
        row("month, digits", 0, "12312027", newYearsEve, "");
        row("day, digits", 1, "12312027", newYearsEve, "");
        row("year, digits", 2, "12312027", newYearsEve, "");
        row("month, slashes", 0, "12/31/2027", newYearsEve, "");
        row("day, slashes", 1, "12/31/2027", newYearsEve, "");
        row("year, slashes", 2, "12/31/2027", newYearsEve, "");
        row("day, short slashes", 1, "1/5/2027", QDate(2027, 1, 5), "");
        row("year, short slashes", 2, "1/5/2027", QDate(2027, 1, 5), "");
        row("day alone", 1, "3\t", QDate(2026, 11, 3), "");
        row("year alone", 2, "2028\t", QDate(2028, 11, 15), "");
        row("two-digit year alone", 2, "27\t", QDate(2027, 11, 15), "");
        row("29 February, leap year", 1, "2/29/2028", QDate(2028, 2, 29), "");
        row("30 February", 0, "02302027", none, "2/30/2027" + again);
        row("29 February, from the year", 2, "2/29/2027", none, "2/29/2027" + again);
        row("31 April", 0, "4/31/2027", none, "4/31/2027" + again);
        row("year 1231", 0, "12311231", none, "12/31/1231" + range);
        row("year 1231 alone", 2, "1231\t", none, "11/15/1231" + range);
        row("one-digit year", 0, "12312\t", none, "12312" + again);
        const QString dayFirst = "13/1/2026" + again;
        row("month 13, month", 0, "13/01/2026", none, dayFirst);
        row("month 13, day", 1, "13/01/2026", none, dayFirst);
        row("month 13, year", 2, "13/01/2026", none, dayFirst);
        row("month 13, year, digits", 2, "13012026", none, dayFirst);
        row("month 19, digits", 0, "19202012", none, "19/20/2012" + again);
        row("month 00, month", 0, "00152026", none, "0/15/2026" + again);
        row("month 00, day", 1, "00/15/2026", none, "0/15/2026" + again);
        row("month 0 alone", 0, "0\t", none, "0/15/2026" + again);
        row("day 00, month", 0, "01002026", none, "1/0/2026" + again);
        row("day 00, year", 2, "1/00/2026", none, "1/0/2026" + again);
        row("day 32", 1, "1/32/2026", none, "1/32/2026" + again);
        row("year 0000, month", 0, "01150000", none, "1/15/0000" + again);
        row("year 0000, day", 1, "1/15/0000", none, "1/15/0000" + again);
        row("zeros, year", 2, "00/00/0000", none, "0/0/0000" + again);
        row("letters, month", 0, "ab/cd/efgh\t", none, "ab/cd/efgh" + again);
        row("letters, day", 1, "ab/cd/efgh\t", none, "ab/cd/efgh" + again);
        row("letters, year", 2, "ab/cd/efgh\t", none, "ab/cd/efgh" + again);
        row("a letter among digits", 0, "12/3x/2027", none, "12/3x/2027" + again);
        row("dashes", 0, "12-31-2026", QDate(2026, 12, 31), "");
        row("dots, from the year", 2, "12.31.2026", QDate(2026, 12, 31), "");
        row("blanks", 0, "12 31 2026", QDate(2026, 12, 31), "");
        row("two-digit year, Tab", 0, "12/31/26\t", QDate(2026, 12, 31), "");
        row("two-digit year, a separator", 0, "12/31/26/", QDate(2026, 12, 31), "");
        row("one-digit month, no separators", 0, "3152026\t", QDate(2026, 3, 15), "");
        row("no separator before the year", 0, "12/312026\t", QDate(2026, 12, 31), "");
        // The digits between two separators are one section whatever their first digit: a
        // day typed first names a month that does not exist and is refused as typed, never
        // read as a month of its first digit with the rest after it.
        row("31/12, month", 0, "31/12/2026", none, "31/12/2026" + again);
        row("31/12, day", 1, "31/12/2026", none, "31/12/2026" + again);
        row("31/12, year", 2, "31/12/2026", none, "31/12/2026" + again);
        row("25/12", 0, "25/12/2026", none, "25/12/2026" + again);
        row("21/12", 0, "21/12/2026", none, "21/12/2026" + again);
        row("20/12", 0, "20/12/2026", none, "20/12/2026" + again);
        row("30/12, day", 1, "30/12/2026", none, "30/12/2026" + again);
        row("31.12", 0, "31.12.2026", none, "31.12.2026" + again);
        row("31-12, Tab", 0, "31-12-26\t", none, "31-12-2026" + again);
        row("month and day run together", 0, "1231/2026\t", none, "1231/2026" + again);
        // Digits that make no one date in the format's own digits are refused whole, once
        // there are as many as the format holds, named as typed.
        row("31122026, month", 0, "31122026", none, "31122026" + again);
        row("31122026, day", 1, "31122026", none, "31122026" + again);
        row("31122026, year", 2, "31122026", none, "31122026" + again);
        row("eight digits, no date in them", 0, "99999999", none, "99999999" + again);
        row("year first", 0, "2026-12-31\t", none, "2026-12-31" + again);
        row("year first, from the year", 2, "2026-12-31\t", none, "2026-12-31" + again);
        row("a month's name", 0, "Dec 31 2026\t", none, "Dec 31 2026" + again);
        // Punctuation that is no separator, digits that are not ASCII and a section of too many
        // digits make no date: refused whole, named as typed, never read as another date.
        for (const char* typed :
             {"12,1,2026", "12\\1\\2026", "12_3_2026", "12:1:2026", "12;1;2026", "12'1'2026", "12+1+2026", "1312026"})
            for (int section : {0, 2})
                row(qPrintable(QStringLiteral("%1, from %2").arg(typed).arg(section)), section, typed + QString("\t"),
                    none, typed + again);
        row("full-width digits", 0, QString::fromUtf8("\uff11\uff12/\uff11/\uff12\uff10\uff12\uff16\t"), none,
            QString::fromUtf8("\uff11\uff12/\uff11/\uff12\uff10\uff12\uff16") + again);
        row("Arabic-Indic digits", 1, QString::fromUtf8("\u0661\u0662/\u0661/\u0662\u0660\u0662\u0666\t"), none,
            QString::fromUtf8("\u0661\u0662/\u0661/\u0662\u0660\u0662\u0666") + again);
        row("blanks before", 0, "  12/1/2026", QDate(2026, 12, 1), "");
        row("a year of three digits", 0, "12/1/202\t", none, "12/1/202" + again);
        row("a year of three digits alone", 2, "202\t", none, "202" + again);
    }
    void typedFromEachSection()
    {
        QFETCH(int, section);
        QFETCH(QString, keys);
        QFETCH(QDate, taken);
        QFETCH(QString, message);
        QFETCH(bool, whole);
        const QDate start(2026, 11, 15);
        QWidget w;
        auto* p = new DatePicker(&w);
        p->setEndsWhenWhole(whole);
        p->setGeometry(0, 0, 140, 24);
        p->setValue(start);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        p->setFocus();
        clickDateSection(p, section);
        QCOMPARE(p->currentSectionIndex(), section);
        QSignalSpy change(p, &DatePicker::Change);
        QSignalSpy refused(p, &DatePicker::Refused);
        auto key = [p](QChar c) {
            if (c == u'\t')
                QTest::keyClick(p, Qt::Key_Tab);
            else if (c.unicode() < 0x80)
                QTest::keyClick(p, c.toLatin1());
            else  // a character no key of the test's keyboard has, as an input method types it
                QTest::sendKeyEvent(QTest::Click, p, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        for (QChar c : keys.chopped(1)) key(c);
        QCOMPARE(change.count(), 0);
        key(keys.back());
        if (taken.isValid()) {
            QCOMPARE(p->Value(), taken);
            QCOMPARE(change.count(), 1);
            QCOMPARE(refused.count(), 0);
            return;
        }
        QCOMPARE(p->Value(), start);
        QCOMPARE(p->Text(), QString("11/15/2026"));
        QCOMPARE(change.count(), 0);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.at(0).at(0).toString(), message);
        QVERIFY(p->hasFocus());
        QTest::keyClicks(p, whole ? "12312027" : "12312027\t");
        QCOMPARE(p->Value(), QDate(2027, 12, 31));
    }

    // Digits typed after a whole date belong to the same text, which is then no date; a
    // window that takes a whole date at once judges the text at its last digit instead.
    void digitsAfterAWholeDate_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("ended");   // the verdict when Tab ends the text
        QTest::addColumn<QString>("atOnce");  // the verdict the moment the date is whole
        const QString again = " is not a date. Please type the date again.";
        const QString range = " is not a date between 1/1/1753 and 12/31/9999. Please type the date again.";
        QTest::newRow("a fifth digit of the year") << "12/1/20261"
                                                   << "12/1/20261" + again << "12/1/2026";
        QTest::newRow("a year of five digits") << "12/01/02026"
                                               << "12/01/02026" + again << "12/1/0202" + range;
        QTest::newRow("a ninth digit") << "123120271"
                                       << "123120271" + again << "12/31/2027";
        QTest::newRow("another date after it") << "12/1/2026 12/2/2026"
                                               << "12/1/2026 12/2/2026" + again << "12/1/2026";
    }
    void digitsAfterAWholeDate()
    {
        QFETCH(QString, keys);
        QFETCH(QString, ended);
        QFETCH(QString, atOnce);
        for (const bool whole : {false, true}) {
            QWidget w;
            auto* p = new DatePicker(&w);
            p->setEndsWhenWhole(whole);
            p->setGeometry(0, 0, 140, 24);
            p->setValue(QDate(2026, 11, 15));
            w.show();
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
            p->setFocus();
            clickDateSection(p, 0);
            QStringList verdicts;  // the date taken, or the message of the refusal
            connect(p, &DatePicker::Change, p, [&] { verdicts << p->Text(); });
            connect(p, &DatePicker::Refused, p, [&](const QString& m) { verdicts << m; });
            if (whole) {
                // Typed on after the verdict, the keys would start another date: the window
                // that asks for this moves the focus on, so they stop here.
                for (const QChar c : keys) {
                    QTest::keyClick(p, c.toLatin1());
                    if (!verdicts.isEmpty()) break;
                }
                QCOMPARE(verdicts, QStringList{atOnce});
            } else {
                QTest::keyClicks(p, keys);
                QVERIFY(verdicts.isEmpty());
                QTest::keyClick(p, Qt::Key_Tab);
                QCOMPARE(verdicts, QStringList{ended});
                QCOMPARE(p->Value(), QDate(2026, 11, 15));
            }
        }
    }

    // A text pasted, dropped or committed by an input method goes on with the typed date as
    // typed keys do, whatever the box held, and is judged when the date ends: the same verdict
    // by every road.
    void everyRoadGivesTypingsVerdict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("taken");  // none: refused, named as typed
        const QDate none;
        QTest::newRow("slashes") << "12/20/2026" << QDate(2026, 12, 20);
        QTest::newRow("a two-digit year") << "12/1/26" << QDate(2026, 12, 1);
        QTest::newRow("a one-digit month") << "1/5/2026" << QDate(2026, 1, 5);
        QTest::newRow("digits alone") << "12312027" << QDate(2027, 12, 31);
        QTest::newRow("year first") << "2026-12-01" << none;
        QTest::newRow("commas") << "12,1,2026" << none;
        QTest::newRow("a fifth digit of the year") << "12/1/20261" << none;
        QTest::newRow("with a description") << "12/1/2026 Pay rent" << none;
    }
    void everyRoadGivesTypingsVerdict()
    {
        QFETCH(QString, text);
        QFETCH(QDate, taken);
        const QString refused = text + " is not a date. Please type the date again.";
        for (const QDate& held : {QDate(), QDate(2026, 11, 15)})
            for (const TextRoad road : {TextRoad::Keys, TextRoad::CtrlV, TextRoad::ShiftInsert, TextRoad::ContextMenu,
                                        TextRoad::InputMethod, TextRoad::Drop})
                for (int section = 0; section < 3; ++section) {
                    const QString where = QStringLiteral("%1 from section %2 over %3")
                                              .arg(roadName(road))
                                              .arg(section)
                                              .arg(held.toString(Qt::ISODate));
                    PickerWindow pw{QDate()};
                    DatePicker* p = pw.p;
                    p->setCustomFormat("MM/dd/yyyy");  // as the summary's search date
                    p->setMinDate(QDate(2001, 1, 1));
                    p->setValue(held);
                    QVERIFY(pw.shown());
                    clickDateSection(p, section);
                    QStringList& verdicts = pw.verdicts;
                    verdicts.clear();
                    QLineEdit* other = pw.other;
                    putText(p, text, road, section);
                    QVERIFY2(verdicts.isEmpty(), qPrintable(where));
                    QVERIFY2(p->Value() == held, qPrintable(where));  // nothing is taken before the date ends
                    other->setFocus();
                    const QStringList expected{taken.isValid() ? taken.toString(Qt::ISODate) : refused};
                    QVERIFY2(verdicts == expected, qPrintable(where + ": " + verdicts.join(" / ")));
                    QVERIFY2(p->Value() == (taken.isValid() ? taken : held), qPrintable(where));
                }
    }

    // Backspace takes back the last character typed. No key edits the date shown around the
    // reader: a digit deleted there would make another date at once.
    void editingKeys()
    {
        PickerWindow pw(QDate(2026, 12, 13));
        QVERIFY(pw.shown());
        DatePicker* p = pw.p;
        QLineEdit* other = pw.other;
        QStringList& verdicts = pw.verdicts;
        auto* edit = p->findChild<QLineEdit*>();
        struct Edit {
            const char* name;
            int cursor;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        for (const Edit& e : {Edit{"Backspace after the day's 3", 5, Qt::Key_Backspace, {}},
                              Edit{"Delete before the month", 0, Qt::Key_Delete, {}},
                              Edit{"Ctrl+Backspace", 5, Qt::Key_Backspace, Qt::ControlModifier},
                              Edit{"Ctrl+K", 3, Qt::Key_K, Qt::ControlModifier},
                              Edit{"Ctrl+X of all", -1, Qt::Key_X, Qt::ControlModifier},
                              Edit{"Ctrl+Z", 5, Qt::Key_Z, Qt::ControlModifier}}) {
            if (e.cursor < 0)
                edit->selectAll();
            else
                edit->setCursorPosition(e.cursor);
            QTest::keyClick(p, e.key, e.modifiers);
            QVERIFY2(edit->text() == "12/13/2026", e.name);
            other->setFocus();
            p->setFocus();
            QVERIFY2(verdicts.isEmpty() && p->Value() == QDate(2026, 12, 13), e.name);
        }

        clickDateSection(p, 0);
        QTest::keyClicks(p, "12/3");
        QTest::keyClick(p, Qt::Key_Backspace);
        QTest::keyClicks(p, "4/2025");
        QVERIFY(verdicts.isEmpty());
        other->setFocus();
        QCOMPARE(verdicts, QStringList{"2025-12-04"});

        // All of it taken back, nothing was typed: an empty box stays empty.
        verdicts.clear();
        p->setValue(QDate());
        verdicts.clear();
        p->setFocus();
        QTest::keyClicks(p, "1x");
        QTest::keyClick(p, Qt::Key_Backspace);
        QTest::keyClick(p, Qt::Key_Backspace);
        other->setFocus();
        QVERIFY(verdicts.isEmpty());
        QVERIFY(!p->Value().isValid());
        QCOMPARE(edit->text().trimmed(), QString());
    }

    // The wheel steps the date as Up does: the typed date is judged first, and a refused
    // one spends the turn.
    void wheelEndsTheTypedDate()
    {
        PickerWindow pw(QDate(2026, 11, 15));
        QVERIFY(pw.shown());
        DatePicker* p = pw.p;
        QStringList& verdicts = pw.verdicts;
        const auto turnUp = [p] {
            const QPointF at = p->rect().center();
            QWheelEvent turn(at, p->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                             Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(p, &turn);
        };
        clickDateSection(p, 0);
        QTest::keyClicks(p, "12/3");
        turnUp();
        QCOMPARE(verdicts, (QStringList{"2026-12-03", "2026-12-04"}));  // taken, then a day on
        verdicts.clear();
        clickDateSection(p, 0);
        QTest::keyClicks(p, "12,3");
        turnUp();
        QCOMPARE(verdicts, QStringList{"12,3 is not a date. Please type the date again."});
        QCOMPARE(p->Value(), QDate(2026, 12, 4));
    }

    // The middle button pastes the text selected elsewhere where the desktop has such a
    // selection; nowhere does it put text into the box around the reader.
    void middleButtonPastesThroughTheReader()
    {
        PickerWindow pw(QDate(2026, 11, 15));
        QVERIFY(pw.shown());
        DatePicker* p = pw.p;
        QLineEdit* other = pw.other;
        QStringList& verdicts = pw.verdicts;
        QClipboard* clipboard = QGuiApplication::clipboard();
        const bool selection = clipboard->supportsSelection();
        for (const auto& [text, verdict] :
             {std::pair{QString("12/1/20261"), QString("12/1/20261 is not a date. Please type the date again.")},
              std::pair{QString("12/20/2026"), QString("2026-12-20")}}) {
            verdicts.clear();
            if (selection) clipboard->setText(text, QClipboard::Selection);
            QTest::mouseClick(p->findChild<QLineEdit*>(), Qt::MiddleButton, {}, dateSectionPoint(p, 0));
            QVERIFY(verdicts.isEmpty());
            other->setFocus();
            QCOMPARE(verdicts, selection ? QStringList{verdict} : QStringList{});
            p->setFocus();
        }
    }

    // While the message of a refusal is up, the keys typed on before it could be seen reach
    // neither the message box (a blank would press its button) nor any other control; a key
    // after a pause is the user's answer. The program's own box, on a clock the test moves.
    void keysTypedAheadOfARefusalReachNothing()
    {
        qint64 now = 0;
        QtDialogs dialogs([&] { return now; });
        QWidget w;
        auto* p = new DatePicker(&w);
        auto* other = new QLineEdit(&w);
        p->setEndsWhenWhole(true);  // the keys go on after a date judged at its last digit
        p->setGeometry(0, 0, 140, 24);
        other->setGeometry(0, 30, 140, 24);
        p->setValue(QDate(2026, 11, 15));
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        p->setFocus();
        clickDateSection(p, 0);
        int boxes = 0;
        bool upThroughTheKeys = false;
        auto typedAhead = [](QWidget* to, const QString& keys) {
            for (const QChar c : keys) {
                const auto key = Qt::Key(c.toUpper().unicode());
                QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
                QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, c));
            }
        };
        connect(p, &DatePicker::Refused, &w, [&](const QString& message) {
            ++boxes;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                typedAhead(ok, "`Debit Hardware Store`1`");
                typedAhead(other, "Debit");
                typedAhead(p, "12312027");
                QCoreApplication::processEvents();
                for (const char* keys : {" 12", "31 "}) {  // typed on, 30 ms a key
                    for (const char c : QByteArray(keys)) {
                        now += 30;
                        QTest::keyClick(ok, c);
                    }
                }
                upThroughTheKeys = box->isVisible();
                now += QtDialogs::Pause;  // the user reads the message, then answers it
                QTest::keyClick(ok, Qt::Key_Space);
            });
            dialogs.msgBox(message, Buttons::Ok, Icon::None);
        });
        QTest::keyClicks(p, "31/12/2026");
        QCOMPARE(boxes, 1);
        QVERIFY(upThroughTheKeys);
        QCOMPARE(p->Value(), QDate(2026, 11, 15));
        QCOMPARE(other->text(), QString());
        // Typed after the message, the date goes in.
        QTRY_VERIFY(p->hasFocus());
        QTest::keyClicks(p, "12312027");
        QCOMPARE(p->Value(), QDate(2027, 12, 31));
    }

    // The whole widest date shows in a small box with a big bold font.
    void wholeDateFits()
    {
        for (const QString& format : {QStringLiteral("M/d/yyyy"), QStringLiteral("MM/dd/yyyy")}) {
            DatePicker p;
            p.setCustomFormat(format);
            p.setFont(QFont("URW Bookman", 13, QFont::Bold));
            p.resize(89, 21);
            p.show();
            p.setValue(QDate(2026, 12, 28));
            auto* edit = p.findChild<QLineEdit*>();
            QVERIFY(edit);
            const QFontMetrics fm(edit->font());
            QVERIFY2(fm.horizontalAdvance(p.text()) <= edit->contentsRect().width() - 4,
                     qPrintable(QString("%1 px of text in %2 px")
                                    .arg(fm.horizontalAdvance(p.text()))
                                    .arg(edit->contentsRect().width())));
            // A roomy box keeps the font it was given.
            p.resize(300, 30);
            QCOMPARE(QFontInfo(p.font()).pixelSize(), QFontInfo(QFont("URW Bookman", 13, QFont::Bold)).pixelSize());
        }
    }
};

ZF_TEST(TextBoxTest)
ZF_TEST(ComboBoxTest)
ZF_TEST(CheckAndOptionTest)
ZF_TEST(DatePickerTest)
#include "tst_boxes.moc"
