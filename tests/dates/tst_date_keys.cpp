#include "Fixtures.h"
#include "Isolated.h"
#include "TestApp.h"
#include "TestMain.h"
#include "base/DateText.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"
#include "reminders/frmChkList.h"
#include "summary/frmSummary.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QPushButton>

// The keys of a date box, and the click that ends a date, as the three windows with a date box
// have them: the cases people met, beside the property test's many.

namespace {

const QChar Zwnj(0x200c);  // zero width non-joiner: Shift+Space on Persian keyboards
const QChar Zwsp(0x200b);  // zero width space

// A key: a text typed with a character's key, or a key of its own.
struct Press {
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};
Press typed(const QString& t) { return {t, Qt::Key_unknown, {}}; }
Press key(Qt::Key k, Qt::KeyboardModifiers m = {}, const QString& text = {}) { return {text, k, m}; }

void pressAll(const QList<Press>& keys)
{
    for (const Press& p : keys) {
        QWidget* to = QApplication::focusWidget();
        QVERIFY(to);
        if (p.key != Qt::Key_unknown) {
            QTest::sendKeyEvent(QTest::Click, to, p.key, p.text, p.modifiers);
            continue;
        }
        for (const QChar c : p.text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), {});
        }
    }
}

// The three windows, each open at its date box with the focus there.
struct Windows {
    TestApp t;
    int bank = 0;
    Windows()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        addTransaction(db, bank, {QDate(2026, 12, 12), "101", "Grocer", "5.00", " ", "-5.00"});
        addTransaction(db, bank, {QDate(2026, 12, 13), "102", "Grocer", "6.00", " ", "-11.00"});
    }
    frmTransactions& registerAtItsDate()
    {
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        active(&w);
        clickCell(*w.MSHFlexGridTrans, w.StartRow, RegisterGrid::ColDate);
        return w;
    }
    frmSummary& summaryAtItsDate(const QDate& held)
    {
        showRegister(t, "ann");
        chooseBank(t, bank);
        frmSummary& w = t->forms().show<frmSummary>();
        active(&w);
        w.SrchDTPicker->setValue(held);
        w.SrchDTPicker->setFocus();
        clickDateSection(w.SrchDTPicker, 0);
        return w;
    }
    // The date box of the window named, open with the focus there (the summary's holding
    // 12/12/2026).
    DatePicker* atItsDate(const QString& window)
    {
        if (window == "register") return registerAtItsDate().flexDTPicker;
        if (window == "summary") return summaryAtItsDate(QDate(2026, 12, 12)).SrchDTPicker;
        return remindersAtTheirDate().DTPickerRmd;
    }
    frmChkList& remindersAtTheirDate()
    {
        t->state().CurrentUser = "ann";
        frmChkList& w = t->forms().show<frmChkList>();
        active(&w);
        w.DTPickerRmd->setFocus();
        clickDateSection(w.DTPickerRmd, 0);
        return w;
    }
    static void active(QWidget* w)
    {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("the window did not become active");
    }
};

QString notADate(const QString& typed) { return iso(typed) + " is not a date. Please type the date again."; }

}  // namespace

Q_DECLARE_METATYPE(Press)

