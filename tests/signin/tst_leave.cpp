/*
 * Drives the leave window (frmExit) through its three buttons: Exit ends the run, Change User
 * returns to fresh start-up and sign-in windows, and Cancel only hides it. everythingOpen builds a
 * signed-in session with every window shown and the leave window on top. A HideRecorder built
 * after that watches each visible window and logs its Hide event, so a test can check the exact
 * close order. Each test then checks what remains: loaded windows, the quit request, the database
 * connection and its folders, and the stored CurrentBank number.
 */
#include "Fixtures.h"
#include "TestMain.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"
#include "signin/frmExit.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"
#include "signin/frmRestore.h"
#include "signin/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

namespace {

// The working windows both leave paths close, in their order.
const QStringList kUnloadOrder = {"frmBanks",   "frmAddBank",   "frmTransactions", "frmCategories", "frmSplash",
                                  "frmLogin",   "frmAbout",     "frmAddCat",       "frmHold",       "frmSummary",
                                  "frmChkList", "frmGraph",     "frmChangePass",   "frmMove",       "frmNewUser",
                                  "FrmPrint",   "frmReconcile", "frmUsers",        "frmCheckSize"};
// Help windows. Exit hides them with the rest, in no fixed order. Change User leaves them loaded,
// so both tests name them apart from kUnloadOrder.
const QStringList kHelpPages = {"frmHelpAddCat", "frmHelpAddSubCat", "frmHelpAddAcct"};

// Stand-ins for the windows that other parts of the program provide: a window by its name.
constexpr const char* kStandNames[] = {
    "frmBanks",      "frmAddBank",       "frmCategories", "frmAbout",      "frmAddCat",     "frmHold",
    "frmSummary",    "frmChkList",       "frmGraph",      "frmChangePass", "frmMove",       "FrmPrint",
    "frmReconcile",  "frmUsers",         "frmCheckSize",  "frmPickCheck",  "frmCheckWrite", "frmBusCheckWrite",
    "frmHelpAddCat", "frmHelpAddSubCat", "frmHelpAddAcct"};

// Each index N gives a distinct class, so show<Stand<N>>() is a separate window type for each
// entry of kStandNames. The name passed to Form is the object name that HideRecorder logs.
template <std::size_t N> class Stand : public Form {
public:
    explicit Stand(App& a) : Form(a, kStandNames[N]) { resize(200, 100); }
};

// The comma fold calls show once per index, Stand<0> first, so each of the 21 names gets one
// window, in array order.
template <std::size_t... I> void showStands(Forms& f, std::index_sequence<I...>) { (f.show<Stand<I>>(), ...); }

// Records the order in which watched windows are hidden (an unload hides first).
class HideRecorder : public QObject {
public:
    // Only this app's windows that are visible now are watched; windows shown later are never
    // recorded. Build it after the session is set up and before the button is clicked.
    explicit HideRecorder(App& app)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form*>(w); f && &f->app() == &app && f->isVisible()) f->installEventFilter(this);
    }
    QStringList order;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) order << o->objectName();
        // Returning false lets the Hide event reach the window unchanged; the filter only
        // observes.
        return false;
    }
};

// A signed-in session: a bank chosen and every window of the program open, the leave window
// on top.
frmExit& everythingOpen(TestApp& t)
{
    // ann is an administrator, and bank 7 goes into both the CurrentBank row and the shared state,
    // so a reset to 0 shows in each.
    Database& db = t.db();
    addUser(db, "ann", "pw ann", true);
    db.exec("update CurrentBank set BankNum = 7");
    SharedState& s = t->state();
    s.CurrentUser = "ann";
    s.CurrentBankNum = 7;
    // The hold fields get non-default values so the Change User test can see them cleared.
    s.HoldExists = 1;
    s.HoldReleased = 1;
    s.HoldPayee = "Hold for Rent";
    Forms& f = t->forms();
    f.show<frmSplash>();
    f.show<frmLogin>();
    f.show<frmNewUser>();
    f.show<frmTransactions>();
    // Twenty-one windows, one per kStandNames entry. With the four above, frmRestore and frmExit,
    // that makes 27 windows, and Exit hides each of them once.
    showStands(f, std::make_index_sequence<std::size(kStandNames)>());
    f.show<frmRestore>();
    return f.show<frmExit>();
}

// Reads the stored CurrentBank row; both leave paths are expected to leave it at 0.
qint64 storedCurrentBank(TestApp& t) { return t.db().scalarInt("select BankNum from CurrentBank"); }

