// Another program changes the users while a users command waits: it holds the write lock
// across the press and lets go within the program's wait for it, or commits while a question
// is open, or before the press. Each command decides inside its own write transaction: the
// user delete acts only on the user as picked, Add and the first user store a name only while
// no user has it, Change Password checks the old password against the hash stored then. The
// cases are generated (command x what the other program does x when) and each is held against
// the outcome the rule gives, worked out here from the users as the test knows them.
#include "../names/NameRule.h"
#include "Fixtures.h"
#include "HeldLock.h"
#include "TestMain.h"
#include "datastore/Passwords.h"
#include "register/frmTransactions.h"
#include "signin/frmChangePass.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"
#include "signin/frmSplash.h"
#include "signin/frmUsers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kSure = "Deleting a user will erase all records associated with that user. Proceed?";
const QString kNotAsPicked = "This user was changed or deleted elsewhere since it was picked, so nothing was deleted. "
                             "The list now shows the users as they are.";
const QString kTaken = "There is already a user by that name. Please enter another username.";
const QString kChangeSure = "Change Password? Are you sure?";
const QString kGone = "User Name is invalid. Please enter a valid User Name.";
const QString kWrongOld = "Your old password is not correct. Please try again.";
const QString kSaved = "New password saved.";
const QString kFirstTaken = "A user was added elsewhere since this window opened, so no user was created. Click the "
                            "start-up window to sign in.";

// A user as the test knows them: the password in plain, and the bank (with its one row and a
// heading of the same name) that is theirs; empty for a user another program added.
struct User {
    qint64 row = 0;
    QString name;
    QString password;
    bool admin = false;
    QString bank;
};
using UserList = QList<User>;

// One step of another program: rename a user (their rows follow the name), delete a user's
// row alone, add a user, reset a password, set or take the administrator's mark.
struct Step {
    enum Kind { Rename, Remove, Insert, Reset, Admin } kind;
    qint64 row = 0;  // the user stepped on, by their row
    QString text;    // the new name, the added name, the new password
    bool admin = false;
};

// What another program does, as a label and its steps.
struct Meddling {
    QString label;
    QList<Step> steps;
};

// When it does it.
enum class When {
    HeldLock,   // takes the write lock before the press, commits within the program's wait
    Before,     // commits before the press, after the window showed the users
    FirstBox,   // commits while the command's first question is open
    SecondBox,  // while its second
};
QString whenName(When w)
{
    switch (w) {
    case When::HeldLock: return "held across the press";
    case When::Before: return "before the press";
    case When::FirstBox: return "while the first question is open";
    case When::SecondBox: return "while the second question is open";
    }
    return {};
}

QByteArray quoted(const QString& s) { return "'" + QString(s).replace("'", "''").toUtf8() + "'"; }

User* byRow(UserList& users, qint64 row)
{
    for (User& u : users)
        if (u.row == row) return &u;
    return nullptr;
}

// The statements of the steps, and the users as they leave them.
QByteArray apply(UserList& users, const QList<Step>& steps)
{
    QByteArray sql;
    for (const Step& s : steps) {
        User* u = byRow(users, s.row);
        const QByteArray row = QByteArray::number(s.row);
        switch (s.kind) {
        case Step::Rename:
            sql += "update Users set UserName = " + quoted(s.text) + " where rowid = " + row + ";";
            for (const char* table : {"Banks", "Category"})
                sql += QByteArray("update ") + table + " set UID = " + quoted(s.text) +
                       " where UID = " + quoted(u->name) + ";";
            u->name = s.text;
            break;
        case Step::Remove:
            sql += "delete from Users where rowid = " + row + ";";
            users.removeIf([&](const User& x) { return x.row == s.row; });
            break;
        case Step::Insert: {
            qint64 next = 0;
            for (const User& x : users) next = std::max(next, x.row);
            sql += "insert into Users (UserName, UserPswd, Admin) values (" + quoted(s.text) + ", " +
                   quoted(hashPassword(s.text + " pw")) + ", 0);";
            users << User{next + 1, s.text, s.text + " pw", false, {}};
            break;
        }
        case Step::Reset:
            sql += "update Users set UserPswd = " + quoted(hashPassword(s.text)) + " where rowid = " + row + ";";
            u->password = s.text;
            break;
        case Step::Admin:
            sql += "update Users set Admin = " + QByteArray(s.admin ? "1" : "0") + " where rowid = " + row + ";";
            u->admin = s.admin;
            break;
        }
    }
    return sql;
}

