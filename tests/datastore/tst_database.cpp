#include "Fixtures.h"
#include "SchemaVariants.h"
#include "TestMain.h"
#include "datastore/Numbering.h"
#include "datastore/Users.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file system on which another program cuts the database file being read to half its size
// once a few of its pages have been read: a backup copied over, or cleaned away, while it is
// checked. Every call goes on to the system's own file system.
namespace cutshort {

sqlite3_vfs* base = nullptr;
sqlite3_vfs vfs{};
int pagesRead = 0;

struct File {
    sqlite3_file shim;
    char path[4096];  // the main database file's, empty for any other
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* p) { return reinterpret_cast<File*>(p); }
const sqlite3_io_methods* real(sqlite3_file* p) { return of(p)->real()->pMethods; }

void pageRead(sqlite3_file* p)
{
    File* f = of(p);
    if (f->path[0] == 0 || ++pagesRead != 8) return;
    struct stat st {};
    if (stat(f->path, &st) == 0) (void)truncate(f->path, st.st_size / 2);
}

int xClose(sqlite3_file* p) { return real(p)->xClose(of(p)->real()); }
int xRead(sqlite3_file* p, void* b, int n, sqlite3_int64 o)
{
    pageRead(p);
    return real(p)->xRead(of(p)->real(), b, n, o);
}
int xWrite(sqlite3_file* p, const void* b, int n, sqlite3_int64 o) { return real(p)->xWrite(of(p)->real(), b, n, o); }
int xTruncate(sqlite3_file* p, sqlite3_int64 s) { return real(p)->xTruncate(of(p)->real(), s); }
int xSync(sqlite3_file* p, int f) { return real(p)->xSync(of(p)->real(), f); }
int xFileSize(sqlite3_file* p, sqlite3_int64* s) { return real(p)->xFileSize(of(p)->real(), s); }
int xLock(sqlite3_file* p, int l) { return real(p)->xLock(of(p)->real(), l); }
int xUnlock(sqlite3_file* p, int l) { return real(p)->xUnlock(of(p)->real(), l); }
int xCheckReservedLock(sqlite3_file* p, int* r) { return real(p)->xCheckReservedLock(of(p)->real(), r); }
int xFileControl(sqlite3_file* p, int op, void* a) { return real(p)->xFileControl(of(p)->real(), op, a); }
int xSectorSize(sqlite3_file* p) { return real(p)->xSectorSize(of(p)->real()); }
int xDeviceCharacteristics(sqlite3_file* p) { return real(p)->xDeviceCharacteristics(of(p)->real()); }
int xShmMap(sqlite3_file* p, int i, int s, int e, void volatile** m)
{
    return real(p)->xShmMap(of(p)->real(), i, s, e, m);
}
int xShmLock(sqlite3_file* p, int o, int n, int f) { return real(p)->xShmLock(of(p)->real(), o, n, f); }
void xShmBarrier(sqlite3_file* p) { real(p)->xShmBarrier(of(p)->real()); }
int xShmUnmap(sqlite3_file* p, int d) { return real(p)->xShmUnmap(of(p)->real(), d); }
int xFetch(sqlite3_file* p, sqlite3_int64 o, int n, void** pp)
{
    pageRead(p);
    return real(p)->xFetch(of(p)->real(), o, n, pp);
}
int xUnfetch(sqlite3_file* p, sqlite3_int64 o, void* m) { return real(p)->xUnfetch(of(p)->real(), o, m); }

const sqlite3_io_methods methods{3,
                                 xClose,
                                 xRead,
                                 xWrite,
                                 xTruncate,
                                 xSync,
                                 xFileSize,
                                 xLock,
                                 xUnlock,
                                 xCheckReservedLock,
                                 xFileControl,
                                 xSectorSize,
                                 xDeviceCharacteristics,
                                 xShmMap,
                                 xShmLock,
                                 xShmBarrier,
                                 xShmUnmap,
                                 xFetch,
                                 xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* p, int flags, int* outFlags)
{
    File* f = of(p);
    f->path[0] = 0;
    const int rc = base->xOpen(base, name, f->real(), flags, outFlags);
    f->shim.pMethods = rc == SQLITE_OK && f->real()->pMethods ? &methods : nullptr;
    if (name && (flags & SQLITE_OPEN_MAIN_DB)) qstrncpy(f->path, name, sizeof f->path);
    return rc;
}

// The cutting file system, the default of this process from now on.
void install()
{
    base = sqlite3_vfs_find(nullptr);
    vfs = *base;
    vfs.zName = "cutshort";
    vfs.szOsFile = int(sizeof(File)) + base->szOsFile;
    vfs.xOpen = xOpen;
    vfs.pNext = nullptr;
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace cutshort

// Runs the check in a process of its own on the cutting file system: 1 when the file passed,
// 0 when it was refused, minus the signal that ended the process otherwise.
int checkedInAProcessOfItsOwn(const std::function<bool()>& check)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The signal ends this process as it would end the program: not the test's own report.
        for (int sig : {SIGBUS, SIGSEGV, SIGABRT}) signal(sig, SIG_DFL);
        cutshort::install();
        _exit(check() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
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
        if (working && atRest) QCOMPARE(readFile(QDir(db.atRestFolder()).filePath("marker")), QByteArray("keep"));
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
            // who entered each transaction, beside the ten tables
            "EnteredBy:TransNum,UID",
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
                              " and name not like 'sqlite%'"),
                 qint64(11));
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

