// The record of who entered each transaction: laid down and filled by the rule when a
// file of before is opened or restored, kept with every row the program stores or
// deletes, and given up by a deleted user.
#include "SharedBanks.h"
#include "ShownRows.h"
#include "TestMain.h"

#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "datastore/Entries.h"
#include "datastore/Graphs.h"
#include "datastore/Register.h"
#include "datastore/Summary.h"
#include "datastore/Users.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

// "TransNum by UID" for every row, NULL shown as "nobody".
QStringList records(Database& db)
{
    QStringList out;
    Query q(db, "select t.TransNum, e.TransNum is null, coalesce(e.UID, 'nobody') from Transactions t"
                " left join EnteredBy e using (TransNum) order by t.TransNum");
    while (q.next()) out << QString::number(q.integer(0)) + (q.boolean(1) ? " no record" : " by " + q.text(2));
    return out;
}

// Makes the file one of before: no record table, no trigger.
void forgetTheRecord(Database& db)
{
    db.exec("drop trigger EnteredByGoesWithRow");
    db.exec("drop table EnteredBy");
}

// What the rule gives the fixture's rows: every row of a bank of one user is its owner's;
// in the joint bank (ann's, shared with bob) bob's when the row names an account of his
// and none of ann's, else ann's; a row of a bank that is not there, nobody's.
QStringList byTheRule(SharedBanks& f, qint64 lost)
{
    QMap<qint64, QString> who;
    for (qint64 n : f.annRows) who[n] = "ann";
    who[f.bobJointGrocer] = "ann";  // Grocer 1/1/1 names both users' accounts
    for (qint64 n : {f.bobJointGarage, f.bobJointCinema, f.bobOwnGrocer, f.bobOwnCinema}) who[n] = "bob";
    who[lost] = "nobody";
    QStringList out;
    for (auto it = who.cbegin(); it != who.cend(); ++it) out << QString::number(it.key()) + " by " + it.value();
    return out;
}

}  // namespace

class EnteredByTest : public QObject {
    Q_OBJECT
private slots:
    // A file written before the record was kept gets it at its next open, by the rule,
    // and stays a sound file; a row another program stores later without a record gets
    // one at the open after.
    void aFileOfBeforeIsGivenTheRecord()
    {
        SharedBanks f;
        Database& db = f.db();
        const qint64 lost = addTransaction(db, 99, {QDate(2026, 1, 5), "101", "Nobody's"});
        forgetTheRecord(db);
        db.CloseDB();
        db.OpenDB();
        QVERIFY(db.isOpen());
        QCOMPARE(records(db), byTheRule(f, lost));
        QCOMPARE(db.scalarText("pragma integrity_check"), QString("ok"));
    }

