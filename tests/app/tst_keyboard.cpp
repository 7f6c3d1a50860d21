#include "AllWindows.h"
#include "Fixtures.h"
#include "TestMain.h"
#include "app/Form.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "register/frmTransactions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

namespace {

// A control that Tab stops at: one that takes the focus by Tab itself (not through another
// widget), shown and enabled.
bool inRing(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled();
}

QList<QWidget*> ringOf(QWidget& window)
{
    QList<QWidget*> ring;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (inRing(w)) ring << w;
    return ring;
}

// The control that holds the focus: a box's own text or list belongs to the box.
QWidget* focusedControl(QWidget& window)
{
    QWidget* f = QApplication::focusWidget();
    for (QWidget* w = f; w && w != &window; w = w->parentWidget())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) return w;
    return f;
}

QString nameOf(const QWidget* w)
{
    if (!w) return QStringLiteral("nothing");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

void press(bool back)
{
    QWidget* f = QApplication::focusWidget();
    if (back)
        QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(f, Qt::Key_Tab);
}

// Opens the list of a combo box as the user does: the first letter of its first item typed
// (the type-ahead drops the list down), or its arrow where typing opens nothing. The text the
// box then shows, or nothing when it has no list to open.
std::optional<QString> openList(ComboBox* box)
{
    if (box->ListCount() == 0) return std::nullopt;
    QTest::keyClick(QApplication::focusWidget(), box->List(0).at(0).toLatin1());
    if (!box->view()->isVisible()) box->showPopup();
    if (!box->view()->isVisible()) return std::nullopt;
    return box->Text();
}

// Presses Tab (or Shift+Tab) from start until the focus comes back to it. Empty when it came
// back having met every control of the ring; otherwise what went wrong. A box whose list is
// open when the walk begins must let the first key go with its list closed and its text as it
// stood. A control may keep the focus for a few presses (a date walks its sections); the
// ring is the window's as it stands once the start holds the focus and at the end of the walk
// (a window may grey some of its controls as another one takes the focus).
QString walk(QWidget& window, QWidget* start, bool back, bool withListOpen = false)
{
    start->setFocus(Qt::TabFocusReason);
    if (focusedControl(window) != start) return QStringLiteral("the start takes no focus");
    const QList<QWidget*> before = ringOf(window);
    auto* box = qobject_cast<ComboBox*>(start);
    std::optional<QString> typed;
    if (withListOpen) {
        typed = box ? openList(box) : std::nullopt;
        if (!typed) return {};
    }
    QStringList met;
    QSet<QWidget*> seen;
    int stayed = 0;
    for (int i = 0; i < 3 * before.size() + 8; ++i) {
        if (!QApplication::focusWidget()) return "no focus after " + met.join(' ');
        press(back);
        QWidget* now = focusedControl(window);
        met << nameOf(now);
        if (typed && i == 0) {
            if (box->view()->isVisible()) return QStringLiteral("the list stays open");
            if (box->Text() != *typed) return QStringLiteral("the text became ") + box->Text();
            if (now == start) return QStringLiteral("the box keeps the focus");
        }
        if (now == start && seen.isEmpty()) {
            if (++stayed > 3) return "held: " + met.join(' ');
            continue;
        }
        if (now != start) {
            seen << now;
            continue;
        }
        QStringList missed;
        for (QWidget* w : ringOf(window))
            if (before.contains(w) && !seen.contains(w) && w != start) missed << nameOf(w);
        return missed.isEmpty() ? QString() : "missed " + missed.join(' ') + " walking " + met.join(' ');
    }
    return "never back: " + met.join(' ');
}

// A signed-in administrator with a bank of one row and the payees and headings the windows
// list, the register showing the bank.
struct Household {
    TestApp t;
    int bank = 0;
    Household()
    {
        Database& db = t.db();
        addUser(db, "ann", "pw", true);
        bank = addBank(db, "First", "ann");
        db.exec("insert into Category values (1, 'Household', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 1, 'Groceries', ' ', 'ann')");
        addAccount(db, "Grocer", "ann", 1);
        addAccount(db, "Salary", "ann", 2);
        addTransaction(db, bank, {QDate(2026, 3, 1), "101", "Grocer", "10.00", " ", "-10.00"});
        showRegister(t, "ann");
        chooseBank(t, bank);
    }
    Form& show(const QString& window)
    {
        Form& w = windowKind(window)->show(*t);
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) qWarning("%s did not become active", qPrintable(window));
        return w;
    }
};