class DateKeysTest : public QObject {
    Q_OBJECT
private slots:
    // A key that carries text types it, whatever its characters: a format character in mid-date
    // makes the date refused as typed, never ends it. A key that types nothing (Delete, Escape,
    // Insert, a function key, Ctrl+C) leaves the date as it is being typed.
    void everyKeyByItsKind_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QList<Press>>("keys");
        QTest::addColumn<QString>("verdict");  // the date taken, or the message
        const auto keys = [](std::initializer_list<Press> k) { return QList<Press>(k); };
        // clang-format off
        QTest::newRow("register, a joiner in mid-date") << "register"
            << keys({typed("3/1"), typed(Zwnj), typed("/2027"), typed("`")}) << notADate(QString("3/1") + Zwnj + "/2027");
        QTest::newRow("reminders, joiners between the sections") << "reminder list"
            << keys({typed("12"), typed(Zwnj), typed("5"), typed(Zwnj), typed("2030"), key(Qt::Key_Tab)})
            << notADate(QString("12") + Zwnj + "5" + Zwnj + "2030");
        QTest::newRow("summary, a zero width space") << "summary"
            << keys({typed("02/28/"), typed(Zwsp), typed("2019"), key(Qt::Key_Tab)}) << notADate(QString("02/28/") + Zwsp + "2019");
        QTest::newRow("register, Delete in mid-date") << "register"
            << keys({typed("12/1"), key(Qt::Key_Delete, {}, "\x7f"), typed("5/2026"), typed("`")}) << "2026-12-15";
        QTest::newRow("register, Escape, Insert, F1 and Ctrl+C") << "register"
            << keys({typed("12/1"), key(Qt::Key_Escape, {}, "\x1b"), key(Qt::Key_Insert), key(Qt::Key_F1),
                     key(Qt::Key_C, Qt::ControlModifier, "\x03"), typed("5/2026"), typed("`")}) << "2026-12-15";
        QTest::newRow("summary, Page Down and F5 in mid-date") << "summary"
            << keys({typed("12/1"), key(Qt::Key_PageDown), key(Qt::Key_F5, {}, "5"), typed("5/2026"), key(Qt::Key_Tab)})
            << "2026-12-15";
        QTest::newRow("reminders, Delete and Escape in mid-date") << "reminder list"
            << keys({typed("12/1"), key(Qt::Key_Delete, {}, "\x7f"), key(Qt::Key_Escape, {}, "\x1b"), typed("5/2026")})
            << "2026-12-15";
        // clang-format on
    }
    void everyKeyByItsKind()
    {
        QFETCH(QString, window);
        QFETCH(QList<Press>, keys);
        QFETCH(QString, verdict);
        Windows ws;
        DatePicker* p = ws.atItsDate(window);
        const QDate held = p->Value();
        QStringList changes;
        connect(p, &DatePicker::Change, p, [&] { changes << p->Value().toString(Qt::ISODate); });
        pressAll(keys);
        if (verdict.contains(' ')) {
            QCOMPARE(ws.t.dialogs.texts(), QStringList{verdict});
            QCOMPARE(changes, QStringList());
            QCOMPARE(p->Value(), held);
        } else {
            QCOMPARE(ws.t.dialogs.texts(), QStringList());
            QCOMPARE(changes, QStringList{verdict});
        }
    }

    // A refused date holds its box whatever ended it: a click on another cell, on a button or
    // on another box took the focus, the message showed, and the click acts on nothing. The
    // date typed again goes in.
    void aClickThatEndedARefusedDateActsOnNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("clicked");
        // one table row a line
        // clang-format off
        QTest::newRow("register, the check number cell") << "register" << "check number";
        QTest::newRow("register, Save") << "register" << "Save";
        QTest::newRow("register, a saved row") << "register" << "saved row";
        QTest::newRow("summary, Search") << "summary" << "Search";
        QTest::newRow("summary, Exit") << "summary" << "Exit";
        QTest::newRow("reminder list, Add Item") << "reminder list" << "Add Item";
        QTest::newRow("reminder list, the description") << "reminder list" << "description";
        // clang-format on
    }
    void aClickThatEndedARefusedDateActsOnNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, clicked);
        Windows ws;
        const QString refused = notADate("12,1,2026");
        if (window == "register") {
            frmTransactions& w = ws.registerAtItsDate();
            FlexGrid& g = *w.MSHFlexGridTrans;
            const QStringList before = gridCells(g);
            QTest::keyClicks(w.flexDTPicker, "12,1,2026");
            if (clicked == "check number") clickCell(g, w.StartRow, RegisterGrid::ColCheckNo);
            if (clicked == "Save") QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
            if (clicked == "saved row") clickCell(g, 1, RegisterGrid::ColName);
            QCOMPARE(ws.t.dialogs.texts(), QStringList{refused});
            QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
            QVERIFY(w.cboFlexChkNo->isHidden() && w.FrameTransDetail->isHidden());
            QCOMPARE(g.Row(), w.StartRow);
            QCOMPARE(g.Col(), int(RegisterGrid::ColDate));
            QCOMPARE(gridCells(g), before);  // the date cell as it was opened, no row selected
            // Typed again, the date goes in, and the entry goes on to be saved with it.
            ws.t.dialogs.clear();
            QTest::keyClicks(w.flexDTPicker, "12/5/2026`");
            QCOMPARE(g.TextMatrix(w.StartRow, RegisterGrid::ColDate), QString("12/5/2026"));
            QTest::keyClicks(w.cboFlexChkNo, "Debit`");
            QTest::keyClicks(w.cboFlexName, "Grocer`");
            QTest::keyClicks(w.txtFlex, "7.12`");
            QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
            QCOMPARE(ws.t.dialogs.texts(), QStringList{"Record Saved"});
            QCOMPARE(rowsOf(ws.t.db(), "select TransDate from Transactions where CheckNum = 'Debit'"),
                     QStringList{"2026-12-05"});
        }
        if (window == "summary") {
            frmSummary& w = ws.summaryAtItsDate(QDate(2026, 12, 12));
            const QStringList before = gridCells(*w.MSHFlexGridSum);
            QTest::keyClicks(w.SrchDTPicker, "12,1,2026");
            if (clicked == "Search") QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
            if (clicked == "Exit") QTest::mouseClick(w.cmdExit, Qt::LeftButton);
            QCOMPARE(ws.t.dialogs.texts(), QStringList{refused});
            QVERIFY(w.isVisible() && w.SrchDTPicker->hasFocus());
            QCOMPARE(w.SrchDTPicker->Value(), QDate(2026, 12, 12));
            QCOMPARE(gridCells(*w.MSHFlexGridSum), before);  // nothing searched
        }
        if (window == "reminder list") {
            frmChkList& w = ws.remindersAtTheirDate();
            const QDate held = w.DTPickerRmd->Value();
            QTest::keyClicks(w.DTPickerRmd, "12,1,2026");
            if (clicked == "Add Item") QTest::mouseClick(w.cmdAddItem, Qt::LeftButton);
            if (clicked == "description") QTest::mouseClick(w.txtDesc, Qt::LeftButton);
            QCOMPARE(ws.t.dialogs.texts(), QStringList{refused});
            QVERIFY(w.DTPickerRmd->hasFocus());
            QCOMPARE(w.DTPickerRmd->Value(), held);
            QCOMPARE(rowsOf(ws.t.db(), "select RemindDesc from Remind"), QStringList());
            // Typed again, the date goes in, and the focus goes on as a whole date sends it.
            QTest::keyClicks(w.DTPickerRmd, "12/1/2026");
            QCOMPARE(w.DTPickerRmd->Value(), QDate(2026, 12, 1));
            QCOMPARE(QApplication::focusWidget(), w.txtDesc);
        }
    }

    // A text that is no date is named in the refusal set apart in its direction and, past
    // forty characters, shortened with an ellipsis: an override typed or pasted into the date
    // neither turns the message's own words round nor does a long paste run off the box.
    void aRefusalNamesAnyTextInItsPlace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        const QString override = QString(QChar(0x202e)) + "12/1";
        const QString isolateLeftOpen = QString(QChar(0x2067)) + "12" + QChar(0x2069) + QChar(0x2069) + QChar(0x2066);
        const QString longText = QString("Pay the rent, ").repeated(150);
        const QString longNamed = longText.left(40) + QChar(0x2026);
        for (const char* window : {"register", "summary", "reminder list"}) {
            QTest::newRow(qPrintable(QString(window) + ", an override")) << window << override << override;
            QTest::newRow(qPrintable(QString(window) + ", isolates left open and a stray close"))
                << window << isolateLeftOpen
                << QString(QChar(0x2067)) + "12" + QChar(0x2069) + QChar(0x2066) + QChar(0x2069);
            QTest::newRow(qPrintable(QString(window) + ", 2,100 characters")) << window << longText << longNamed;
        }
    }
    void aRefusalNamesAnyTextInItsPlace()
    {
        QFETCH(QString, window);
        QFETCH(QString, text);
        QFETCH(QString, named);
        Windows ws;
        DatePicker* p = ws.atItsDate(window);
        const QDate held = p->Value();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(p, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString message = iso(named) + " is not a date. Please type the date again.";
        QCOMPARE(ws.t.dialogs.texts(), QStringList{message});
        QCOMPARE(p->Value(), held);
        QVERIFY(readsOnLeftToRight(message, iso(named).size(), QApplication::font()));
    }
};

ZF_TEST(DateKeysTest)
#include "tst_date_keys.moc"