// SQLite's NOCASE: A to Z in any case, every other letter as it is.
bool nocase(const QString& a, const QString& b)
{
    auto lower = [](QString s) {
        for (QChar& c : s)
            if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
        return s;
    };
    return lower(a) == lower(b);
}

// The user a name signs in as (their place in the list, -1 for none): one whose name compares
// as that name, the one NOCASE takes first, then the oldest.
int signsInAs(const UserList& users, const QString& typed)
{
    int found = -1;
    for (int i = 0; i < users.size(); ++i) {
        if (namerule::key(users[i].name) != namerule::key(typed)) continue;
        if (found < 0 || (nocase(users[i].name, typed) && !nocase(users[found].name, typed))) found = i;
    }
    return found;
}

bool taken(const UserList& users, const QString& typed)
{
    for (const User& u : users)
        if (namerule::readAlike(typed, u.name)) return true;
    return false;
}

// The three users of the file: Ann, the administrator, signed in; bob; erin. Each owns a
// bank with one row and a heading.
struct Users3 {
    TestApp t;
    UserList users{{1, "Ann", "ann pw", true, "Ann's"},
                   {2, "bob", "bob pw", false, "bob's"},
                   {3, "erin", "erin pw", false, "erin's"}};
    explicit Users3(bool empty = false)
    {
        Database& db = t.db();
        if (empty) {
            users.clear();
            return;
        }
        for (const User& u : users) {
            addUser(db, u.name, u.password, u.admin);
            const int bank = addBank(db, u.bank, u.name);
            addTransaction(db, bank, TransRow{QDate(2026, 1, 2), "101", u.bank, "1.00", " ", "-1.00"});
            db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (1, ?1, ' ', ?2)", u.bank, u.name);
        }
        t->state().CurrentUser = "Ann";
        t->state().IsAdmin = true;
    }
    Database& db() { return t->db(); }
};

QStringList column(Database& db, const char* sql)
{
    QStringList out;
    Query q(db, sql);
    while (q.next()) out << q.text(0);
    return out;
}

// The file's users against the users expected: the same rows, names, marks and passwords;
// the banks, their rows and headings those of the users expected and of users another
// program deleted alone (whose rows stay), nobody else's touched.
void holdsUsers(Database& db, const UserList& expected, const QStringList& banks, const QString& where)
{
    QStringList rows, want;
    Query q(db, "select rowid, UserName, Admin, UserPswd from Users order by rowid");
    int i = 0;
    while (q.next()) {
        rows << QString("%1 %2 %3").arg(q.integer(0)).arg(q.text(1)).arg(q.boolean(2));
        if (i < expected.size() && !verifyPassword(q.text(3), expected[i].password))
            rows.last() += " (password not " + expected[i].password + ")";
        ++i;
    }
    for (const User& u : expected) want << QString("%1 %2 %3").arg(u.row).arg(u.name).arg(u.admin);
    QVERIFY2(rows == want, qPrintable(where + ": users " + rows.join(", ") + "; expected " + want.join(", ")));
    for (const char* sql : {"select BankName from Banks order by BankNum",
                            "select Payor_Payee from Transactions"
                            " order by TransNum",
                            "select CatName from Category order by rowid"})
        QVERIFY2(column(db, sql) == banks, qPrintable(where + ": " + sql + " gives " + column(db, sql).join(", ")));
}

// Signs in through the sign-in window; true when the register opened for that user.
bool signsIn(TestApp& t, const QString& name, const QString& password)
{
    t->forms().unload<frmTransactions>();
    processDeferredDeletes();
    t->forms().show<frmSplash>();
    frmLogin& login = t->forms().show<frmLogin>();
    login.txtUserName->setText(name);
    login.txtPassword->setText(password);
    const int boxes = int(t.dialogs.shown().size());
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    const bool in = t->forms().isLoaded<frmTransactions>() && int(t.dialogs.shown().size()) == boxes;
    t->state().LoginAttempts = 0;
    return in;
}