    // What another program stores while the program is closed is recorded by the rule at
    // the next open, row by row: a replaced row does not keep the record of the row it
    // replaced, a renumbered row keeps its own, and a file whose triggers another program
    // dropped is compared key by key, though its counts and highest keys agree.
    void rowsAnotherProgramStoredWhileClosed_data()
    {
        // one table row a line
        // clang-format off
        // The statements name the joint bank %J, bob's bank %B, and the rows of the
        // fixture's bob's Cinema and Garage and ann's Hotel in the joint bank %C, %G, %H;
        // the row to look at (0: the row dated 2026-05-01) and whose it is then.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("by");
        const QString insert = "insert into Transactions (TransNum, TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                               " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                               " values (%1, '2026-05-01', '%2', '1.00', ' ', ' ', %3, 'Payment', 'Cash', 0, ' ', %4)";
        QTest::newRow("a new row") << insert.arg("null", "Garage", "1, 1, 2", "%B") << "0" << "bob";
        QTest::newRow("ann's Hotel in the place of bob's Cinema") << QString(insert).replace("insert", "insert or replace").arg("%C", "Hotel", "2, 1, 1", "%J") << "%C" << "ann";
        QTest::newRow("bob's Garage under another number") << "update Transactions set TransNum = 1000 where TransNum = %G" << "1000" << "bob";
        QTest::newRow("our triggers dropped, a row deleted and one stored under an unused lower number") << "drop trigger EnteredByGoesWithRow; drop trigger EnteredByNotYet; drop trigger EnteredByRenumbered; delete from Transactions where TransNum = %H; " +
                   insert.arg("0", "Cinema", "2, 1, 1", "%J") << "0" << "bob";
        // clang-format on
    }
    void rowsAnotherProgramStoredWhileClosed()
    {
        QFETCH(QString, sql);
        QFETCH(QString, row);
        QFETCH(QString, by);
        SharedBanks f;
        Database& db = f.db();
        for (QString* text : {&sql, &row})
            text->replace("%J", "'" + QString::number(f.joint) + "'")
                .replace("%B", "'" + QString::number(f.bobsBank) + "'")
                .replace("%C", QString::number(f.bobJointCinema))
                .replace("%G", QString::number(f.bobJointGarage))
                .replace("%H", QString::number(f.annJointHotel));
        db.CloseDB();
        {
            sqlite3* other = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(QDir(db.atRestFolder()).filePath(Database::FileName)), &other),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        }
        db.OpenDB();
        QVERIFY(db.isOpen());
        const qint64 n = row == "0" ? db.scalarInt("select TransNum from Transactions where TransDate = '2026-05-01'")
                                    : row.toLongLong();
        QCOMPARE(db.scalarText("select UID from EnteredBy where TransNum = ?1", n), by);
        // Every row has its record and every record its row, and the triggers are back.
        QVERIFY(!records(db).join(',').contains("no record"));
        QCOMPARE(db.scalarInt("select count(*) from sqlite_master where type = 'trigger'"), qint64(3));
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy"), db.scalarInt("select count(*) from Transactions"));
    }

    // A backup of such a file restores with the record given by the rule, through the open
    // connection and into a closed one alike; the record's table is no part of what a
    // backup must have.
    void aRestoredFileOfBeforeIsGivenTheRecord()
    {
        for (bool open : {true, false}) {
            SharedBanks f;
            Database& db = f.db();
            const qint64 lost = addTransaction(db, 99, {QDate(2026, 1, 5), "101", "Nobody's"});
            const QString backup = f.t.path("old.jzd");
            forgetTheRecord(db);
            db.backupTo(backup);
            db.exec("delete from Transactions");  // the live file differs from the backup
            QVERIFY(Database::looksLikeOurDatabase(backup));
            if (!open) db.CloseDB();
            db.restoreFrom(backup);
            if (!open) db.OpenDB();
            QCOMPARE(records(db), byTheRule(f, lost));
            QCOMPARE(db.scalarText("pragma integrity_check"), QString("ok"));
            // Nothing is left of the restore's working copy.
            QCOMPARE(QDir(db.workingFolder()).entryList(QDir::Files), QStringList{Database::FileName});
        }
    }

    // Rows another program stores while the program runs count for their author by the rule
    // in every reader of the record at once, with nothing asked first: each reader answers
    // what it answers once the file has been opened again (the open records every row).
    void readersSeeRowsAnotherProgramStoresWhileOpen()
    {
        const Graphs::Period june{QDate(2026, 6, 1), QDate(2026, 6, 30)};
        const std::vector<std::pair<const char*, std::function<QString(Database&, qint64)>>> readers{
            {"summary's heading search",
             [](Database& db, qint64 bank) {
                 return QString::number(Summary::count(db, Summary::heading("bob", int(bank), 1)));
             }},
            {"a graph's rows",
             [&](Database& db, qint64 bank) {
                 return QString::number(Graphs::rowCount(db, {bank, "bob"}, june));
             }},
            {"a graph's total",
             [](Database& db, qint64 bank) {
                 return Graphs::total(db, {bank, "bob"}, {1, 1, 2, QDate(2026, 6, 1), QDate(2026, 6, 30)}, false)
                     .toText(true);
             }},
            {"the save's hold count",
             [](Database& db, qint64 bank) {
                 return QString::number(
                     Entries::holdCount(db, "bob", {1, 1, 2}, "Hold for Garage", QString::number(bank)));
             }},
            {"the holds window's list",
             [](Database& db, qint64 bank) {
                 return QString::number(Register::holds(db, "bob", QString::number(bank), "Hold for Garage").size());
             }},
        };
        for (const auto& [name, read] : readers) {
            SharedBanks f;
            Database& db = f.db();
            const QString before = read(db, f.bobsBank);
            const QByteArray bank = "'" + QByteArray::number(f.bobsBank) + "'";
            const QByteArray sql =
                "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values"
                " ('2026-06-10', 'Garage', '30.00', ' ', ' ', 1, 1, 2, 'Payment', 'Cash', 0, ' ', " +
                bank +
                "),"
                " ('2026-06-11', 'Hold for Garage', '5.00', ' ', ' ', 1, 1, 2, 'Payment', 'Hold', 0, ' ', " +
                bank + ")";
            asAnotherProgram(db, sql);
            const QString during = read(db, f.bobsBank);
            db.CloseDB();
            db.OpenDB();
            QVERIFY2(during != before, name);
            QCOMPARE(during, read(db, f.bobsBank));
        }
    }

    // The register's save records the signed-in user in one transaction with its row, and
    // every delete takes the row's record with it.
    void keptWithEveryRow()
    {
        SharedBanks f;
        Database& db = f.db();
        const Entries::NewEntry e{
            QDate(2026, 4, 1),        "Garage", "5.00", " ", " ", {1, 1, 2}, "Payment", "Cash", " ",
            QString::number(f.joint), "bob"};
        (void)Entries::add(db, e);
        const qint64 saved = db.lastInsertId();
        QCOMPARE(records(db).last(), QString("%1 by bob").arg(saved));

        // A record that cannot be written stores no row either.
        db.exec("create trigger Full before insert on EnteredBy begin select raise(abort, 'disk is full'); end");
        const qint64 rows = db.scalarInt("select count(*) from Transactions");
        QVERIFY_THROWS_EXCEPTION(AppError, (void)Entries::add(db, e));
        QCOMPARE(db.scalarInt("select count(*) from Transactions"), rows);
        db.exec("drop trigger Full");

        QVERIFY(Register::deleteRow(db, "bob", QString::number(f.joint), saved, anyValues));
        QVERIFY(Register::deleteHold(db, "ann", QString::number(f.joint), holdAsStored(db, f.annJointHold)));
        Banks::remove(db, f.bobsBank, "bob", false);
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy"), db.scalarInt("select count(*) from Transactions"));
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy e where not exists"
                              " (select 1 from Transactions t where t.TransNum = e.TransNum)"),
                 qint64(0));
    }

    // Another program stores a row just as a change of the program takes its write lock: the
    // rule records it inside the change's transaction. When the change is then rolled back,
    // the record goes with it and the rule is owed again: the next look writes it (before, the
    // row stayed without a record for the rest of the run).
    void aRolledBackChangeLeavesTheRuleOwed_data()
    {
        QTest::addColumn<QString>("cause");
        for (const char* cause : {"a delete of a row that is gone", "an amount the pass cannot count",
                                  "the balance limit", "a transaction left without its commit"})
            QTest::newRow(cause) << QString(cause);
    }
    void aRolledBackChangeLeavesTheRuleOwed()
    {
        QFETCH(QString, cause);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const QString bankText = QString::number(bank);
        addTransaction(db, bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00"});
        if (cause == "an amount the pass cannot count") db.exec("update Transactions set DepositAmt = '1e300'");
        if (cause == "the balance limit") db.exec("update Transactions set DepositAmt = '922337000000000'");
        struct Other {
            QByteArray file, sql;
            bool landed = false;
        } other{QFile::encodeName(db.databaseFile()),
                "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-03-02', 'Other',"
                " '1.00', ' ', ' ', 1, 1, 1, 'Payment', 'Cash', 0, ' ', '" +
                    bankText.toUtf8() + "')"};
        sqlite3_trace_v2(
            db.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void*, void* sql) -> int {
                auto* o = static_cast<Other*>(ctx);
                if (o->landed || QByteArray(static_cast<const char*>(sql)) != "begin immediate") return 0;
                sqlite3* h = nullptr;
                sqlite3_open(o->file.constData(), &h);
                o->landed = sqlite3_exec(h, o->sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
                sqlite3_close(h);
                return 0;
            },
            &other);
        try {
            if (cause == "a delete of a row that is gone") {
                QVERIFY(!Register::deleteRow(db, "ann", bankText, 999, anyValues));
            } else if (cause == "an amount the pass cannot count") {
                Entries::passBank(db, bankText);
                QFAIL("the pass counted it");
            } else if (cause == "the balance limit") {
                Entries::add(db, {QDate(2026, 3, 5),
                                  "Shop",
                                  " ",
                                  "999999999.99",
                                  " ",
                                  {1, 1, 1},
                                  "Deposit",
                                  "Deposit",
                                  " ",
                                  bankText,
                                  "ann"});
                QFAIL("the balance went beyond");
            } else {
                Transaction tx(db);
            }
        } catch (const AppError&) {}
        sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        QVERIFY(other.landed);
        QCOMPARE(records(db), (QStringList{"1 by ann", "2 by ann"}));
    }

    // A deleted user's rows in a bank that stays are nobody's: they keep the balance but
    // count in no user's searches, graphs or tree changes, and a later user of the same
    // name does not take them over.
    void aDeletedUsersRowsAreNobodys()
    {
        SharedBanks f;
        Database& db = f.db();
        QVERIFY(Users::remove(db, listedUser(db, "bob"), false, "ann"));
        for (qint64 n : {f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema})
            QCOMPARE(db.scalarText("select coalesce(UID, 'nobody') from EnteredBy where TransNum = ?1", n),
                     QString("nobody"));
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy where UID = 'ann'"), qint64(f.annRows.size()));
        addUser(db, "Bob", "new");
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy where UID = 'Bob'"), qint64(0));
    }
};
ZF_TEST(EnteredByTest)

#include "tst_entered_by.moc"
