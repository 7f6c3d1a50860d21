// The stand-in for another program that holds the write lock across the program's press: the
// program reads the file as it was, and its write transaction, which waits for the lock, finds
// the other program's change inside it.
#include "Fixtures.h"
#include "HeldLock.h"
#include "TestMain.h"

class HeldLockTest : public QObject {
    Q_OBJECT
private slots:
    void theWriteThatWaitsSeesTheChange()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw");
        HeldLock held(db, {"update Users set UserName = 'bob' where UserName = 'ann'"});
        QCOMPARE(db.scalarText("select UserName from Users"), QString("ann"));
        QVERIFY(!held.released());
        {
            Transaction tr(db);
            QCOMPARE(db.scalarText("select UserName from Users"), QString("bob"));
            tr.commit();
        }
        QVERIFY(held.released());
        QCOMPARE(held.waits(), 1);
    }
};
ZF_TEST(HeldLockTest)
#include "tst_held_lock.moc"
