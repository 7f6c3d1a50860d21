/*
 * Drives the change-password form through its widgets. Each case seeds two users, signs one in by
 * name, fills the three password boxes and clicks save. It then checks the scripted dialog texts,
 * the boxes afterwards and the stored hashes. The dialog fixture answers the confirmation prompt
 * in advance, so a save click records the prompt first and any error second. A data-driven test
 * pins the order in which the checks fire, and a longer test saves a password, reopens the form,
 * then signs in through the splash and login forms to show the new hash works.
 */
#include "Fixtures.h"
#include "TestMain.h"
#include "datastore/Passwords.h"
#include "register/frmTransactions.h"
#include "signin/frmChangePass.h"
#include "signin/frmLogin.h"
#include "signin/frmSplash.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Reads the raw stored column so tests can compare it before and after a click, or inspect the
// hash format directly.
QString storedHash(Database& db, const QString& user)
{
    return db.scalarText("select UserPswd from Users where UserName = ?1", user);
}

// "Ann" signed in, as typed, with the password "Old pw"; "a_n" is another user.
frmChangePass& openChange(TestApp& t, const QString& typedName = "Ann")
{
    Database& db = t.db();
    addUser(db, "Ann", "Old pw", true);
    addUser(db, "a_n", "other");
    // The current user is set to the name as typed, not the stored one, so tests can sign in as
    // "ann" or "An_" and see how the form matches names.
    t->state().CurrentUser = typedName;
    t->state().IsAdmin = true;
    // The returned reference belongs to the form registry and must not be used once the form is
    // unloaded.
    return t->forms().show<frmChangePass>();
}

void fill(frmChangePass& w, const QString& oldPw, const QString& newPw, const QString& verify)
{
    w.txtOldPswd->setText(oldPw);
    w.txtNewPswd->setText(newPw);
    w.txtVerify->setText(verify);
}

}  // namespace

