#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "SchemaVariants.h"
#include "TestMain.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"
#include "signin/BackupRestore.h"
#include "signin/frmRestore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <thread>

namespace {

const QString kComplete = "Database backup complete.";
const QString kRestored = "Database restore complete.";
const QString kRefused = "Database restore failed. Please restore manually.";

QString backupFolder(TestApp& t)
{
    QDir(t.folder()).mkdir("Backup");
    return t.path("Backup");
}

void addTransaction(Database& db, const QString& payee, const QString& bank)
{
    db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
            " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
            " values ('2026-03-01', ?1, '10.00', ' ', '-10.00', 1, 1, 1, 'Payment', '101', 0, ' ', ?2)",
            payee, bank);
}

QStringList payees(Database& db)
{
    QStringList out;
    Query q(db, "select Payor_Payee from Transactions order by TransNum");
    while (q.next()) out << q.text(0);
    return out;
}

// A database file of this program made in a folder of its own, changed as the test needs.
QString makeDatabaseFile(const QString& folder, const std::function<void(Database&)>& change)
{
    Database other(folder);
    other.OpenDB();
    change(other);
    other.CloseDB();
    return QDir(other.atRestFolder()).filePath(Database::FileName);
}

// Makes an index of the database file disagree with its table while every page stays sound,
// as a changed byte or a definition changed by hand leaves it: SQLite's quick check passes,
// its integrity check finds rows missing from the index.
void unsettleIndex(const QString& file, const QString& how)
{
    sqlite3* h = nullptr;
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    if (how == "definition") {
        QCOMPARE(sqlite3_exec(h,
                              "pragma writable_schema = 1;"
                              " update sqlite_master set sql = 'CREATE INDEX TransactionsByBank on Transactions"
                              " (Bank, Payor_Payee, TransNum)' where name = 'TransactionsByBank'",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close_v2(h);
        return;
    }
    // The Bank of one entry of the index, '1' before its date, becomes '2'; its row stays.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "select pageno, (select page_size from pragma_page_size) from dbstat"
                       " where name = 'TransactionsByBank' and pagetype = 'leaf' order by pageno limit 1",
                       -1, &st, nullptr);
    QCOMPARE(sqlite3_step(st), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(st, 0), size = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    QByteArray bytes = readFile(file);
    const qsizetype at = bytes.mid((page - 1) * size, size).indexOf("12026-03-01");
    QVERIFY(at >= 0);
    bytes[(page - 1) * size + at] = '2';
    QVERIFY(writeFile(file, bytes));
}

frmRestore& chooseCopy(TestApp& t, const QString& name)
{
    RestoreDatabase(*t);
    frmRestore& w = t->forms().get<frmRestore>();
    const QList<QListWidgetItem*> items = w.fileRestore->findItems(name, Qt::MatchExactly);
    if (items.size() != 1) qFatal("no copy %s in the list", qPrintable(name));
    QTest::mouseClick(w.fileRestore->viewport(), Qt::LeftButton, {},
                      w.fileRestore->visualItemRect(items.front()).center());
    return w;
}

}  // namespace

class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void oneCopyPerDayNamedWithLeadingZeros()
    {
        TestApp t;
        Database& db = t.db();
        // The backup folder in another letter case is the same folder.
        QDir(t.folder()).mkdir("backup");
        const QString folder = t.path("backup");
        addTransaction(db, "Rent", "1");

        t.env.clock = QDateTime(QDate(2026, 1, 12), QTime(8, 0));
        BackupDatabase(*t);
        t.env.clock = QDateTime(QDate(2026, 11, 2), QTime(8, 0));
        BackupDatabase(*t);
        addTransaction(db, "Salary", "1");
        t.env.clock = QDateTime(QDate(2026, 11, 2), QTime(17, 30));
        BackupDatabase(*t);  // the same day again replaces the first copy

        QCOMPARE(t.dialogs.texts(), (QStringList{kComplete, kComplete, kComplete}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::Ok);
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files, (QStringList{"VORNAXL_01122026.jzd", "VORNAXL_11022026.jzd"}));
        QVERIFY(!QDir(t.path("Backup")).exists() || t.path("Backup") == folder);
        QVERIFY(db.isOpen());
        QVERIFY(QDir(db.workingFolder()).exists());

        auto payeesIn = [&](const QString& file) {
            QTemporaryDir scratch;
            const QString at = QDir(scratch.path()).filePath("index.html");
            QDir().mkpath(at);
            QFile::copy(QDir(folder).filePath(file), QDir(at).filePath(Database::FileName));
            Database copy(scratch.path());
            copy.OpenDB();
            return payees(copy);
        };
        QCOMPARE(payeesIn("VORNAXL_01122026.jzd"), QStringList{"Rent"});
        QCOMPARE(payeesIn("VORNAXL_11022026.jzd"), (QStringList{"Rent", "Salary"}));
    }

    void failureIsReportedNotCompleted_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("description");
        QTest::newRow("backup folder gone") << "folder" << "Path not found";
        QTest::newRow("connection closed") << "closed" << "Operation is not allowed when the object is closed.";
        QTest::newRow("disk full part-way") << "full" << "disk I/O error";
        // clang-format on
    }
    void failureIsReportedNotCompleted()
    {
        QFETCH(QString, fault);
        QFETCH(QString, description);
        TestApp t;
        Database& db = t.db();
        t->forms().get<frmTransactions>();  // the menu's window, loaded before anything breaks
        const QString folder = backupFolder(t);
        QFile::copy(db.databaseFile(), QDir(folder).filePath("VORNAXL_03142026.jzd"));
        const QByteArray earlier = readFile(QDir(folder).filePath("VORNAXL_03142026.jzd"));
        // A database file deleted under the open connection is no failure of the backup: it
        // copies what the program holds open (MovedFileTest).
        if (fault == "folder") QDir(folder).removeRecursively();
        if (fault == "closed") {
            db.CloseDB();
            QDir().rename(db.atRestFolder(), db.workingFolder());  // the file is there, unopened
        }

        if (fault == "full") {
            // No file of this process may grow past a few pages: the copy fails part-way,
            // as on a full disk.
            for (int i = 0; i < 200; ++i) addTransaction(db, "Filler", "1");
            FileSizeLimit limit(3 * 4096);
            BackupDatabase(*t);
        } else {
            BackupDatabase(*t);
        }
        QCOMPARE(t.dialogs.texts(), QStringList{"An error occurred in frmSplash.form_load. " + description +
                                                "\n\rReport this error to register@zentarofundlore.example and "
                                                "receive a free update."});
        QVERIFY(t.logText().contains(description));
        if (fault != "folder") {
            // The earlier copy of the day is left as it was, and nothing half-written remains.
            QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"VORNAXL_03142026.jzd"});
            QFile f(QDir(folder).filePath("VORNAXL_03142026.jzd"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), earlier);
        }
    }
};
ZF_TEST(BackupTest)

