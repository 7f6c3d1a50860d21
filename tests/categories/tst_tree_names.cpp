// The tree's names as the rest of the program finds them: stored and compared without
// the blanks around them, never saved under a parent that does not exist, and the
// account frame walked by keyboard.
#include "CategoriesFixture.h"
#include "TestMain.h"

#include "categories/frmAddCat.h"

#include <QStyle>
#include <QStyleOptionButton>

using namespace catfix;

namespace {

const QString kHeadingInUse = "This category name is already in use. Please choose another category name.";
const QString kCategoryInUse = "That category name is already in use. Please choose another.";
const QString kAccountInUse = "This account name is already in use. Please choose another account name.";
const QString kPrompt[] = {"Please choose a heading.", "Please choose a category.", "Please choose an account."};

struct Level {
    ComboBox* box;
    QPushButton* save;
    QPushButton* update;
    const char* names;  // the user's names at that level, in order
};

Level level(frmCategories& w, int n)
{
    switch (n) {
    case 0:
        return {w.cboCatName, w.cmdSaveCat, w.cmdUpdCat, "select CatName from Category where UID = 'ann' order by 1"};
    case 1:
        return {w.cboSubCatName, w.cmdSaveSubCat, w.cmdUpdSubCat,
                "select SubCatName from SubCategory where UID = 'ann' order by 1"};
    default:
        return {w.cboAcctName, w.cmdSaveAcct, w.cmdUpdAcct,
                "select AcctName from Account where UID = 'ann' order by 1"};
    }
}

}  // namespace

