#include "Fixtures.h"
#include "TestApp.h"
#include "TestMain.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/QtDialogs.h"
#include "register/frmTransactions.h"
#include "reminders/frmChkList.h"
#include "summary/frmSummary.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QWindow>

#include <functional>

// Keys typed on over a message box, as a fast typist types who has not seen the box yet: the
// program's own box, keys 10 to 150 ms apart on a clock the test moves. Whatever is typed
// before the box is answered on purpose (a key after a pause) reaches nothing: no date is
// taken for another, nothing lands in the window behind.

namespace {

qint64 now = 0;  // the clock the boxes time their keys by

struct Key {
    qint64 gap;  // ms since the key before
    Qt::Key key;
    QString text;
};

// A text as a keyboard types it, each key 10 to 150 ms after the one before: "\r" is Enter,
// "\t" Tab, "`" the register's advance key.
QList<Key> keysOf(const QString& text, QRandomGenerator& g)
{
    QList<Key> keys;
    for (const QChar c : text) {
        const qint64 gap = 10 + g.bounded(141);
        if (c == u'\r')
            keys << Key{gap, Qt::Key_Return, QStringLiteral("\r")};
        else if (c == u'\t')
            keys << Key{gap, Qt::Key_Tab, QString()};
        else
            keys << Key{gap, Qt::Key(c.toUpper().unicode()), QString(c)};
    }
    return keys;
}

// A key as the keyboard sends it: to the window that has the focus, which hands it on to its
// control (a window a box blocks takes none).
void press(const Key& k)
{
    if (QWindow* w = QGuiApplication::focusWindow())
        QTest::sendKeyEvent(QTest::Click, w, k.key, k.text, Qt::NoModifier);
}

// What a run over a box came to.
struct Run {
    QStringList texts;      // what the boxes said, each box once
    int answersNeeded = 0;  // the boxes still up when the keys were all typed
};

// Opens a box with `trigger` and types `keys` on, as a person who has not seen the box yet:
// `early` of them already on their way while it comes up (which takes `opening` ms), the rest
// one a turn of the event loop, into whatever has the focus. Then each box still up is read
// and answered with Enter.
Run typeOver(const std::function<void()>& trigger, const QList<Key> keys, int early, qint64 opening)
{
    Run run;
    qsizetype next = 0;
    QList<QPointer<QMessageBox>> seen;
    // One key a turn: a key sent runs the event loop, where the next must not come yet. A box
    // the keys open starts the typing again inside its own loop.
    QTimer typing;
    typing.setInterval(0);
    typing.setSingleShot(true);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        for (const QPointer<QMessageBox>& b : seen)
            if (b && b->isVisible() && !run.texts.contains(b->text())) run.texts << b->text();
        if (next < keys.size()) {
            now += keys[next].gap;
            press(keys[next++]);
            typing.start();
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            typing.stop();
            return;
        }
        // The person reads the message and answers it; a box no key answers is closed so
        // that the test goes on to fail.
        if (++run.answersNeeded > 3) {
            box->reject();
            typing.start();
            return;
        }
        now += QtDialogs::Pause + 200;
        press(Key{0, Qt::Key_Return, QStringLiteral("\r")});
        typing.start();
    });
    struct Opening : QObject {
        std::function<bool(QObject*, QEvent*)> f;
        bool eventFilter(QObject* o, QEvent* e) override { return f(o, e); }
    } watch;
    watch.f = [&](QObject* o, QEvent*) {
        auto* b = qobject_cast<QMessageBox*>(o);
        if (!b || seen.contains(b)) return false;
        // A box is being made. It takes a while to come up; the keys typed meanwhile wait for it.
        seen << b;
        now += opening;
        QWidget* to = QApplication::focusWidget();
        for (const qsizetype first = next; next < first + early && next < keys.size() && to; ++next) {
            const Key& k = keys[next];
            QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, k.key, Qt::NoModifier, k.text));
            QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text));
        }
        typing.start();
        return false;
    };
    QCoreApplication::instance()->installEventFilter(&watch);
    trigger();
    // What is left to type goes on into the window.
    if (!QTest::qWaitFor([&] { return !typing.isActive(); }, 5000)) qWarning("the typing did not end");
    QCoreApplication::instance()->removeEventFilter(&watch);
    return run;
}

