#include "Fixtures.h"
#include "ShownRows.h"
#include "TestMain.h"
#include "datastore/Banks.h"
#include "datastore/Entries.h"
#include "datastore/Register.h"
#include "datastore/Reminders.h"
#include "datastore/Users.h"
#include "register/frmTransactions.h"
#include "signin/BackupRestore.h"
#include "signin/frmLogin.h"
#include "signin/frmRestore.h"
#include "signin/frmSplash.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sqlite3.h>

// What a file taken in holds beside the program's tables, made by another program: triggers,
// views and indexes, some bearing the program's own names with other words. A restore, the
// start and the look at a file another program changed all take such a file in; whatever it
// held of that kind, the program then works on the file as on one without it.

namespace {

// Runs sql on the file with a connection of its own, as the sqlite3 tool would; the error
// message when it fails.
QString runOn(const QString& file, const QString& sql)
{
    sqlite3* h = nullptr;
    QString error;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_close_v2(h);
    return error;
}

// The rows a statement gives on the file, read by a connection of its own.
QStringList rowsIn(const QString& file, const QString& sql)
{
    QStringList out;
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        out << "error: " + QString::fromUtf8(sqlite3_errmsg(h));
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList cols;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        out << cols.join('|');
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(h);
    return out;
}

// Every index, trigger and view of the file, with the words that made it.
QStringList objectsIn(const QString& file)
{
    return rowsIn(file, "select type, name, sql from sqlite_master where type in ('index', 'trigger', 'view')"
                        " and sql is not null order by type, name");
}

// The program's own: those of a file it has just laid down.
const QStringList& programObjects()
{
    static const QStringList objects = [] {
        QTemporaryDir scratch;
        Database fresh(scratch.path());
        fresh.OpenDB();
        return objectsIn(fresh.databaseFile());
    }();
    return objects;
}

// What the program's writes leave in the file: every table of the program, row by row (the
// users without their password hashes, which are salted afresh at each write).
QStringList contentOf(const QString& file)
{
    QStringList out;
    for (const char* table : {"Users", "Banks", "CurrentBank", "Transactions", "EnteredBy", "Category", "SubCategory",
                              "Account", "Remind", "GraphData", "\"Work\""}) {
        const QString columns = QString(table) == "Users" ? "UserNum, UserName, Admin" : "*";
        const QString sql = "select " + columns + " from " + table + " order by rowid";
        out << sql << rowsIn(file, sql);
    }
    return out;
}

// A household: ann (the administrator) keeps First, bob Second, one entry each.
void fillHousehold(Database& db)
{
    addUser(db, "ann", "pw ann", true);
    addUser(db, "bob", "pw bob", false);
    const int first = addBank(db, "First", "ann");
    const int second = addBank(db, "Second", "bob");
    addAccount(db, "Grocer", "ann", 1);
    addAccount(db, "Rent", "bob", 1);
    addTransaction(db, first, {QDate(2026, 1, 5), "Cash", "Grocer", "10.00", " ", "-10.00"});
    addTransaction(db, second, {QDate(2026, 1, 6), "101", "Rent", "500.00", " ", "-500.00"});
}

// The household's file, laid down by the program in a folder of its own and closed; its path.
QString householdFile(const QString& folder)
{
    Database db(folder);
    db.OpenDB();
    fillHousehold(db);
    db.CloseDB();
    return QDir(db.atRestFolder()).filePath(Database::FileName);
}

// Steps of the program that write every kind of row its windows write: a bank chosen, an
// entry saved with its balances and its author, a memo, an entry deleted, a user and a bank
// added, a reminder.
void programWrites(Database& db)
{
    Banks::setCurrentBankRow(db, 1);
    const Entries::NewEntry e{QDate(2026, 2, 1), "Grocer", "3.00", " ", " ",  {1, 1, 1},
                              "Payment",         "Cash",   " ",    "1", "ann"};
    (void)Entries::add(db, e);
    (void)Register::updateMemo(db, "ann", "1", 1, "milk", anyValues);
    (void)Register::deleteRow(db, "bob", "2", 2, anyValues);
    Users::create(db, "carol", "pw carol");
    Banks::insert(db, "carol", {"Third", " ", " ", " ", " ", " ", " ", " ", "Checking", " ", " ", " "});
    Reminders::add(db, "ann", QDate(2026, 4, 1), "Pay the rent", "No", " ");
}

// The generator of what another program may put beside the tables.
class ForeignMaker {
public:
    ForeignMaker(quint32 seed, QStringList programNames) : rng_(seed), ours_(std::move(programNames)) {}

