#include "TestApp.h"
#include "TestMain.h"
#include "datastore/Entries.h"
#include "datastore/Register.h"

#include <QDir>
#include <functional>
#include <sqlite3.h>

namespace {

void addRows(Database& db, const QString& bank, int n)
{
    for (int i = 0; i < n; ++i)
        db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Bank)"
                " values ('2026-01-02', 'Shop', '1.00', ' ', ' ', ?1)",
                bank);
}

// A write by a second connection to the same file, as another program would make it.
void addRowByAnotherConnection(Database& db, const QString& bank)
{
    sqlite3* h = nullptr;
    QVERIFY(sqlite3_open(QFile::encodeName(db.databaseFile()).constData(), &h) == SQLITE_OK);
    const QByteArray sql = "insert into Transactions (TransDate, Bank) values ('2026-02-01', '" + bank.toUtf8() + "')";
    QCOMPARE(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
}

}  // namespace

class EntriesTest : public QObject {
    Q_OBJECT
private slots:
    // The kept count is the count after every kind of change: this connection's
    // writes (kept or rolled back), another connection's, a restore through the open
    // connection, a closed and reopened file, the new row of a save.
    void rowCountFollowsEveryChange()
    {
        TestApp t;
        Database& db = t.db();
        addRows(db, "1", 3);
        addRows(db, "2", 1);
        const QString copy = QDir(db.workingFolder()).filePath("copy.jzd");
        db.backupTo(copy);  // three rows in bank 1

        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"nothing", [] {}},
            {"own insert", [&] { addRows(db, "1", 2); }},
            {"own delete", [&] { db.exec("delete from Transactions where TransNum = 1"); }},
            {"rolled back",
             [&] {
                 try {
                     Transaction tx(db);
                     addRows(db, "1", 1);
                     throw AppError(1, "stop");
                 } catch (const AppError&) {}
             }},
            {"other connection", [&] { addRowByAnotherConnection(db, "1"); }},
            {"restore", [&] { db.restoreFrom(copy); }},
            {"reopened",
             [&] {
                 db.CloseDB();
                 db.OpenDB();
                 addRows(db, "1", 1);
                 db.CloseDB();
                 db.OpenDB();
             }},
            {"saved row",
             [&] {
                 Entries::NewEntry e{QDate(2026, 3, 1), "Shop", "2.00", " ", " ",  {1, 1, 1},
                                     "Payment",         "Cash", " ",    "1", "ann"};
                 (void)Entries::add(db, e, nullptr);
             }},
        };
        Entries::RowCount count, other;
        for (const auto& [name, change] : changes) {
            QCOMPARE(count.of(db, "1"), Register::rowCount(db, "1"));
            change();
            QVERIFY2(count.of(db, "1") == Register::rowCount(db, "1"), name);
            QVERIFY2(other.of(db, "2") == 1, name);
        }

        // A save that hands the count over moves it on by its row.
        QCOMPARE(count.of(db, "1"), Register::rowCount(db, "1"));
        const int before = count.of(db, "1");
        Entries::NewEntry e{QDate(2026, 3, 2), "Shop", "2.00", " ", " ", {1, 1, 1}, "Payment", "Cash", " ", "1", "ann"};
        (void)Entries::add(db, e, &count);
        QCOMPARE(count.of(db, "1"), before + 1);
        QCOMPARE(Register::rowCount(db, "1"), before + 1);
    }

    // Another program's row committed while a save waits for its write lock is not
    // taken for the save's own row.
    void rowCountSeesAWriteJustBeforeTheSave()
    {
        TestApp t;
        Database& db = t.db();
        addRows(db, "1", 3);
        Entries::RowCount count;
        QCOMPARE(count.of(db, "1"), 3);
        struct Hook {
            Database* db;
            bool done = false;
        } hook{&db};
        // The other write lands as the save's transaction starts, before it holds the lock.
        sqlite3_trace_v2(
            db.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void*, void* sql) -> int {
                auto* h = static_cast<Hook*>(ctx);
                if (!h->done && QByteArray(static_cast<const char*>(sql)) == "begin immediate") {
                    h->done = true;
                    addRowByAnotherConnection(*h->db, "1");
                }
                return 0;
            },
            &hook);
        Entries::NewEntry e{QDate(2026, 3, 2), "Shop", "2.00", " ", " ", {1, 1, 1}, "Payment", "Cash", " ", "1", "ann"};
        (void)Entries::add(db, e, &count);
        sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        QVERIFY(hook.done);
        QCOMPARE(Register::rowCount(db, "1"), 5);
        QCOMPARE(count.of(db, "1"), 5);
    }
};
ZF_TEST(EntriesTest)
#include "tst_entries.moc"
