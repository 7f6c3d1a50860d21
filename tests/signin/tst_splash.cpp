#include "TestApp.h"
#include "TestMain.h"
#include "app/Startup.h"
#include "platform/QtEnvironment.h"
#include "signin/frmLogin.h"
#include "signin/frmNewUser.h"
#include "signin/frmSplash.h"

#include <QDir>
#include <QFile>
#include <QLabel>

class SplashTest : public QObject {
    Q_OBJECT
private slots:
    void screenAndInstanceChecks_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("other");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("800x600 passes") << QSize(800, 600) << false << QString() << QString();
        QTest::newRow("1024x600 passes") << QSize(1024, 600) << false << QString() << QString();
        QTest::newRow("1024x599") << QSize(1024, 599) << false
                                  << "Application Will Work in 800 X 600 or Greater Mode Only"
                                  << "Screen Resolution";
        QTest::newRow("799x768") << QSize(799, 768) << false
                                 << "Application Will Work in 800 X 600 or Greater Mode Only"
                                 << "Screen Resolution";
        QTest::newRow("second instance") << QSize(1024, 768) << true
                                         << "One Instance is Already Running !" << "Error";
    }
    void screenAndInstanceChecks()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, other);
        QFETCH(QString, message);
        QFETCH(QString, title);
        TestApp t;
        t.env.screen = screen;
        t.env.otherInstance = other;
        Database& db = t.db();
        db.OpenDB();
        db.CloseDB();  // a database at rest, as after an earlier run
        guarded(*t, Support::First, [&] { t->forms().show<frmSplash>(); });
        QCOMPARE(t->quitRequested(), !message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(t.dialogs.shown().empty());
            QVERIFY(db.isOpen());
            QVERIFY(t->forms().get<frmSplash>().isVisible());
            QCOMPARE(t->state().VersionText, QString("Version 2.3"));
            QCOMPARE(t->forms().get<frmSplash>().Label1->text(), QString("Version 2.3"));
        } else {
            QCOMPARE(int(t.dialogs.shown().size()), 1);
            const ShownBox& b = t.dialogs.shown()[0];
            QCOMPARE(b.text, message);
            QCOMPARE(b.title, title);
            QCOMPARE(b.icon, Icon::Critical);
            QCOMPARE(b.buttons, Buttons::Ok);
            // Ended before the data folder was touched.
            QVERIFY(!db.isOpen());
            QVERIFY(QDir(db.atRestFolder()).exists());
            QVERIFY(!QDir(db.workingFolder()).exists());
            QVERIFY(!QDir(t.path("Backup")).exists());
        }
    }

    void instanceLockHeldForTheProcess()
    {
        QTemporaryDir dir;
        QtEnvironment first(dir.path());
        QVERIFY(!first.anotherInstanceRunning());
        QVERIFY(!first.anotherInstanceRunning());  // Change User reruns the check: it passes
        QtEnvironment second(dir.path());
        QVERIFY(second.anotherInstanceRunning());
    }

    void checkErrorShowsErrorInMain()
    {
        class Failing : public TestEnvironment {
        public:
            using TestEnvironment::TestEnvironment;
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
        QCOMPARE(dialogs.shown().at(0).text, QString("Out of memory\r\nScreenProbe"));
        QCOMPARE(dialogs.shown().at(0).title, QString("Error in main"));
        QVERIFY(!QFile::exists(dir.filePath("ZDL_log.txt")));
    }

    void clickOpensWindowByUserCount()
    {
        TestApp t;
        frmSplash& s = t->forms().show<frmSplash>();
        // the margin outside the frame does nothing
        QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
        QTest::mouseClick(s.lblClick, Qt::LeftButton);
        QVERIFY(t->forms().isLoaded<frmNewUser>());
        QVERIFY(!t->forms().isLoaded<frmLogin>());
        t->forms().unload<frmNewUser>();
        t->db().exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'a', 'h', 1)");
        for (QWidget* w : std::initializer_list<QWidget*>{s.fraMainFrame, s.picLogo, s.Picture1,
                                                         s.Label1, s.Label2, s.lblCompany,
                                                         s.lblCopyright, s.lblWarning}) {
            t->forms().unload<frmLogin>();
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY2(t->forms().isLoaded<frmLogin>(), qPrintable(w->objectName()));
            QVERIFY(t->forms().get<frmLogin>().isVisible());
        }
        QVERIFY(!t->forms().isLoaded<frmNewUser>());
        QVERIFY(t.dialogs.shown().empty());
    }

    void clickWithClosedDatabaseReports()
    {
        TestApp t;
        frmSplash& s = t->forms().show<frmSplash>();
        t->db().CloseDB();
        s.lblClick_Click();
        s.fraMainFrame_Click();
        QCOMPARE(int(t.dialogs.shown().size()), 2);
        QVERIFY(t.dialogs.shown()[0].text.startsWith(
            "An error occurred in frmSplash.form_load. Operation is not allowed"));
        // the frame's own variant puts the number and " - " first
        QVERIFY(t.dialogs.shown()[1].text.startsWith(
            "An error occurred in frmSplash.form_load. 3704 - Operation is not allowed"));
        QCOMPARE(t.logText().count("\r\n"), 2);
        QVERIFY(!t->forms().isLoaded<frmLogin>() && !t->forms().isLoaded<frmNewUser>());
    }

    void backupFolder_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QString() << false << "Backup";
        QTest::newRow("Backup") << "Backup" << false << "Backup";
        QTest::newRow("lower case") << "backup" << false << "backup";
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
        for (const QString& e : entries)
            if (e.compare("backup", Qt::CaseInsensitive) == 0) backups << e;
        QCOMPARE(backups, QStringList{expected});
        QCOMPARE(QFileInfo(t.path(expected)).isFile(), isFile);
        QVERIFY(t.dialogs.shown().empty());
    }
};
ZF_TEST(SplashTest)
#include "tst_splash.moc"