// Every walk from every control of the window, each from the window as it stands (opened
// afresh when the control it starts from is greyed by then); what went wrong, one line a walk.
QStringList walkAll(Household& h, const QString& window, bool withListOpen)
{
    QStringList faults;
    Form* w = &h.show(window);
    QStringList names;
    for (QWidget* c : ringOf(*w)) names << c->objectName();
    for (const QString& name : names)
        for (bool back : {false, true}) {
            auto* start = w->findChild<QWidget*>(name);
            if (!start || !inRing(start)) {
                h.t->forms().unloadByName(window);
                processDeferredDeletes();
                w = &h.show(window);
                start = w->findChild<QWidget*>(name);
            }
            const QString fault = walk(*w, start, back, withListOpen);
            if (!fault.isEmpty()) faults << QString("%1 from %2: %3").arg(back ? "Shift+Tab" : "Tab", name, fault);
        }
    return faults;
}

// The access keys the window's shown, enabled controls and menus have now.
QList<QKeySequence> accessKeysOf(QWidget& window)
{
    QList<QKeySequence> keys;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) keys << QKeySequence::mnemonic(b->text());
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) keys << QKeySequence::mnemonic(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) keys << QKeySequence::mnemonic(g->title());
        if (auto* m = qobject_cast<QMenuBar*>(w))
            for (QAction* a : m->actions()) keys << QKeySequence::mnemonic(a->text());
    }
    return keys;
}

// The text of a control that takes typed text; null for one that takes none.
std::optional<QString> typedTextOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->text();
    return std::nullopt;
}