    // What the start finds in the data folder, and what it makes of it: a file that holds
    // nothing becomes the database a user starts with; anything else is used only when it
    // has every table and column of the program, and is never written over.
    void fileFoundAtStart_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");  // empty: the database opens
        QTest::newRow("zero bytes") << "empty" << QString();
        QTest::newRow("first start cut short") << "cut short" << QString();
        QTest::newRow("random bytes") << "random" << "-26 file is not a database";
        QTest::newRow("another program's database") << "foreign" << "-1 no such table: Users";
        QTest::newRow("some of the tables") << "some tables" << "-1 no such table: Remind";
        QTest::newRow("a column missing") << "column missing" << "-1 table Account has no column named AcctDed";
        // clang-format on
    }
    void fileFoundAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        TestApp t;
        Database& db = t.app->db();
        QVERIFY(QDir().mkpath(db.atRestFolder()));
        const QString atRest = QDir(db.atRestFolder()).filePath(Database::FileName);
        auto sqliteFile = [&](const char* sql, bool commit) {
            // Built with SQLite itself; without the commit the file and its journal are
            // taken as a process killed at that moment would leave them.
            QTemporaryDir scratch;
            const QString made = QDir(scratch.path()).filePath("x.db");
            sqlite3* h = nullptr;
            QVERIFY(sqlite3_open(QFile::encodeName(made).constData(), &h) == SQLITE_OK);
            QVERIFY(sqlite3_exec(h, commit ? "begin" : "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK);
            QVERIFY(sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK);
            if (commit) QVERIFY(sqlite3_exec(h, "commit", nullptr, nullptr, nullptr) == SQLITE_OK);
            for (const char* side : {"", "-journal"})
                if (QFile::exists(made + side)) QVERIFY(QFile::copy(made + side, atRest + side));
            sqlite3_close(h);
        };
        if (kind == "empty") {
            QVERIFY(writeFile(atRest, QByteArray()));
        } else if (kind == "cut short") {
            sqliteFile("create table Users (UserNum integer); create table Banks (BankNum integer);", false);
            QVERIFY(QFile::exists(atRest + "-journal"));
        } else if (kind == "random") {
            QByteArray junk;
            for (int i = 0; i < 8192; ++i) junk.append(char((i * 7919 + 13) % 251));
            QVERIFY(writeFile(atRest, junk));
        } else if (kind == "foreign") {
            sqliteFile("create table Notes (Body text); insert into Notes values ('mine');", true);
        } else {
            // This program's database, less a table or a column.
            TestApp other;
            Database& o = other.db();
            o.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'ann', 'x', 1)");
            if (kind == "some tables") o.exec("drop table Remind");
            if (kind == "column missing") o.exec("alter table Account drop column AcctDed");
            o.CloseDB();
            QVERIFY(QFile::copy(QDir(o.atRestFolder()).filePath(Database::FileName), atRest));
        }
        const QByteArray before = readFile(atRest);

        db.OpenDB();
        if (cause.isEmpty()) {
            QVERIFY(QDir(db.workingFolder()).exists());
            QVERIFY(db.isOpen());
            QVERIFY(!db.openFailure());
            QCOMPARE(db.scalarInt("select count(*) from sqlite_master where type = 'table'"
                                  " and name not like 'sqlite%'"),
                     qint64(11));
            QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(0));
            QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(0));
            QVERIFY(!QFile::exists(db.databaseFile() + "-journal"));
            db.CloseDB();
            return;
        }
        QVERIFY(!db.isOpen());
        // Left where it was found, under the folder's at-rest name, and named there with its cause.
        QVERIFY(db.blocked() == Database::Blocked::FileUnusable);
        QCOMPARE(db.blockedPath(), atRest);
        QCOMPARE(QString::number(db.blockedCause()->number()) + " " + db.blockedCause()->description(), cause);
        QVERIFY(!QDir(db.workingFolder()).exists());
        QCOMPARE(readFile(atRest), before);
        QCOMPARE(QDir(db.atRestFolder()).entryList(QDir::Files), QStringList{Database::FileName});
        // Every statement on the closed connection names the cause and the file.
        const QString expected = cause + " (" + atRest + ")";
        for (int i = 0; i < 2; ++i) {
            try {
                db.scalarInt("select count(*) from Users");
                QFAIL("expected an error");
            } catch (const AppError& e) {
                QCOMPARE(QString::number(e.number()) + " " + e.description(), expected);
            }
        }
        // Closing forgets the cause; the file stays as it was.
        db.CloseDB();
        QVERIFY(!db.openFailure());
        QCOMPARE(readFile(atRest), before);
    }

    // A file whose tables differ from the program's in what it relies on is refused as it
    // is; one that differs only in what the program leaves alone is used.
    void schemaComparedAtStart_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("cause");
        for (const SchemaVariant& v : schemaVariants()) QTest::newRow(qPrintable(v.name)) << v.name << v.cause;
    }
    void schemaComparedAtStart()
    {
        QFETCH(QString, variant);
        QFETCH(QString, cause);
        TestApp t;
        Database& db = t.app->db();
        const QString atRest = makeSchemaVariant(t.folder(), variant);
        const QByteArray before = readFile(atRest);
        QVERIFY(!before.isEmpty());

        db.OpenDB();
        if (!cause.isEmpty()) {
            QVERIFY(!db.isOpen());
            QVERIFY(db.blocked() == Database::Blocked::FileUnusable);
            QCOMPARE(db.blockedPath(), atRest);
            try {
                db.scalarInt("select count(*) from CurrentBank");
                QFAIL("expected an error");
            } catch (const AppError& e) {
                QCOMPARE(QString::number(e.number()) + " " + e.description(), "-1 " + cause + " (" + atRest + ")");
            }
            db.CloseDB();
            QCOMPARE(readFile(atRest), before);
            QVERIFY(!Database::looksLikeOurDatabase(atRest));
            return;
        }
        QVERIFY2(db.isOpen(), db.openFailure() ? qPrintable(db.openFailure()->description()) : "");
        QVERIFY(!db.damaged());
        // The one current-bank row is there, laid down when the file lacked it.
        QCOMPARE(db.scalarInt("select count(*) from CurrentBank"), qint64(1));
        // The program's inserts work: keys numbered, extra columns left to their default.
        Users::createAdministrator(db, "ann", "pw");
        Users::create(db, "bob", "pw");
        QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(2));
        for (int i = 0; i < 2; ++i) addTransaction(db, 1, {QDate(2026, 1, 2), "Cash", "Grocer", "1.00"});
        QCOMPARE(db.scalarInt("select count(distinct TransNum) from Transactions"), qint64(2));
        db.CloseDB();
        QVERIFY(Database::looksLikeOurDatabase(atRest));
    }

    void laidDownInOneTransaction()
    {
        // A schema that fails part-way leaves no file behind for the next start to trip on.
        TestApp t;
        Database& db = t.app->db();
        QVERIFY(QDir().mkpath(db.workingFolder()));
        QVERIFY(QDir().mkdir(db.databaseFile() + "-journal"));  // SQLite cannot write its journal
        db.OpenDB();
        QVERIFY(!db.isOpen());
        QVERIFY(db.openFailure());
        QVERIFY(!QFile::exists(db.databaseFile()));
        QDir(db.databaseFile() + "-journal").removeRecursively();
        db.OpenDB();
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalarInt("select count(*) from CurrentBank"), qint64(1));
    }

    // The open's long steps (the quick check, the first record of who entered each row) tell
    // how they get on while they run, and only while the open runs.
    void openTellsItsProgressWhileItRuns()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        {
            Transaction tx(db);
            for (int i = 0; i < 2000; ++i) addTransaction(db, bank, {QDate(2026, 1, 1), "Cash", "Grocer", "1.00"});
            tx.commit();
        }
        db.exec("drop trigger EnteredByGoesWithRow");
        db.exec("drop table EnteredBy");
        db.CloseDB();
        int calls = 0;
        db.setOpenProgress([&] { ++calls; });
        db.OpenDB();
        QVERIFY(db.isOpen());
        QCOMPARE(db.scalarInt("select count(*) from EnteredBy"), qint64(2000));
        QVERIFY(calls > 0);
        const int atOpen = calls;
        db.scalarInt("select count(*) from Transactions a, Transactions b where a.TransNum < 200 and b.TransNum < 200"
                     " and a.Memo = b.Memo");
        QCOMPARE(calls, atOpen);
    }

    void folderThatCannotBeRenamedIsLeftAlone()
    {
        TestApp t;
        Database& db = t.db();
        db.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'ann', 'x', 1)");
        db.CloseDB();
        const QByteArray before = readFile(QDir(db.atRestFolder()).filePath(Database::FileName));
        int tries = 0;
        db.setFolderRename([&](const QString&, const QString&) {
            ++tries;
            return false;
        });
        db.OpenDB();
        QCOMPARE(tries, 1);
        QVERIFY(!db.isOpen());
        QVERIFY(db.folderNotWritable());
        QVERIFY(!QDir(db.workingFolder()).exists());
        QCOMPARE(QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(db.atRestFolder()).fileName()});
        QCOMPARE(QDir(db.atRestFolder()).entryList(QDir::Files), QStringList{Database::FileName});
        QCOMPARE(readFile(QDir(db.atRestFolder()).filePath(Database::FileName)), before);
    }

    void valuesAreBoundNotSpliced_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("looked");
        QTest::addColumn<bool>("found");
        QTest::newRow("other letter case") << "Grocer Ann" << "GROCER ann" << true;
        QTest::newRow("apostrophe") << "O'Brien's" << "o'brien's" << true;
        QTest::newRow("percent is literal") << "100% Co" << "100% co" << true;
        QTest::newRow("percent no wildcard") << "100% Co" << "1%" << false;
        QTest::newRow("underscore no wildcard") << "axb" << "a_b" << false;
        QTest::newRow("quote-injection") << "x" << "x' or '1'='1" << false;
        // clang-format on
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
        const qint64 n =
            db.scalarInt("select count(*) from Account where AcctName = ?1 and UID = ?2", looked, QString("ANN"));
        QCOMPARE(n, qint64(found ? 1 : 0));
        QCOMPARE(db.scalarText("select AcctName from Account"), stored);
    }

    void rolledBackTransactionLeavesNothing()
    {
        TestApp t;
        Database& db = t.db();
        db.exec("insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
                " values (?1, 'keep', 'No', ' ', 'ann')",
                QDate(2026, 1, 2));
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
        QCOMPARE(Numbering::next(db, Numbering::Kind::Heading, "ann"), 1);
        db.exec("insert into Category values (4, 'Home', ' ', 'bob')");
        QCOMPARE(Numbering::next(db, Numbering::Kind::Heading, "ann"), 1);  // other users' headings don't count
        QCOMPARE(Numbering::next(db, Numbering::Kind::Heading, "BOB"), 5);
        db.exec("insert into SubCategory values (4, 2, 'Rent', ' ', 'bob')");
        QCOMPARE(Numbering::next(db, Numbering::Kind::Category, "bob", 4), 3);
        QCOMPARE(Numbering::next(db, Numbering::Kind::Category, "bob", 5), 1);
        db.exec("insert into Account values (4, 2, 9, 'Landlord', 'Standard', ' ', 0, 'bob')");
        QCOMPARE(Numbering::next(db, Numbering::Kind::Account, "bob", 4, 2), 10);
        QCOMPARE(Numbering::next(db, Numbering::Kind::Account, "bob", 4, 3), 1);
    }

    // Another program cuts a file short while the whole check reads it. Read through a map of
    // the file, the pages past its new end end the process (a bus error); a backup checked where
    // it lies (the start's search for the newest good one) is read through SQLite instead, and is
    // refused as damaged.
    void aFileCutShortUnderTheCheck_data()
    {
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<int>("outcome");
        QTest::newRow("read through a map: the bus error it must not meet") << true << -SIGBUS;
        QTest::newRow("a backup checked where it lies: refused") << false << 0;
    }
    void aFileCutShortUnderTheCheck()
    {
        QFETCH(bool, mapped);
        QFETCH(int, outcome);
        TestApp t;
        Database& db = t.db();
        {
            Transaction tx(db);
            for (int i = 0; i < 3000; ++i)
                db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                        " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values"
                        " (?1, 'A payee of some length', '12.00', ' ', ' ', 1, 1, 1, 'Payment', ?2, 0, ' ', '1')",
                        QDate(2026, 1, 1).addDays(i % 300), QString::number(1000 + i));
            tx.commit();
        }
        const QString backup = t.path("copy.jzd");
        db.backupTo(backup);
        QVERIFY(Database::looksLikeOurDatabase(backup));
        const QByteArray file = QFile::encodeName(backup);
        const int got = checkedInAProcessOfItsOwn([&] {
            if (!mapped) return Database::looksLikeOurDatabase(backup);
            sqlite3* h = nullptr;
            sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READONLY, nullptr);
            return Database::passesIntegrityCheck(h, true);
        });
        QCOMPARE(got, outcome);
        QVERIFY(QFileInfo(backup).size() < QFileInfo(db.databaseFile()).size());
    }

    void failedStepLeavesNextStepWorking()
    {
        TestApp t;
        Database& db = t.db();
        try {
            Query q(db, "select * from Users");
            q.next();
            db.exec("select * from Nothing");
        } catch (const AppError&) {}
        QCOMPARE(db.scalarInt("select count(*) from Users"), qint64(0));
    }
};
ZF_TEST(DatabaseTest)
#include "tst_database.moc"
