/*
 * Tests the splash window's start: screen and single-instance checks, the data folder's rename and
 * the ways it can fail, read-only, locked and held database files, cleanup of copies cut short,
 * drawing before the open, click routing by user count and the backup folder's name. Nearly every
 * test builds a TestApp, or an App over its own environment, and prepares files, environment
 * flags, scripted dialog answers or hooks on the Database before showing frmSplash. Most of those
 * shows run inside guarded. Afterwards each test checks the recorded dialogs, whether a quit was
 * requested, whether the database is open, folder listings taken before and after, and the error
 * log text.
 */
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "ReadOnlyFile.h"
#include "TestMain.h"
#include "app/Startup.h"
#include "platform/QtEnvironment.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"
#include "signin/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <utility>

class SplashTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a screen size, whether another copy is reported running, whether the lock
    // folder can be written, and the expected box. An empty message means the start goes on.
    // 1024x599 fails on its height alone and 799x768 on its width alone, so each bound is tested
    // separately.
    void screenAndInstanceChecks_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("other");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("800x600 passes") << QSize(800, 600) << false << true << QString() << QString();
        QTest::newRow("1024x600 passes") << QSize(1024, 600) << false << true << QString() << QString();
        QTest::newRow("1024x599") << QSize(1024, 599) << false << true << "Application Will Work in 800 X 600 or Greater Mode Only" << "Screen Resolution";
        QTest::newRow("799x768") << QSize(799, 768) << false << true << "Application Will Work in 800 X 600 or Greater Mode Only" << "Screen Resolution";
        QTest::newRow("second instance") << QSize(1024, 768) << true << true << "One Instance is Already Running !" << "Error";
        // Only a lock that another copy holds means another copy.
        QTest::newRow("lock cannot be written") << QSize(1024, 768) << false << false << "ZentaroFundlore cannot write to its folder %1. Allow writing to that folder, or move the program to a folder you can write to, and start it again." << "Error";
        // clang-format on
    }
    void screenAndInstanceChecks()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, other);
        QFETCH(bool, writable);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TestApp t;
        t.env.screen = screen;
        t.env.otherInstance = other;
        t.env.folderWritable = writable;
        // Opening then closing leaves the data folder under its at-rest name, so a failed start
        // can be shown to have left it there.
        Database& db = t.db();
        db.OpenDB();
        db.CloseDB();  // a database at rest, as after an earlier run
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        // A quit is requested exactly when the row expects a box.
        QCOMPARE(t->quitRequested(), !message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(t.dialogs.shown().empty());
            QVERIFY(db.isOpen());
            QVERIFY(t->forms().get<frmSplash>().isVisible());
            // The version text must reach both the shared state and the splash label.
            QCOMPARE(t->state().VersionText, QString("Version 2.3"));
            QCOMPARE(t->forms().get<frmSplash>().Label1->text(), QString("Version 2.3"));
        } else {
            QCOMPARE(int(t.dialogs.shown().size()), 1);
            const ShownBox& b = t.dialogs.shown()[0];
            // Only the unwritable-folder message holds %1, which stands for the program folder;
            // for the other rows the replace changes nothing.
            QCOMPARE(b.text, QString(message).replace("%1", t.folder()));
            QCOMPARE(b.title, title);
            QCOMPARE(b.icon, Icon::Critical);
            QCOMPARE(b.buttons, Buttons::Ok);
            // Ended before the data folder was touched.
            QVERIFY(!db.isOpen());
            QVERIFY(QDir(db.atRestFolder()).exists());
            QVERIFY(!QDir(db.workingFolder()).exists());
            QVERIFY(!QDir(t.path("Backup")).exists());
            QVERIFY(t.logText().isEmpty());
        }
    }

    void dataFolderThatCannotBeRenamedIsLeftAlone()
    {
        TestApp t;
        Database& db = t.db();
        db.CloseDB();
        // The rename hook always fails, so the data folder can never be moved to its working name;
        // the program reports this with the same message as an unwritable folder.
        db.setFolderRename([](const QString&, const QString&) { return false; });
        // The listing taken before the start is compared with one taken after, to catch any
        // created or renamed entry.
        const QStringList before = QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        QVERIFY(t->quitRequested());
        QCOMPARE(t.dialogs.texts(), QStringList{"ZentaroFundlore cannot write to its folder " + t.folder() +
                                                ". Allow writing to that folder, or move the program to a folder you "
                                                "can write to, and start it again."});
        QCOMPARE(t.dialogs.shown()[0].icon, Icon::Critical);
        QVERIFY(!db.isOpen());
        // Nothing created, renamed or logged.
        QCOMPARE(QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // Only the database file is in the at-rest folder, so no journal or other file was made
        // next to it.
        QCOMPARE(QDir(db.atRestFolder()).entryList(QDir::Files), QStringList{Database::FileName});
    }

    // A file under the data folder's name is someone's: it is neither renamed nor used.
    void dataFolderNameTakenByAFile_data()
    {
        QTest::addColumn<bool>("atRest");
        QTest::newRow("the working name") << false;
        QTest::newRow("the at-rest name") << true;
    }
    void dataFolderNameTakenByAFile()
    {
        QFETCH(bool, atRest);
        TestApp t;
        Database& db = t->db();
        // The path taken by the file is the one the message must name, whichever of the two folder
        // names it occupies.
        const QString taken = atRest ? db.atRestFolder() : db.workingFolder();
        QVERIFY(writeFile(taken, "<html>mine</html>"));
        const QStringList before = QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        QVERIFY(t->quitRequested());
        QCOMPARE(t.dialogs.texts(), QStringList{"ZentaroFundlore keeps its data in the folder " + taken +
                                                ", but a file has that name. Rename or move that file, and "
                                                "start the program again."});
        QCOMPARE(t.dialogs.shown()[0].icon, Icon::Critical);
        QVERIFY(!db.isOpen());
        QCOMPARE(QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The file keeps its exact content, so it was neither overwritten nor moved.
        QCOMPARE(readFile(taken), QByteArray("<html>mine</html>"));
    }

    // A database file SQLite can only read (read-only or immutable) is named at start, and
    // the program ends before it changes anything, the folder under the name it had.
    void readOnlyDatabaseFileIsLeftAlone_data()
    {
        QTest::addColumn<bool>("atRest");
        QTest::newRow("folder at rest") << true;
        QTest::newRow("folder under its working name") << false;
    }
    void readOnlyDatabaseFileIsLeftAlone()
    {
        QFETCH(bool, atRest);
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw", true);
        db.CloseDB();
        // This row first moves the folder to its working name, so the start finds it there instead
        // of at rest.
        if (!atRest) QVERIFY(QDir().rename(db.atRestFolder(), db.workingFolder()));
        const QString file = QDir(atRest ? db.atRestFolder() : db.workingFolder()).filePath(Database::FileName);
        const QByteArray bytes = readFile(file);
        const QStringList before = QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        {
            // The block confines the ReadOnlyFile to the start itself, so the checks below run
            // after it has ended.
            ReadOnlyFile readOnly(db.databaseFile());
            guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        }
        QVERIFY(t->quitRequested());
        QCOMPARE(t.dialogs.texts(), QStringList{"ZentaroFundlore cannot write to its database file " + file +
                                                ". Allow writing to that file, and start the program again."});
        QCOMPARE(t.dialogs.shown()[0].icon, Icon::Critical);
        QVERIFY(!db.isOpen());
        QCOMPARE(QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The folder still holds only the database file: no journal was created by a write
        // attempt.
        QCOMPARE(QFileInfo(file).dir().entryList(QDir::Files), QStringList{Database::FileName});
        QCOMPARE(readFile(file), bytes);
        QVERIFY(t.logText().isEmpty());
    }

    // With the program folder on a full disk the lock file cannot be written: the message
    // names the system's cause (here the test's limit on the size of files stands for the
    // full disk), and the start ends touching nothing.
    void fullDiskNamedAsSuch()
    {
        // Everything else stays scripted, but the instance lock is taken through a real
        // QtEnvironment, so writing the lock file meets the file size limit.
        class RealLock : public TestEnvironment {
        public:
            explicit RealLock(const QString& folder) : TestEnvironment(folder), lock_(folder) {}
            InstanceLock takeInstanceLock() override { return lock_.takeInstanceLock(); }

        private:
            QtEnvironment lock_;
        };
        QTemporaryDir dir;
        RealLock env(dir.path());
        ScriptedDialogs dialogs;
        RecordingDesktop desktop;
        RecordingPrinters printers;
        App app(env, dialogs, desktop, printers);
        app.db().OpenDB();
        app.db().CloseDB();
        const QString file = QDir(app.db().atRestFolder()).filePath(Database::FileName);
        const QByteArray bytes = readFile(file);
        // Hidden entries are listed too, so a lock file left behind would show up in the
        // comparison.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        {
            // A size limit of zero makes any write to a file fail with EFBIG, which stands in here
            // for a full disk.
            FileSizeLimit full(0);
            guarded(app, Support::First, [&] { app.forms().show<frmSplash>(); });
        }
        QVERIFY(app.quitRequested());
        // The message joins the folder, the system text for EFBIG and the advice, so the cause is
        // named as the system gives it.
        QCOMPARE(dialogs.texts(), QStringList{"ZentaroFundlore cannot write to its folder " + dir.path() + ": " +
                                              QString::fromLocal8Bit(std::strerror(EFBIG)) +
                                              ". Make room on that disk, and start the program again."});
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QCOMPARE(readFile(file), bytes);
    }

    // A backup or a restore cut short (the program killed, the power gone) leaves its
    // working copy: the next start removes it, and nothing else.
    void leftoversOfCopiesCutShortGo()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw", true);
        db.CloseDB();
        const QDir data(db.atRestFolder());
        QVERIFY(QDir(t.folder()).mkdir("Backup"));
        const QDir backup(t.path("Backup"));
        const QByteArray bytes = readFile(data.filePath(Database::FileName));
        // The two restore leftovers and an unrelated file are written into the data folder, each a
        // copy of the real database.
        for (const char* name : {"VORNAXL.jzd.restore", "VORNAXL.jzd.restore-journal", "notes.txt"})
            QVERIFY(writeFile(data.filePath(name), bytes));
        // In Backup, the .part, .part-journal and .part-wal copies built on the database's name
        // are leftovers, the upper case .JZD included. A finished dated copy, a .partial file and
        // files built on other names are not leftovers.
        for (const char* name :
             {"VORNAXL_03132026.jzd", "VORNAXL_03142026.jzd.part", "VORNAXL_03142026.jzd.part-journal",
              "VORNAXL_03142026.JZD.part-wal", "VORNAXL_03142026.jzd.partial", "mine.part", "mine.jzd.restore"})
            QVERIFY(writeFile(backup.filePath(name), bytes));

        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        QVERIFY(!t->quitRequested());
        QVERIFY(t.dialogs.shown().empty());
        // Only the restore leftovers went from the data folder; notes.txt stays beside the
        // database.
        QCOMPARE(QDir(db.workingFolder()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"VORNAXL.jzd", "notes.txt"}));
        // In Backup the .jzd.restore name is kept, because restore leftovers are removed only from
        // the data folder.
        QCOMPARE(
            backup.entryList(QDir::Files, QDir::Name),
            (QStringList{"VORNAXL_03132026.jzd", "VORNAXL_03142026.jzd.partial", "mine.jzd.restore", "mine.part"}));
        // The real database still opens and holds its user, so cleanup left it untouched.
        QCOMPARE(db.scalarText("select UserName from Users"), QString("ann"));
    }

    // The window is drawn, and the pointer shows the program at work, before the file is
    // opened and checked, which takes seconds on a large file.
    void drawnBeforeTheFileIsOpened()
    {
        TestApp t;
        Database& db = t.db();
        db.CloseDB();
        // Counts paint events sent to the object named frmSplash. It returns false so every event
        // still reaches its target.
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint && o->objectName() == "frmSplash") ++count;
                return false;
            }
        } paints;
        qApp->installEventFilter(&paints);
        int paintedAtOpen = -1;
        bool waitingAtOpen = false;
        // The rename of the data folder is the open's first step.
        db.setFolderRename([&](const QString& from, const QString& to) {
            // Only the first rename records, because that call marks the start of the open.
            if (paintedAtOpen < 0) {
                paintedAtOpen = paints.count;
                waitingAtOpen =
                    QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            }
            // The hook still does the real rename, so the open goes on and the test can check its
            // end state.
            return QDir().rename(from, to);
        });
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        qApp->removeEventFilter(&paints);
        QVERIFY(db.isOpen());
        // At least one paint had happened and the wait cursor was set when the open began.
        QVERIFY(paintedAtOpen > 0);
        QVERIFY(waitingAtOpen);
        // After the start the override cursor is gone again, and the progress bar is hidden.
        QVERIFY(!QApplication::overrideCursor());
        frmSplash& s = t->forms().get<frmSplash>();
        QVERIFY(!s.prgOpening->isVisible());
    }

    void firstStartCutShortThenFirstUser()
    {
        // The first start was killed while it laid the database down: an empty file remains.
        TestApp t;
        QVERIFY(QDir().mkpath(t->db().atRestFolder()));
        // A zero-byte database file stands for a first start that was killed before the file was
        // written.
        QFile empty(QDir(t->db().atRestFolder()).filePath(Database::FileName));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // This show is not guarded: any error would fail the test directly.
        frmSplash& s = t->forms().show<frmSplash>();
        // With no users, a click on the label opens frmNewUser.
        QTest::mouseClick(s.lblClick, Qt::LeftButton);
        QVERIFY(t->forms().isLoaded<frmNewUser>());
        frmNewUser& n = t->forms().get<frmNewUser>();
        n.txtUserName->setText("ann");
        n.txtUserPswd->setText("pw");
        n.txtVerify->setText("pw");
        QTest::mouseClick(n.cmdAddUser, Qt::LeftButton);
        QVERIFY(t.dialogs.shown().empty());
        // The first user is stored, and CurrentBank gets exactly one row.
        QCOMPARE(t->db().scalarText("select UserName from Users"), QString("ann"));
        QCOMPARE(t->db().scalarInt("select count(*) from CurrentBank"), qint64(1));
    }

    // A database file another program holds (sqlite3 in a transaction of its own) is named
    // where it stays, and the user is asked to close that program: OK tries the open again,
    // and once the file is free the start goes on; Cancel ends the program, the file as it
    // was found. Each refused open has the common report's line in the error log.
    void fileHeldByAnotherProgram_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed, then OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void fileHeldByAnotherProgram()
    {
        QFETCH(bool, closed);
        TestApp t;
        Database& db = t.db();
        addUser(db, "ann", "pw", true);
        db.CloseDB();
        const QString file = QDir(db.atRestFolder()).filePath(Database::FileName);
        const QByteArray bytes = readFile(file);
        sqlite3* other = nullptr;
        // A second SQLite connection opens the same file, and begin exclusive holds its lock so
        // the program's own open is refused.
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        if (closed) {
            // Still held at the first OK; closed while the second question is open.
            t.dialogs.answer(Answer::Ok);
            t.dialogs.whileNextBoxOpen([] {});
            // std::exchange leaves other null, so the sqlite3_close_v2 after the start is a no-op
            // in the OK case, since SQLite ignores a null handle.
            t.dialogs.whileNextBoxOpen([&] { sqlite3_close_v2(std::exchange(other, nullptr)); });
            t.dialogs.answer(Answer::Ok);
        } else {
            t.dialogs.answer(Answer::Cancel);
        }
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        sqlite3_close_v2(other);

        const QString held = "The database file " + file +
                             " is in use by another program, so ZentaroFundlore cannot open it. Close that program, "
                             "and choose OK to go on; Cancel ends ZentaroFundlore.";
        // With the file freed at the second box there are two identical boxes; Cancel at the first
        // gives one.
        QCOMPARE(t.dialogs.texts(), (closed ? QStringList{held, held} : QStringList{held}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::OkCancel);
        const QString logLine =
            "03/14/2026 09:05 An error occurred in frmSplash.form_load. -5database is locked (" + file + ")\r\n";
        // Each refused open writes one CRLF-ended log line naming the form, SQLite's message and
        // the file, so the log holds one line per box.
        QCOMPARE(t.logText(), closed ? logLine + logLine : logLine);
        if (closed) {
            QVERIFY(!t->quitRequested());
            QVERIFY(db.isOpen());
            QVERIFY(t->forms().get<frmSplash>().isVisible());
            QCOMPARE(db.scalarText("select UserName from Users"), QString("ann"));
            return;
        }
        QVERIFY(t->quitRequested());
        QVERIFY(!db.isOpen());
        // Cancel ends the start before the folder is renamed, and the file's bytes are unchanged.
        QVERIFY(!QDir(db.workingFolder()).exists());
        QCOMPARE(readFile(file), bytes);
    }

    void instanceLockHeldForTheProcess()
    {
        QTemporaryDir dir;
        QtEnvironment first(dir.path());
        // The copy that holds the lock sees no other copy, however often it asks.
        QVERIFY(!first.anotherInstanceRunning());
        QVERIFY(!first.anotherInstanceRunning());  // Change User reruns the check: it passes
        QtEnvironment second(dir.path());
        // A second environment over the same folder finds the lock held and reports another copy.
        QVERIFY(second.anotherInstanceRunning());
        QCOMPARE(second.takeInstanceLock(), InstanceLock::HeldByAnother);
        // No lock file can be made where the folder is missing: that is no other copy.
        QtEnvironment nowhere(dir.filePath("gone"));
        // A missing folder yields FolderNotWritable, which anotherInstanceRunning does not count
        // as another copy.
        QCOMPARE(nowhere.takeInstanceLock(), InstanceLock::FolderNotWritable);
        QVERIFY(!nowhere.anotherInstanceRunning());
    }

    void checkErrorShowsErrorInMain()
    {
        class Failing : public TestEnvironment {
        public:
            using TestEnvironment::TestEnvironment;
            // The screen probe throws, so CheckStartup fails at its first check.
            QSize screenSize() const override { throw AppError(7, "Out of memory", "ScreenProbe"); }
        };
        QTemporaryDir dir;
        Failing env(dir.path());
        ScriptedDialogs dialogs;
        RecordingDesktop desktop;
        RecordingPrinters printers;
        App app(env, dialogs, desktop, printers);
        guarded(app, Support::First, [&] { CheckStartup(app); });
        QVERIFY(app.quitRequested());
        // The box text is the description and the source joined by CRLF. The error's number does
        // not appear, and the title is Error in main.
        QCOMPARE(dialogs.shown().at(0).text, QString("Out of memory\r\nScreenProbe"));
        QCOMPARE(dialogs.shown().at(0).title, QString("Error in main"));
        // This error is shown but not written to the log file in the program folder.
        QVERIFY(!QFile::exists(dir.filePath("ZDL_log.txt")));
    }

    void clickOpensWindowByUserCount()
    {
        TestApp t;
        frmSplash& s = t->forms().show<frmSplash>();
        // the margin outside the frame does nothing
        QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
        // With an empty Users table the label opens frmNewUser and not frmLogin.
        QTest::mouseClick(s.lblClick, Qt::LeftButton);
        QVERIFY(t->forms().isLoaded<frmNewUser>());
        QVERIFY(!t->forms().isLoaded<frmLogin>());
        t->forms().unload<frmNewUser>();
        // Once one user exists, the same click on any of these parts opens frmLogin instead.
        t->db().exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'a', 'h', 1)");
        for (QWidget* w : std::initializer_list<QWidget*>{s.fraMainFrame, s.picLogo, s.Picture1, s.Label1, s.Label2,
                                                          s.lblCompany, s.lblCopyright, s.lblWarning}) {
            // frmLogin is unloaded before each click, so each check sees only that child's click.
            t->forms().unload<frmLogin>();
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY2(t->forms().isLoaded<frmLogin>(), qPrintable(w->objectName()));
            QVERIFY(t->forms().get<frmLogin>().isVisible());
        }
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
        QVERIFY(t.dialogs.shown().empty());
    }

    void clickWithClosedDatabaseReportsAndEnds()
    {
        // A fresh TestApp each round, since the first round ends with a quit and the splash
        // unloaded.
        for (const bool frame : {false, true}) {
            TestApp t;
            frmSplash& s = t->forms().show<frmSplash>();
            // The database is closed after the show, so the click handler is the first to find it
            // closed.
            t->db().CloseDB();
            frame ? s.fraMainFrame_Click() : s.lblClick_Click();
            QCOMPARE(int(t.dialogs.shown().size()), 1);
            // the frame's own variant puts the number and " - " first
            QVERIFY(t.dialogs.shown()[0].text.startsWith(
                frame ? "An error occurred in frmSplash.form_load. 3704 - Operation is not allowed"
                      : "An error occurred in frmSplash.form_load. Operation is not allowed"));
            // Exactly one log line is written for the failure.
            QCOMPARE(t.logText().count("\r\n"), 1);
            QVERIFY(!t->forms().isLoaded<frmLogin>() && !t->forms().isLoaded<frmNewUser>());
            QVERIFY(t->quitRequested());
            QVERIFY(!t->forms().isLoaded<frmSplash>());
        }
    }

    // Each row names an entry already in the program folder, if any, whether it is a file, and the
    // single backup entry expected after the start.
    void backupFolder_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QString() << false << "Backup";
        QTest::newRow("Backup") << "Backup" << false << "Backup";
        // A lower-case folder is used as found, and no second folder in another case is created.
        QTest::newRow("lower case") << "backup" << false << "backup";
        // A file named BACKUP is left as a file; no backup folder is made beside it in any case.
        QTest::newRow("file of that name") << "BACKUP" << true << "BACKUP";
    }
    void backupFolder()
    {
        QFETCH(QString, existing);
        QFETCH(bool, isFile);
        QFETCH(QString, expected);
        TestApp t;
        if (!existing.isEmpty()) {
            if (isFile) {
                QFile f(t.path(existing));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("x");
            } else {
                QVERIFY(QDir().mkdir(t.path(existing)));
            }
        }
        t->forms().show<frmSplash>();
        QStringList entries = QDir(t.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QStringList backups;
        // Entries are gathered ignoring case, so a second folder that differs only in case would
        // make the list longer.
        for (const QString& e : entries)
            if (e.compare("backup", Qt::CaseInsensitive) == 0) backups << e;
        QCOMPARE(backups, QStringList{expected});
        QCOMPARE(QFileInfo(t.path(expected)).isFile(), isFile);
        QVERIFY(t.dialogs.shown().empty());
    }
};
ZF_TEST(SplashTest)
#include "tst_splash.moc"