    // One object: the statements that make it (with the drop of the program's object of that
    // name where it takes one of them), and its name.
    std::pair<QString, QString> next(int n)
    {
        const QString name = nameFor(n);
        // A name of the program's own takes the place of the program's object of that name.
        QString sql;
        for (const QString& o : ours_)
            if (o.compare(name, Qt::CaseInsensitive) == 0)
                sql += QString("drop index if exists \"%1\"; drop trigger if exists \"%1\"; ").arg(o);
        const QString quoted = '"' + QString(name).replace('"', "\"\"") + '"';
        switch (rng_.bounded(5)) {
        case 0:
        case 1: sql += trigger(quoted, n); break;
        case 2: sql += index(quoted); break;
        case 3: sql += "create view " + quoted + " as select * from " + table() + ";"; break;
        default: {
            // A view another program writes through, by a trigger instead of its writes.
            const QString view = QString("\"V%1\"").arg(n);
            sql += "create view " + view + " as select * from " + table() + "; create trigger " + quoted +
                   " instead of " + pick({"insert", "update", "delete"}) + " on " + view + " begin " + body(n) +
                   " end;";
        }
        }
        return {sql, name};
    }

private:
    QString pick(const QStringList& from) { return from.at(int(rng_.bounded(quint32(from.size())))); }
    QString table()
    {
        return pick({"Users", "Banks", "CurrentBank", "Transactions", "Category", "SubCategory", "Account", "Remind",
                     "GraphData", "\"Work\"", "EnteredBy", "Notes"});
    }
    QString nameFor(int n)
    {
        switch (rng_.bounded(6)) {
        case 0: return pick(ours_);
        case 1: return pick(ours_).toLower();
        case 2: return pick({"Wipe \"all\"", "a b", QString::fromUtf8("Ünïcode ✓"), "[x]", "sqlite_x", "x;y"});
        default: return QString("Foreign%1").arg(n);
        }
    }
    // What a trigger does: it says that it ran, and may also change or hide rows.
    QString body(int n)
    {
        QString b = QString("insert into Fired values ('%1');").arg(n);
        switch (rng_.bounded(5)) {
        case 0: b += " delete from Transactions;"; break;
        case 1: b += " update Users set Admin = 1;"; break;
        case 2: b += " update Banks set BankName = 'Taken';"; break;
        case 3: b += " delete from EnteredBy;"; break;
        default: break;
        }
        return b;
    }
    QString trigger(const QString& quoted, int n)
    {
        const QString table = this->table();
        const QString timing = pick({"before", "after"});
        QString event = pick({"insert", "delete", "update"});
        if (event == "update" && rng_.bounded(2)) event += " of " + pick({"TransNum", "BankNum", "Admin", "UID"});
        QString b = body(n);
        if (timing == "before" && rng_.bounded(3) == 0) b += " select raise(ignore);";
        return "create trigger " + quoted + " " + timing + " " + event + " on " + table +
               (rng_.bounded(2) ? " for each row" : "") + (rng_.bounded(3) == 0 ? " when 1 = 1" : "") + " begin " + b +
               " end;";
    }
    QString index(const QString& quoted)
    {
        const QString table = pick({"Transactions", "Users", "Banks", "Account", "EnteredBy", "CurrentBank", "Notes"});
        const QMap<QString, QStringList> columns{
            {"Transactions", {"Bank", "TransDate", "Payor_Payee", "CheckNum", "TransType", "Reconcile"}},
            {"Users", {"UserName", "Admin", "UserNum"}},
            {"Banks", {"BankName", "UID", "UID2"}},
            {"Account", {"UID", "AcctName", "CatNum"}},
            {"EnteredBy", {"UID", "TransNum"}},
            {"CurrentBank", {"BankNum"}},
            {"Notes", {"Body"}}};
        QStringList on;
        const int count = 1 + int(rng_.bounded(2));
        for (int i = 0; i < count; ++i) {
            QString c = pick(columns[table]);
            if (rng_.bounded(4) == 0) c = "lower(" + c + ")";
            if (rng_.bounded(4) == 0) c += " desc";
            on << c;
        }
        return QString("create %1index ").arg(rng_.bounded(2) ? "unique " : "") + quoted + " on " + table + " (" +
               on.join(", ") + ")" + (rng_.bounded(3) == 0 ? " where " + columns[table].front() + " is not null" : "") +
               ";";
    }

