// Names match in any letter case, in every alphabet: one table of name pairs through
// the sign-in, the user and tree duplicate tests, the payee's account look-up and the
// summary's searches.
#include "../categories/CategoriesFixture.h"
#include "../summary/SummaryFixture.h"
#include "TestMain.h"

#include "categories/frmAddCat.h"
#include "signin/frmLogin.h"
#include "signin/frmSplash.h"
#include "signin/frmUsers.h"

#include <QClipboard>
#include <QLineEdit>

using namespace catfix;

namespace {

// A name as stored, the same name as typed, and whether the two are one name.
void namePairs()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    QTest::newRow("ASCII") << "Rent"
                           << "rENT" << true;
    QTest::newRow("ASCII, another name") << "Rent"
                                         << "Rant" << false;
    QTest::newRow("ASCII, underscore no wildcard") << "a_b"
                                                   << "AXB" << false;
    QTest::newRow("accented Latin") << "Café Ñandú"
                                    << "CAFÉ ÑANDÚ" << true;
    QTest::newRow("accent is no letter case") << "Café"
                                              << "CAFE" << false;
    QTest::newRow("Greek, final sigma") << "Οδός"
                                        << "ΟΔΌΣ" << true;
    QTest::newRow("Cyrillic") << "Москва"
                              << "мОСКВА" << true;
    QTest::newRow("capital sharp s") << "Straße"
                                     << "STRAẞE" << true;
    // Qt folds letter by letter: ß stays ß, so SS is another name.
    QTest::newRow("sharp s is not SS") << "Straße"
                                       << "STRASSE" << false;
    // A letter and its accent typed as two characters (U+0301) are the composed letter.
    QTest::newRow("decomposed, then composed") << "Cafe\u0301"
                                               << "café" << true;
    QTest::newRow("composed, then decomposed capital") << "Café"
                                                       << "CAFE\u0301" << true;
    // A capital without a composed small letter folds as its parts do.
    QTest::newRow("dotted capital I") << "İzmir"
                                      << "i\u0307ZMIR" << true;
}

// Types a text into the box as a paste does, past any type-ahead.
void paste(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The entry row as typeEntry() fills it, the payee pasted: key events carry Latin-1 only.
void enterPayment(frmTransactions& w, const QString& payee, const QString& amount, const QString& check = "101")
{
    clickCell(*w.MSHFlexGridTrans, w.StartRow, 0);
    QTest::keyClick(w.flexDTPicker, '`');
    QTest::keyClicks(w.cboFlexChkNo, check);
    QTest::keyClick(w.cboFlexChkNo, '`');
    paste(w.cboFlexName, payee);
    QTest::keyClick(w.cboFlexName, '`');
    QTest::keyClicks(w.txtFlex, amount);
    QTest::keyClick(w.txtFlex, '`');
}

// Only A to Z folded, as the database's own NOCASE does.
QString asciiFolded(QString s)
{
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return s;
}

// ann's tree holds the stored name at every level, bob's the typed one. The typed name
// is pasted into the name box of one level (0 heading, 1 category, 2 account) and saved.
// Gives the messages shown and the count of ann's tree rows afterwards.
std::pair<QStringList, qint64> saveTreeName(const QString& stored, const QString& typed, int level)
{
    Cats c;
    Database& db = c.db();
    heading(db, 1, "Home", "ann");
    category(db, 1, 1, "Food", "ann");
    heading(db, 2, stored, "ann");
    category(db, 1, 2, stored, "ann");
    account(db, 1, 1, 1, stored, "ann");
    heading(db, 1, typed, "bob");
    category(db, 1, 1, typed, "bob");
    account(db, 1, 1, 1, typed, "bob");
    frmCategories& w = c.open();
    ComboBox* boxes[] = {w.cboCatName, w.cboSubCatName, w.cboAcctName};
    QPushButton* saves[] = {w.cmdSaveCat, w.cmdSaveSubCat, w.cmdSaveAcct};
    if (level >= 1) c.pick(w.cboCatName, "Home");
    if (level >= 2) c.pick(w.cboSubCatName, "Food");
    c.focus(boxes[level]);
    paste(boxes[level], typed);
    c.leave();
    c.press(saves[level]);
    return {c.shown(), db.scalarInt("select (select count(*) from Category where UID = 'ann')"
                                    " + (select count(*) from SubCategory where UID = 'ann')"
                                    " + (select count(*) from Account where UID = 'ann')")};
}

}  // namespace

