#include "Fixtures.h"
#include "TestMain.h"
#include "datastore/Passwords.h"
#include "platform/Boxes.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"
#include "signin/frmUsers.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Signs the administrator "Ann" in (as typed) over a database holding the given further users.
void signIn(TestApp& t, const QString& typedName = "Ann", bool admin = true)
{
    t->state().CurrentUser = typedName;
    t->state().IsAdmin = admin;
}

frmUsers& openUsers(TestApp& t, const QStringList& others = {"bob", "carol"})
{
    Database& db = t.db();
    addUser(db, "Ann", "ann pw", true);
    for (const QString& u : others) addUser(db, u, u + " pw");
    signIn(t);
    return t->forms().show<frmUsers>();
}

QStringList listed(const frmUsers& w)
{
    QStringList out;
    for (int i = 0; i < w.lstUsers->count(); ++i) out << w.lstUsers->item(i)->text();
    return out;
}

void select(frmUsers& w, const QString& name)
{
    const auto items = w.lstUsers->findItems(name, Qt::MatchExactly);
    QVERIFY(items.size() == 1);
    w.lstUsers->setCurrentItem(items[0]);
}

void addTrans(Database& db, int bank, const QString& payee)
{
    addTransaction(db, bank, TransRow{QDate(2026, 1, 2), "101", payee, "1.00", " ", "-1.00"});
}

// A heading, a category, an account and a reminder owned by uid.
void addOwned(Database& db, const QString& uid)
{
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (1, ?1, ' ', ?2)", uid + " heading", uid);
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID)"
            " values (1, 1, ?1, ' ', ?2)",
            uid + " category", uid);
    db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed, UID)"
            " values (1, 1, 1, ?1, 'Standard', ' ', 0, ?2)",
            uid + " account", uid);
    db.exec("insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
            " values ('2026-05-01', ?1, 'No', ' ', ?2)",
            uid + " reminder", uid);
}

// Every row of every table the users window can touch, as text.
QStringList snapshot(Database& db)
{
    QStringList out;
    for (const char* sql : {"select * from Users order by rowid", "select * from Banks order by rowid",
                            "select * from CurrentBank", "select * from Transactions order by rowid",
                            "select * from Category order by rowid", "select * from SubCategory order by rowid",
                            "select * from Account order by rowid", "select * from Remind order by rowid"}) {
        Query q(db, sql);
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < q.columnCount(); ++c) cols << q.text(c);
            out << QString::fromLatin1(sql).section(' ', 3, 3) + ": " + cols.join('|');
        }
    }
    return out;
}

QStringList column(Database& db, const char* sql)
{
    QStringList out;
    Query q(db, sql);
    while (q.next()) out << q.text(0);
    return out;
}

const QString kSure = "Deleting a user will erase all records associated with that user. Proceed?";
const QString kLast = "Deleting the last user will force the Zentaro Fundlore to close. Proceed?";

}  // namespace