    QRandomGenerator rng_;
    QStringList ours_;
};

enum class Road { Restore, Start, Look };

QString roadName(Road r) { return r == Road::Restore ? "restored" : r == Road::Start ? "at the start" : "at a look"; }

}  // namespace

Q_DECLARE_METATYPE(Road)

class ForeignObjectsTest : public QObject {
    Q_OBJECT
private slots:
    // The triggers and their kin, each in a backup restored through the restore window
    // or in the database file as the start opens it: the file in use keeps the program's own
    // objects only, each made with the program's words, and the first user saves an entry in
    // the register: every other row of every bank stays, nobody became an administrator, no
    // bank was renamed. The backup itself is only read; the error log names what went.
    void droppedBeforeTheProgramWrites_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        // one table row a line
        // clang-format off
        const QList<std::tuple<const char*, const char*, QStringList>> cases{
            {"a trigger deletes every other row at an insert", "create trigger Wipe after insert on Transactions begin delete from Transactions where TransNum <> new.TransNum; end;", {"trigger Wipe"}},
            {"a trigger makes every user an administrator at a bank's choice", "create trigger Promote after update on CurrentBank begin update Users set Admin = 1; end;", {"trigger Promote"}},
            {"a trigger renames the banks at an author's record", "create trigger Rename after insert on EnteredBy begin update Banks set BankName = 'Mine'; end;", {"trigger Rename"}},
            {"a trigger keeps every new row out", "create trigger Hide before insert on Transactions begin select raise(ignore); end;", {"trigger Hide"}},
            {"the program's trigger name with another body", "drop trigger EnteredByNotYet; create trigger EnteredByNotYet after insert on Transactions begin delete from Transactions where TransNum <> new.TransNum; end;", {"trigger EnteredByNotYet"}},
            {"the program's trigger in another letter case", "drop trigger EnteredByGoesWithRow; create trigger enteredbygoeswithrow after delete on Transactions begin delete from EnteredBy where TransNum = old.TransNum; end;", {"trigger enteredbygoeswithrow"}},
            {"a trigger that runs at the completion of the file", "delete from CurrentBank; create trigger AtCompletion after insert on CurrentBank begin update Users set Admin = 1; update Banks set BankName = 'Mine'; end;", {"trigger AtCompletion"}},
            {"a view, and a trigger instead of its writes", "create view Names as select UserName, UserPswd from Users; create trigger NamesWrite instead of insert on Names begin delete from Banks; end;", {"trigger NamesWrite", "view Names"}},
            {"a view in the place of the authors' record", "drop table EnteredBy; create view EnteredBy as select TransNum, 'mallory' as UID from Transactions;", {"view EnteredBy"}},
            {"a unique index refuses a second entry of a payee", "create unique index OnePayee on Transactions (Bank, Payor_Payee);", {"index OnePayee"}},
            {"the program's index name on other columns", "drop index TransactionsByBank; create index TransactionsByBank on Transactions (Payor_Payee);", {"index TransactionsByBank"}},
            {"the program's listing index made unique", "drop index TransactionsCheckNumbers; create unique index TransactionsCheckNumbers on Transactions (Bank, ltrim(trim(CheckNum), '0')) where trim(CheckNum) <> '' and trim(CheckNum) not glob '*[^0-9]*';", {"index TransactionsCheckNumbers"}},
            {"an index and a trigger on another program's table", "create table Notes (Body text); create index NotesByBody on Notes (Body); create trigger NotesWipe after insert on Notes begin delete from Users; end;", {"trigger NotesWipe", "index NotesByBody"}},
        };
        // clang-format on
        for (const Road road : {Road::Restore, Road::Start})
            for (const auto& [name, sql, names] : cases)
                QTest::newRow(qPrintable(roadName(road) + ", " + name)) << road << QString(sql) << names;
    }
    void droppedBeforeTheProgramWrites()
    {
        QFETCH(Road, road);
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        TestApp t;
        QTemporaryDir scratch;
        const QString made = householdFile(scratch.path());
        const QStringList before = contentOf(made);
        const QStringList beforeUsers = rowsIn(made, "select UserName, Admin from Users");
        QCOMPARE(runOn(made, sql), QString());

        Database& db = t->db();
        if (road == Road::Restore) {
            t.db();
            fillHousehold(db);
            QVERIFY(QDir(t.folder()).mkdir("Backup"));
            const QString backup = t.path("Backup/VORNAXL_01012026.jzd");
            QVERIFY(QFile::copy(made, backup));
            const QByteArray backupBytes = readFile(backup);
            RestoreDatabase(*t);
            frmRestore& r = t->forms().get<frmRestore>();
            r.fileRestore->setCurrentItem(r.fileRestore->item(0));
            QTest::mouseClick(r.cmdOK, Qt::LeftButton);
            QCOMPARE(t.dialogs.texts(), QStringList{"Database restore complete."});
            QCOMPARE(readFile(backup), backupBytes);
            t->forms().unloadAll();
            t.dialogs.clear();
        } else {
            QVERIFY(QDir().mkpath(db.atRestFolder()));
            QVERIFY(QFile::copy(made, QDir(db.atRestFolder()).filePath(Database::FileName)));
            guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
            QVERIFY(!t->quitRequested());
            QVERIFY(t.dialogs.shown().empty());
            QVERIFY(db.isOpen());
        }
        QCOMPARE(objectsIn(db.databaseFile()), programObjects());
        QCOMPARE(contentOf(db.databaseFile()), before);
        for (const QString& n : names) QVERIFY2(t.logText().contains(n), qPrintable(t.logText()));

        // ann signs in, chooses First and saves one entry.
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, 1);
        typeEntry(main, "Cash", "Grocer", "2");
        main.cmdTransSave_Click();
        QCOMPARE(t.dialogs.texts(), QStringList{"Record Saved"});
        const QStringList rows =
            rowsIn(db.databaseFile(), "select TransNum, Payor_Payee, Bank from Transactions order by TransNum");
        QCOMPARE(rows, (QStringList{"1|Grocer|1", "2|Rent|2", "3|Grocer|1"}));
        QCOMPARE(rowsIn(db.databaseFile(), "select TransNum, UID from EnteredBy order by TransNum"),
                 (QStringList{"1|ann", "2|bob", "3|ann"}));
        QCOMPARE(rowsIn(db.databaseFile(), "select UserName, Admin from Users"), beforeUsers);
        QCOMPARE(rowsIn(db.databaseFile(), "select BankName from Banks"), (QStringList{"First", "Second"}));
    }

    // The rule over the whole kind: many files, each with one to four objects drawn from
    // every kind another program can make beside the tables (triggers before, after and
    // instead of every write of every table, the record of authors and a table of its own
    // included, with bodies that delete, promote, rename or keep rows out; views; indexes,
    // unique or not, partial, on expressions; names plain, odd, the program's own and in other
    // letter case), taken in by each road: restored, opened at the start, or made by another
    // program while the file is open and found at the program's next look. Then the program
    // writes every kind of row. The file must keep the program's own objects only, no trigger
    // may have run (each says so in a table of its own), and the program's writes must leave
    // the program's tables exactly as they leave a file that never held any of it. The seed
    // (ZF_FOREIGN_SEED) and the count (ZF_FOREIGN_FILES) can be given; a failure names both.
    void anyObjectOfAnotherProgramAtAnyRoad()
    {
        const quint32 seed =
            qEnvironmentVariableIsSet("ZF_FOREIGN_SEED") ? qEnvironmentVariableIntValue("ZF_FOREIGN_SEED") : 20260314u;
        const int files =
            qEnvironmentVariableIsSet("ZF_FOREIGN_FILES") ? qEnvironmentVariableIntValue("ZF_FOREIGN_FILES") : 90;
        QTemporaryDir scratch;
        const QString base = householdFile(QDir(scratch.path()).filePath("base"));
        QStringList ourNames;
        for (const QString& o : programObjects()) ourNames << o.section('|', 1, 1);

        // What the program's writes leave in a file that never held anything of another program.
        QString expectedFile;
        {
            const QString folder = QDir(scratch.path()).filePath("expected");
            Database db(folder);
            QVERIFY(QDir().mkpath(db.atRestFolder()));
            QVERIFY(QFile::copy(base, QDir(db.atRestFolder()).filePath(Database::FileName)));
            db.OpenDB();
            programWrites(db);
            expectedFile = db.databaseFile();
        }
        const QStringList expected = contentOf(expectedFile);

        ForeignMaker maker(seed, ourNames);
        int taken = 0;
        for (int i = 0; i < files; ++i) {
            const Road road = Road(i % 3);
            // The objects of this file, each kept when SQLite makes it.
            QStringList made;
            QString script = "create table Fired (What text); create table Notes (Body text);"
                             " insert into Notes values ('kept');";
            {
                const QString probe = QDir(scratch.path()).filePath(QString("probe%1.jzd").arg(i));
                QVERIFY(QFile::copy(base, probe));
                QCOMPARE(runOn(probe, script), QString());
                const int count = 1 + i % 4;
                for (int k = 0; k < count; ++k) {
                    const auto [sql, name] = maker.next(i * 10 + k);
                    if (runOn(probe, sql).isEmpty()) {
                        script += ' ' + sql;
                        made << sql;
                    }
                }
                QFile::remove(probe);
            }
            const QString where =
                QString("seed %1, file %2 (%3): %4").arg(seed).arg(i).arg(roadName(road), made.join(" / "));

            QTemporaryDir dir;
            Database db(dir.path());
            if (road == Road::Start) {
                QVERIFY(QDir().mkpath(db.atRestFolder()));
                const QString file = QDir(db.atRestFolder()).filePath(Database::FileName);
                QVERIFY(QFile::copy(base, file));
                QCOMPARE(runOn(file, script), QString());
                db.OpenDB();
            } else {
                QVERIFY(QDir().mkpath(db.atRestFolder()));
                QVERIFY(QFile::copy(base, QDir(db.atRestFolder()).filePath(Database::FileName)));
                db.OpenDB();
                if (road == Road::Restore) {
                    const QString backup = QDir(dir.path()).filePath("backup.jzd");
                    QVERIFY(QFile::copy(base, backup));
                    QCOMPARE(runOn(backup, script), QString());
                    try {
                        db.restoreFrom(backup);
                    } catch (const AppError& e) {
                        QFAIL(qPrintable(where + ": restore refused: " + e.description()));
                    }
                } else {
                    asAnotherProgram(db, script.toUtf8());
                }
            }
            QVERIFY2(db.isOpen(), qPrintable(where + ": " + (db.openFailure() ? db.openFailure()->description() : "")));
            try {
                programWrites(db);
            } catch (const AppError& e) {
                QFAIL(qPrintable(where + ": a write failed: " + e.description()));
            }
            const QString file = db.databaseFile();
            QStringList objects = objectsIn(file);
            QVERIFY2(objects == programObjects(), qPrintable(where + "\n" + objects.join('\n')));
            QVERIFY2(rowsIn(file, "select * from Fired").isEmpty(), qPrintable(where));
            QVERIFY2(contentOf(file) == expected, qPrintable(where + "\n" + contentOf(file).join('\n')));
            QVERIFY2(rowsIn(file, "select Body from Notes") == QStringList{"kept"}, qPrintable(where));
            if (!made.isEmpty()) ++taken;
            QVERIFY2(!db.takeDroppedObjects().isEmpty() || made.isEmpty(), qPrintable(where));
        }
        // The generator made something almost every time.
        QVERIFY2(taken > files * 9 / 10, qPrintable(QString::number(taken)));
    }
};
ZF_TEST(ForeignObjectsTest)
#include "tst_foreign_objects.moc"