// Runs the press with the other program's statements at the moment given.
void pressWith(TestApp& t, When when, const QByteArray& sql, const std::function<void()>& press)
{
    Database& db = t->db();
    switch (when) {
    case When::HeldLock: {
        HeldLock held(db, {sql});
        press();
        // A press that refused before it asked for the lock: the other program commits after it.
        if (!held.released()) QVERIFY(held.release());
        return;
    }
    case When::Before: asAnotherProgram(db, sql); break;
    case When::SecondBox: t.dialogs.whileNextBoxOpen([] {}); [[fallthrough]];
    case When::FirstBox: t.dialogs.whileNextBoxOpen([&db, sql] { asAnotherProgram(db, sql); }); break;
    }
    press();
}

QStringList banksOf(const UserList& users, const QStringList& orphans)
{
    QStringList out;
    for (const QString& b : QStringList{"Ann's", "bob's", "erin's"}) {
        bool kept = orphans.contains(b);
        for (const User& u : users) kept = kept || u.bank == b;
        if (kept) out << b;
    }
    return out;
}

// The banks of users another program deleted alone: their rows stay.
QStringList orphansOf(const UserList& before, const UserList& after)
{
    QStringList out;
    for (const User& u : before)
        if (!u.bank.isEmpty() &&
            !std::any_of(after.begin(), after.end(), [&](const User& a) { return a.row == u.row; }))
            out << u.bank;
    return out;
}

QStringList listed(const frmUsers& w)
{
    QStringList out;
    for (int i = 0; i < w.lstUsers->count(); ++i) out << w.lstUsers->item(i)->text();
    return out;
}
QStringList namesOf(const UserList& users)
{
    QStringList out;
    for (const User& u : users) out << u.name;
    return out;
}

// What other programs do to a user: the steps against the user stepped on (target) and
// another (other), by their rows.
QList<Meddling> meddlings(qint64 target, const QString& targetName, qint64 other, const QList<QString>& added)
{
    QList<Meddling> out{
        {"nothing", {}},
        {"the user renamed", {{Step::Rename, target, targetName + "2"}}},
        {"the user renamed in capitals", {{Step::Rename, target, targetName.toUpper()}}},
        {"names swapped", {{Step::Rename, target, targetName + "2"}, {Step::Rename, other, targetName}}},
        {"the user deleted", {{Step::Remove, target, {}}}},
        {"the user deleted, another of the name added", {{Step::Remove, target, {}}, {Step::Insert, 0, targetName}}},
        {"the password reset", {{Step::Reset, target, "reset pw"}}},
        {"another's password reset", {{Step::Reset, other, "reset pw"}}},
        {"made administrator", {{Step::Admin, target, {}, true}}},
    };
    for (const QString& name : added) out << Meddling{"\"" + name + "\" added", {{Step::Insert, 0, name}}};
    return out;
}

// A name that reads as "bob" in a Cyrillic о, as "dave" in a Cyrillic а, as "Ann" in a
// Cyrillic А.
const QString kBobAlike = QString::fromUtf8("b\u043eb");
const QString kDaveAlike = QString::fromUtf8("d\u0430ve");
const QString kAnnAlike = QString::fromUtf8("\u0410nn");

}  // namespace

