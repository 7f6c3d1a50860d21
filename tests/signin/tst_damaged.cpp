#include "Fixtures.h"
#include "TestMain.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"
#include "signin/frmExit.h"
#include "signin/frmLogin.h"
#include "signin/frmRestore.h"
#include "signin/frmSplash.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <sqlite3.h>

namespace {

const QString kBackup = "VORNAXL_03132026.jzd";

enum class Damage { TransactionPages, UsersPage, CutInHalf, RandomBytes, TableDropped, TableMadeView };

// ann's bank with rows enough for many pages, chosen in the register, and a good backup of
// it; then, while the program is not running, two pages of the register's rows (or the
// users' page) are overwritten with zeros, as a failing disk may leave them, or the file
// loses its second half, as a copy cut short leaves it, or is written over with random
// bytes; or another program drops a table or puts a view in its place.
struct DamagedFile {
    TestApp t;
    int bank = 0;
    QString file;      // the database file, its folder at rest
    QByteArray bytes;  // as damaged

    explicit DamagedFile(Damage damage = Damage::TransactionPages)
    {
        Database& db = t.db();
        addUser(db, "ann", "pw", true);
        bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        {
            Transaction tx(db);
            for (int i = 0; i < 400; ++i)
                addTransaction(db, bank, {QDate(2026, 1, 1).addDays(i % 60), "Cash", "Grocer", "1.00"});
            tx.commit();
        }
        db.exec("update CurrentBank set BankNum = ?1", bank);
        QVERIFY(QDir(t.folder()).mkdir("Backup"));
        db.backupTo(t.path("Backup/" + kBackup));
        QList<qint64> pages;
        Query q(db, "select pageno from dbstat where name = ?1 and pagetype = 'leaf'"
                    " order by pageno limit 2 offset ?2");
        q.bindAll(damage == Damage::UsersPage ? "Users" : "Transactions", damage == Damage::UsersPage ? 0 : 3);
        while (q.next()) pages << q.integer(0);
        const qint64 pageSize = db.scalarInt("pragma page_size");
        db.CloseDB();
        QVERIFY(!pages.isEmpty());
        file = QDir(db.atRestFolder()).filePath(Database::FileName);
        if (damage == Damage::TableDropped || damage == Damage::TableMadeView) {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(h,
                                  damage == Damage::TableDropped
                                      ? "drop table Remind"
                                      : "drop table GraphData; create view GraphData as select 'x' as ItemName",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close_v2(h);
            bytes = readFile(file);
            return;
        }
        bytes = readFile(file);
        if (damage == Damage::CutInHalf) {
            bytes.truncate(bytes.size() / 2);
        } else if (damage == Damage::RandomBytes) {
            for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919 + 13) % 251);
        } else {
            for (qint64 page : pages) bytes.replace((page - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        }
        QVERIFY(writeFile(file, bytes));
    }

    frmSplash& start()
    {
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        return t->forms().get<frmSplash>();
    }
    frmTransactions& signIn()
    {
        QTest::mouseClick(t->forms().get<frmSplash>().lblClick, Qt::LeftButton);
        frmLogin& login = t->forms().get<frmLogin>();
        login.txtUserName->setText("ann");
        login.txtPassword->setText("pw");
        QTest::mouseClick(login.cmdOK, Qt::LeftButton);
        return t->forms().get<frmTransactions>();
    }
    QString named()
    {
        return "The database file " + t->db().databaseFile() +
               " is damaged, so your banks cannot be opened. Sign in and choose File > Restore Database to "
               "put a backup in its place.";
    }
};

QAction* menuItem(frmTransactions& w, const char* name) { return w.findChild<QAction*>(name); }

}  // namespace

Q_DECLARE_METATYPE(Damage)

class DamagedFileTest : public QObject {
    Q_OBJECT
private slots:
    void namedOnceAndNeverWritten()
    {
        DamagedFile d;
        d.start();
        QVERIFY(!d.t->quitRequested());
        QCOMPARE(d.t.dialogs.texts(), QStringList{d.named()});
        QCOMPARE(d.t.dialogs.shown()[0].icon, Icon::Critical);
        Database& db = d.t->db();
        QVERIFY(db.isOpen());
        QVERIFY(db.damaged());
        // The connection cannot write, whatever asks it to.
        QVERIFY_THROWS_EXCEPTION(AppError, db.exec("update CurrentBank set BankNum = 1"));

        // The user signs in; the main window offers only what reads nothing of the file.
        frmTransactions& w = d.signIn();
        QVERIFY(w.isVisible());
        for (QPushButton* b : {w.cmdChooseBnk, w.cmdNewAcct, w.cmdTransSave, w.cmdSummary})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (const char* name : {"mnuNewUser", "mnuChangePass", "outtoexel", "Backup"})
            QVERIFY2(!menuItem(w, name)->isEnabled(), name);
        for (const char* name : {"Restore", "mnuFileExit", "Help", "About"})
            QVERIFY2(menuItem(w, name)->isEnabled(), name);
        QVERIFY(w.cmdTransExit->isEnabled());
        QVERIFY(!w.MSHFlexGridTrans->isEnabled());

        // Change User and a second sign-in: not named again.
        QTest::mouseClick(w.cmdTransExit, Qt::LeftButton);
        QTest::mouseClick(d.t->forms().get<frmExit>().cmdChgUser, Qt::LeftButton);
        d.signIn();
        // Exit ends the program without a further word, the file as it was found.
        QTest::mouseClick(d.t->forms().get<frmTransactions>().cmdTransExit, Qt::LeftButton);
        QTest::mouseClick(d.t->forms().get<frmExit>().cmdExit, Qt::LeftButton);
        QVERIFY(d.t->quitRequested());
        QCOMPARE(d.t.dialogs.texts(), QStringList{d.named()});
        QVERIFY(d.t.logText().isEmpty());
        QCOMPARE(readFile(d.file), d.bytes);
        QCOMPARE(QDir(db.atRestFolder()).entryList(QDir::Files), QStringList{Database::FileName});
    }

