#include "Fixtures.h"
#include "TestApp.h"
#include "TestMain.h"
#include "app/ButtonKeys.h"
#include "app/Form.h"
#include "common/Style.h"
#include "datastore/Settings.h"
#include "platform/FlexGrid.h"
#include "register/frmHold.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <sqlite3.h>

// A small window for exercising the registry and the guard.
class frmProbe : public Form {
public:
    explicit frmProbe(App& app) : Form(app, "frmProbe")
    {
        cmdSelfUnload = make<QPushButton>("cmdSelfUnload", this);
        onClick(cmdSelfUnload, [this] { cmdSelfUnload_Click(); });
    }
    void Form_Load() override { ++loads; }
    void cmdSelfUnload_Click()
    {
        this->app().forms().unload<frmProbe>();
        stillLoadedInHandler = this->app().forms().isLoaded<frmProbe>();
        ranToEnd = true;  // the handler goes on to its end
    }
    QPushButton* cmdSelfUnload;
    int loads = 0;
    bool ranToEnd = false;
    bool stillLoadedInHandler = true;
};

// Asks before it closes itself.
class frmAsksProbe : public Form {
public:
    explicit frmAsksProbe(App& app) : Form(app, "frmAsksProbe")
    {
        cmdClose = make<QPushButton>("cmdClose", this);
        onClick(cmdClose, [this] { cmdClose_Click(); });
    }
    void cmdClose_Click()
    {
        pointers << pointer();
        if (app().dialogs().msgBox("Close?", Buttons::YesNo, Icon::None) != Answer::Yes) return;
        pointers << pointer();
        app().forms().unload(*this);
    }
    static QString pointer()
    {
        const QCursor* c = QApplication::overrideCursor();
        return !c ? "none" : c->shape() == Qt::WaitCursor ? "busy" : c->shape() == Qt::ArrowCursor ? "arrow" : "other";
    }
    QPushButton* cmdClose;
    QStringList pointers;
};

class frmRegisterProbe : public Form {
public:
    explicit frmRegisterProbe(App& app) : Form(app, "frmRegisterProbe", Support::Second) {}
};

class frmUnloadsInLoad : public Form {
public:
    explicit frmUnloadsInLoad(App& app) : Form(app, "frmUnloadsInLoad") {}
    void Form_Load() override { app().forms().unload<frmUnloadsInLoad>(); }
};

// Two buttons and a box, each press counted.
class frmKeysProbe : public Form {
public:
    explicit frmKeysProbe(App& app) : Form(app, "frmKeysProbe")
    {
        txtName = make<QLineEdit>("txtName", this);
        int x = 0;
        for (auto [b, name] : {std::pair{&cmdOK, "cmdOK"}, std::pair{&cmdOther, "cmdOther"}}) {
            *b = make<QPushButton>(name, this);
            (*b)->setAutoDefault(false);  // as the layout builder makes every button
            (*b)->move(x += 100, 40);
            onClick(*b, [this, b = *b] { ++presses[b->objectName()]; });
        }
    }
    QLineEdit* txtName;
    QPushButton *cmdOK, *cmdOther;
    QMap<QString, int> presses;
};