class UsersTest : public QObject {
    Q_OBJECT
private slots:
    void listsNamesOnlyAndExits()
    {
        TestApp t;
        frmUsers& w = openUsers(t, {"bob", "Carol Ann"});
        QCOMPARE(w.windowTitle(), QString("User Maintenance"));
        QCOMPARE(listed(w), (QStringList{"Ann", "bob", "Carol Ann"}));
        QVERIFY(w.lstUsers->font().bold());
        QCOMPARE(w.lstUsers->font(), designFont("MS Sans Serif", 10, true));
        // Password boxes mask with "*".
        w.txtUserPswd->setText("abc");
        QCOMPARE(w.txtUserPswd->displayText(), QString("***"));
        QCOMPARE(w.txtVerify->echoMode(), QLineEdit::Password);

        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{"Please select a user to delete."});

        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmUsers>());
    }

    void addChecks_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("verify");
        QTest::addColumn<QString>("message");  // empty: added
        QTest::addColumn<QStringList>("boxesAfter");
        const QString dup = "There is already a user by that name. Please enter another username.";
        const QString noName = "Please enter a User Name.";
        const QString noPswd = "Please enter a Password.";
        const QString notVerified = "Your password is not verified. Please try again";
        QTest::newRow("duplicate in other case") << "BOB" << "x" << "x" << dup << QStringList{"", "", ""};
        QTest::newRow("duplicate before the empty checks") << "Bob" << "" << "" << dup << QStringList{"", "", ""};
        QTest::newRow("one blank as name") << " " << "p" << "p" << noName << QStringList{" ", "p", "p"};
        QTest::newRow("empty name before empty password") << "" << "" << "" << noName << QStringList{"", "", ""};
        QTest::newRow("one blank as password") << "dave" << " " << " " << noPswd << QStringList{"dave", " ", " "};
        QTest::newRow("verify differs in case") << "dave" << "Secret" << "secret" << notVerified << QStringList{"dave", "", ""};
        QTest::newRow("added") << "dave" << "pw" << "pw" << "" << QStringList{"dave", "pw", "pw"};
        QTest::newRow("name trimmed, password not") << " dave " << " p w " << " p w " << "" << QStringList{" dave ", " p w ", " p w "};
        QTest::newRow("padded duplicate") << "  BOB " << "x" << "x" << dup << QStringList{"", "", ""};
        QTest::newRow("two blanks as name") << "  " << "p" << "p" << noName << QStringList{"  ", "p", "p"};
        QTest::newRow("pattern characters are no wildcards") << "b_b" << "p" << "p" << "" << QStringList{"b_b", "p", "p"};
        QTest::newRow("apostrophe") << "o'neil" << "it's" << "it's" << "" << QStringList{"o'neil", "it's", "it's"};
        // clang-format on
    }
    void addChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, verify);
        QFETCH(QString, message);
        QFETCH(QStringList, boxesAfter);
        TestApp t;
        frmUsers& w = openUsers(t, {"bob", "bxb"});
        w.txtUserName->setText(name);
        w.txtUserPswd->setText(password);
        w.txtVerify->setText(verify);
        QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);

        QCOMPARE((QStringList{w.txtUserName->text(), w.txtUserPswd->text(), w.txtVerify->text()}), boxesAfter);
        Database& db = t->db();
        if (!message.isEmpty()) {
            QCOMPARE(t.dialogs.texts(), QStringList{message});
            QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::Ok);
            QCOMPARE(t.dialogs.shown()[0].icon, Icon::None);
            QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(3));
            QCOMPARE(listed(w), (QStringList{"Ann", "bob", "bxb"}));
            return;
        }
        QVERIFY(t.dialogs.shown().empty());
        QCOMPARE(listed(w), (QStringList{"Ann", "bob", "bxb", name.trimmed()}));
        Query q(db, "select UserNum, UserPswd, Admin from Users where rowid = (select max(rowid) from Users)");
        QVERIFY(q.next());
        QVERIFY(q.isNull(0));
        QVERIFY(q.text(1) != password);
        QVERIFY(verifyPassword(q.text(1), password));
        QVERIFY(!q.boolean(2));
    }

    void deleteCascade()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "a", true);
        addUser(db, "bob", "b");
        addUser(db, "carol", "c");
        addUser(db, "bobby", "d");
        const int b1 = addBank(db, "bob only", "bob");
        const int b2 = addBank(db, "bob shares with Ann", "Bob", "Ann");
        const int b3 = addBank(db, "carol shares with bob", "carol", "bob");
        const int b4 = addBank(db, "bobby's", "bobby");
        addTrans(db, b1, "b1 one");
        addTrans(db, b1, "b1 two");
        addTrans(db, b2, "b2 entered by Ann");
        addTrans(db, b3, "b3 entered by bob");
        addTrans(db, b4, "b4");
        addOwned(db, "bob");
        addOwned(db, "BOB");  // signed in once in other letter case
        addOwned(db, "carol");
        addOwned(db, "bobby");
        frmTransactions& reg = showRegister(t, "Ann");
        chooseBank(t, b2);
        QCOMPARE(reg.txtBankNum->Text(), QString::number(b2));
        frmUsers& w = t->forms().show<frmUsers>();
        w.txtUserName->setText("typed");
        w.txtUserPswd->setText("p");
        w.txtVerify->setText("p");

        select(w, "bob");
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);

        QCOMPARE(t.dialogs.texts(), (QStringList{"Delete highlighted user?", kSure}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::OkCancel);
        QCOMPARE(t.dialogs.shown()[1].buttons, Buttons::YesNo);
        QCOMPARE(column(db, "select UserName from Users order by rowid"), (QStringList{"Ann", "carol", "bobby"}));
        // carol's bank no longer names bob, so a new user of that name never inherits it.
        QCOMPARE(column(db, "select BankName || ':' || UID2 from Banks order by BankNum"),
                 (QStringList{"carol shares with bob: ", "bobby's: "}));
        QCOMPARE(column(db, "select Payor_Payee from Transactions order by TransNum"),
                 (QStringList{"b3 entered by bob", "b4"}));
        for (const char* sql : {"select UID from Category order by rowid", "select UID from SubCategory order by rowid",
                                "select UID from Account order by rowid", "select UID from Remind order by rowid"})
            QCOMPARE(column(db, sql), (QStringList{"carol", "bobby"}));
        // The current bank was bob's: the register now has no bank.
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(0));
        QCOMPARE(db.scalarInt("select count(*) from CurrentBank"), qint64(1));
        QCOMPARE(t->state().CurrentBankNum, 0);
        // The list and the register refilled, the boxes emptied.
        QCOMPARE(listed(w), (QStringList{"Ann", "carol", "bobby"}));
        QVERIFY(reg.txtBankNum->Text().isEmpty());
        QCOMPARE(QStringList({w.txtUserName->text(), w.txtUserPswd->text(), w.txtVerify->text()}),
                 (QStringList{"", "", ""}));
        QVERIFY(t->forms().isLoaded<frmUsers>());
        QVERIFY(!t->quitRequested());
    }

    void deleteKeepsAnotherCurrentBank()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "a", true);
        addUser(db, "bob", "b");
        addBank(db, "bob's", "bob");
        const int ann = addBank(db, "Ann's", "Ann", "bob");
        frmTransactions& reg = showRegister(t, "Ann");
        chooseBank(t, ann);
        frmUsers& w = t->forms().show<frmUsers>();
        select(w, "bob");
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(ann));
        QCOMPARE(t->state().CurrentBankNum, int(ann));
        QCOMPARE(reg.txtBankNum->Text(), QString::number(ann));
        QCOMPARE(column(db, "select BankName from Banks"), QStringList{"Ann's"});
    }

    void underscoreMatchesOnlyItself()
    {
        TestApp t;
        frmUsers& w = openUsers(t, {"axb", "a_b", "A_Bc"});
        Database& db = t->db();
        for (const char* u : {"axb", "a_b", "A_Bc"}) addOwned(db, u);
        addTrans(db, addBank(db, "axb's", "axb"), "kept");
        select(w, "a_b");
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(column(db, "select UserName from Users order by rowid"), (QStringList{"Ann", "axb", "A_Bc"}));
        QCOMPARE(column(db, "select UID from Account order by rowid"), (QStringList{"axb", "A_Bc"}));
        QCOMPARE(column(db, "select Payor_Payee from Transactions"), QStringList{"kept"});
        QCOMPARE(listed(w), (QStringList{"Ann", "axb", "A_Bc"}));
    }

    void noOrCancelChangesNothing_data()
    {
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("asked");
        using A = Answer;
        QTest::newRow("Cancel") << QStringList{"bob"} << QList<int>{int(A::Cancel)}
                                << QStringList{"Delete highlighted user?"};
        QTest::newRow("OK then No") << QStringList{"bob"} << QList<int>{int(A::Ok), int(A::No)}
                                    << QStringList{"Delete highlighted user?", kSure};
        QTest::newRow("last user: No") << QStringList{} << QList<int>{int(A::No)} << QStringList{kLast};
        QTest::newRow("last user: Yes then No")
            << QStringList{} << QList<int>{int(A::Yes), int(A::No)} << QStringList{kLast, kSure};
    }
    void noOrCancelChangesNothing()
    {
        QFETCH(QStringList, others);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, asked);
        TestApp t;
        frmUsers& w = openUsers(t, others);
        Database& db = t->db();
        addOwned(db, "Ann");
        addOwned(db, "bob");
        addTrans(db, addBank(db, "Ann's", "Ann"), "t");
        addTrans(db, addBank(db, "bob's", "bob"), "t");
        const QStringList before = snapshot(db);
        const QStringList list = listed(w);
        w.txtUserName->setText("n");
        select(w, others.isEmpty() ? "Ann" : "bob");
        for (int a : answers) t.dialogs.answer(Answer(a));
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), asked);
        QCOMPARE(snapshot(db), before);
        QCOMPARE(listed(w), list);
        QCOMPARE(w.txtUserName->text(), QString("n"));
        QVERIFY(!t->quitRequested());
        QVERIFY(db.isOpen());
        QVERIFY(!t->forms().isLoaded<frmTransactions>());
    }

    void failureInTheCascadeRollsBack()
    {
        TestApp t;
        frmUsers& w = openUsers(t, {"bob"});
        Database& db = t->db();
        const int bank = addBank(db, "bob's", "bob");
        addTrans(db, bank, "t1");
        addTrans(db, bank, "t2");
        addOwned(db, "bob");
        db.exec("update CurrentBank set BankNum = ?1", bank);
        // The account delete fails after the transactions, the bank, the headings and the
        // categories have gone.
        db.exec("create trigger NoAccountDelete before delete on Account"
                " begin select raise(abort, 'account rows are locked'); end");
        const QStringList before = snapshot(db);
        select(w, "bob");
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts().size(), 3);
        QVERIFY(t.dialogs.texts()[2].startsWith("An error occurred in frmSplash.form_load. "));
        QVERIFY(t.dialogs.texts()[2].contains("account rows are locked"));
        QVERIFY(t.logText().contains("account rows are locked"));
        QCOMPARE(snapshot(db), before);
        QCOMPARE(listed(w), (QStringList{"Ann", "bob"}));
        // No transaction is left open: the next delete works once the fault is gone.
        db.exec("drop trigger NoAccountDelete");
        select(w, "bob");
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(column(db, "select UserName from Users"), QStringList{"Ann"});
        QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
    }

    void selfDeleteRefusedWhileOthersRemain()
    {
        TestApp t;
        frmUsers& w = openUsers(t, {"bob"});
        signIn(t, "ANN");  // signed in with the name in other letter case
        Database& db = t->db();
        addOwned(db, "Ann");
        const QStringList before = snapshot(db);
        select(w, "Ann");
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(),
                 QStringList{"You cannot delete the user you are signed in as while other users remain."});
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(snapshot(db), before);
        QVERIFY(!t->quitRequested());
    }

    void lastUserDeleteEndsTheProgram()
    {
        TestApp t;
        frmUsers& w = openUsers(t, {});
        Database& db = t->db();
        addOwned(db, "Ann");
        const int bank = addBank(db, "Ann's", "Ann");
        addTrans(db, bank, "t");
        db.exec("update CurrentBank set BankNum = ?1", bank);
        select(w, "Ann");
        t.dialogs.answer(Answer::Yes);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), (QStringList{kLast, kSure}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::YesNo);
        QVERIFY(t->quitRequested());
        // Ended through the normal shutdown: the database closed and its folder at rest.
        QVERIFY(!db.isOpen());
        QVERIFY(QDir(db.atRestFolder()).exists());
        QVERIFY(!QDir(db.workingFolder()).exists());
        QVERIFY(!t->forms().isLoaded<frmTransactions>());
        db.OpenDB();
        QCOMPARE(snapshot(db), QStringList{"CurrentBank: 0"});
    }

    // The users that decide a delete are counted again inside it: another program that adds
    // or deletes a user, or takes an administrator's mark, while a question waits leaves the
    // delete refused, nothing deleted, the list as the file holds it.
    void usersChangedWhileAskedStopTheDelete_data()
    {
        QTest::addColumn<QStringList>("others");  // besides Ann, the administrator
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QByteArray>("setup");  // before the list is filled again
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<QStringList>("listedAfter");
        QTest::newRow("the last user, one added") << QStringList{} << "Ann" << QByteArray()
                                                  << QByteArray("insert into Users (UserName, UserPswd, Admin)"
                                                                " values ('zed', 'x', 0)")
                                                  << QStringList{"Ann", "zed"};
        QTest::newRow("not the last, the others deleted")
            << QStringList{"bob"} << "bob" << QByteArray() << QByteArray("delete from Users where UserName = 'Ann'")
            << QStringList{"bob"};
        QTest::newRow("the only administrator left would go")
            << QStringList{"bob"} << "bob" << QByteArray("update Users set Admin = 1 where UserName = 'bob'")
            << QByteArray("update Users set Admin = 0 where UserName = 'Ann'") << QStringList{"Ann", "bob"};
    }
    void usersChangedWhileAskedStopTheDelete()
    {
        QFETCH(QStringList, others);
        QFETCH(QString, deleted);
        QFETCH(QByteArray, setup);
        QFETCH(QByteArray, meanwhile);
        QFETCH(QStringList, listedAfter);
        for (int box = 0; box < 2; ++box) {
            TestApp t;
            frmUsers& w = openUsers(t, others);
            Database& db = t->db();
            if (!setup.isEmpty()) {
                db.exec(setup.constData());
                w.LoadUsers();
            }
            addOwned(db, deleted);
            select(w, deleted);
            for (int b = 0; b < box; ++b) t.dialogs.whileNextBoxOpen([] {});
            t.dialogs.whileNextBoxOpen([&] { asAnotherProgram(db, meanwhile); });
            const QStringList before = snapshot(db);
            t.dialogs.answer(others.isEmpty() ? Answer::Yes : Answer::Ok);
            t.dialogs.answer(Answer::Yes);
            QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts().size(), 3);
            QCOMPARE(t.dialogs.texts().last(),
                     QString("The users were changed elsewhere while you were asked, so nobody was deleted. "
                             "The list now shows the users as they are."));
            QVERIFY(!t->quitRequested());
            QVERIFY(db.isOpen());
            // Only the other program's change is in the file.
            QCOMPARE(snapshot(db).filter("Users: ").size(), listedAfter.size());
            QCOMPARE(snapshot(db).filter(QRegularExpression("^(?!Users: )")),
                     before.filter(QRegularExpression("^(?!Users: )")));
            QCOMPARE(listed(w), listedAfter);
        }
    }

    void nonAdministratorRefused()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "a", true);
        addUser(db, "bob", "b");
        signIn(t, "bob", false);
        frmUsers& w = t->forms().get<frmUsers>();
        QCOMPARE(t.dialogs.texts(), QStringList{"Only the administrator can maintain users."});
        QCOMPARE(w.lstUsers->count(), 0);
        QVERIFY(!t->forms().isLoaded<frmUsers>());
        // Showing it reports the window unloaded, as for any window that unloads while loading.
        try {
            t->forms().show<frmUsers>();
            QFAIL("shown");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorNumber::ObjectUnloaded);
        }
        QVERIFY(!t->forms().isLoaded<frmUsers>());
        processDeferredDeletes();
    }
};
ZF_TEST(UsersTest)
#include "tst_users.moc"
