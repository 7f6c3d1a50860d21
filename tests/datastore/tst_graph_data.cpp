// The graph window's scratch table and totals, where the data layer holds rules of its
// own: totals only the net graphs give stay NULL, a set of rows lands whole or not at
// all, and a NULL amount is an error rather than nothing.
#include "Fixtures.h"
#include "TestMain.h"
#include "datastore/Database.h"
#include "datastore/Graphs.h"

class GraphDataTest : public QObject {
    Q_OBJECT
private slots:
    void itemsLandWholeAndKeepAbsentTotalsNull()
    {
        TestApp t;
        Database& db = t.db();
        Graphs::addItems(db, {{"Jan", "5.00", {}, {}}});
        Graphs::addItems(db, {{"Feb", "-1.00", " 2", " 3"}, {"Mar", "0.00", {}, {}}});
        const std::vector<Graphs::Item> rows = Graphs::items(db);
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].name, QString("Jan"));
        QCOMPARE(rows[1].depositTot, QString(" 2"));
        QCOMPARE(rows[1].withdrawalTot, QString(" 3"));
        QCOMPARE(rows[2].name, QString("Mar"));
        QCOMPARE(db.scalarInt("select count(*) from GraphData where DepositTot is null and WithdrawalTot is null"),
                 qint64(2));

        // a row that cannot be stored takes the rows before it along
        db.exec("create temp trigger refuse before insert on GraphData when new.ItemName = 'bad'"
                " begin select raise(abort, 'refused'); end");
        QVERIFY_THROWS_EXCEPTION(AppError, Graphs::addItems(db, {{"Apr", "1.00", {}, {}}, {"bad", "1.00", {}, {}}}));
        QCOMPARE(Graphs::itemCount(db), qint64(3));

        Graphs::clearItems(db);
        QVERIFY(Graphs::items(db).empty());
    }

    // A NULL amount is no amount, as a blank one is.
    void aNullAmountCountsAsNone()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const int n = addTransaction(db, bank, {QDate(2004, 3, 2), "", "Payee", "5.00", " "});
        db.exec("update Transactions set CatNum = 1, SubCatNum = 1, AcctNum = 1, DepositAmt = null where TransNum = ?1",
                n);
        const Graphs::Scope scope = Graphs::scope(db, "ann", bank);
        const Graphs::Slice march{1, std::nullopt, std::nullopt, QDate(2004, 3, 1), QDate(2004, 3, 31)};
        QCOMPARE(Graphs::total(db, scope, march, false), Money::parse("5.00"));
        QCOMPARE(Graphs::total(db, scope, march, true), Money());
        const std::vector<Graphs::NetTotals> net = Graphs::netTotals(db, scope, std::nullopt, {{march.from, march.to}});
        QCOMPARE(net.size(), size_t(1));
        QCOMPARE(net[0].payments, Money::parse("5.00"));
        QCOMPARE(net[0].deposits, Money());
    }
};
ZF_TEST(GraphDataTest)

#include "tst_graph_data.moc"