class ChangePassTest : public QObject {
    Q_OBJECT
private slots:
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("signedInAs");
        QTest::addColumn<QStringList>("boxes");  // old, new, verify
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("boxesAfter");
        const QString notVerified = "Your password is not verified. Please try again";
        // Rows follow the order of the checks: an empty old box is reported before an empty new
        // one, and a wrong old password before the new-equals-old check.
        QTest::newRow("old and new empty")
            << "Ann" << QStringList{"", "", ""} << "You must enter your old password." << QStringList{"", "", ""};
        QTest::newRow("new empty") << "Ann" << QStringList{"x", "", "y"} << "You must enter a new password."
                                   << QStringList{"x", "", "y"};
        // The verify comparison is case-sensitive, and this failure alone clears the new and
        // verify boxes while keeping the old one.
        QTest::newRow("verify differs in case")
            << "Ann" << QStringList{"x", "New", "new"} << notVerified << QStringList{"x", "", ""};
        QTest::newRow("new equals the user name")
            << "Ann" << QStringList{"x", "Ann", "Ann"} << "You password must differ from your UserName."
            << QStringList{"x", "Ann", "Ann"};
        // The signed-in user's row deleted meanwhile; "An_" is no pattern that finds "Ann".
        QTest::newRow("user row gone") << "An_" << QStringList{"Old pw", "n", "n"}
                                       << "User Name is invalid. Please enter a valid User Name."
                                       << QStringList{"Old pw", "n", "n"};
        // "old pw" differs from "Old pw" only in case, so the old-password check is
        // case-sensitive.
        QTest::newRow("wrong old password")
            << "Ann" << QStringList{"old pw", "n", "n"} << "Your old password is not correct. Please try again."
            << QStringList{"old pw", "n", "n"};
        QTest::newRow("wrong old before new equals old")
            << "Ann" << QStringList{"wrong", "wrong", "wrong"} << "Your old password is not correct. Please try again."
            << QStringList{"wrong", "wrong", "wrong"};
        QTest::newRow("new equals old") << "Ann" << QStringList{"Old pw", "Old pw", "Old pw"}
                                        << "Your new password must be different from the old password. Please re-type."
                                        << QStringList{"Old pw", "Old pw", "Old pw"};
    }
    void checksInOrder()
    {
        QFETCH(QString, signedInAs);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QStringList, boxesAfter);
        TestApp t;
        frmChangePass& w = openChange(t, signedInAs);
        const QString before = storedHash(t->db(), "Ann");
        const QString otherBefore = storedHash(t->db(), "a_n");
        fill(w, boxes[0], boxes[1], boxes[2]);
        // The answer is queued before the click because the confirmation is modal.
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdSavePass, Qt::LeftButton);
        // The prompt always comes first, so validation runs only after Yes.
        QCOMPARE(t.dialogs.texts(), (QStringList{"Change Password? Are you sure?", message}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::YesNo);
        QCOMPARE(t.dialogs.shown()[1].buttons, Buttons::Ok);
        QCOMPARE(t.dialogs.shown()[1].icon, Icon::None);
        QCOMPARE((QStringList{w.txtOldPswd->text(), w.txtNewPswd->text(), w.txtVerify->text()}), boxesAfter);
        // A failed save keeps the form open with the signed-in name as typed, and leaves both
        // hashes untouched, including the other user's row.
        QCOMPARE(w.txtUserName->text(), signedInAs);
        QVERIFY(t->forms().isLoaded<frmChangePass>());
        QCOMPARE(storedHash(t->db(), "Ann"), before);
        QCOMPARE(storedHash(t->db(), "a_n"), otherBefore);
    }

    void noChangesNothing()
    {
        TestApp t;
        frmChangePass& w = openChange(t);
        const QString before = storedHash(t->db(), "Ann");
        fill(w, "Old pw", "New pw", "New pw");
        // Answering No stops before any check, so no second message appears and the boxes stay as
        // typed.
        t.dialogs.answer(Answer::No);
        QTest::mouseClick(w.cmdSavePass, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{"Change Password? Are you sure?"});
        QCOMPARE((QStringList{w.txtUserName->text(), w.txtOldPswd->text(), w.txtNewPswd->text(), w.txtVerify->text()}),
                 (QStringList{"Ann", "Old pw", "New pw", "New pw"}));
        QCOMPARE(storedHash(t->db(), "Ann"), before);
    }

    void savedPasswordSignsIn()
    {
        TestApp t;
        // Signed in in other letter case; the name in other case and the old password in
        // other case are both fine as a new password.
        frmChangePass& w = openChange(t, "ann");
        QCOMPARE(w.windowTitle(), QString("Change Passwords"));
        QVERIFY(!w.txtUserName->isEnabled());
        w.txtNewPswd->setText("abc");
        // The new-password box masks each character with '%'.
        QCOMPARE(w.txtNewPswd->displayText(), QString("%%%"));
        // "ANN" differs from the signed-in name "ann" only in case, which the name check accepts.
        fill(w, "Old pw", "ANN", "ANN");
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdSavePass, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), (QStringList{"Change Password? Are you sure?", "New password saved."}));
        // A successful save unloads the form.
        QVERIFY(!t->forms().isLoaded<frmChangePass>());
        const QString hash = storedHash(t->db(), "Ann");
        // The stored value is an encoded argon2 string, and the other user's hash must still
        // verify.
        QVERIFY(hash.startsWith("$argon2"));
        QVERIFY(verifyPassword(hash, "ANN"));
        QVERIFY(verifyPassword(storedHash(t->db(), "a_n"), "other"));

        // Showing it again loads it afresh.
        processDeferredDeletes();
        frmChangePass& again = t->forms().show<frmChangePass>();
        QCOMPARE(again.txtUserName->text(), QString("ann"));
        QVERIFY(again.txtOldPswd->text().isEmpty());
        fill(again, "OLD PW", "old pw", "old pw");  // wrong old password now
        t.dialogs.clear();
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(again.cmdSavePass, Qt::LeftButton);
        // value(1) yields an empty string rather than failing if fewer dialogs were shown.
        QCOMPARE(t.dialogs.texts().value(1), QString("Your old password is not correct. Please try again."));

        // The new password signs in; the old one no longer does.
        t.dialogs.clear();
        t->forms().unload<frmChangePass>();
        t->forms().show<frmSplash>();
        frmLogin& login = t->forms().show<frmLogin>();
        login.txtUserName->setText("Ann");
        login.txtPassword->setText("Old pw");
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        // The expected text matches the login form's message exactly, spelling included.
        QCOMPARE(t.dialogs.texts(), QStringList{"Invalid Password. Please try agein."});
        login.txtPassword->setText("ANN");
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        QVERIFY(t->forms().isLoaded<frmTransactions>());
        // Only the earlier rejection was shown, so a good sign-in raises no dialog.
        QCOMPARE(t.dialogs.texts().size(), 1);
    }

    void exitUnloads()
    {
        TestApp t;
        frmChangePass& w = openChange(t);
        // Cancel unloads the form without any prompt.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmChangePass>());
        QVERIFY(t.dialogs.shown().empty());
    }
};
ZF_TEST(ChangePassTest)
#include "tst_changepass.moc"