// Both boxes are set, then a real mouse click on OK runs the button's own click handling.
void attempt(frmLogin& w, const QString& name, const QString& password)
{
    w.txtUserName->setText(name);
    w.txtPassword->setText(password);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
}

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

}  // namespace

class LeaveTest : public QObject {
    Q_OBJECT
private slots:
    void exitClosesEverythingAndEnds()
    {
        TestApp t;
        frmExit& w = everythingOpen(t);
        HideRecorder hides(*t);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);

        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(t->quitRequested());
        // The leave window first, then the list in its order, then whatever the list leaves out.
        QCOMPARE(hides.order.mid(0, 20), QStringList{"frmExit"} + kUnloadOrder);
        // Of the 27 hides, the first 20 are frmExit plus the 19 entries of kUnloadOrder. The last
        // 7 are the three check windows, frmRestore and the three help pages, compared sorted
        // because their order is not fixed.
        const QStringList leftOut =
            sorted(QStringList{"frmPickCheck", "frmCheckWrite", "frmBusCheckWrite", "frmRestore"} + kHelpPages);
        QCOMPARE(sorted(hides.order.mid(20)), leftOut);
        // Nothing stays loaded and the connection is closed. The at-rest folder remains, the
        // working folder is gone, and CurrentBank was set to 0 before the close.
        QCOMPARE(t->forms().loadedCount(), 0);
        QVERIFY(!t->db().isOpen());
        QVERIFY(QDir(t->db().atRestFolder()).exists());
        QVERIFY(!QDir(t->db().workingFolder()).exists());
        QCOMPARE(storedCurrentBank(t), qint64(0));
    }

    void changeUserClosesTheSessionsWindows()
    {
        TestApp t;
        frmExit& w = everythingOpen(t);
        // The raw connection is kept so a later check can show that Change User reuses it instead
        // of reopening the database.
        sqlite3* connection = t->db().handle();
        // The QPointer becomes null once the old splash object is destroyed, which shows the
        // start-up window is replaced, not reshown.
        QPointer<frmSplash> oldSplash = t->forms().loaded<frmSplash>();
        HideRecorder hides(*t);
        QTest::mouseClick(w.cmdChgUser, Qt::LeftButton);
        // Windows removed by Change User are destroyed only when deferred deletes run, so the
        // QPointer checks must come after this call.
        processDeferredDeletes();

        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(!t->quitRequested());
        // The list in its order, then the windows that show or print the last user's data,
        // the leave window last; the help pages hold no user data and stay.
        const QStringList expected =
            kUnloadOrder + QStringList{"frmPickCheck", "frmCheckWrite", "frmBusCheckWrite", "frmRestore", "frmExit"};
        // The exact order is the 19 of kUnloadOrder, then the three check windows, frmRestore and
        // frmExit, 24 in all; the help pages never hide.
        QCOMPARE(hides.order, expected);
        const QStringList stay = sorted(QStringList{"frmSplash", "frmLogin"} + kHelpPages);
        QCOMPARE(sorted(t->forms().loadedNames()), stay);
        QVERIFY(oldSplash.isNull());
        QVERIFY(t->forms().get<frmSplash>().isVisible());
        QVERIFY(t->forms().get<frmLogin>().isVisible());

        // Unlike Exit, Change User keeps the connection open on the same handle and keeps the
        // working folder. The bank and hold fields are cleared in both the row and the state.
        QVERIFY(t->db().isOpen());
        QVERIFY(t->db().handle() == connection);
        QVERIFY(QDir(t->db().workingFolder()).exists());
        QCOMPARE(storedCurrentBank(t), qint64(0));
        const SharedState& s = t->state();
        QCOMPARE(s.CurrentBankNum, 0);
        QCOMPARE(s.HoldExists, 0);
        QCOMPARE(s.HoldReleased, 0);
        QVERIFY(s.HoldPayee.isEmpty());
    }

    void changeUserTwiceStartsSignInAfresh()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw ann", true);
        addUser(db, "bob", "pw bob");
        t->forms().show<frmSplash>();
        frmLogin* login = &t->forms().show<frmLogin>();
        sqlite3* connection = db.handle();

        for (int round = 0; round < 2; ++round) {
            // VersionText is cleared each round, so its value afterwards proves the start-up
            // window's load ran again.
            t->state().VersionText.clear();
            t->state().CurrentBankNum = 3;
            QPointer<frmSplash> oldSplash = t->forms().loaded<frmSplash>();
            QPointer<frmLogin> oldLogin = login;
            // Cancel on the sign-in window opens the leave window, and its Change User then
            // replaces both windows.
            QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
            QTest::mouseClick(t->forms().get<frmExit>().cmdChgUser, Qt::LeftButton);
            processDeferredDeletes();

            QVERIFY(oldSplash.isNull());
            QVERIFY(oldLogin.isNull());
            QVERIFY(!t->forms().isLoaded<frmExit>());
            // The start-up window's load ran again in full, the checks included.
            QCOMPARE(t->state().VersionText, QString("Version 2.3"));
            QVERIFY(t->forms().get<frmSplash>().isVisible());
            login = &t->forms().get<frmLogin>();
            QVERIFY(login->isVisible());
            QVERIFY(db.handle() == connection);
            QCOMPARE(t->state().CurrentBankNum, 0);
        }
        // One failure, then bob's right password: after two rounds of Change User, the new sign-in
        // window still signs him in.
        attempt(*login, "bob", "wrong");
        attempt(*login, "bob", "pw bob");
        QVERIFY(!t->quitRequested());
        QCOMPARE(t->state().CurrentUser, QString("bob"));
        QVERIFY(t->forms().isLoaded<frmTransactions>());
    }

    void exitBeforeSignInAfterCancel()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw ann", true);
        db.exec("update CurrentBank set BankNum = 5");
        t->forms().show<frmSplash>();
        frmLogin& login = t->forms().show<frmLogin>();

        QTest::mouseClick(login.cmdCancel, Qt::LeftButton);
        frmExit& w = t->forms().get<frmExit>();
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QString("Leave Zentaro"));
        QCOMPARE(w.Label1->text(), QString("Leave Zentaro Fundlore?"));
        QCOMPARE(w.Label2->text(), QString("All unsaved data will be lost."));
        QCOMPARE(w.cmdChgUser->text(), QString("Change User"));
        QCOMPARE(w.cmdCancel->text(), QString("Cancel"));
        QCOMPARE(w.cmdExit->text(), QString("Exit"));
        // The frame height is compared with the twips() conversion of 2535.
        QCOMPARE(w.frameGeometry().height(), twips(2535));

        // Cancel only hides it; the next showing is the same window.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QVERIFY(t->forms().isLoaded<frmExit>());
        QTest::mouseClick(login.cmdCancel, Qt::LeftButton);
        // The same address shows the leave window stayed loaded and was not rebuilt.
        QCOMPARE(&t->forms().get<frmExit>(), &w);
        QVERIFY(w.isVisible());

        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(t->quitRequested());
        QCOMPARE(t->forms().loadedCount(), 0);
        QVERIFY(!db.isOpen());
        QVERIFY(QDir(db.atRestFolder()).exists());
        QCOMPARE(storedCurrentBank(t), qint64(0));
    }

    // A dropped CurrentBank table keeps the connection open, while a closed connection makes every
    // query fail. Each case puts its own description into the report.
    void brokenDatabase_data()
    {
        QTest::addColumn<bool>("connectionClosed");
        QTest::addColumn<QString>("description");
        QTest::newRow("table gone") << false << "no such table: CurrentBank";
        QTest::newRow("connection closed") << true << "Operation is not allowed when the object is closed.";
    }
    void brokenDatabase()
    {
        QFETCH(bool, connectionClosed);
        QFETCH(QString, description);
        const QString report = "An error occurred in frmSplash.form_load. " + description +
                               "\n\rReport this error to support@zentarofundlore.example and "
                               "receive a free update.";
        auto breakIt = [&](TestApp& t) {
            if (connectionClosed) {
                t->db().CloseDB();
            } else {
                t->db().exec("drop table CurrentBank");
            }
        };

        {  // Change User reports and stops before closing anything.
            TestApp t;
            frmExit& w = everythingOpen(t);
            breakIt(t);
            const QStringList before = sorted(t->forms().loadedNames());
            QTest::mouseClick(w.cmdChgUser, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts(), QStringList{report});
            QVERIFY(!t->quitRequested());
            // The same windows are loaded and the bank is still 7: Change User stops at the error
            // without closing anything.
            QCOMPARE(sorted(t->forms().loadedNames()), before);
            QCOMPARE(t->state().CurrentBankNum, 7);
        }
        {  // Exit reports and ends all the same.
            TestApp t;
            frmExit& w = everythingOpen(t);
            breakIt(t);
            QTest::mouseClick(w.cmdExit, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts(), QStringList{report});
            // The error also goes to the log, and the quit, the unloading and the close still
            // happen.
            QVERIFY(t.logText().contains("An error occurred in frmSplash.form_load. "));
            QVERIFY(t->quitRequested());
            QCOMPARE(t->forms().loadedCount(), 0);
            QVERIFY(!t->db().isOpen());
        }
    }
};
ZF_TEST(LeaveTest)
#include "tst_leave.moc"