class RestoreTest : public QObject {
    Q_OBJECT
private slots:
    void listsCopiesInAnyLetterCase()
    {
        TestApp t;
        const QDir folder(backupFolder(t));
        for (const char* name : {"b.jzd", "A.JZD", "c.Jzd", "notes.txt", "d.jzd.bak", "e.jzdx"}) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        folder.mkdir("f.jzd");  // a folder, not a copy
        RestoreDatabase(*t);
        frmRestore& w = t->forms().get<frmRestore>();
        QVERIFY(w.isVisible());
        QCOMPARE(w.Label1->text(), QString("Choose a file to restore."));
        QCOMPARE(w.cmdOK->text(), QString("Restore"));
        QCOMPARE(w.cmdCancel->text(), QString("Cancel"));
        QStringList listed;
        for (int i = 0; i < w.fileRestore->count(); ++i) listed << w.fileRestore->item(i)->text();
        QCOMPARE(listed, (QStringList{"A.JZD", "b.jzd", "c.Jzd"}));

        // Nothing selected: Restore does nothing; Cancel closes the window.
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(t->forms().isLoaded<frmRestore>());
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmRestore>());
    }

    void copyRestoresItsRowsAndTheRegisterIsRead()
    {
        TestApp t;
        Database& db = t.db();
        backupFolder(t);
        addUser(db, "ann", "pw ann", true);
        t->state().CurrentUser = "ann";
        db.exec("insert into Banks (BankName, UID, UID2) values ('First', 'ann', ' ')");
        db.exec("update CurrentBank set BankNum = 1");
        addTransaction(db, "Rent", "1");
        addTransaction(db, "Salary", "1");
        BackupDatabase(*t);

        // The data moves on after the copy.
        db.exec("delete from Transactions");
        db.exec("insert into Banks (BankName, UID, UID2) values ('Second', 'ann', ' ')");
        db.exec("update CurrentBank set BankNum = 2");
        addTransaction(db, "Groceries", "2");
        // The register shows the second bank's row.
        frmTransactions& main = t->forms().show<frmTransactions>();
        main.assigndata();
        main.ColorPopRows();
        main.get_StartRow();
        FlexGrid& grid = *main.MSHFlexGridTrans;
        QCOMPARE(grid.TextMatrix(1, 2), QString("Groceries"));
        QCOMPARE(main.StartRow, 2);

        frmRestore& w = chooseCopy(t, "VORNAXL_03142026.jzd");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);

        QCOMPARE(t.dialogs.texts(), (QStringList{kComplete, kRestored}));
        QVERIFY(!t->forms().isLoaded<frmRestore>());
        QVERIFY(db.isOpen());
        QVERIFY(QDir(db.workingFolder()).exists());
        QCOMPARE(payees(db), (QStringList{"Rent", "Salary"}));
        QCOMPARE(db.scalarInt("select count(*) from Banks"), qint64(1));
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(1));
        // The main window's register was read again from the restored data: no row of the
        // replaced file stays in the grid.
        QVERIFY(t->forms().isLoaded<frmTransactions>());
        QCOMPARE(t->state().CurrentBankNum, 1);
        QCOMPARE(main.txtBankName->text(), QString("First"));
        QCOMPARE(grid.TextMatrix(1, 2), QString("Rent"));
        QCOMPARE(grid.TextMatrix(2, 2), QString("Salary"));
        QVERIFY(grid.TextMatrix(3, 2).isEmpty());
        QCOMPARE(main.StartRow, 3);
        // The connection works on for writes.
        addTransaction(db, "After", "1");
        QCOMPARE(payees(db), (QStringList{"Rent", "Salary", "After"}));
    }

    void refusesWhatIsNotOurDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("database of other tables") << "foreign";
        QTest::newRow("a table missing") << "missing";
        QTest::newRow("the tables, each with one column x") << "columns";
        QTest::newRow("cut short") << "truncated";
        QTest::newRow("an index entry disagrees with its row") << "index entry";
        QTest::newRow("an index redefined by hand") << "index definition";
        // Tables of the right names that the program could not work with.
        for (const SchemaVariant& v : schemaVariants())
            if (!v.cause.isEmpty()) QTest::newRow(qPrintable(v.name)) << "variant " + v.name;
    }
    void refusesWhatIsNotOurDatabase()
    {
        QFETCH(QString, kind);
        TestApp t;
        Database& db = t.db();
        const QDir folder(backupFolder(t));
        addTransaction(db, "Rent", "1");
        db.exec("update CurrentBank set BankNum = 1");
        sqlite3* connection = db.handle();

        QTemporaryDir scratch;
        const QString copy = folder.filePath("VORNAXL_01012026.jzd");
        QFile f(copy);
        if (kind == "text" || kind == "empty") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == "text") f.write(QByteArray("Users,Banks,CurrentBank\n").repeated(400));
            f.close();
        } else if (kind.startsWith("variant ")) {
            QVERIFY(QFile::copy(makeSchemaVariant(scratch.path(), kind.mid(8)), copy));
        } else {
            const QString made = makeDatabaseFile(scratch.path(), [&](Database& other) {
                for (int i = 0; i < 200; ++i) addTransaction(other, "Other", "1");
                if (kind == "missing") other.exec("drop table Remind");
                if (kind == "foreign" || kind == "columns") {
                    for (const char* table : {"Users", "Banks", "CurrentBank", "Transactions", "Category",
                                              "SubCategory", "Account", "Remind", "GraphData", "Work"}) {
                        const QByteArray name = QByteArray("\"").append(table).append('"');
                        other.exec(QByteArray("drop table ").append(name).constData());
                        if (kind == "columns")
                            other.exec(QByteArray("create table ").append(name).append(" (x)").constData());
                    }
                    if (kind == "foreign") other.exec("create table Notes (Body text)");
                }
            });
            QVERIFY(QFile::copy(made, copy));
            if (kind == "truncated") {
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.resize(f.size() / 2));
                f.close();
            }
            if (kind.startsWith("index ")) {
                unsettleIndex(copy, kind.mid(6));
                sqlite3* h = nullptr;
                QCOMPARE(sqlite3_open_v2(QFile::encodeName(copy).constData(), &h, SQLITE_OPEN_READONLY, nullptr),
                         SQLITE_OK);
                QVERIFY(Database::passesQuickCheck(h) && !Database::passesIntegrityCheck(h));
                sqlite3_close_v2(h);
            }
        }

        const QByteArray before = readFile(db.databaseFile());
        frmRestore& w = chooseCopy(t, "VORNAXL_01012026.jzd");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{kRefused});
        QCOMPARE(readFile(db.databaseFile()), before);  // byte for byte
        QVERIFY(!t->forms().isLoaded<frmRestore>());
        QVERIFY(db.isOpen());
        QVERIFY(db.handle() == connection);
        QCOMPARE(payees(db), QStringList{"Rent"});
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(1));
        QCOMPARE(QDir(db.workingFolder()).entryList(QDir::Files), QStringList{Database::FileName});
    }

    // Files that differ from the program's only in what it leaves alone are restored and
    // work; a missing current-bank row is laid down.
    void restoresFilesOfOurShape_data()
    {
        QTest::addColumn<QString>("variant");
        for (const SchemaVariant& v : schemaVariants())
            if (v.cause.isEmpty()) QTest::newRow(qPrintable(v.name)) << v.name;
    }
    void restoresFilesOfOurShape()
    {
        QFETCH(QString, variant);
        TestApp t;
        Database& db = t.db();
        const QDir folder(backupFolder(t));
        addUser(db, "ann", "pw", true);
        t->state().CurrentUser = "ann";
        QTemporaryDir scratch;
        QVERIFY(QFile::copy(makeSchemaVariant(scratch.path(), variant), folder.filePath("VORNAXL_01012026.jzd")));

        QTest::mouseClick(chooseCopy(t, "VORNAXL_01012026.jzd").cmdOK, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{kRestored});
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(0));
        QCOMPARE(db.scalarInt("select count(*) from CurrentBank"), qint64(1));
        // A bank chosen is kept in that row.
        const int bank = addBank(db, "First", "ann");
        chooseBank(t, bank);
        QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(bank));
        addTransaction(db, bank, {QDate(2026, 1, 2), "Cash", "Grocer", "1.00"});
        QCOMPARE(db.scalarInt("select count(*) from Transactions where TransNum is not null"), qint64(1));
    }

    // A copy is restored as SQLite reads it, or not at all: a copy left in WAL mode with
    // its newest rows in its WAL comes back with them, in the database's own journal mode,
    // with the listing indexes a copy of before lacks; one with a journal to play back is
    // refused. The backup's files are only read.
    void copyRestoredAsSQLiteReadsIt_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("in WAL mode, rows in its WAL") << "wal";
        QTest::newRow("with a journal to play back") << "journal";
    }
    void copyRestoredAsSQLiteReadsIt()
    {
        QFETCH(QString, left);
        TestApp t;
        Database& db = t.db();
        const QDir folder(backupFolder(t));
        addTransaction(db, "Rent", "1");
        const QByteArray live = readFile(db.databaseFile());
        QTemporaryDir scratch;
        const QString copy = folder.filePath("VORNAXL_01012026.jzd");
        QVERIFY(QFile::copy(
            makeDatabaseFile(
                scratch.path(),
                [](Database& other) {
                    addTransaction(other, "Written", "1");
                    for (const char* index : {"TransactionsUnreconciled", "TransactionsByPayee", "TransactionsHolds"})
                        other.exec(QByteArray("drop index ").append(index).constData());
                }),
            copy));
        sqlite3* h = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(copy).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const char* insert = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                             " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values"
                             " ('2026-03-02', 'Newest', '5.00', ' ', '-15.00', 1, 1, 1, 'Payment', '102', 0, ' ', '1')";
        if (left == "wal") {
            QCOMPARE(sqlite3_exec(h, "pragma journal_mode = wal", nullptr, nullptr, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, insert, nullptr, nullptr, nullptr), SQLITE_OK);
        } else {
            // The copy and its journal as a write cut short left them: more rows than its
            // cache holds, so that part of them is in the file already.
            QCOMPARE(sqlite3_exec(h, "pragma cache_size = 2; begin", nullptr, nullptr, nullptr), SQLITE_OK);
            for (int i = 0; i < 300; ++i) QCOMPARE(sqlite3_exec(h, insert, nullptr, nullptr, nullptr), SQLITE_OK);
            QVERIFY(writeFile(copy + ".was", readFile(copy)));
            QVERIFY(writeFile(copy + ".was-journal", readFile(copy + "-journal")));
            QCOMPARE(sqlite3_exec(h, "rollback", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close_v2(h);
        if (left == "journal") {
            QVERIFY(QFile::remove(copy));
            QVERIFY(QFile::rename(copy + ".was", copy));
            QVERIFY(QFile::rename(copy + ".was-journal", copy + "-journal"));
        }
        QVERIFY(QFileInfo(copy + (left == "wal" ? "-wal" : "-journal")).size() > 0);
        // What SQLite keeps of a WAL's index in shared memory (-shm) is no content.
        QMap<QString, QByteArray> backup;
        for (const QString& name : folder.entryList(QDir::Files))
            if (!name.endsWith("-shm")) backup[name] = readFile(folder.filePath(name));

        QTest::mouseClick(chooseCopy(t, "VORNAXL_01012026.jzd").cmdOK, Qt::LeftButton);
        for (const QString& name : backup.keys()) QCOMPARE(readFile(folder.filePath(name)), backup[name]);
        QVERIFY(db.isOpen());
        if (left == "journal") {
            QCOMPARE(t.dialogs.texts(), QStringList{kRefused});
            QCOMPARE(readFile(db.databaseFile()), live);
            QCOMPARE(payees(db), QStringList{"Rent"});
            return;
        }
        QCOMPARE(t.dialogs.texts(), QStringList{kRestored});
        QCOMPARE(payees(db), (QStringList{"Written", "Newest"}));
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy"), qint64(2));
        QCOMPARE(db.scalarInt("select count(*) from sqlite_master where type = 'index' and name in"
                              " ('TransactionsUnreconciled', 'TransactionsByPayee', 'TransactionsHolds')"),
                 qint64(3));
        QCOMPARE(db.scalarText("pragma journal_mode"), QString("delete"));
        QCOMPARE(QDir(db.workingFolder()).entryList(QDir::Files), QStringList{Database::FileName});
        // Opened again, the file is still in the database's own journal mode.
        db.CloseDB();
        db.OpenDB();
        QCOMPARE(db.scalarText("pragma journal_mode"), QString("delete"));
        QCOMPARE(payees(db), (QStringList{"Written", "Newest"}));
    }

    // While another program holds the database file in a transaction of its own, the restore
    // replaces nothing and says so, and that it can be tried again; once that program lets go,
    // the same restore goes through.
    void refusedWhileAnotherProgramHoldsTheFile()
    {
        TestApp t;
        Database& db = t.db();
        backupFolder(t);
        addTransaction(db, "Rent", "1");
        BackupDatabase(*t);
        addTransaction(db, "After", "1");
        const QByteArray live = readFile(db.databaseFile());
        sqlite3* other = nullptr;
        QCOMPARE(
            sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::mouseClick(chooseCopy(t, "VORNAXL_03142026.jzd").cmdOK, Qt::LeftButton);
        QCOMPARE(readFile(db.databaseFile()), live);
        sqlite3_close_v2(other);
        QCOMPARE(t.dialogs.texts(),
                 (QStringList{kComplete, "Another program is using the database file " + db.databaseFile() +
                                             ", so nothing was stored. Close that program, or "
                                             "wait until it has finished, and try again."}));
        QVERIFY(t.logText().contains("An error occurred in frmSplash.form_load. -5database is locked"));
        QVERIFY(!t->forms().isLoaded<frmRestore>());
        QCOMPARE(payees(db), (QStringList{"Rent", "After"}));

        QTest::mouseClick(chooseCopy(t, "VORNAXL_03142026.jzd").cmdOK, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts().last(), kRestored);
        QCOMPARE(payees(db), QStringList{"Rent"});
    }

    // A backup another program holds in a transaction of its own is waited for as the
    // database file is; one still held after the wait is named, not the database file, which
    // nothing holds; one let go within the wait is restored.
    void aBackupHeldByAnotherProgramIsNamed_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::newRow("held throughout") << -1;
        QTest::newRow("let go within the wait") << 400;
    }
    void aBackupHeldByAnotherProgramIsNamed()
    {
        QFETCH(int, heldMs);
        TestApp t;
        Database& db = t.db();
        const QString folder = backupFolder(t);
        addTransaction(db, "Rent", "1");
        BackupDatabase(*t);
        addTransaction(db, "After", "1");
        const QString backup = QDir(folder).filePath("VORNAXL_03142026.jzd");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(backup).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        std::thread letGo;
        if (heldMs >= 0)
            letGo = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
                sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
            });
        t.dialogs.clear();
        QElapsedTimer waited;
        waited.start();
        QTest::mouseClick(chooseCopy(t, "VORNAXL_03142026.jzd").cmdOK, Qt::LeftButton);
        const qint64 ms = waited.elapsed();
        if (letGo.joinable()) letGo.join();
        sqlite3_close_v2(other);
        if (heldMs >= 0) {
            QCOMPARE(t.dialogs.texts(), QStringList{kRestored});
            QCOMPARE(payees(db), QStringList{"Rent"});
            return;
        }
        QVERIFY2(ms >= 1900, qPrintable(QString::number(ms)));
        QCOMPARE(t.dialogs.texts(),
                 QStringList{"Another program is using the database file " + QDir::toNativeSeparators(backup) +
                             ", so nothing was stored. Close that program, or wait until it has "
                             "finished, and try again."});
        QVERIFY(t.logText().contains("An error occurred in frmSplash.form_load. -5database is locked"));
        QCOMPARE(payees(db), (QStringList{"Rent", "After"}));
    }

    // The restore reads and checks the whole backup before it replaces anything: the window
    // says so, drawn before the work begins, while the pointer is the busy one over the
    // program; the busy pointer goes when the restore has ended.
    void theRestoreSaysItIsChecking()
    {
        TestApp t;
        Database& db = t.db();
        backupFolder(t);
        addTransaction(db, "Rent", "1");
        BackupDatabase(*t);
        frmRestore& w = chooseCopy(t, "VORNAXL_03142026.jzd");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        struct Painted : QObject {
            QStringList texts;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) {
                    const QCursor* c = QApplication::overrideCursor();
                    texts << static_cast<QLabel*>(o)->text() +
                                 (c && c->shape() == Qt::WaitCursor ? " (busy)" : " (not busy)");
                }
                return false;
            }
        } painted;
        w.Label1->installEventFilter(&painted);
        t.dialogs.clear();
        bool busyUnderTheBox = true;
        t.dialogs.whileNextBoxOpen([&] {
            busyUnderTheBox =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY2(painted.texts.contains("Checking the backup… (busy)"), qPrintable(painted.texts.join(" / ")));
        QVERIFY(!busyUnderTheBox);
        QCOMPARE(t.dialogs.texts(), QStringList{kRestored});
        QVERIFY(!QApplication::overrideCursor());
    }

    void copyReplacesADatabaseThatWouldNotOpen()
    {
        TestApp t;
        Database& db = t.db();
        const QDir folder(backupFolder(t));
        addTransaction(db, "Rent", "1");
        BackupDatabase(*t);
        // The database file is damaged while the program is not running; the next start
        // finds a file it cannot open, and a journal that is not the copy's.
        db.CloseDB();
        db.OpenDB();
        const QString file = db.databaseFile();
        db.CloseDB();
        QDir().rename(db.atRestFolder(), db.workingFolder());
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
            QFile j(file + "-journal");
            QVERIFY(j.open(QIODevice::WriteOnly));
            j.write(QByteArray(1024, 'y'));
        }
        db.OpenDB();
        QVERIFY(!db.isOpen());

        frmRestore& w = chooseCopy(t, "VORNAXL_03142026.jzd");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), (QStringList{kComplete, kRestored}));
        QVERIFY(db.isOpen());
        QCOMPARE(payees(db), QStringList{"Rent"});
        QCOMPARE(QDir(db.workingFolder()).entryList(QDir::Files), QStringList{Database::FileName});
    }
};
ZF_TEST(RestoreTest)
#include "tst_backup.moc"