class UsersAsPickedTest : public QObject {
    Q_OBJECT
private slots:
    // The user delete: the user is kept as listed (row, name, administrator's mark) and
    // compared inside the delete's transaction; otherwise nothing is deleted, the message says
    // so, and the list shows the file.
    void deleteActsOnTheUserAsPicked_data()
    {
        QTest::addColumn<int>("meddling");
        QTest::addColumn<int>("when");
        const QList<Meddling> all = meddlings(2, "bob", 3, {"bob", kBobAlike, "zed"});
        for (int m = 0; m < all.size(); ++m)
            for (When w : {When::HeldLock, When::Before, When::FirstBox, When::SecondBox})
                QTest::newRow(qPrintable("delete bob, " + all[m].label + ", " + whenName(w))) << m << int(w);
    }
    void deleteActsOnTheUserAsPicked()
    {
        QFETCH(int, meddling);
        QFETCH(int, when);
        const Meddling m = meddlings(2, "bob", 3, {"bob", kBobAlike, "zed"})[meddling];
        const QString where = QTest::currentDataTag();
        Users3 f;
        frmUsers& w = f.t->forms().show<frmUsers>();
        w.lstUsers->setCurrentItem(w.lstUsers->findItems("bob", Qt::MatchExactly).front());
        const User picked = f.users[1];
        UserList now = f.users;
        const QByteArray sql = apply(now, m.steps);

        f.t.dialogs.answer(Answer::Ok);
        f.t.dialogs.answer(Answer::Yes);
        pressWith(f.t, When(when), sql, [&] { QTest::mouseClick(w.cmdDelete, Qt::LeftButton); });

        // The rule: the user as picked (their row, name and mark) goes with all that is theirs.
        const User* there = byRow(now, picked.row);
        const bool asPicked = there && there->name == picked.name && there->admin == picked.admin;
        QStringList messages{"Delete highlighted user?", kSure};
        UserList expected = now;
        if (asPicked)
            expected.removeIf([&](const User& u) { return u.row == picked.row; });
        else
            messages << kNotAsPicked;
        QVERIFY2(f.t.dialogs.texts() == messages, qPrintable(where + ": " + f.t.dialogs.texts().join(" / ")));
        holdsUsers(f.db(), expected, banksOf(expected, orphansOf(f.users, now)), where);
        QVERIFY2(listed(w) == namesOf(expected), qPrintable(where + ": listed " + listed(w).join(", ")));
        QVERIFY(!f.t->quitRequested());
    }