// A window with its date box, over the program's own message boxes.
struct Over {
    QtDialogs boxes{[] { return now; }};
    TestApp t{boxes};
};

void activate(QWidget* w)
{
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w)) qWarning("%s did not become active", qPrintable(w->objectName()));
}

}  // namespace

class TypedAheadTest : public QObject {
    Q_OBJECT
private slots:
    // In each window with a date box: the next entry typed on over the box a step opened
    // ("Record Saved", a refused date, a missing description), with some keys already on
    // their way as it opens. The box waits for its answer, and once it is answered the
    // file holds what it held, the date box its date, and the window nothing of the keys.
    void nothingTypedOverABoxLandsBehindIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<quint32>("seed");
        // one table row a line
        // clang-format off
        QTest::newRow("register, Record Saved") << "register" << "Record Saved" << 20261220u;
        QTest::newRow("register, a refused date") << "register" << "refused" << 20261221u;
        QTest::newRow("summary, a refused date") << "summary" << "refused" << 20261222u;
        QTest::newRow("reminder list, a refused date") << "reminder list" << "refused" << 20261223u;
        QTest::newRow("reminder list, no description") << "reminder list" << "description" << 20261224u;
        // clang-format on
    }
    void nothingTypedOverABoxLandsBehindIt()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(quint32, seed);
        if (qEnvironmentVariableIsSet("ZF_DATE_SEED")) seed = quint32(qEnvironmentVariableIntValue("ZF_DATE_SEED"));
        QRandomGenerator g(seed);
        for (int i = 0; i < 12; ++i) {
            const int early = int(g.bounded(5));
            const qint64 opening = g.bounded(1000);
            const QString where = QString("seed %1, run %2: %3 keys on their way, the box up after %4 ms")
                                      .arg(seed)
                                      .arg(i)
                                      .arg(early)
                                      .arg(opening);
            if (window == "register") overTheRegister(box, g, early, opening, where);
            if (window == "summary") overTheSummary(g, early, opening, where);
            if (window == "reminder list") overTheReminders(box, g, early, opening, where);
            if (QTest::currentTestFailed()) return;
        }
    }

