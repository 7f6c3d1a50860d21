// The tree look-ups that take an optional value: without it a NULL stands in, and the
// NULL must leave every row in play.
#include "Fixtures.h"
#include "TestMain.h"
#include "datastore/Database.h"
#include "datastore/Tree.h"

namespace {

// ann: Home (1) and Work (2), each with a category that folds to "äpfel" (the columns
// compare ASCII letters without case, so only the umlaut tells the spellings apart) and
// an account that folds to "grocer"; bob has the same names under the same numbers.
void tree(Database& db)
{
    for (const char* uid : {"bob", "ann"}) {
        db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (1, 'Home', ' ', ?1)", uid);
        db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (2, 'Work', ' ', ?1)", uid);
        db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID)"
                " values (1, 1, 'Äpfel', ' ', ?1)",
                uid);
        db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID)"
                " values (2, 1, 'äpfel', ' ', ?1)",
                uid);
        db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed, UID)"
                " values (1, 1, 1, 'Grocer', 'Standard', ' ', 0, ?1)",
                uid);
    }
}

}  // namespace

class TreeLookupTest : public QObject {
    Q_OBJECT
private slots:
    void categoryByNameOverAllHeadings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("prefer");  // 0: no heading preferred
        QTest::addColumn<int>("heading");
        QTest::newRow("exact spelling") << "äpfel" << 0 << 2;
        QTest::newRow("oldest of none exact") << "ÄPFEL" << 0 << 1;
        QTest::newRow("preferred heading first") << "äpfel" << 1 << 1;
        QTest::newRow("preferred heading without it") << "äpfel" << 3 << 2;
    }
    void categoryByNameOverAllHeadings()
    {
        QFETCH(QString, name);
        QFETCH(int, prefer);
        QFETCH(int, heading);
        TestApp t;
        Database& db = t.db();
        tree(db);
        const auto row =
            prefer ? Tree::findCategoryRow(db, "ann", name, prefer) : Tree::findCategoryRow(db, "ann", name);
        QVERIFY(row);
        QCOMPARE(row->cat, heading);
        // ann's own row, not bob's with the same numbers
        QCOMPARE(db.scalarText("select UID from SubCategory where rowid = ?1", row->row), QString("ann"));
    }

    // A name counts as taken by any row of the user but the one left out.
    void namesTaken()
    {
        TestApp t;
        Database& db = t.db();
        tree(db);
        QVERIFY(Tree::headingNameTaken(db, "ann", "home"));
        QVERIFY(!Tree::headingNameTaken(db, "ann", "home", 1));
        QVERIFY(Tree::headingNameTaken(db, "ann", "work", 1));
        QVERIFY(!Tree::headingNameTaken(db, "cy", "home"));
        QVERIFY(Tree::categoryNameTaken(db, "ann", "ÄPFEL"));
        QVERIFY(Tree::categoryNameTaken(db, "ann", "äpfel", std::pair{1, 1}));
        QVERIFY(Tree::accountNameTaken(db, "ann", "grocer"));
        QVERIFY(!Tree::accountNameTaken(db, "ann", "grocer", AccountKey{1, 1, 1}));
        QVERIFY(Tree::accountNameTaken(db, "ann", "grocer", AccountKey{1, 1, 2}));
    }
};

ZF_TEST(TreeLookupTest)
#include "tst_tree.moc"
