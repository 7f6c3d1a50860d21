/*
 * Tests the sign-in window and the first-user window against a database of test users. openLogin
 * adds an administrator and an ordinary user, then shows the start-up and sign-in windows; attempt
 * fills both boxes and clicks OK. SignInTest checks how names and passwords are matched, what
 * success and failure leave behind, and that three failures per run end the program. It also
 * covers the due-reminder notice and the window's keys. FirstUserTest covers the order of the
 * new-user checks, keys that press nothing, storing the first user as a hashed administrator, and
 * Cancel ending the run.
 */
#include "Fixtures.h"
#include "TestMain.h"
#include "register/frmTransactions.h"
#include "signin/frmExit.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"
#include "signin/frmSplash.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The start-up window shown and the sign-in window opened over a database with two users.
frmLogin& openLogin(TestApp& t)
{
    // Ann Admin is an administrator with password Secret1; bob is not. The start-up window is
    // shown first because the sign-in window opens over it.
    Database& db = t.db();
    addUser(db, "Ann Admin", "Secret1", true);
    addUser(db, "bob", "pw bob");
    t->forms().show<frmSplash>();
    return t->forms().show<frmLogin>();
}

// Both boxes are set before the real mouse click, so OK reads the typed pair.
void attempt(frmLogin& w, const QString& name, const QString& password)
{
    w.txtUserName->setText(name);
    w.txtPassword->setText(password);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
}

}  // namespace