    void restoreBringsTheRegisterBack()
    {
        DamagedFile d;
        d.start();
        d.signIn();
        menuItem(d.t->forms().get<frmTransactions>(), "Restore")->trigger();
        frmRestore& r = d.t->forms().get<frmRestore>();
        r.fileRestore->setCurrentItem(r.fileRestore->findItems(kBackup, Qt::MatchExactly).front());
        QTest::mouseClick(r.cmdOK, Qt::LeftButton);
        QCOMPARE(d.t.dialogs.texts(), (QStringList{d.named(), "Database restore complete."}));
        Database& db = d.t->db();
        QVERIFY(!db.damaged());
        QVERIFY(Database::passesQuickCheck(db.handle()));

        // The main window is read afresh from the restored file, every command back, and
        // shows the bank the restored file has chosen, as any restore does.
        frmTransactions& w = d.t->forms().get<frmTransactions>();
        QVERIFY(w.isVisible());
        QVERIFY(w.cmdChooseBnk->isEnabled() && w.cmdNewAcct->isEnabled() && w.MSHFlexGridTrans->isEnabled());
        for (const char* name : {"mnuNewUser", "mnuChangePass", "outtoexel", "Backup"})
            QVERIFY2(menuItem(w, name)->isEnabled(), name);
        QCOMPARE(w.cboFlexName->ListCount(), 1);
        QCOMPARE(w.txtBankName->text(), QString("First"));
        for (const char* name : {"cmdTransSave", "cmdReCalc", "cmdToDo", "cmdSummary"})
            QVERIFY2(w.findChild<QPushButton*>(name)->isEnabled(), name);
        QCOMPARE(w.TransCount, 400);
        QCOMPARE(w.MSHFlexGridTrans->TextMatrix(400, 2), QString("Grocer"));
        QCOMPARE(d.t.dialogs.texts().size(), 2);
    }

