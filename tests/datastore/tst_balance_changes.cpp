// Every change that moves a bank's running balances stores the change and those balances
// in one transaction: when the pass fails, nothing of the change lands.
#include "Fixtures.h"
#include "ShownRows.h"
#include "TestMain.h"
#include "datastore/BalancePass.h"
#include "datastore/Database.h"
#include "datastore/Entries.h"
#include "datastore/Register.h"
#include "datastore/Tree.h"

#include <functional>

namespace {

// ann's tree: Home / Food / Grocer (1/1/1), Baker (1/1/2); Travel / Trips / Hotel (2/1/1).
// Her bank holds rows of each account, a hold for the grocer, and balances as a full pass
// stores them.
struct Book {
    TestApp t;
    qint64 grocer = 0, hold = 0;
    Book()
    {
        Database& db = t.db();
        addUser(db, "ann", "a", true);
        db.exec("insert into Category values (1, 'Home', ' ', 'ann'), (2, 'Travel', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 1, 'Food', ' ', 'ann'), (2, 1, 'Trips', ' ', 'ann')");
        db.exec("insert into Account values (1, 1, 1, 'Grocer', 'Standard', ' ', 0, 'ann'),"
                " (1, 1, 2, 'Baker', 'Standard', ' ', 0, 'ann'), (2, 1, 1, 'Hotel', 'Standard', ' ', 0, 'ann')");
        addBank(db, "First", "ann");
        row({QDate(2026, 1, 1), "Deposit", "Hotel", " ", "1000.00"}, 2, 1);
        grocer = row({QDate(2026, 1, 5), "101", "Grocer", "10.00"}, 1, 1);
        hold = row({QDate(2026, 1, 6), "Hold", "Hold for Grocer", "20.00"}, 1, 1);
        row({QDate(2026, 1, 7), "102", "Baker", "5.00"}, 1, 2);
        row({QDate(2026, 1, 9), "Debit", "Hotel", "100.00"}, 2, 1);
        passBalances(db, "1");
    }
    qint64 row(const TransRow& r, int cat, int acct)
    {
        const qint64 n = addTransaction(t.db(), 1, r);
        t.db().exec("update Transactions set CatNum = ?1, AcctNum = ?2 where TransNum = ?3", cat, acct, n);
        return n;
    }
    // Every row of every table a change may touch.
    QStringList everything()
    {
        QStringList out;
        for (const char* table : {"Transactions", "EnteredBy", "Category", "SubCategory", "Account"}) {
            Query q(t.db(), QByteArray("select * from ").append(table).append(" order by rowid").constData());
            while (q.next()) {
                QStringList cols{table};
                for (int c = 0; c < q.columnCount(); ++c) cols << q.text(c);
                out << cols.join('|');
            }
        }
        return out;
    }
    QStringList balances()
    {
        QStringList out;
        Query q(t.db(), "select TransNum, Balance from Transactions order by TransNum");
        while (q.next()) out << q.text(0) + "=" + q.text(1);
        return out;
    }
};

using Change = std::function<void(Book&)>;

}  // namespace

class BalanceChangesTest : public QObject {
    Q_OBJECT
private slots:
    void changeAndBalancesLandTogether_data()
    {
        QTest::addColumn<Change>("change");
        const auto db = [](Book& b) -> Database& { return b.t.db(); };
        QTest::newRow("new row") << Change([db](Book& b) {
            (void)Entries::add(
                db(b), {QDate(2026, 1, 3), "Baker", "2.00", " ", " ", {1, 1, 2}, "Payment", "Cash", " ", "1", "ann"});
        });
        QTest::newRow("row delete") << Change(
            [db](Book& b) { QVERIFY(Register::deleteRow(db(b), "ann", "1", b.grocer, anyValues)); });
        QTest::newRow("hold amount") << Change([db](Book& b) {
            QVERIFY(Register::setHoldAmount(db(b), "ann", "1", holdAsStored(db(b), b.hold), "35.00"));
        });
        QTest::newRow("hold released") << Change(
            [db](Book& b) { QVERIFY(Register::deleteHold(db(b), "ann", "1", holdAsStored(db(b), b.hold))); });
        const auto any = [](const auto&) { return true; };
        QTest::newRow("heading delete") << Change([db, any](Book& b) { Tree::deleteHeading(db(b), "ann", 1, any); });
        QTest::newRow("category delete") << Change(
            [db, any](Book& b) { Tree::deleteCategory(db(b), "ann", 1, 1, any); });
        QTest::newRow("account delete") << Change([db](Book& b) { Tree::deleteAccount(db(b), "ann", {1, 1, 1}); });
        QTest::newRow("category move") << Change([db, any](Book& b) {
            const auto food = *Tree::findCategory(db(b), "ann", "Food");
            QVERIFY(Tree::moveCategory(db(b), "ann", food, any, 2, any));
        });
        QTest::newRow("account move") << Change([db, any](Book& b) {
            QVERIFY(Tree::moveAccount(db(b), "ann", *Tree::findAccount(db(b), "ann", "Baker"), any, {2, 1}, any));
        });
    }
    void changeAndBalancesLandTogether()
    {
        QFETCH(Change, change);
        {
            // The pass fails on the bank's last row, an amount it cannot read: the change is
            // not stored either. (A move leaves every balance as it is, so the pass writes
            // nothing and only a failing read can stop it.)
            Book b;
            b.t.db().exec("update Transactions set WithdrawalAmt = '9e30' where TransNum = (select max(TransNum)"
                          " from Transactions)");
            const QStringList before = b.everything();
            QVERIFY_THROWS_EXCEPTION(AppError, change(b));
            QCOMPARE(b.everything(), before);
        }
        {
            // The pass fails as a full disk makes it fail when it writes a balance: the change
            // is not stored either.
            Book b;
            const QStringList before = b.everything();
            b.t.db().exec("create temp trigger NoRoom before update of Balance on Transactions"
                          " begin select raise(abort, 'database or disk is full'); end");
            bool failed = false;
            try {
                change(b);
            } catch (const AppError&) {
                failed = true;
            }
            if (failed) {
                QCOMPARE(b.everything(), before);
            } else {
                // Only a move gets here: it moves no balance, so none needed writing.
                const QStringList stored = b.balances();
                b.t.db().exec("drop trigger NoRoom");
                passBalances(b.t.db(), "1");
                QCOMPARE(b.balances(), stored);
            }
        }
        {
            // Stored, every balance is the one a full pass stores.
            Book b;
            const QStringList before = b.everything();
            change(b);
            QVERIFY(b.everything() != before);
            const QStringList stored = b.balances();
            passBalances(b.t.db(), "1");
            QCOMPARE(b.balances(), stored);
        }
    }

    // A hold's change reaches only a hold of the bank that the user entered.
    void holdChangesReachTheUsersHoldOnly()
    {
        Book b;
        const QStringList before = b.everything();
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 Register::setHoldAmount(b.t.db(), "bob", "1", holdAsStored(b.t.db(), b.hold), "1.00"));
        QVERIFY_THROWS_EXCEPTION(AppError, Register::deleteHold(b.t.db(), "ann", "2", holdAsStored(b.t.db(), b.hold)));
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 Register::deleteHold(b.t.db(), "ann", "1", holdAsStored(b.t.db(), b.grocer)));
        QCOMPARE(b.everything(), before);
    }
};
ZF_TEST(BalanceChangesTest)
#include "tst_balance_changes.moc"
