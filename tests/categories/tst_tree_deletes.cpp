// A delete in the categories window that fails part-way changes nothing: the heading,
// category or account, what lies under it and its transactions stay together.
#include "CategoriesFixture.h"
#include "TestMain.h"

using namespace catfix;

class TreeDeleteTest : public QObject {
    Q_OBJECT
private slots:
    void failedDeleteKeepsEverything_data()
    {
        QTest::addColumn<int>("level");  // 0 heading, 1 category, 2 account
        QTest::newRow("heading") << 0;
        QTest::newRow("category") << 1;
        QTest::newRow("account") << 2;
    }
    void failedDeleteKeepsEverything()
    {
        QFETCH(int, level);
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        category(db, 1, 1, "Food", "ann");
        account(db, 1, 1, 1, "Grocer", "ann");
        const int bank = addBank(db, "Own", "ann");
        trans(db, bank, "Grocer", 1, 1, 1, "10.00");
        // The accounts go last in every delete, after the transactions.
        db.exec("create trigger Stuck before delete on Account begin select raise(abort, 'disk is full'); end");
        auto snapshot = [&] {
            return c.rows("select * from Category") + c.rows("select * from SubCategory") +
                   c.rows("select * from Account") + c.rows("select * from Transactions");
        };
        const QStringList before = snapshot();
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        if (level >= 1) c.pick(w.cboSubCatName, "Food");
        if (level >= 2) c.pick(w.cboAcctName, "Grocer");
        c.t.dialogs.answer(Answer::Yes);
        c.press(level == 0 ? w.cmdDelCat : level == 1 ? w.cmdDelSubCat : w.cmdDelAcct);
        QCOMPARE(c.shown().size(), 2);
        QVERIFY(c.shown()[1].contains("disk is full"));
        QCOMPARE(snapshot(), before);
    }
};

ZF_TEST(TreeDeleteTest)
#include "tst_tree_deletes.moc"
