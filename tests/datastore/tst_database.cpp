#include "TestApp.h"
#include "TestMain.h"
#include "datastore/Numbering.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void dataFolderNames_data()
    {
        QTest::addColumn<bool>("atRest");
        QTest::addColumn<bool>("working");
        QTest::addColumn<bool>("openAfter");
        QTest::addColumn<bool>("atRestAfterClose");
        // at-rest only: renamed to working, opened, renamed back
        QTest::newRow("at rest") << true << false << true << true;
        // working only (an end that skipped CloseDB): opens without a word
        QTest::newRow("working") << false << true << true << true;
        // both present, database only in the working one: the working name is used,
        // and neither folder replaces the other
        QTest::newRow("both") << true << true << true << false;
    }
    void dataFolderNames()
    {
        QFETCH(bool, atRest);
        QFETCH(bool, working);
        QFETCH(bool, openAfter);
        QFETCH(bool, atRestAfterClose);
        TestApp t;
        Database& db = t.db();
        // Lay a database down, then arrange the folders as the case says.
        db.OpenDB();
        db.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'ann', 'x', 1)");
        db.CloseDB();
        QVERIFY(QDir(db.atRestFolder()).exists());
        if (working && atRest) {
            QVERIFY(QDir().rename(db.atRestFolder(), db.workingFolder()));
            QVERIFY(QDir().mkdir(db.atRestFolder()));
            QVERIFY(writeFile(QDir(db.atRestFolder()).filePath("marker"), "keep"));
        } else if (working) {
            QVERIFY(QDir().rename(db.atRestFolder(), db.workingFolder()));
        }
        db.OpenDB();
        QCOMPARE(db.isOpen(), openAfter);
        QVERIFY(QDir(db.workingFolder()).exists());
        QCOMPARE(db.scalarText("select UserName from Users"), QString("ann"));
        db.CloseDB();
        QVERIFY(!db.isOpen());
        QCOMPARE(QDir(db.atRestFolder()).exists(), true);
        QCOMPARE(QDir(db.workingFolder()).exists(), !atRestAfterClose);
        if (working && atRest)
            QCOMPARE(readFile(QDir(db.atRestFolder()).filePath("marker")), QByteArray("keep"));
    }

    void bothNamesWithFileOnlyAtRestStaysClosed()
    {
        TestApp t;
        Database& db = t.db();
        db.CloseDB();
        QVERIFY(QDir().mkdir(db.workingFolder()));  // an empty folder under the working name
        db.OpenDB();
        QVERIFY(!db.isOpen());
        QVERIFY(!QFile::exists(db.databaseFile()));  // no empty database laid over the user's data
        QVERIFY(QFile::exists(QDir(db.atRestFolder()).filePath(Database::FileName)));
    }

    void openWhileOpenDoesNotReopen()
    {
        TestApp t;
        Database& db = t.db();
        sqlite3* h = db.handle();
        db.OpenDB();
        QCOMPARE(db.handle(), h);
        db.CloseDB();
        db.CloseDB();  // closed already: only the rename, which finds nothing to do
        QVERIFY(QDir(db.atRestFolder()).exists());
    }

    void freshDatabaseLaidDownOnce()
    {
        TestApp t;
        Database& db = t.db();
        const QStringList expected = {
            "Users:UserNum,UserName,UserPswd,Admin",
            "Banks:BankNum,BankName,BankAddr1,BankAddr2,BankCity,BankState,BankZip,BankPhone,"
            "BankFax,AcctType,Desc,Contact,UID,UID2",
            "CurrentBank:BankNum",
            "Transactions:TransNum,TransDate,Payor_Payee,WithdrawalAmt,DepositAmt,Balance,CatNum,"
            "SubCatNum,AcctNum,TransType,CheckNum,Reconcile,Memo,Bank",
            "Category:CatNum,CatName,CatDesc,UID",
            "SubCategory:CatNum,SubCatNum,SubCatName,SubCatDesc,UID",
            "Account:CatNum,SubCatNum,AcctNum,AcctName,AcctType,AcctDesc,AcctDed,UID",
            "Remind:RemindNo,RemindDate,RemindDesc,Recur,RecurInt,UID",
            "GraphData:ItemName,ItemAmt,DepositTot,WithdrawalTot",
            "Work:Year",
        };
        QStringList actual;
        for (const QString& e : expected) {
            const QString table = e.section(':', 0, 0);
            Query q(db, qPrintable(QString("select * from \"%1\"").arg(table)));
            QStringList cols;
            for (int i = 0; i < q.columnCount(); ++i) cols << q.columnName(i);
            actual << table + ":" + cols.join(',');
        }
        QCOMPARE(actual, expected);
        QCOMPARE(db.scalarInt("select count(*) from sqlite_master where type = 'table'"
                              " and name not like 'sqlite%'"), qint64(10));
        QCOMPARE(db.scalarInt("select count(*) from CurrentBank"), qint64(1));
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(0));
        QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(0));

        // Yes/no columns read back as 0 when an insert does not set them.
        db.exec("insert into Users (UserName, UserPswd) values ('bob', 'h')");
        Query q(db, "select Admin from Users");
        QVERIFY(q.next());
        QVERIFY(!q.isNull(0));
        QCOMPARE(q.boolean(0), false);

        // An existing file is opened as it is, not laid down again.
        db.exec("update CurrentBank set BankNum = 7");
        db.CloseDB();
        db.OpenDB();
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(7));
        QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(1));
    }

    void unreadableFileLeftUntouched()
    {
        TestApp t;
        Database& db = t.app->db();
        QVERIFY(QDir().mkpath(db.atRestFolder()));
        const QByteArray junk("this is not a database, but it is somebody's file\n");
        QVERIFY(writeFile(QDir(db.atRestFolder()).filePath(Database::FileName), junk));
        db.OpenDB();
        QVERIFY(!db.isOpen());
        QCOMPARE(readFile(db.databaseFile()), junk);
        // A statement on the closed connection fails in its own step.
        try {
            db.scalarInt("select count(*) from Users");
            QFAIL("expected an error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorNumber::ConnectionClosed);
        }
    }

    void valuesAreBoundNotSpliced_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("looked");
        QTest::addColumn<bool>("found");
        QTest::newRow("other letter case") << "Grocer Ann" << "GROCER ann" << true;
        QTest::newRow("apostrophe") << "O'Brien's" << "o'brien's" << true;
        QTest::newRow("percent is literal") << "100% Co" << "100% co" << true;
        QTest::newRow("percent no wildcard") << "100% Co" << "1%" << false;
        QTest::newRow("underscore no wildcard") << "axb" << "a_b" << false;
        QTest::newRow("quote-injection") << "x" << "x' or '1'='1" << false;
    }
    void valuesAreBoundNotSpliced()
    {
        QFETCH(QString, stored);
        QFETCH(QString, looked);
        QFETCH(bool, found);
        TestApp t;
        Database& db = t.db();
        db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc,"
                " AcctDed, UID) values (1, 1, 1, ?1, 'Standard', ' ', 0, 'ann')",
                stored);
        const qint64 n = db.scalarInt("select count(*) from Account where AcctName = ?1 and UID = ?2",
                                      looked, QString("ANN"));
        QCOMPARE(n, qint64(found ? 1 : 0));
        QCOMPARE(db.scalarText("select AcctName from Account"), stored);
    }

    void rolledBackTransactionLeavesNothing()
    {
        TestApp t;
        Database& db = t.db();
        db.exec("insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
                " values (?1, 'keep', 'No', ' ', 'ann')", QDate(2026, 1, 2));
        try {
            Transaction tx(db);
            db.exec("delete from Remind");
            db.exec("insert into NoSuchTable values (1)");  // fails part-way
            tx.commit();
            QFAIL("expected an error");
        } catch (const AppError& e) {
            QVERIFY(e.number() < 0);
        }
        QCOMPARE(db.scalarText("select RemindDesc from Remind"), QString("keep"));
        QCOMPARE(db.scalarText("select RemindDate from Remind"), QString("2026-01-02"));
        {
            Transaction tx(db);
            db.exec("delete from Remind");
            tx.commit();
        }
        QCOMPARE(db.scalarInt("select count(*) from Remind"), qint64(0));
    }

    void nextNumberPerUserAndParent()
    {
        TestApp t;
        Database& db = t.db();
        QCOMPARE(nextNumber(db, NumberKind::Heading, "ann"), 1);
        db.exec("insert into Category values (4, 'Home', ' ', 'bob')");
        QCOMPARE(nextNumber(db, NumberKind::Heading, "ann"), 1);  // other users' headings don't count
        QCOMPARE(nextNumber(db, NumberKind::Heading, "BOB"), 5);
        db.exec("insert into SubCategory values (4, 2, 'Rent', ' ', 'bob')");
        QCOMPARE(nextNumber(db, NumberKind::Category, "bob", 4), 3);
        QCOMPARE(nextNumber(db, NumberKind::Category, "bob", 5), 1);
        db.exec("insert into Account values (4, 2, 9, 'Landlord', 'Standard', ' ', 0, 'bob')");
        QCOMPARE(nextNumber(db, NumberKind::Account, "bob", 4, 2), 10);
        QCOMPARE(nextNumber(db, NumberKind::Account, "bob", 4, 3), 1);
    }

    void failedStepLeavesNextStepWorking()
    {
        TestApp t;
        Database& db = t.db();
        try {
            Query q(db, "select * from Users");
            q.next();
            db.exec("select * from Nothing");
        } catch (const AppError&) {
        }
        QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(0));
    }
};
ZF_TEST(DatabaseTest)
#include "tst_database.moc"