class TreeNamesTest : public QObject {
    Q_OBJECT
private slots:
    // ann's tree: Income (Salary: Boss) and Home (an older file's padded "  Garden  ").
    // The name is typed at one level, as a new name (Save) or over the picked row (Update).
    void namesWithoutBlanks_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: the box's prompt, nothing stored
        QTest::addColumn<QStringList>("names");
        QTest::newRow("heading saved") << 0 << false << " Food  " << "Category Saved." << QStringList{"Food", "Home", "Income"};
        QTest::newRow("heading duplicate") << 0 << false << " income " << kHeadingInUse << QStringList{"Home", "Income"};
        QTest::newRow("heading of blanks") << 0 << false << "   " << "" << QStringList{"Home", "Income"};
        QTest::newRow("heading renamed") << 0 << true << "income " << "Record Updated" << QStringList{"Home", "income"};
        QTest::newRow("heading renamed to another's") << 0 << true << " HOME" << kHeadingInUse << QStringList{"Home", "Income"};
        QTest::newRow("category saved") << 1 << false << " Bonus " << "Category Saved." << QStringList{"  Garden  ", "Bonus", "Salary"};
        QTest::newRow("category duplicate of a padded one") << 1 << false << "garden" << kCategoryInUse << QStringList{"  Garden  ", "Salary"};
        QTest::newRow("category of blanks") << 1 << false << "  " << "" << QStringList{"  Garden  ", "Salary"};
        QTest::newRow("category renamed") << 1 << true << " Wages " << "Category Updated" << QStringList{"  Garden  ", "Wages"};
        QTest::newRow("account saved") << 2 << false << "  Spaced Garage  " << "Account Saved." << QStringList{"Boss", "Spaced Garage"};
        QTest::newRow("account duplicate") << 2 << false << " boss " << kAccountInUse << QStringList{"Boss"};
        QTest::newRow("account of blanks") << 2 << false << "   " << "" << QStringList{"Boss"};
        QTest::newRow("account renamed") << 2 << true << " Chief " << "Account Updated" << QStringList{"Chief"};
        // clang-format on
    }
    void namesWithoutBlanks()
    {
        QFETCH(int, at);
        QFETCH(bool, update);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, names);
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Income", "ann");
        heading(db, 2, "Home", "ann");
        category(db, 1, 1, "Salary", "ann");
        category(db, 2, 1, "  Garden  ", "ann");
        account(db, 1, 1, 1, "Boss", "ann");
        frmCategories& w = c.open();
        const char* picked[] = {"Income", "Salary", "Boss"};
        for (int up = 0; up < at; ++up) c.pick(level(w, up).box, picked[up]);
        const Level l = level(w, at);
        if (update) c.pick(l.box, picked[at]);
        c.retype(l.box, typed);
        c.press(update ? l.update : l.save);

        QCOMPARE(c.shown(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(c.rows(l.names), names);
        if (message.isEmpty()) {
            QCOMPARE(l.box->Text(), kPrompt[at]);
            QCOMPARE(colour(l.box), frmCategories::AlarmColour);
        }
    }

    // The register trims the payee it looks up, and the account's name is compared without
    // its blanks too: a padded name on either side finds the one account, and the entry is
    // saved straight away, with no dialog for a new account.
    void payeeFindsItsAccountWhateverTheBlanks_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed padded") << "Spaced Garage" << "  Spaced Garage  ";
        QTest::newRow("stored padded by an older file") << "  Spaced Garage  " << "Spaced Garage";
        QTest::newRow("both, other case") << "  Spaced Garage  " << " spaced GARAGE ";
        // clang-format on
    }
    void payeeFindsItsAccountWhateverTheBlanks()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addAccount(db, stored, "ann", 7);
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        typeEntry(w, "101", typed, "12.50");
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmAddCat>());
        QCOMPARE(t.dialogs.texts(), QStringList{"Record Saved"});
        QCOMPARE(db.scalarInt("select count(*) from Account"), qint64(1));
        Query q(db, "select Payor_Payee, CatNum, SubCatNum, AcctNum from Transactions");
        QVERIFY(q.next());
        QCOMPARE(q.text(0), typed.trimmed());
        QCOMPARE((QList<qint64>{q.integer(1), q.integer(2), q.integer(3)}), (QList<qint64>{1, 1, 7}));
    }

    // A new category or account goes only under a heading and category of the user's
    // tree; a parent typed that does not exist gets its box's prompt and nothing is stored.
    void saveUnderAMissingParent_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("headingTyped");
        QTest::addColumn<QString>("categoryTyped");
        QTest::addColumn<int>("prompted");  // the box prompted; -1: saved
        QTest::newRow("category under a mistyped heading") << 1 << "Houshold" << "Pond" << 0;
        QTest::newRow("account under a missing category") << 2 << "Household" << "Gardn" << 1;
        QTest::newRow("account under a mistyped heading") << 2 << "Houshold" << "Lawn" << 0;
        QTest::newRow("account under a padded category") << 2 << "household " << "garden" << -1;
        // clang-format on
    }
    void saveUnderAMissingParent()
    {
        QFETCH(int, at);
        QFETCH(QString, headingTyped);
        QFETCH(QString, categoryTyped);
        QFETCH(int, prompted);
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Household", "ann");
        category(db, 1, 1, "  Garden  ", "ann");
        category(db, 1, 2, "Lawn", "ann");
        frmCategories& w = c.open();
        const char* count = "select (select count(*) from SubCategory) + (select count(*) from Account)";
        const qint64 before = c.count(count);
        c.retype(w.cboCatName, headingTyped);
        c.retype(w.cboSubCatName, categoryTyped);
        if (at == 2) c.retype(w.cboAcctName, "Rose Nursery");
        c.press(level(w, at).save);

        if (prompted < 0) {
            QCOMPARE(c.shown(), QStringList{"Account Saved."});
            QCOMPARE(c.rows("select CatNum, SubCatNum, AcctNum from Account where AcctName = 'Rose Nursery'"),
                     QStringList{"1|1|1"});
            return;
        }
        QVERIFY(c.shown().isEmpty());
        QCOMPARE(c.count(count), before);
        ComboBox* box = level(w, prompted).box;
        QCOMPARE(box->Text(), kPrompt[prompted]);
        QCOMPARE(colour(box), frmCategories::AlarmColour);
    }

    // Tab walks each frame's boxes first, then its buttons, Clear last; and the account's
    // deductible box reads on the window's green when unticked.
    void framesByKeyboard()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        category(db, 1, 1, "Food", "ann");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.retype(w.cboAcctName, "Grocer");
        const QStringList all{"cboCatName",   "txtCatDesc",     "cmdSaveCat",    "cmdUpdCat",     "cmdDelCat",
                              "cmdClearCat",  "cboSubCatName",  "txtSubCatDesc", "cmdSaveSubCat", "cmdUpdSubCat",
                              "cmdDelSubCat", "cmdClearSubCat", "cboAcctName",   "txtAcctDesc",   "cboAcctType",
                              "chkDed",       "cmdSaveAcct",    "cmdUpdAcct",    "cmdDelAcct",    "cmdClearAcct"};
        // The named control that holds the focus (a combo box's line edit stands for its box).
        auto focused = [&]() -> QString {
            for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
                if (all.contains(f->objectName())) return f->objectName();
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        w.cboCatName->setFocus(Qt::TabFocusReason);
        QStringList walked{focused()};
        for (qsizetype i = 1; i < all.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << focused();
        }
        QCOMPARE(walked, all);
        QVERIFY(c.shown().isEmpty());  // no box was prompted on the way

        // The unticked box: its inside is drawn light, not in the window's green.
        QVERIFY(w.chkDed->Value() == 0);
        QStyleOptionButton option;
        option.initFrom(w.chkDed);
        const QRect box = w.chkDed->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w.chkDed);
        const QColor inside = w.chkDed->grab().toImage().pixelColor(box.center());
        QVERIFY2(inside.lightness() > 200, qPrintable(inside.name()));
    }
};

ZF_TEST(TreeNamesTest)
#include "tst_tree_names.moc"