class LetterCaseTest : public QObject {
    Q_OBJECT
private slots:
    // The folding on the program's connection: A to Z exactly as NOCASE, other alphabets
    // as Qt folds them, a NULL stays NULL; the stored text keeps its letters.
    void foldOnTheConnection()
    {
        TestApp t;
        Database& db = t.db();
        QCOMPARE(db.scalarText("select fold('Rent AXB_%\\ 12')"), QString("rent axb_%\\ 12"));
        QCOMPARE(db.scalarText("select fold('ÉTÉ Ωμέγα МОСКВА ẞ')"), QString("été ωμέγα москва ß"));
        QCOMPARE(db.scalarText("select fold(12)"), QString("12"));
        QCOMPARE(db.scalarInt("select fold(null) is null"), qint64(1));
        QCOMPARE(db.scalarText("select fold(?1)", QString("CAFE\u0301 Ω\u0301")), QString("café ώ"));
        addUser(db, "ÉMILE", "pw");
        QCOMPARE(db.scalarText("select UserName from Users where fold(UserName) = fold('émile')"), QString("ÉMILE"));
    }

    void signIn_data() { namePairs(); }
    void signIn()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        TestApp t;
        Database& db = t.db();
        addUser(db, stored, "Pass word", true);
        const int bank = addBank(db, "First", stored);
        t->forms().show<frmSplash>();
        frmLogin& w = t->forms().show<frmLogin>();
        w.txtUserName->setText(typed);
        w.txtPassword->setText("Pass word");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        if (!same) {
            QCOMPARE(t.dialogs.texts(), QStringList{"Invalid Username. Please try again."});
            QVERIFY(t->state().CurrentUser.isEmpty());
            return;
        }
        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(t->forms().isLoaded<frmTransactions>());
        // Typed in other A to Z only, the name is kept as typed; beyond A to Z the session
        // takes the stored spelling, by which the user's own rows are found.
        const QString user = t->state().CurrentUser;
        QCOMPARE(user, asciiFolded(typed) == asciiFolded(stored) ? typed : stored);
        QCOMPARE(db.scalarInt("select BankNum from Banks where UID = ?1", user), qint64(bank));