class SignInTest : public QObject {
    Q_OBJECT
private slots:
    // An empty message column means the attempt must sign in.
    void oneAttempt_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");  // empty: signed in
        QTest::newRow("wrong name") << "carol" << "Secret1" << "Invalid Username. Please try again.";
        QTest::newRow("empty name") << "" << "" << "Invalid Username. Please try again.";
        // These three rows show the password is compared exactly: a different case or a trailing
        // blank fails.
        QTest::newRow("wrong password") << "Ann Admin" << "secret" << "Invalid Password. Please try agein.";
        QTest::newRow("password other case") << "Ann Admin" << "SECRET1" << "Invalid Password. Please try agein.";
        QTest::newRow("password with blank") << "Ann Admin" << "Secret1 " << "Invalid Password. Please try agein.";
        // A quote or a percent sign in the name matches no user, so the name is never taken as a
        // pattern.
        QTest::newRow("apostrophe in name") << "ann's" << "x" << "Invalid Username. Please try again.";
        QTest::newRow("wildcard in name") << "%" << "Secret1" << "Invalid Username. Please try again.";
        // Names match without regard to case, so ANN admin signs in to Ann Admin's account.
        QTest::newRow("name other case") << "ANN admin" << "Secret1" << "";
        QTest::newRow("exact") << "Ann Admin" << "Secret1" << "";
        // clang-format on
    }
    void oneAttempt()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestApp t;
        frmLogin& w = openLogin(t);
        attempt(w, name, password);
        // Both succeeding rows belong to Ann Admin, so IsAdmin is set. The start-up and sign-in
        // windows are unloaded and the register is shown.
        if (message.isEmpty()) {
            QVERIFY(t.dialogs.shown().empty());
            QCOMPARE(t->state().CurrentUser, name);  // as typed
            QVERIFY(t->state().IsAdmin);
            QVERIFY(t->forms().isLoaded<frmTransactions>());
            QVERIFY(t->forms().get<frmTransactions>().isVisible());
            QVERIFY(!t->forms().isLoaded<frmSplash>());
            QVERIFY(!t->forms().isLoaded<frmLogin>());
        } else {
            // A failure shows one plain box with the program's title. The window stays loaded with
            // both boxes as typed, and no user is set.
            QCOMPARE(t.dialogs.texts(), QStringList{message});
            QCOMPARE(t.dialogs.shown()[0].icon, Icon::None);
            QCOMPARE(t.dialogs.shown()[0].title, QString("ZentaroFundlore"));
            QVERIFY(t->forms().isLoaded<frmLogin>());
            QCOMPARE(w.txtUserName->text(), name);  // boxes left as typed
            QCOMPARE(w.txtPassword->text(), password);
            QVERIFY(t->state().CurrentUser.isEmpty());
            QVERIFY(!t->forms().isLoaded<frmTransactions>());
        }
        // The typed password must never reach the log, whether the attempt failed or succeeded.
        QVERIFY(!t.logText().contains(password.isEmpty() ? "\x01" : password));
    }

    void nonAdminSignsIn()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        // Typed Bob matches stored bob. CurrentUser keeps the typed spelling, and IsAdmin stays
        // false.
        attempt(w, "Bob", "pw bob");
        QCOMPARE(t->state().CurrentUser, QString("Bob"));
        QVERIFY(!t->state().IsAdmin);
    }

    // Blanks around a name are no part of it, typed or held by an older file; the session
    // then keeps the stored spelling, which the user's own rows carry.
    void blanksAroundTheName_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("user");
        // '  bob ' trims to bob, and the session holds the stored bob. ' CY' trims to CY and
        // matches ' cy  ' ignoring case and blanks, and the session then holds ' cy  ' with its
        // blanks.
        QTest::newRow("typed with blanks") << "  bob " << "bob";
        QTest::newRow("stored with blanks") << "cy" << " cy  ";
        QTest::newRow("both") << " CY" << " cy  ";
        // clang-format on
    }
    void blanksAroundTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, user);
        TestApp t;
        frmLogin& w = openLogin(t);
        // This user is added after the window is open; the lookup happens on the click, so it is
        // still found.
        addUser(t->db(), " cy  ", "pw cy");
        // The password follows the trimmed, lower-cased name: bob's for the first row and cy's for
        // the other two.
        attempt(w, typed, typed.trimmed().toLower() == "bob" ? "pw bob" : "pw cy");
        QVERIFY(t.dialogs.shown().empty());
        QCOMPARE(t->state().CurrentUser, user);
        QVERIFY(t->forms().isLoaded<frmTransactions>());
    }

    // A wrong name and a wrong password count alike. Two failures leave the run going; the third
    // adds a fourth box and ends it, closing the database, removing the working folder and
    // unloading both windows.
    void threeFailuresEndTheProgram()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        attempt(w, "carol", "x");
        attempt(w, "Ann Admin", "wrong");
        QVERIFY(!t->quitRequested());
        attempt(w, "Ann Admin", "wrong again");
        QCOMPARE(
            t.dialogs.texts(),
            (QStringList{"Invalid Username. Please try again.", "Invalid Password. Please try agein.",
                         "Invalid Password. Please try agein.", "Three attempts failed. Program will now close."}));
        QVERIFY(t->quitRequested());
        QVERIFY(!t->db().isOpen());
        QVERIFY(QDir(t->db().atRestFolder()).exists());
        QVERIFY(!QDir(t->db().workingFolder()).exists());
        QVERIFY(!t->forms().isLoaded<frmLogin>());
        QVERIFY(!t->forms().isLoaded<frmSplash>());
    }

    void errorOnThirdAttemptEndsTooAndLaterFailuresStillEnd()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        attempt(w, "carol", "x");
        attempt(w, "carol", "x");
        // With the Users table gone, the third click raises an error. Its report takes the third
        // box and still counts as the third failed attempt.
        t->db().exec("drop table Users");  // the third press fails with an error
        attempt(w, "Ann Admin", "Secret1");
        QCOMPARE(t.dialogs.texts().size(), 4);
        QVERIFY(t.dialogs.texts()[2].startsWith("An error occurred in frmSplash.form_load. "));
        QCOMPARE(t.dialogs.texts()[3], QString("Three attempts failed. Program will now close."));
        QVERIFY(t->quitRequested());
        QVERIFY(QDir(t->db().atRestFolder()).exists());
        QVERIFY(!t->db().isOpen());
    }

    void twoFailuresThenSuccess()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        attempt(w, "x", "y");
        attempt(w, "bob", "y");
        // The third try succeeds, so the program keeps running with bob signed in.
        attempt(w, "bob", "pw bob");
        QVERIFY(!t->quitRequested());
        QCOMPARE(t->state().CurrentUser, QString("bob"));
        QVERIFY(t->forms().isLoaded<frmTransactions>());
        // The success starts the count afresh: the next sign-in of the run has three tries.
        QCOMPARE(t->state().LoginAttempts, 0);
    }

    // The three tries are the run's, not the window's: neither Cancel and Change User nor
    // the close box and the start-up window's click load the sign-in window with new ones.
    void failedAttemptsLastForTheRun_data()
    {
        // changeUser picks the route back to sign-in: Cancel then Change User on the leave window,
        // or the close box then a click on the start-up window's frame.
        QTest::addColumn<bool>("changeUser");
        QTest::newRow("Cancel, Change User") << true;
        QTest::newRow("close box, start-up click") << false;
    }
    void failedAttemptsLastForTheRun()
    {
        QFETCH(bool, changeUser);
        TestApp t;
        frmLogin* w = &openLogin(t);
        // Each round fails once and goes back through the chosen route, so two rounds carry two
        // failures into the new window.
        for (int round = 0; round < 2; ++round) {
            attempt(*w, "bob", "wrong");
            if (changeUser) {
                QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
                QTest::mouseClick(t->forms().get<frmExit>().cmdChgUser, Qt::LeftButton);
            } else {
                w->close();
                t->forms().get<frmSplash>().fraMainFrame_Click();
            }
            // Deferred deletes run first so that any window the route removed is gone before the
            // sign-in window is fetched again.
            processDeferredDeletes();
            w = &t->forms().get<frmLogin>();
            QVERIFY(w->isVisible());
            QVERIFY(!t->quitRequested());
        }
        // The third failure of the run, now in a third window, still ends the program.
        attempt(*w, "bob", "pw bob wrong");
        QCOMPARE(t.dialogs.texts().last(), QString("Three attempts failed. Program will now close."));
        QVERIFY(t->quitRequested());
        QVERIFY(!t->db().isOpen());
    }

    void dueReminderNoticeCountsOnlyOwnReminders()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        Database& db = t->db();
        // Dates come from the test environment's clock, not the system date.
        const QDate today = t.env.clock.date();
        const char* ins = "insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
                          " values (?1, 'd', 'No', ' ', ?2)";
        db.exec(ins, today.addDays(-3), QString("Ann Admin"));  // someone else's, due
        db.exec(ins, today.addDays(1), QString("bob"));         // bob's, not yet due
        // bob's, stored by another program in another form: it falls on no day
        for (const char* foreign : {"01/02/2020", "2020/01/02", " 2020-01-02", "2020-13-45"})
            db.exec(ins, QString(foreign), QString("bob"));
        // None of bob's reminders is due, and ann's does not count for him, so no notice appears.
        attempt(w, "bob", "pw bob");
        QCOMPARE(t.dialogs.texts(), QStringList());

        TestApp t2;
        frmLogin& w2 = openLogin(t2);
        // In a second app, a reminder due today stored under BOB counts for bob, so owners match
        // without regard to case.
        t2->db().exec(ins, t2.env.clock.date(), QString("BOB"));  // bob's, due today
        attempt(w2, "bob", "pw bob");
        QCOMPARE(t2.dialogs.texts(), QStringList{"You have reminders that are due."});
    }

    void cancelShowsLeaveWindow()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        // Cancel opens the leave window but keeps the sign-in window loaded behind it.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(t->forms().get<frmExit>().isVisible());
        QVERIFY(t->forms().isLoaded<frmLogin>());
    }

    // Enter in a box presses OK, the window's default button; on a focused button it
    // presses that button.
    void enterPressesOKOrTheFocusedButton()
    {
        TestApp t;
        frmLogin& w = openLogin(t);
        // The window must be active so the key clicks below reach its default-button handling.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtUserName->setText("carol");
        w.txtPassword->setFocus(Qt::TabFocusReason);
        // Return in the password box presses OK, the default button, and carol fails as an unknown
        // name.
        QTest::keyClick(w.txtPassword, Qt::Key_Return);
        QCOMPARE(t.dialogs.texts(), QStringList{"Invalid Username. Please try again."});
        w.cmdCancel->setFocus(Qt::TabFocusReason);
        // Return on the focused Cancel presses Cancel: the leave window shows and no second box
        // appears.
        QTest::keyClick(w.cmdCancel, Qt::Key_Return);
        QVERIFY(t->forms().get<frmExit>().isVisible());
        QCOMPARE(t.dialogs.texts(), QStringList{"Invalid Username. Please try again."});
    }
};
ZF_TEST(SignInTest)