class AppTest : public QObject {
    Q_OBJECT
private slots:
    void registryLoadsOnTouchAndUnloads()
    {
        TestApp t;
        Forms& forms = t->forms();
        QVERIFY(!forms.isLoaded<frmProbe>());
        forms.unload<frmProbe>();  // not loaded: nothing happens
        frmProbe& w = forms.get<frmProbe>();
        QCOMPARE(w.loads, 1);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.objectName(), QString("frmProbe"));
        QCOMPARE(&forms.get<frmProbe>(), &w);  // touching again does not reload
        forms.show<frmProbe>();
        QVERIFY(w.isVisible());
        forms.hide<frmProbe>();
        QVERIFY(!w.isVisible());
        QVERIFY(forms.isLoaded<frmProbe>());
    }

    // Showing a loaded window that the user minimised brings it back; a maximised one stays
    // maximised.
    void showingAMinimisedWindowBringsItBack()
    {
        TestApp t;
        for (const Qt::WindowStates normal :
             {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
            frmProbe& w = t->forms().show<frmProbe>();
            w.setWindowState(normal | Qt::WindowMinimized);
            QVERIFY(w.isMinimized());
            QCOMPARE(&t->forms().show<frmProbe>(), &w);
            QVERIFY(w.isVisible());
            QVERIFY(!w.isMinimized());
            QCOMPARE(w.windowState() & ~Qt::WindowActive, normal);
            QCOMPARE(w.loads, 1);
            t->forms().unload<frmProbe>();
        }
    }

    void windowUnloadsItselfInsideItsHandler()
    {
        TestApp t;
        frmProbe& w = t->forms().show<frmProbe>();
        QPointer<frmProbe> alive(&w);
        QTest::mouseClick(w.cmdSelfUnload, Qt::LeftButton);
        QVERIFY(alive);  // destroyed later, not under the handler's feet
        QVERIFY(w.ranToEnd);
        QVERIFY(!w.stillLoadedInHandler);
        QVERIFY(!t->forms().isLoaded<frmProbe>());
        processDeferredDeletes();
        QVERIFY(!alive);
        QCOMPARE(t->forms().get<frmProbe>().loads, 1);  // the next touch loads afresh
    }

    // A handler of a window still waiting in its box when its window was unloaded and another
    // of its kind loaded acts on its own window or on nothing: it does not close the new one.
    // The holds window's Release, answered after a save offered its hold afresh, releases
    // nothing and leaves the new holds window open.
    void anOldWindowActsOnItselfOrNothing()
    {
        {
            TestApp t;
            frmAsksProbe& old = t->forms().show<frmAsksProbe>();
            frmAsksProbe* next = nullptr;
            t.dialogs.answer(Answer::Yes);
            t.dialogs.whileNextBoxOpen([&] {
                t->forms().unload<frmAsksProbe>();
                next = &t->forms().show<frmAsksProbe>();
            });
            QTest::mouseClick(old.cmdClose, Qt::LeftButton);
            QVERIFY(next && next != &old);
            QCOMPARE(t->forms().loaded<frmAsksProbe>(), next);
            QVERIFY(next->isVisible());
        }
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        const int hold = addTransaction(db, bank, {QDate(2026, 3, 1), "Hold", "Hold for Grocer", "50.00"});
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, bank);
        typeEntry(main, "Cash", "Grocer", "5.00");
        QTest::mouseClick(main.cmdTransSave, Qt::LeftButton);
        QPointer<frmHold> old(&t->forms().get<frmHold>());
        QPointer<frmHold> next;
        t.dialogs.whileNextBoxOpen([&] {
            typeEntry(main, "Cash", "Grocer", "3.00");
            QTest::mouseClick(main.cmdTransSave, Qt::LeftButton);
            next = t->forms().loaded<frmHold>();
            t.dialogs.answer(Answer::Yes);  // to "Release hold?", once "Record Saved" is answered
        });
        QTest::mouseClick(old->cmdRelease, Qt::LeftButton);
        QVERIFY(next && next != old);
        QCOMPARE(t->forms().loaded<frmHold>(), next.data());
        QVERIFY(next->isVisible());
        QCOMPARE(db.scalarText("select WithdrawalAmt from Transactions where TransNum = ?1", hold), QString("50.00"));
        QCOMPARE(t->state().HoldReleased, 0);
        QVERIFY(t.logText().isEmpty());
    }

    // While a press runs, the pointer over the program is the busy one; while a box of it waits
    // for the user, the arrow; once the press has ended, the pointer is the program's own again.
    void busyWhileAPressRuns()
    {
        TestApp t;
        frmAsksProbe& w = t->forms().show<frmAsksProbe>();
        QString inTheBox;
        t.dialogs.whileNextBoxOpen([&] { inTheBox = frmAsksProbe::pointer(); });
        t.dialogs.answer(Answer::No);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(w.pointers, QStringList{"busy"});
        QCOMPARE(inTheBox, QString("arrow"));
        QCOMPARE(frmAsksProbe::pointer(), QString("none"));
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
        QCOMPARE(w.pointers, (QStringList{"busy", "busy", "busy"}));
        QCOMPARE(frmAsksProbe::pointer(), QString("none"));
    }

    // A window closed while two of its boxes are open: in Reconcile, a click on an empty row
    // ("Please choose from the list."), then, behind that box, Reconcile and Exit pressed as
    // a screen reader presses them. The window goes from the registry at once, but is
    // destroyed only once both boxes have returned and the handlers waiting in them have run
    // to their end on it.
    void windowClosedWhileItsBoxesAreOpen()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const int row = addTransaction(db, bank, {QDate(2026, 2, 9), "101", "Grocer", "5.00", " ", "-5.00"});
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, bank);
        QTest::mouseClick(main.cmdReconcile, Qt::LeftButton);
        frmReconcile& r = t->forms().get<frmReconcile>();
        QPointer<frmReconcile> alive(&r);
        bool underFirst = false, underSecond = false;
        t.dialogs.whileNextBoxOpen([&] {
            t.dialogs.whileNextBoxOpen([&] {
                QTest::mouseClick(r.cmdCancel, Qt::LeftButton);
                QVERIFY(!t->forms().isLoaded<frmReconcile>());
                processDeferredDeletes();
                underSecond = alive;
            });
            QTest::mouseClick(r.cmdReconcile, Qt::LeftButton);
            processDeferredDeletes();
            underFirst = alive;
        });
        clickCell(*r.MSHFlexGridRecon, 3, 0);
        QVERIFY(underSecond);
        QVERIFY(underFirst);
        QCOMPARE(t.dialogs.texts(),
                 (QStringList{"Please choose from the list.", "Please choose a transaction to reconcile."}));
        processDeferredDeletes();
        QVERIFY(!alive);
        QVERIFY(main.isVisible());
        QCOMPARE(db.scalarInt("select Reconcile from Transactions where TransNum = ?1", row), qint64(0));
        QVERIFY(t.logText().isEmpty());
        // The next showing loads it afresh.
        QTest::mouseClick(main.cmdReconcile, Qt::LeftButton);
        QCOMPARE(t->forms().get<frmReconcile>().MSHFlexGridRecon->TextMatrix(1, 2), QString("Grocer"));
    }

    // While another program holds the database file in a transaction of its own, a step is
    // refused with a word of its own instead of the common report: nothing was stored, and
    // the step can be tried again; the log keeps the report's line. Once that program lets
    // go, the same save stores its row, once.
    void stepRefusedWhileAnotherProgramHoldsTheFile()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        typeEntry(w, "Cash", "Grocer", "5");
        sqlite3* other = nullptr;
        QCOMPARE(
            sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        sqlite3_close_v2(other);

        QCOMPARE(t.dialogs.texts(), QStringList{"Another program is using the database file " + db.databaseFile() +
                                                ", so nothing was stored. Close that program, or wait until it has "
                                                "finished, and try again."});
        QCOMPARE(t.dialogs.shown()[0].icon, Icon::Exclamation);
        QCOMPARE(t.logText(), QString("03/14/2026 09:05 An error occurred in frmSplash.form_load. -5database is "
                                      "locked\r\n"));
        QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
        t.dialogs.clear();
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{"Record Saved"});
        QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(1));
    }

    void showingAWindowThatUnloadedInItsLoadIs364()
    {
        TestApp t;
        try {
            t->forms().show<frmUnloadsInLoad>();
            QFAIL("expected error 364");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 364);
        }
    }

    void reportBoxAndLogLine()
    {
        TestApp t;
        t.env.clock = QDateTime(QDate(2026, 7, 4), QTime(18, 3, 59));
        frmProbe& w = t->forms().get<frmProbe>();
        w.guard([] { throw AppError(-19, "UNIQUE constraint failed  "); });
        w.guard([] { throw AppError(91, "Object variable not set"); });
        frmRegisterProbe& r = t->forms().get<frmRegisterProbe>();
        r.guard([] { throw AppError(13, "Type mismatch"); });

        const auto& shown = t.dialogs.shown();
        QCOMPARE(int(shown.size()), 3);
        QCOMPARE(shown[0].text, "An error occurred in frmSplash.form_load. UNIQUE constraint failed  \n\r"
                                "Report this error to " +
                                    Settings::SupportAddress + " and receive a free update.");
        QCOMPARE(shown[0].title, QString("ZentaroFundlore"));
        QCOMPARE(shown[0].buttons, Buttons::Ok);
        QCOMPARE(shown[0].icon, Icon::None);
        QVERIFY(shown[2].text.contains(Settings::RegisterSupportAddress));
        QVERIFY(!shown[1].text.contains(Settings::RegisterSupportAddress));

        QCOMPARE(t.logText(), QString("07/04/2026 18:03 An error occurred in frmSplash.form_load. -19UNIQUE "
                                      "constraint failed\r\n"
                                      "07/04/2026 18:03 An error occurred in frmSplash.form_load. 91Object "
                                      "variable not set\r\n"
                                      "07/04/2026 18:03 An error occurred in frmSplash.form_load. 13Type "
                                      "mismatch\r\n"));
        QCOMPARE(t->state().LogText,
                 QString("07/04/2026 18:03 An error occurred in frmSplash.form_load. 13Type mismatch"));
    }

    void unwritableLogIsSkipped()
    {
        TestApp t;
        QVERIFY(QDir().mkdir(t.path("ZDL_log.txt")));  // a folder where the log should be
        frmProbe& w = t->forms().get<frmProbe>();
        w.guard([] { throw AppError(1, "x"); });
        QCOMPARE(int(t.dialogs.shown().size()), 1);
    }

    void quitStopsTheHandlerThroughNestedGuards()
    {
        TestApp t;
        frmProbe& w = t->forms().get<frmProbe>();
        bool after = false, innerAfter = false;
        w.guard([&] {
            w.guard([&] {
                t->quit();
                innerAfter = true;
            });
            after = true;
        });
        QVERIFY(t->quitRequested());
        QVERIFY(!innerAfter);
        QVERIFY(!after);
        QVERIFY(t.dialogs.shown().empty());
    }

    // Enter and the keypad's Enter press the focused push button, once, as Space does; a
    // window's default button answers Enter elsewhere in the window.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QString>("window");  // "default": cmdOK is its default button; "none": Enter presses nothing
        QTest::addColumn<QString>("pressed");
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
        // one table row a line
        // clang-format off
        QTest::newRow("Enter") << "cmdOther" << int(Qt::Key_Return) << none << false << "" << "cmdOther";
        QTest::newRow("keypad Enter") << "cmdOther" << int(Qt::Key_Enter) << keypad << false << "" << "cmdOther";
        QTest::newRow("Enter on another than the default") << "cmdOther" << int(Qt::Key_Return) << none << false << "default" << "cmdOther";
        QTest::newRow("Enter on the default") << "cmdOK" << int(Qt::Key_Return) << none << false << "default" << "cmdOK";
        QTest::newRow("Enter in a box: the default") << "txtName" << int(Qt::Key_Return) << none << false << "default" << "cmdOK";
        QTest::newRow("Enter in a box, no default") << "txtName" << int(Qt::Key_Return) << none << false << "" << "";
        QTest::newRow("Ctrl+Enter") << "cmdOther" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << "" << "";
        QTest::newRow("a held Enter's repeats") << "cmdOther" << int(Qt::Key_Return) << none << true << "" << "";
        QTest::newRow("a window where Enter presses nothing") << "cmdOther" << int(Qt::Key_Return) << none << false << "none" << "";
        // clang-format on
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QString, window);
        QFETCH(QString, pressed);
        TestApp t;
        TestApp other;  // a second program's keys leave these windows alone
        other->forms().show<frmKeysProbe>();
        frmKeysProbe& w = t->forms().show<frmKeysProbe>();
        if (window == "default") setDefaultButton(&w, w.cmdOK);
        if (window == "none") ButtonKeys::enterPressesNothing(&w);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* f = w.findChild<QWidget*>(focus);
        f->setFocus(Qt::TabFocusReason);
        QVERIFY(f->hasFocus());
        const auto mods = Qt::KeyboardModifiers(modifiers);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, mods, QStringLiteral("\r"), autoRepeat);
            QApplication::sendEvent(f, &e);
        }
        QMap<QString, int> expected;
        if (!pressed.isEmpty()) expected[pressed] = 1;
        QCOMPARE(w.presses, expected);
        QVERIFY(other->forms().get<frmKeysProbe>().presses.isEmpty());
    }

    void closeBoxUnloadsAndLastWindowEndsTheProgram()
    {
        TestApp t;
        frmProbe& w = t->forms().show<frmProbe>();
        frmRegisterProbe& r = t->forms().show<frmRegisterProbe>();
        r.setHasCloseBox(false);
        r.close();
        QVERIFY(t->forms().isLoaded<frmRegisterProbe>());  // no close box: the request is ignored
        w.close();
        QVERIFY(!t->forms().isLoaded<frmProbe>());
        QVERIFY(!t->quitRequested());
        r.setHasCloseBox(true);
        r.close();
        QVERIFY(t->quitRequested());
    }
};
ZF_TEST(AppTest)
#include "tst_app.moc"