    // Users Add stores the name only while no user has it or a name that reads as it, asked
    // under the write lock; the user just added signs in with the password typed.
    void addStoresANameNoUserHas_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("meddling");
        QTest::addColumn<int>("when");
        for (const QString& typed : {QString("dave"), QString("Bob")}) {
            const QList<Meddling> all = meddlings(2, "bob", 3, {"dave", "DAVE", kDaveAlike, "dave2"});
            for (int m = 0; m < all.size(); ++m)
                for (When w : {When::HeldLock, When::Before})
                    QTest::newRow(qPrintable("add " + typed + ", " + all[m].label + ", " + whenName(w)))
                        << typed << m << int(w);
        }
    }
    void addStoresANameNoUserHas()
    {
        QFETCH(QString, typed);
        QFETCH(int, meddling);
        QFETCH(int, when);
        const Meddling m = meddlings(2, "bob", 3, {"dave", "DAVE", kDaveAlike, "dave2"})[meddling];
        const QString where = QTest::currentDataTag();
        Users3 f;
        frmUsers& w = f.t->forms().show<frmUsers>();
        UserList now = f.users;
        const QByteArray sql = apply(now, m.steps);
        w.txtUserName->setText(typed);
        w.txtUserPswd->setText("typed pw");
        w.txtVerify->setText("typed pw");
        pressWith(f.t, When(when), sql, [&] { QTest::mouseClick(w.cmdAddUser, Qt::LeftButton); });

        // The rule: refused when the name was taken as the press read the file, or when it is
        // taken once the program holds the write lock; otherwise stored.
        const bool refused = taken(now, typed) || (When(when) == When::HeldLock && taken(f.users, typed));
        UserList expected = now;
        if (!refused) {
            qint64 next = 0;
            for (const User& u : now) next = std::max(next, u.row);
            expected << User{next + 1, namerule::stored(typed), "typed pw", false, {}};
        }
        QVERIFY2(f.t.dialogs.texts() == (refused ? QStringList{kTaken} : QStringList{}),
                 qPrintable(where + ": " + f.t.dialogs.texts().join(" / ")));
        holdsUsers(f.db(), expected, banksOf(expected, orphansOf(f.users, now)), where);
        // The list shows the file as the press left it; the other program may commit after a
        // refusal read before the lock.
        const bool refusedFirst = When(when) == When::HeldLock && taken(f.users, typed);
        QVERIFY2(listed(w) == namesOf(refusedFirst ? f.users : expected),
                 qPrintable(where + ": listed " + listed(w).join(", ")));
        if (refused) {
            QVERIFY(w.txtUserName->text().isEmpty() && w.txtUserPswd->text().isEmpty());
            return;
        }
        // No other user's name reads as the one just added, and it signs in as them.
        for (const User& u : now) QVERIFY2(!namerule::readAlike(typed, u.name), qPrintable(where + ": " + u.name));
        QVERIFY2(signsIn(f.t, typed, "typed pw"), qPrintable(where + ": " + f.t.dialogs.texts().join(" / ")));
        QCOMPARE(f.t->state().CurrentUser, typed);
        QVERIFY(!f.t->state().IsAdmin);
    }

    // Change Password finds the signed-in user, checks the old password and stores the new
    // one all under the write lock: "New password saved." only when it was stored, over the
    // very hash the old password was checked against.
    void passwordChangeChecksTheStoredPassword_data()
    {
        QTest::addColumn<int>("meddling");
        QTest::addColumn<int>("when");
        const QList<Meddling> all = meddlings(1, "Ann", 2, {"Ann", kAnnAlike});
        for (int m = 0; m < all.size(); ++m)
            for (When w : {When::HeldLock, When::Before, When::FirstBox})
                QTest::newRow(qPrintable("change Ann's password, " + all[m].label + ", " + whenName(w))) << m << int(w);
    }
    void passwordChangeChecksTheStoredPassword()
    {
        QFETCH(int, meddling);
        QFETCH(int, when);
        const Meddling m = meddlings(1, "Ann", 2, {"Ann", kAnnAlike})[meddling];
        const QString where = QTest::currentDataTag();
        Users3 f;
        frmChangePass& w = f.t->forms().show<frmChangePass>();
        UserList now = f.users;
        const QByteArray sql = apply(now, m.steps);
        w.txtOldPswd->setText("ann pw");
        w.txtNewPswd->setText("new pw");
        w.txtVerify->setText("new pw");
        f.t.dialogs.answer(Answer::Yes);
        pressWith(f.t, When(when), sql, [&] { QTest::mouseClick(w.cmdSavePass, Qt::LeftButton); });

        // The rule: the user "Ann" signs in as, once the lock is held; their stored password
        // must be the old one typed.
        UserList expected = now;
        const int user = signsInAs(expected, "Ann");
        QString said = kSaved;
        if (user < 0)
            said = kGone;
        else if (expected[user].password != "ann pw")
            said = kWrongOld;
        else
            expected[user].password = "new pw";
        QVERIFY2(f.t.dialogs.texts() == (QStringList{kChangeSure, said}),
                 qPrintable(where + ": " + f.t.dialogs.texts().join(" / ")));
        holdsUsers(f.db(), expected, banksOf(expected, orphansOf(f.users, now)), where);
        QCOMPARE(f.t->forms().isLoaded<frmChangePass>(), said != kSaved);
        if (said == kSaved) QVERIFY2(signsIn(f.t, "Ann", "new pw"), qPrintable(where));
    }

    // The first user is the administrator of a file that holds no user: a user another
    // program added meanwhile leaves none created, and the window says so and goes.
    void firstUserOnlyInAnEmptyFile_data()
    {
        QTest::addColumn<QString>("added");  // empty: nothing
        QTest::addColumn<int>("when");
        for (const QString& added : {QString(), QString("ann"), QString("ANN"), QString("zed")})
            for (When w : {When::HeldLock, When::Before})
                QTest::newRow(qPrintable("first user ann, " + (added.isEmpty() ? "nothing" : added + " added") + ", " +
                                         whenName(w)))
                    << added << int(w);
    }
    void firstUserOnlyInAnEmptyFile()
    {
        QFETCH(QString, added);
        QFETCH(int, when);
        const QString where = QTest::currentDataTag();
        Users3 f(true);
        frmSplash& s = f.t->forms().show<frmSplash>();
        QTest::mouseClick(s.lblClick, Qt::LeftButton);
        frmNewUser& w = f.t->forms().get<frmNewUser>();
        UserList now;
        const QByteArray sql = added.isEmpty() ? QByteArray("select 1") : apply(now, {{Step::Insert, 0, added}});
        w.txtUserName->setText("ann");
        w.txtUserPswd->setText("typed pw");
        w.txtVerify->setText("typed pw");
        pressWith(f.t, When(when), sql, [&] { QTest::mouseClick(w.cmdAddUser, Qt::LeftButton); });

        UserList expected = now;
        if (now.isEmpty()) expected << User{1, "ann", "typed pw", true, {}};
        QVERIFY2(f.t.dialogs.texts() == (now.isEmpty() ? QStringList{} : QStringList{kFirstTaken}),
                 qPrintable(where + ": " + f.t.dialogs.texts().join(" / ")));
        holdsUsers(f.db(), expected, {}, where);
        QVERIFY(!f.t->forms().isLoaded<frmNewUser>());
        if (now.isEmpty()) {
            QCOMPARE(f.db().scalarInt("select UserNum from Users"), qint64(1));
            QVERIFY(signsIn(f.t, "ann", "typed pw"));
            QVERIFY(f.t->state().IsAdmin);
        }
    }

    // A write under the lock that changes no row where one was meant (something in the file
    // turns it away) is reported, the whole change rolled back, and no success is said.
    void aWriteTurnedAwayIsReported_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("trigger");
        const QByteArray ignore = " on Users begin select raise(ignore); end";
        QTest::newRow("delete") << "delete"
                                << "create trigger TurnedAway before delete" + ignore;
        QTest::newRow("add") << "add"
                             << "create trigger TurnedAway before insert" + ignore;
        QTest::newRow("change password") << "change password"
                                         << "create trigger TurnedAway before update" + ignore;
        QTest::newRow("first user") << "first user"
                                    << "create trigger TurnedAway before insert" + ignore;
    }
    void aWriteTurnedAwayIsReported()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, trigger);
        Users3 f(command == "first user");
        Database& db = f.db();
        const char* const tables[] = {"select rowid, * from Users", "select * from Banks", "select * from Transactions",
                                      "select * from Category"};
        QStringList before;
        for (const char* sql : tables) before << rowsOf(db, sql);
        db.exec(trigger.constData());
        if (command == "delete") {
            frmUsers& w = f.t->forms().show<frmUsers>();
            w.lstUsers->setCurrentItem(w.lstUsers->findItems("bob", Qt::MatchExactly).front());
            f.t.dialogs.answer(Answer::Ok);
            f.t.dialogs.answer(Answer::Yes);
            QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        } else if (command == "add") {
            frmUsers& w = f.t->forms().show<frmUsers>();
            w.txtUserName->setText("dave");
            w.txtUserPswd->setText("typed pw");
            w.txtVerify->setText("typed pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
        } else if (command == "change password") {
            frmChangePass& w = f.t->forms().show<frmChangePass>();
            w.txtOldPswd->setText("ann pw");
            w.txtNewPswd->setText("new pw");
            w.txtVerify->setText("new pw");
            f.t.dialogs.answer(Answer::Yes);
            QTest::mouseClick(w.cmdSavePass, Qt::LeftButton);
            QVERIFY(f.t->forms().isLoaded<frmChangePass>());
        } else {
            frmNewUser& w = f.t->forms().show<frmNewUser>();
            w.txtUserName->setText("ann");
            w.txtUserPswd->setText("typed pw");
            w.txtVerify->setText("typed pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
            QVERIFY(f.t->forms().isLoaded<frmNewUser>());
        }
        const QStringList said = f.t.dialogs.texts();
        QVERIFY2(!said.isEmpty() && said.last().startsWith("An error occurred in frmSplash.form_load. No row was "
                                                           "written where one was meant, so nothing was stored."),
                 qPrintable(said.join(" / ")));
        QVERIFY(!said.contains(kSaved));
        QStringList after;
        for (const char* sql : tables) after << rowsOf(db, sql);
        QCOMPARE(after, before);
        QVERIFY(!f.t->quitRequested());
    }
};
ZF_TEST(UsersAsPickedTest)
#include "tst_users_as_picked.moc"