    // A file whose users cannot be read lets nobody sign in to restore it, and a file the
    // program cannot open at all (not a database any more, a table gone or changed by
    // another program) lets nobody in either: it is named at start, where it stays while the
    // program is not running, with the newest good backup to copy over it, and the program
    // ends, the file and the backups as they were found. What SQLite said of a file it
    // cannot open goes into the error log, as the common report's line.
    void damagedBeyondSignInNamedWithItsBackup_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("backups");
        QTest::addColumn<QString>("cause");   // empty: damaged as SQLite finds it, no log line
        QTest::addColumn<QString>("logged");  // the log line's number and cause, without the file
        QTest::newRow("the users' page zeroed") << Damage::UsersPage << true << QString() << QString();
        QTest::newRow("cut in half") << Damage::CutInHalf << true << QString() << QString();
        QTest::newRow("cut in half, no backup") << Damage::CutInHalf << false << QString() << QString();
        QTest::newRow("random bytes over it") << Damage::RandomBytes << true << "file is not a database" << "-26file is not a database";
        QTest::newRow("random bytes, no backup") << Damage::RandomBytes << false << "file is not a database" << "-26file is not a database";
        QTest::newRow("table Remind dropped") << Damage::TableDropped << true << "no such table: Remind" << "-1no such table: Remind";
        QTest::newRow("GraphData made a view") << Damage::TableMadeView << true << "GraphData is a view, not a table" << "-1GraphData is a view, not a table";
        // clang-format on
    }
    void damagedBeyondSignInNamedWithItsBackup()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, backups);
        QFETCH(QString, cause);
        QFETCH(QString, logged);
        DamagedFile d(damage);
        const QDir folder(d.t.path("Backup"));
        const QDateTime newest = QDateTime::currentDateTime();
        if (backups) {
            // An older good copy, and a newer file named as a copy that is none.
            QVERIFY(QFile::copy(folder.filePath(kBackup), folder.filePath("VORNAXL_03102026.jzd")));
            QVERIFY(writeFile(folder.filePath("VORNAXL_03142026.jzd"), "not a database"));
            const QList<std::pair<QString, int>> ages{
                {"VORNAXL_03102026.jzd", -3}, {kBackup, -1}, {"VORNAXL_03142026.jzd", 0}};
            for (const auto& [name, days] : ages) {
                QFile f(folder.filePath(name));
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.setFileTime(newest.addDays(days), QFileDevice::FileModificationTime));
            }
        } else {
            QVERIFY(QFile::remove(folder.filePath(kBackup)));
        }
        const QStringList inBackup = folder.entryList(QDir::Files);

        d.start();
        QVERIFY(d.t->quitRequested());
        const QString named = cause.isEmpty()
                                  ? "The database file " + d.file + " is damaged, so ZentaroFundlore cannot open it. "
                                  : "ZentaroFundlore cannot open its database file " + d.file + ": " + cause + ". ";
        QCOMPARE(d.t.dialogs.texts(),
                 QStringList{backups ? named + "The newest backup is " + folder.filePath(kBackup) + ": copy it over " +
                                           d.file + ", and start the program again."
                                     : named + "The backup folder " + folder.path() +
                                           " holds no backup to put in its place. To start again with an empty "
                                           "database, move " +
                                           (cause.isEmpty() ? "the damaged file" : "that file") +
                                           " out of its folder, and start the program again."});
        QCOMPARE(d.t.dialogs.shown()[0].icon, Icon::Critical);
        QVERIFY(!d.t->db().isOpen());
        QVERIFY(!QDir(d.t->db().workingFolder()).exists());
        QCOMPARE(readFile(d.file), d.bytes);
        QCOMPARE(QFileInfo(d.file).dir().entryList(QDir::Files), QStringList{Database::FileName});
        QCOMPARE(folder.entryList(QDir::Files), inBackup);
        QCOMPARE(d.t.logText(), logged.isEmpty() ? QString()
                                                 : "03/14/2026 09:05 An error occurred in frmSplash.form_load. " +
                                                       logged + " (" + d.file + ")\r\n");
    }

    // The start that must name a backup looks at each backup's tables before it checks it
    // whole: newer copies of other tables (a table dropped, a column renamed, a table made a
    // view) are passed by at a look, and only copies of the program's tables are checked whole
    // (a newer one whose pages of rows were zeroed fails that check); the good one behind them
    // is named. Through the whole search the window shows the program at work, the busy
    // pointer, the moving bar and the words of what it looks at; they are gone when the message
    // shows.
    void theSearchLooksAtTheTablesFirstAndSaysSo()
    {
        DamagedFile d(Damage::TableDropped);
        const QDir folder(d.t.path("Backup"));
        const QString good = folder.filePath(kBackup);
        const QList<std::pair<QString, QString>> newer{
            {"VORNAXL_03142026.jzd", "pages of rows zeroed"},
            {"VORNAXL_03152026.jzd", "drop table Remind"},
            {"VORNAXL_03162026.jzd", "alter table Transactions rename column Memo to Note"},
            {"VORNAXL_03172026.jzd", "drop table GraphData; create view GraphData as select 'x' as ItemName"},
        };
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < newer.size(); ++i) {
            const QString file = folder.filePath(newer[i].first);
            QVERIFY(QFile::copy(good, file));
            if (newer[i].second == "pages of rows zeroed") {
                sqlite3* h = nullptr;
                QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr),
                         SQLITE_OK);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(h,
                                   "select pageno, (select page_size from pragma_page_size) from dbstat"
                                   " where name = 'Transactions' and pagetype = 'leaf' limit 2 offset 3",
                                   -1, &st, nullptr);
                QList<std::pair<qint64, qint64>> pages;
                while (sqlite3_step(st) == SQLITE_ROW)
                    pages << std::pair{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
                sqlite3_finalize(st);
                sqlite3_close_v2(h);
                QCOMPARE(pages.size(), 2);
                QByteArray bytes = readFile(file);
                for (const auto& [page, size] : pages) bytes.replace((page - 1) * size, size, QByteArray(size, '\0'));
                QVERIFY(writeFile(file, bytes));
            } else {
                sqlite3* h = nullptr;
                QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                         SQLITE_OK);
                QCOMPARE(sqlite3_exec(h, newer[i].second.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close_v2(h);
            }
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(now.addSecs(60 * (i + 1)), QFileDevice::FileModificationTime));
        }
        {
            QFile f(good);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(now.addDays(-1), QFileDevice::FileModificationTime));
        }

        // What the window draws while the start runs, and whether the program shows it is at
        // work meanwhile.
        struct Drawn : QObject {
            QStringList words;
            bool busyThroughout = true;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() != QEvent::Paint || o->objectName() != "lblOpening") return false;
                const QString text = static_cast<QLabel*>(o)->text();
                if (!text.startsWith("Looking for a good backup")) return false;
                if (words.isEmpty() || words.last() != text) words << text;
                const QCursor* c = QApplication::overrideCursor();
                const auto* bar = o->parent()->findChild<QProgressBar*>("prgOpening");
                busyThroughout = busyThroughout && c && c->shape() == Qt::WaitCursor && bar->isVisible();
                return false;
            }
        } drawn;
        qApp->installEventFilter(&drawn);
        bool shownUnderTheBox = true;
        d.t.dialogs.whileNextBoxOpen([&] {
            const frmSplash& s = d.t->forms().get<frmSplash>();
            shownUnderTheBox = s.prgOpening->isVisible() || s.lblOpening->isVisible() ||
                               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        d.start();
        QVERIFY(d.t->quitRequested());
        QCOMPARE(d.t.dialogs.texts(), QStringList{"ZentaroFundlore cannot open its database file " + d.file +
                                                  ": no such table: Remind. The newest backup is " + good +
                                                  ": copy it over " + d.file + ", and start the program again."});
        const QString look = "Looking for a good backup: ", check = "Looking for a good backup: checking ";
        QCOMPARE(drawn.words, (QStringList{look + newer[3].first, look + newer[2].first, look + newer[1].first,
                                           look + newer[0].first, check + newer[0].first + ", please wait...",
                                           look + kBackup, check + kBackup + ", please wait..."}));
        qApp->removeEventFilter(&drawn);
        QVERIFY(drawn.busyThroughout);
        QVERIFY(!shownUnderTheBox);
        QVERIFY(!QApplication::overrideCursor());
    }
};
ZF_TEST(DamagedFileTest)
#include "tst_damaged.moc"
