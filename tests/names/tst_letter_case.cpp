// Names match by Unicode's NFKC case fold: in any letter case, in every alphabet, however
// their letters are written, and without what draws nothing. One table of name pairs through
// the sign-in, the user, second user and tree duplicate tests, the payee's account look-up
// and the summary's searches; names of nothing; names in the owner's refusal; the fold
// itself against the rule.
#include "../categories/CategoriesFixture.h"
#include "../summary/SummaryFixture.h"
#include "TestMain.h"

#include "Isolated.h"
#include "NameRule.h"
#include "categories/frmAddCat.h"
#include "datastore/CaseFold.h"
#include "platform/ShownText.h"
#include "register/frmAddBank.h"
#include "register/frmBanks.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"
#include "signin/frmSplash.h"
#include "signin/frmUsers.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

using namespace catfix;

namespace {

// A name as stored, a name as typed, and whether the two are one name, or read alike though
// they are not the same name (a new name that reads as a name there is refused as that
// name's duplicate).
void namePairs()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("alike");
    auto pair = [](const char* row, const QString& stored, const QString& typed, bool same, bool alike = false) {
        QTest::newRow(row) << stored << typed << same << alike;
    };
    pair("ASCII", "Rent", "rENT", true);
    pair("ASCII, another name", "Rent", "Rant", false);
    pair("ASCII, underscore no wildcard", "a_b", "AXB", false);
    pair("accented Latin", "Café Ñandú", "CAFÉ ÑANDÚ", true);
    pair("accent is no letter case", "Café", "CAFE", false);
    pair("Greek, final sigma", "Οδός", "ΟΔΌΣ", true);
    pair("Cyrillic", "Москва", "мОСКВА", true);
    pair("capital sharp s", "Straße", "STRAẞE", true);
    // Unicode's full case folding: ß is ss.
    pair("sharp s is SS", "Straße", "STRASSE", true);
    // A letter and its accent typed as two characters (U+0301) are the composed letter.
    pair("decomposed, then composed", "Cafe\u0301", "café", true);
    pair("composed, then decomposed capital", "Café", "CAFE\u0301", true);
    // A capital without a composed small letter folds as its parts do.
    pair("dotted capital I", "İzmir", "i\u0307ZMIR", true);
    // Marks that differ only in their order on one letter (U+0323 below, U+0301 above).
    pair("combining marks in another order", "Ca\u0323\u0301fe", "CA\u0301\u0323FE", true);
    // Names that read exactly alike: what draws nothing is no part of a name.
    pair("zero-width joiner", "alice", "ali\u200Dce", true);
    pair("zero-width space at the end", "alice", "alice\u200B", true);
    pair("soft hyphen, word joiner, byte order mark", "Rent", "\uFEFFRe\u00ADn\u2060t", true);
    pair("direction override", "EvilBank", "Evil\u202EBank", true);
    pair("direction embedding, isolate and marks", "Baker", "\u202BBa\u2067ker\u2069\u202C\u200E", true);
    pair("variation selector", "Rent", "Re\uFE0Fnt", true);
    pair("Hangul filler", "Rent", "Rent\u3164", true);
    // Letters written otherwise: a ligature, full-width letters and space, a Kelvin sign.
    pair("ligature", "file", "\uFB01le", true);
    pair("full-width letters", "ABC Bank", "\uFF21\uFF22\uFF23\u3000\uFF42\uFF41\uFF4E\uFF4B", true);
    pair("Kelvin sign", "Kilo", "\u212Ailo", true);
    // What draws nothing makes no other name alike: the letters still count.
    pair("zero-width joiner, another name", "alice", "ali\u200Dcf", false);
    pair("a combining mark is a letter's", "alice", "ali\u0301ce", false);
    // What the program draws as a blank is a blank, and what draws nothing visible is nothing.
    pair("braille blank", "alice", "alice\u2800", true);
    pair("unit separator", "alice", QString("alice") + QChar(0x1F), true);
    pair("delete", "alice", QString("alice") + QChar(0x7F), true);
    pair("C1 control", "alice", QString("alice") + QChar(0x80), true);
    pair("interlinear annotation marks", "alice", "ali\uFFF9ce\uFFFB", true);
    pair("Ogham space mark between", "ali ce", "ali\u1680ce", true);
    // Letters of another script that draw as these: refused as the name they read as, though
    // they are no other user's at the sign-in.
    pair("Cyrillic a", "alice", "\u0430lice", false, true);
    pair("Cyrillic e at the end", "alice", "alic\u0435", false, true);
    pair("Greek capital alpha", "alice", "\u0391lice", false, true);
    pair("Cyrillic o", "Grocer", "gr\u043Ecer", false, true);
    pair("Cyrillic capital en, in capitals", "Home", "\u041DOME", false, true);
    pair("whole script, Cyrillic", "ape", "\u0430\u0440\u0435", false, true);
    // A letter outside general use (the phonetic alphabet's alpha) that draws as a common one.
    pair("Latin alpha", "alice", "\u0251lice", false, true);
    // Look-alikes of one script in letters of general use stay apart: a person may mean them.
    pair("rn and m", "modern", "modem", false);
    pair("capital I for l", "alice", "aIice", false);
    pair("zero for O", "BOB", "B0B", false);
    // An override turns the letters round on the screen only; stored without it, the name
    // reads as its letters stand.
    pair("override, letters reversed", "alice", "\u202Eecila", false);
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

// Unicode's default ignorable code points (DerivedCoreProperties.txt), the characters that
// draw nothing: the fold drops them.
bool defaultIgnorable(char32_t u)
{
    static const std::pair<char32_t, char32_t> ranges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto& [first, last] : ranges)
        if (u >= first && u <= last) return true;
    return false;
}