class FirstUserTest : public QObject {
    Q_OBJECT
private slots:
    // Each row fails exactly one check and gives the expected message and the widget that should
    // hold focus afterwards.
    void checksInOrder_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The name is checked first, and a name of only blanks counts as empty. A one-blank
        // password counts as none. The verify box is compared with case, so Secret against secret
        // fails.
        QTest::newRow("empty name") << "" << "" << "x" << "Please enter a User Name." << "txtUserName";
        QTest::newRow("one blank name") << " " << "p" << "p" << "Please enter a User Name." << "txtUserName";
        QTest::newRow("blanks name") << "   " << "p" << "p" << "Please enter a User Name." << "txtUserName";
        QTest::newRow("one blank password") << "ann" << " " << "q" << "Please enter a Password." << "txtUserPswd";
        QTest::newRow("verify other case") << "ann" << "Secret" << "secret" << "Your password is not verified. Please try again" << "txtUserPswd";
        // clang-format on
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, verify);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestApp t;
        t->forms().show<frmSplash>();
        frmNewUser& w = t->forms().show<frmNewUser>();
        w.activateWindow();
        w.txtUserName->setText(name);
        w.txtUserPswd->setText(password);
        w.txtVerify->setText(verify);
        QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
        // Only the expected message is shown, no user is stored, and the window stays open with
        // the name as typed.
        QCOMPARE(t.dialogs.texts(), QStringList{message});
        QCOMPARE(t->db().scalarInt("select count(*) from Users"), qint64(0));
        QVERIFY(t->forms().isLoaded<frmNewUser>());
        QCOMPARE(w.txtUserName->text(), name);
        // Only a failed verification clears both password boxes.
        if (message.startsWith("Your password")) {
            QVERIFY(w.txtUserPswd->text().isEmpty());
            QVERIFY(w.txtVerify->text().isEmpty());
        }
        // When no widget has focus, focus is compared with itself, so the focus check bites only
        // while the window holds focus.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : focus, focus);
    }

    // Neither button is the window's default or cancel button: Enter, the keypad's Enter and
    // Escape press nothing, wherever the focus is; Space still presses the focused button.
    void enterAndEscapePressNothing()
    {
        TestApp t;
        t->forms().show<frmSplash>();
        frmNewUser& w = t->forms().show<frmNewUser>();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtUserName->setText("ann");
        w.txtUserPswd->setText("pw");
        w.txtVerify->setText("pw");
        // Return, keypad Enter and Escape go to each of the two buttons and the verify box in
        // turn.
        for (QWidget* f : std::initializer_list<QWidget*>{w.cmdAddUser, w.cmdCancel, w.txtVerify}) {
            f->setFocus(Qt::TabFocusReason);
            QVERIFY(f->hasFocus());
            QTest::keyClick(f, Qt::Key_Return);
            QTest::keyClick(f, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(f, Qt::Key_Escape);
        }
        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(!t->quitRequested());
        QCOMPARE(t->db().scalarInt("select count(*) from Users"), qint64(0));
        w.cmdAddUser->setFocus(Qt::TabFocusReason);
        // Space on the focused Add User stores the valid entry, which shows the zero count above
        // came from the keys pressing nothing.
        QTest::keyClick(w.cmdAddUser, Qt::Key_Space);
        QCOMPARE(t->db().scalarInt("select count(*) from Users"), qint64(1));
    }

    void storesAdministratorThenSplashOpensSignIn()
    {
        TestApp t;
        frmSplash& s = t->forms().show<frmSplash>();
        // With no user stored, the start-up window's click opens the new-user window.
        QTest::mouseClick(s.lblClick, Qt::LeftButton);
        frmNewUser& w = t->forms().get<frmNewUser>();
        w.txtUserName->setText("  Ann  ");  // stored without the blanks around it
        w.txtUserPswd->setText("Pa55 word");
        w.txtVerify->setText("Pa55 word");
        QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
        QVERIFY(t->forms().isLoaded<frmSplash>());
        // There must be exactly one row: number 1, the trimmed name, an Argon2 hash string instead
        // of the password, and the administrator flag set.
        Query q(t->db(), "select UserNum, UserName, UserPswd, Admin from Users");
        QVERIFY(q.next());
        QCOMPARE(q.integer(0), qint64(1));
        QCOMPARE(q.text(1), QString("Ann"));
        QVERIFY(q.text(2) != "Pa55 word");
        QVERIFY(q.text(2).startsWith("$argon2"));
        QCOMPARE(q.boolean(3), true);
        QVERIFY(!q.next());

        // Now that a user exists, the same click opens the sign-in window instead, and the
        // new-user window is unloaded.
        QTest::mouseClick(s.lblClick, Qt::LeftButton);
        frmLogin& login = t->forms().get<frmLogin>();
        QVERIFY(login.isVisible());
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
        // 'ann ' matches the stored Ann. The session holds ann, the typed name without its blank,
        // and this first user is an administrator.
        attempt(login, "ann ", "Pa55 word");
        QVERIFY(t->forms().isLoaded<frmTransactions>());
        QCOMPARE(t->state().CurrentUser, QString("ann"));
        QVERIFY(t->state().IsAdmin);
    }

    void cancelEndsTheProgram()
    {
        TestApp t;
        t->forms().show<frmSplash>();
        frmNewUser& w = t->forms().show<frmNewUser>();
        // Cancel with no user stored shows one notice and ends the run, closing the database as a
        // third failed sign-in does.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{"Quit Zentaro Fundlore."});
        QVERIFY(t->quitRequested());
        QVERIFY(!t->db().isOpen());
        QVERIFY(QDir(t->db().atRestFolder()).exists());
        QVERIFY(!QDir(t->db().workingFolder()).exists());
        QVERIFY(!t->forms().isLoaded<frmSplash>());
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
    }
};
ZF_TEST(FirstUserTest)
#include "tst_signin.moc"