// Alt with each letter and digit that no access key of the window takes, typed into each
// control of its ring that takes text; what went wrong, one line a control.
QStringList altLettersInto(QWidget& window)
{
    QStringList faults;
    const QList<QKeySequence> taken = accessKeysOf(window);
    for (QWidget* c : ringOf(window)) {
        if (!typedTextOf(c) || !c->isVisible() || !c->isEnabled()) continue;
        c->setFocus(Qt::TabFocusReason);  // the box's own GotFocus may write its text
        const std::optional<QString> before = typedTextOf(c);
        QString typed;
        for (const char l : QByteArray("abcdefghijklmnopqrstuvwxyz0123456789")) {
            if (taken.contains(QKeySequence(Qt::ALT | Qt::Key(QChar(l).toUpper().unicode())))) continue;
            QWidget* to = QApplication::focusWidget();
            if (!to) break;
            QTest::keyClick(to, l, Qt::AltModifier);
            if (typedTextOf(c) != before) typed += QChar(l);
        }
        if (!typed.isEmpty()) faults << QString("%1 took %2: %3").arg(nameOf(c), typed, *typedTextOf(c));
    }
    return faults;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // From every control of every window, as the window opens, Tab and Shift+Tab each walk the
    // window's whole ring of enabled, shown controls and come back: no box keeps the keys (an
    // empty date box among them), however the window was reached, and no message shows.
    void tabWalksEveryWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const WindowKind& k : allWindows()) QTest::newRow(qPrintable(k.name)) << k.name;
    }
    void tabWalksEveryWindow()
    {
        QFETCH(QString, window);
        Household h;
        const QStringList faults = walkAll(h, window, false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY2(h.t.dialogs.shown().empty(), qPrintable(h.t.dialogs.texts().join('\n')));
    }

    // The same from every combo box with its list open: the first key closes the list, leaves
    // the text as it was typed, and goes on round the window.
    void anOpenListLetsTabGoOn_data() { tabWalksEveryWindow_data(); }
    void anOpenListLetsTabGoOn()
    {
        QFETCH(QString, window);
        Household h;
        const QStringList faults = walkAll(h, window, true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY2(h.t.dialogs.shown().empty(), qPrintable(h.t.dialogs.texts().join('\n')));
    }

    // Alt with a letter is an access key and never types its letter: in every control of
    // every window that takes text, Alt with each letter and digit that no shown, enabled
    // control has for its access key leaves the text as it was and shows nothing.
    void altWithALetterTypesNothing_data() { tabWalksEveryWindow_data(); }
    void altWithALetterTypesNothing()
    {
        QFETCH(QString, window);
        Household h;
        Form& w = h.show(window);
        const QStringList faults = altLettersInto(w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY2(h.t.dialogs.shown().empty(), qPrintable(h.t.dialogs.texts().join('\n')));
    }

    // The register's entry editors, each open in turn, Clear greyed by the question about an
    // unsaved date (a saved row clicked during an entry): Alt+C clicks nothing and types no "c".
    void altLettersInTheEntryWithClearGreyed()
    {
        Household h;
        auto& w = static_cast<frmTransactions&>(h.show("frmTransactions"));
        clickCell(*w.MSHFlexGridTrans, w.StartRow, 0);
        QTest::keyClicks(w.flexDTPicker, "3/2/2026");
        clickCell(*w.MSHFlexGridTrans, 1, 2);
        QCOMPARE(h.t.dialogs.texts(), QStringList{"You have unsaved date. Please save this transaction."});
        h.t.dialogs.clear();
        QVERIFY(!w.cmdCancel->isEnabled());
        QTest::keyClick(w.flexDTPicker, '`');
        QVERIFY(w.cboFlexChkNo->hasFocus());
        QStringList faults = altLettersInto(w);
        QTest::keyClicks(w.cboFlexChkNo, "102`");
        faults << altLettersInto(w);
        QTest::keyClicks(w.cboFlexName, "Grocer`");
        faults << altLettersInto(w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QCOMPARE(w.cboFlexChkNo->Text(), QString("102 "));
        QVERIFY2(h.t.dialogs.shown().empty(), qPrintable(h.t.dialogs.texts().join('\n')));
    }

    // After a save, Clear and Refresh the next entry's date is open with the focus, nothing
    // typed into it: from it and from every other control Tab and Shift+Tab walk the whole
    // register, the open date among it, and come back; the date stays open and untouched.
    void registerRingAfterEachStep_data()
    {
        QTest::addColumn<QString>("step");
        for (const char* step : {"Save", "Clear", "Refresh"}) QTest::newRow(step) << step;
    }
    void registerRingAfterEachStep()
    {
        QFETCH(QString, step);
        Household h;
        auto& w = static_cast<frmTransactions&>(h.show("frmTransactions"));
        typeEntry(w, "102", "Grocer", "5");
        QPushButton* pressed = step == "Save" ? w.cmdTransSave : step == "Clear" ? w.cmdCancel : w.cmdReCalc;
        pressed->setFocus();
        QTest::keyClick(pressed, Qt::Key_Return);
        QCOMPARE(h.t.dialogs.texts(), step == "Save" ? QStringList{"Record Saved"} : QStringList{});
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        QVERIFY(!w.entryInProgress());
        QStringList faults;
        for (QWidget* start : ringOf(w))
            for (bool back : {false, true}) {
                const QString fault = walk(w, start, back);
                if (!fault.isEmpty())
                    faults << QString("%1 from %2: %3").arg(back ? "Shift+Tab" : "Tab", nameOf(start), fault);
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        QVERIFY(w.flexDTPicker->isVisible());
        QVERIFY(!w.entryInProgress());
        QCOMPARE(h.t.dialogs.texts(), step == "Save" ? QStringList{"Record Saved"} : QStringList{});
        // Come back to by Shift+Tab, the date is typed from its month, as when it was opened.
        w.cmdGraph->setFocus(Qt::TabFocusReason);
        press(true);
        QVERIFY(w.flexDTPicker->hasFocus());
        QTRY_COMPARE(w.flexDTPicker->currentSection(), QDateTimeEdit::MonthSection);
    }
};

ZF_TEST(KeyboardTest)
#include "tst_keyboard.moc"