private:
    // One box, which the keys typed on did not answer: it was still up for the person's answer.
    static void checkRun(const Run& run, const QString& text, const QString& where)
    {
        QVERIFY2(run.texts.size() == 1 && run.texts[0].startsWith(text),
                 qPrintable(where + ": the boxes said " + run.texts.join(" | ")));
        QVERIFY2(run.answersNeeded >= 1, qPrintable(where + ": the keys typed on answered the box"));
        QVERIFY2(run.answersNeeded <= 1, qPrintable(where + ": the answer did not reach the box"));
    }

    void overTheRegister(const QString& box, QRandomGenerator& g, int early, qint64 opening, const QString& where)
    {
        Over o;
        Database& db = o.t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        frmTransactions& w = showRegister(o.t, "ann");
        chooseBank(o.t, bank);
        activate(&w);
        const QList<Key> next = keysOf("12 12 2026`Debit`Grocer`7.12`\r", g);
        Run run;
        if (box == "Record Saved") {
            typeEntry(w, "101", "Grocer", "5");
            w.cmdTransSave->setFocus();
            run = typeOver([&] { QTest::keyClick(w.cmdTransSave, Qt::Key_Return); }, next, early, opening);
        } else {
            clickCell(*w.MSHFlexGridTrans, w.StartRow, 0);
            QTest::keyClicks(w.flexDTPicker, "13/1/2026");
            run = typeOver([&] { QTest::keyClick(w.flexDTPicker, '`'); }, next, early, opening);
            QVERIFY2(QTest::qWaitFor([&] { return w.flexDTPicker->hasFocus(); }),
                     qPrintable(where + ": the date lost the focus"));
        }
        // The file holds the entry saved before the box, and nothing else.
        const QStringList rows = rowsOf(db, "select TransDate, CheckNum from Transactions");
        const QStringList saved{o.t.env.clock.date().toString(Qt::ISODate) + "|101"};
        QVERIFY2(rows == (box == "Record Saved" ? saved : QStringList()), qPrintable(where + ": " + rows.join(' ')));
        // The date open for the next entry holds the date it opened with; nothing typed over
        // the box reached the row.
        QVERIFY2(w.flexDTPicker->Value() == o.t.env.clock.date() && !w.flexDTPicker->typing(),
                 qPrintable(where + ": the date holds " + w.flexDTPicker->Text()));
        for (int c = 1; c < 5; ++c)
            QVERIFY2(w.MSHFlexGridTrans->TextMatrix(w.StartRow, c).isEmpty(),
                     qPrintable(where + ": the entry row holds " + w.MSHFlexGridTrans->TextMatrix(w.StartRow, c)));
        QVERIFY2(w.cboFlexChkNo->Text().isEmpty() && w.cboFlexName->Text().isEmpty() && w.txtFlex->Text().isEmpty(),
                 qPrintable(where));
        QVERIFY2(!w.entryInProgress() || box == "refused", qPrintable(where + ": an entry begun"));
        checkRun(run, box == "Record Saved" ? "Record Saved" : "13/1/2026 is not a date.", where);
    }

    void overTheSummary(QRandomGenerator& g, int early, qint64 opening, const QString& where)
    {
        Over o;
        Database& db = o.t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 12, 12), "101", "Grocer", "5.00", " ", "-5.00"});
        showRegister(o.t, "ann");
        chooseBank(o.t, bank);
        frmSummary& w = o.t->forms().show<frmSummary>();
        activate(&w);
        DatePicker* p = w.SrchDTPicker;
        QStringList changes;
        connect(p, &DatePicker::Change, p, [&] { changes << p->Text(); });
        p->setFocus();
        QTest::keyClicks(p, "13/01/2026");
        const Run run =
            typeOver([&] { QTest::keyClick(p, Qt::Key_Tab); }, keysOf("12/12/2026\t\rGrocer\r", g), early, opening);
        QVERIFY2(changes.isEmpty() && !p->Value().isValid(), qPrintable(where + ": the date became " + p->Text()));
        QVERIFY2(QTest::qWaitFor([&] { return p->hasFocus(); }), qPrintable(where + ": the date lost the focus"));
        QVERIFY2(w.cboSrchName->Text().isEmpty(), qPrintable(where + ": the name holds " + w.cboSrchName->Text()));
        checkRun(run, "13/01/2026 is not a date.", where);
    }

    void overTheReminders(const QString& box, QRandomGenerator& g, int early, qint64 opening, const QString& where)
    {
        Over o;
        o.t.db();
        o.t->state().CurrentUser = "ann";
        frmChkList& w = o.t->forms().show<frmChkList>();
        activate(&w);
        DatePicker* p = w.DTPickerRmd;
        const QDate held = p->Value();
        p->setFocus();
        clickDateSection(p, 0);
        Run run;
        if (box == "refused") {
            // The year's last digit makes the date whole, and the window judges it at once.
            QTest::keyClicks(p, "13/1/202");
            run = typeOver([&] { QTest::keyClick(p, '6'); }, keysOf(" Pay rent\t12/12/2026\t\r", g), early, opening);
            QVERIFY2(p->Value() == held, qPrintable(where + ": the date became " + p->Text()));
            QVERIFY2(QTest::qWaitFor([&] { return p->hasFocus(); }), qPrintable(where + ": the date lost the focus"));
        } else {
            QTest::keyClicks(p, "12/12/2026");  // whole: the description is next, left empty
            w.cmdAddItem->setFocus();
            run = typeOver([&] { QTest::keyClick(w.cmdAddItem, Qt::Key_Return); }, keysOf("Pay rent\r12/13/2026\r", g),
                           early, opening);
            QVERIFY2(p->Value() == QDate(2026, 12, 12), qPrintable(where + ": the date became " + p->Text()));
        }
        const QStringList rows = rowsOf(o.t.db(), "select RemindDate, RemindDesc from Remind");
        QVERIFY2(rows.isEmpty(), qPrintable(where + ": stored " + rows.join(' ')));
        QVERIFY2(w.txtDesc->Text().isEmpty(), qPrintable(where + ": the description holds " + w.txtDesc->Text()));
        checkRun(run, box == "refused" ? "13/1/2026 is not a date." : "Please enter a description for this reminder.",
                 where);
    }
};

ZF_TEST(TypedAheadTest)
#include "tst_typed_ahead.moc"