        // The password still counts every letter.
        TestApp u;
        addUser(u.db(), stored, "Pass word", true);
        u->forms().show<frmSplash>();
        frmLogin& v = u->forms().show<frmLogin>();
        v.txtUserName->setText(typed);
        v.txtPassword->setText("PASS WORD");
        QTest::mouseClick(v.cmdOK, Qt::LeftButton);
        QCOMPARE(u.dialogs.texts(), QStringList{"Invalid Password. Please try agein."});
    }

    // An older file may hold users that differ only beyond A to Z; each keeps signing
    // in to their own rows.
    void usersOfAnOlderFileStayApart()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "émile", "first", true);
        addUser(db, "Émile", "second");
        struct Try {
            QString typed, password, user;
        };
        for (const Try& a :
             {Try{"émile", "first", "émile"}, Try{"ÉMILE", "second", "ÉMILE"}, Try{"éMILE", "first", "éMILE"}}) {
            t->forms().show<frmSplash>();
            frmLogin& w = t->forms().show<frmLogin>();
            w.txtUserName->setText(a.typed);
            w.txtPassword->setText(a.password);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            QVERIFY2(t.dialogs.shown().empty(), qPrintable(a.typed));
            QCOMPARE(t->state().CurrentUser, a.user);
            t->forms().unload<frmTransactions>();
            processDeferredDeletes();
        }
    }

    void userDuplicate_data() { namePairs(); }
    void userDuplicate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "ann pw", true);
        addUser(db, stored, "pw");
        t->state().CurrentUser = "Ann";
        t->state().IsAdmin = true;
        frmUsers& w = t->forms().show<frmUsers>();
        w.txtUserName->setText(typed);
        w.txtUserPswd->setText("pw");
        w.txtVerify->setText("pw");
        QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
        if (same)
            QCOMPARE(t.dialogs.texts(),
                     QStringList{"There is already a user by that name. Please enter another username."});
        else
            QVERIFY(t.dialogs.shown().empty());
        QStringList names;
        Query q(db, "select UserName from Users order by rowid");
        while (q.next()) names << q.text(0);
        QStringList expected{"Ann", stored};
        if (!same) expected << typed;
        QCOMPARE(names, expected);
    }

    // Headings, categories and accounts: a name the user already has, in any letter case,
    // is refused; another user's is free.
    void treeDuplicates_data() { namePairs(); }
    void treeDuplicates()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        const QString headingInUse = "This category name is already in use. Please choose another category name.";
        const QString categoryInUse = "That category name is already in use. Please choose another.";
        const QString accountInUse = "This account name is already in use. Please choose another account name.";

        const QString inUse[] = {headingInUse, categoryInUse, accountInUse};
        const QString saved[] = {"Category Saved.", "Category Saved.", "Account Saved."};
        for (int level = 0; level < 3; ++level) {
            const auto [shown, rows] = saveTreeName(stored, typed, level);
            QCOMPARE(shown, QStringList{same ? inUse[level] : saved[level]});
            QCOMPARE(rows, same ? 5 : 6);
        }
    }

    // The save finds the account that bears the payee's name and stores the payee as typed;
    // a payee no account bears asks for a new account.
    void payeeAccountLookUp_data() { namePairs(); }
    void payeeAccountLookUp()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, stored, "ann", 7);
        addAccount(db, typed, "bob", 8);  // another user's account is none of ann's
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        enterPayment(w, typed, "12.50");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        if (!same) {
            QVERIFY(t->forms().isLoaded<frmAddCat>());
            QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
            return;
        }
        QVERIFY(!t->forms().isLoaded<frmAddCat>());
        QCOMPARE(t.dialogs.texts(), QStringList{"Record Saved"});
        Query q(db, "select Payor_Payee, AcctNum from Transactions");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), typed);
        QCOMPARE(q.integer(1), qint64(7));
    }

    // An older file may hold one user's names twice, differing only beyond A to Z or in how
    // their letters are composed; a name given in one of those spellings keeps finding that
    // row.
    void namesAnOlderFileHoldsTwiceStayApart()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, "Café", "ann", 1);
        addAccount(db, "CAFÉ", "ann", 2);
        addAccount(db, "Cafe\u0301", "ann", 3);
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        enterPayment(w, "café", "2.00");  // NOCASE takes this for "Café"
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        enterPayment(w, "Cafe\u0301", "3.00", "102");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QCOMPARE(
            db.scalarText("select group_concat(AcctNum) from (select AcctNum from Transactions order by TransNum)"),
            QString("1,3"));

        Cats c;
        heading(c.db(), 1, "Été", "ann", "summer");
        heading(c.db(), 2, "ÉTÉ", "ann", "SUMMER");
        frmCategories& v = c.open();
        c.pick(v.cboCatName, "ÉTÉ");
        QCOMPARE(v.CurCatNum, 2);
        QCOMPARE(v.txtCatDesc->Text(), QString("SUMMER"));
    }

    // The name search, the heading search and the memo search of the summary.
    void summarySearches_data() { namePairs(); }
    void summarySearches()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        SummaryFixture f;
        Database& db = f.db();
        heading(db, 1, "Home", "ann");
        heading(db, 2, stored, "ann");
        f.pay(QDate(2026, 1, 5), "101", stored, "10.00", "a note on " + stored + " today");
        f.pay(QDate(2026, 1, 6), "102", "Grocer", "20.00", "groceries");
        db.exec("update Transactions set CatNum = 2 where Payor_Payee = 'Grocer'");
        frmSummary& w = f.open();
        const QStringList found = same ? QStringList{stored} : QStringList{};

        w.cboSrchName->setText(typed);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(f.listed(), found);

        w.txtDetailMemo->setText("on " + typed + " to");
        QTest::mouseClick(w.cmdSrchMemo, Qt::LeftButton);
        QCOMPARE(f.listed(), found);

        w.cboCatSrch->setText(typed);
        QTest::mouseClick(w.cmdCatSrch, Qt::LeftButton);
        QVERIFY(f.t.dialogs.shown().empty());
        // No heading of that name chooses none: the search stops, listing what it listed.
        QCOMPARE(f.listed(), same ? QStringList{"Grocer"} : found);
    }
};

ZF_TEST(LetterCaseTest)
#include "tst_letter_case.moc"