// The NFKC case fold by its definition, through Qt's own tables: what draws nothing left out,
// then NFKC, case folding and NFKC again. Qt folds letter by letter, which is Unicode's full
// folding for every character the names below are made of.
QString foldedByTheRule(const QString& s)
{
    QString kept;
    for (const char32_t u : s.toUcs4())
        if (!defaultIgnorable(u)) kept += QString::fromUcs4(&u, 1);
    return kept.normalized(QString::NormalizationForm_KC).toCaseFolded().normalized(QString::NormalizationForm_KC);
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
        QCOMPARE(db.scalarText("select fold('ÉTÉ Ωμέγα МОСКВА ẞ')"), QString("été ωμέγα москва ss"));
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
        // and two that read alike, one with a zero-width joiner, and a ligature beside its letters
        addUser(db, "alice", "third");
        addUser(db, "ali\u200Dce", "fourth");
        addUser(db, "\uFB01le", "fifth");
        addUser(db, "file", "sixth");
        struct Try {
            QString typed, password, user;
        };
        for (const Try& a : {Try{"émile", "first", "émile"}, Try{"ÉMILE", "second", "ÉMILE"},
                             Try{"éMILE", "first", "éMILE"}, Try{"alice", "third", "alice"},
                             Try{"ali\u200Dce", "fourth", "ali\u200Dce"}, Try{"ALI\u200DCE", "fourth", "ALI\u200DCE"},
                             Try{"\uFB01le", "fifth", "\uFB01le"}, Try{"FILE", "sixth", "FILE"}}) {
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
        QFETCH(bool, alike);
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
        const bool refused = same || alike;
        if (refused)
            QCOMPARE(t.dialogs.texts(),
                     QStringList{"There is already a user by that name. Please enter another username."});
        else
            QVERIFY(t.dialogs.shown().empty());
        QStringList names;
        Query q(db, "select UserName from Users order by rowid");
        while (q.next()) names << q.text(0);
        QStringList expected{"Ann", stored};
        if (!refused) expected << namerule::stored(typed);
        QCOMPARE(names, expected);
    }

    // Headings, categories and accounts: a name the user already has, in any letter case, or
    // one that reads as it, is refused; another user's is free.
    void treeDuplicates_data() { namePairs(); }
    void treeDuplicates()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QFETCH(bool, alike);
        const bool refused = same || alike;
        const QString headingInUse = "This category name is already in use. Please choose another category name.";
        const QString categoryInUse = "That category name is already in use. Please choose another.";
        const QString accountInUse = "This account name is already in use. Please choose another account name.";

        const QString inUse[] = {headingInUse, categoryInUse, accountInUse};
        const QString saved[] = {"Category Saved.", "Category Saved.", "Account Saved."};
        for (int level = 0; level < 3; ++level) {
            const auto [shown, rows] = saveTreeName(stored, typed, level);
            QCOMPARE(shown, QStringList{refused ? inUse[level] : saved[level]});
            QCOMPARE(rows, refused ? 5 : 6);
        }
    }

    // The save finds the account that bears the payee's name and stores the payee as typed
    // (but for its direction controls); a payee that reads as one of the user's accounts is
    // refused, the entry kept; a payee no account bears asks for a new account.
    void payeeAccountLookUp_data() { namePairs(); }
    void payeeAccountLookUp()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        QFETCH(bool, alike);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, stored, "ann", 7);
        addAccount(db, typed, "bob", 8);  // another user's account is none of ann's
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        enterPayment(w, typed, "12.50");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        if (alike) {
            QCOMPARE(t.dialogs.texts(), QStringList{frmAddCat::AccountInUse});
            QVERIFY(!t->forms().isLoaded<frmAddCat>());
            QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
            QCOMPARE(db.scalarInt("select count(*) from Account where UID = 'ann'"), qint64(1));
            QCOMPARE(w.MSHFlexGridTrans->TextMatrix(w.StartRow, RegisterGrid::ColName), typed);
            return;
        }
        if (!same) {
            QVERIFY(t->forms().isLoaded<frmAddCat>());
            QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
            return;
        }
        QVERIFY(!t->forms().isLoaded<frmAddCat>());
        QCOMPARE(t.dialogs.texts(), QStringList{"Record Saved"});
        Query q(db, "select Payor_Payee, AcctNum from Transactions");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), namerule::stored(typed));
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
        // and spellings the NFKC fold makes one: a ligature, a zero-width space; each finds its own
        // row by its exact spelling
        addAccount(db, "\uFB01le", "ann", 4);
        addAccount(db, "file", "ann", 5);
        addAccount(db, "Rent\u200B", "ann", 6);
        addAccount(db, "Rent", "ann", 7);
        enterPayment(w, "\uFB01le", "4.00", "103");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        enterPayment(w, "file", "5.00", "104");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        enterPayment(w, "Rent\u200B", "6.00", "105");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        enterPayment(w, "Rent", "7.00", "106");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QCOMPARE(
            db.scalarText("select group_concat(AcctNum) from (select AcctNum from Transactions order by TransNum)"),
            QString("1,3,4,5,6,7"));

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

        // The typed name ends the searched text: a name's trailing blank would stand beside the
        // blank after it.
        w.txtDetailMemo->setText("note on " + typed);
        QTest::mouseClick(w.cmdSrchMemo, Qt::LeftButton);
        QCOMPARE(f.listed(), found);

        w.cboCatSrch->setText(typed);
        QTest::mouseClick(w.cmdCatSrch, Qt::LeftButton);
        QVERIFY(f.t.dialogs.shown().empty());
        // No heading of that name chooses none: the search stops, listing what it listed.
        QCOMPARE(f.listed(), same ? QStringList{"Grocer"} : found);
    }

    // Blanks around a name are no part of it, also where what draws nothing stands between
    // them and the letters: each of these is alice, at the sign-in, as a new user and as
    // another heading of hers.
    void blanksBesideWhatDrawsNothing()
    {
        for (const QString& typed : {QString("\u200B alice"), QString("alice \u200B"), QString("\u00A0alice\u200B"),
                                     QString("\uFEFF\u3000alice")}) {
            TestApp t;
            Database& db = t.db();
            addUser(db, "alice", "pw", true);
            t->forms().show<frmSplash>();
            frmLogin& l = t->forms().show<frmLogin>();
            l.txtUserName->setText(typed);
            l.txtPassword->setText("pw");
            QTest::mouseClick(l.cmdOK, Qt::LeftButton);
            QVERIFY2(t.dialogs.shown().empty(), qPrintable(typed));
            QCOMPARE(t->state().CurrentUser, QString("alice"));

            frmUsers& w = t->forms().show<frmUsers>();
            w.txtUserName->setText(typed);
            w.txtUserPswd->setText("pw");
            w.txtVerify->setText("pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts(),
                     QStringList{"There is already a user by that name. Please enter another username."});
            QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(1));
        }
        const auto [shown, rows] = saveTreeName("alice", "\u200B alice", 0);
        QCOMPARE(shown, QStringList{"This category name is already in use. Please choose another category name."});
        QCOMPARE(rows, 5);
    }

    // The fold on the connection and in the program is Unicode's NFKC case fold: random
    // names of the characters names are made of (letters of three alphabets in both cases,
    // composed and decomposed accents, marks in either order, full-width and compatibility
    // letters, a ligature, blanks, and characters that draw nothing), each against the rule.
    void foldIsTheRule()
    {
        TestApp t;
        Database& db = t.db();
        const QString pool = QStringLiteral("aAzZ ÉéeE\u0301\u0323ΣσςΩω\u2126ДдЖж\uFF21\uFF41\u3000\u212A\uFB01\u01C5"
                                            "\u00B2\u200B\u200D\u200E\u202E\u202B\u202C\u2067\u2069\u2060\uFEFF"
                                            "\u00AD\uFE0F\u3164");
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int n = 0; n < 3000; ++n) {
            QString name;
            const int length = int(random.bounded(9));
            for (int i = 0; i < length; ++i) name += pool.at(random.bounded(int(pool.size())));
            const QString expected = foldedByTheRule(name);
            QVERIFY2(db.scalarText("select fold(?1)", name) == expected,
                     qPrintable(QString("seed %1, name %2").arg(seed).arg(name)));
            QVERIFY2(foldedText(name) == expected, qPrintable(QString("seed %1, name %2").arg(seed).arg(name)));
        }
        // Plain ASCII folds A to Z alone, and a text another program stored keeps every byte:
        // a NUL does not end it (it is drawn as a blank, and folds to one), and bytes that
        // are no UTF-8 stay as they are.
        QCOMPARE(db.scalarText("select hex(fold('Nu' || char(0) || 'LL'))"), QString("6E75206C6C"));
        QCOMPARE(db.scalarText("select hex(fold(x'4E75C3'))"), QString("6E75C3"));
    }

    // A second user typed for a bank is the user whose name folds alike; another name is
    // refused and the bank keeps its second user.
    void bankSecondUser_data() { namePairs(); }
    void bankSecondUser()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, same);
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "a", true);
        addUser(db, stored, "pw");
        const int bank = addBank(db, "First", "Ann");
        t->state().CurrentUser = "Ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.EditBank(bank);
        w.cboUsers->setText(typed);
        w.cmdUpdate_Click();
        if (same) {
            QCOMPARE(t.dialogs.texts(), QStringList{"Record updated."});
            QCOMPARE(db.scalarText("select UID2 from Banks where BankNum = ?1", bank), stored);
        } else {
            QCOMPARE(t.dialogs.texts(),
                     QStringList{"There is no user by that name. Please choose the second user from the list."});
            QCOMPARE(db.scalarText("select UID2 from Banks where BankNum = ?1", bank), QString(" "));
        }
    }

    // A name of nothing but blanks and characters that draw nothing is no name: the first
    // user, a new user, a bank, a heading and a payee's new account are each refused as
    // empty, and nothing is stored.
    void namesOfNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("zero-width space") << "\u200B";
        QTest::newRow("joiner and direction marks") << "\u200D\u200E\u200F";
        QTest::newRow("a direction override alone") << "\u202E";
        QTest::newRow("blanks around a byte order mark") << "  \uFEFF ";
        QTest::newRow("ideographic space and soft hyphen") << "\u3000\u00AD";
        QTest::newRow("variation selector and Hangul filler") << "\uFE0F\u3164";
    }
    void namesOfNothing()
    {
        QFETCH(QString, name);
        QVERIFY(isNoName(name));
        {
            TestApp t;
            t->forms().show<frmSplash>();
            frmNewUser& w = t->forms().show<frmNewUser>();
            w.txtUserName->setText(name);
            w.txtUserPswd->setText("pw");
            w.txtVerify->setText("pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts(), QStringList{"Please enter a User Name."});
            QCOMPARE(t.db().scalarInt("select count(*) from Users"), qint64(0));
        }
        {
            TestApp t;
            addUser(t.db(), "Ann", "a", true);
            t->state().CurrentUser = "Ann";
            t->state().IsAdmin = true;
            frmUsers& w = t->forms().show<frmUsers>();
            w.txtUserName->setText(name);
            w.txtUserPswd->setText("pw");
            w.txtVerify->setText("pw");
            QTest::mouseClick(w.cmdAddUser, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts(), QStringList{"Please enter a User Name."});
            QCOMPARE(t.db().scalarInt("select count(*) from Users"), qint64(1));

            t.dialogs.clear();
            t.dialogs.answer(Answer::Ok);
            frmAddBank& b = t->forms().show<frmAddBank>();
            b.cboBankName->setText(name);
            b.cmdSave_Click();
            QCOMPARE(t.dialogs.texts(), (QStringList{"Save this bank?", "A bank name is required."}));
            QCOMPARE(t.db().scalarInt("select count(*) from Banks"), qint64(0));
        }
        {
            Cats c;
            frmCategories& w = c.open();
            c.focus(w.cboCatName);
            paste(w.cboCatName, name);
            c.leave();
            c.press(w.cmdSaveCat);
            QCOMPARE(w.cboCatName->Text(), frmCategories::HeadingPrompt);
            QCOMPARE(c.shown(), QStringList());
            QCOMPARE(c.db().scalarInt("select count(*) from Category"), qint64(0));
        }
        {
            TestApp t;
            Database& db = t.db();
            const int bank = addBank(db, "First", "ann");
            heading(db, 1, "Home", "ann");
            category(db, 1, 1, "Food", "ann");
            frmTransactions& w = showRegister(t, "ann");
            chooseBank(t, bank);
            enterPayment(w, name, "2.00");
            QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
            frmAddCat* add = t->forms().loaded<frmAddCat>();
            QVERIFY(add);
            add->cboCat->setText("Home");
            add->cboSubCat->setText("Food");
            add->cmdAdd_Click();
            QCOMPARE(t.dialogs.texts().last(), QString("You must choose a 'Payor/Payee' name."));
            QCOMPARE(db.scalarInt("select count(*) from Account"), qint64(0));
            QCOMPARE(db.scalarInt("select count(*) from Transactions"), qint64(0));
        }
    }

    // The owner's refusal names the owner and the bank inside its own words. Whatever
    // direction controls, isolates of their own or control characters a name holds, the
    // words after it read on left to right after it, and each name reads as it is, its
    // controls drawn as blanks.
    void aMessageNamingThem_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("bank");
        QTest::newRow("right-to-left override") << "alice"
                                                << "Evil\u202EBank";
        QTest::newRow("override in the owner's name") << "ann\u202D\u202E"
                                                      << "Joint";
        QTest::newRow("right-to-left embedding") << "alice"
                                                 << "Cash\u202BBank";
        QTest::newRow("an isolate of its own left open") << "alice"
                                                         << "\u05D1\u2067Bank\u202E";
        QTest::newRow("a closing isolate that closes nothing") << "alice"
                                                               << "Evil\u2069\u202EBank";
        QTest::newRow("right-to-left letters") << "\u05D0\u05DC\u05D9\u05E1"
                                               << "\u05D1\u05E0\u05E7 1";
        QTest::newRow("zero-width characters") << "ali\u200Dce"
                                               << "Joint\u200B";
        QTest::newRow("a NUL and a line feed") << "alice" << QString("Nu") + QChar(0) + "LL\nBank";
    }
    void aMessageNamingThem()
    {
        QFETCH(QString, owner);
        QFETCH(QString, bank);
        TestApp t;
        Database& db = t.db();
        addUser(db, owner, "a", true);
        addUser(db, "bob", "b");
        const int joint = addBank(db, bank, owner, "bob");
        showRegister(t, "bob", false);
        frmBanks& b = t->forms().show<frmBanks>();
        clickCell(*b.MSHFlexGridBanks, 1, 1);
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        b.cmdDelete_Click();
        QCOMPARE(db.scalarInt("select count(*) from Banks where BankNum = ?1", joint), qint64(1));
        QCOMPARE(t.dialogs.shown().size(), size_t(1));
        const QString said = t.dialogs.shown()[0].text;
        const QString after = ", can delete it with its transactions. Nothing was deleted.";
        QVERIFY2(said.endsWith(after), qPrintable(said));

        // The words: each name as stored, between the marks that set it apart.
        auto unmarked = [](QString s) {
            for (char16_t c = 0x2066; c <= 0x2069; ++c) s.remove(QChar(c));
            return s;
        };
        QCOMPARE(unmarked(said), unmarked("Only " + owner + ", who owns the bank " + bank + after));
        QVERIFY(said.startsWith("Only " + QString(QChar(0x2068))));
        QVERIFY(said.contains(QString(QChar(0x2069)) + ", who owns the bank " + QChar(0x2068)));

        // As a box draws it: one line of the program's words, the rest after the bank.
        const QString drawn = shownMessage(said);
        QCOMPARE(shownText(drawn), drawn);
        const qsizetype from = drawn.size() - after.size();
        QVERIFY2(readsOnLeftToRight(drawn, from, QApplication::font()), qPrintable(said));
        const qsizetype whoOwns = drawn.indexOf(", who owns the bank ");
        QVERIFY2(readsOnLeftToRight(drawn.left(whoOwns + 20), whoOwns, QApplication::font()), qPrintable(said));
    }
};

ZF_TEST(LetterCaseTest)
#include "tst_letter_case.moc"
