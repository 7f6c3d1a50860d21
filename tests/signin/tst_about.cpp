/*
 * Tests the About box (frmAbout), shown through the app's forms registry. They check the labels it
 * fills from app state when it loads, that a click on any part but the link hides it without
 * unloading it, and that the link asks the desktop to open the product web page. A browser that
 * fails to open the page must be reported in an exclamation box, so the last test builds App by
 * hand with a failing desktop.
 */
#include "TestApp.h"
#include "TestMain.h"
#include "datastore/Settings.h"
#include "signin/frmAbout.h"

#include <QLabel>

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void showsVersionAndHidesOnAnyClickButTheLink()
    {
        TestApp t;
        // The version text is set before the first load, and Label1 takes it from the app state
        // then.
        t->state().VersionText = "Version 2.3";
        frmAbout& w = t->forms().show<frmAbout>();
        QCOMPARE(w.windowTitle(), QString("About Zentaro Fundlore"));
        QCOMPARE(w.Label1->text(), QString("Version 2.3"));
        QCOMPARE(w.Label2->text(), QString("Standard Edition"));
        QCOMPARE(w.lblClick->text(), QString("Click Anywhere To Continue."));
        QVERIFY(w.Label3->text().contains(Settings::ProductWebPage));

        // A later version text shows only after a fresh load: hiding keeps the window.
        t->state().VersionText = "Version 9";
        // Each named part except the link Label3 is clicked at (3, 3), just inside its top-left
        // corner. Each click hides the window, and the next show returns the same loaded form,
        // still reading "Version 2.3".
        for (const char* name : {"fraMainFrame", "picLogo", "Picture1", "Label1", "Label2", "lblClick", "lblCompany",
                                 "lblCopyright", "lblWarning"}) {
            QWidget* c = w.findChild<QWidget*>(name);
            QVERIFY2(c, name);
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY2(!w.isVisible(), name);
            QVERIFY(t->forms().isLoaded<frmAbout>());
            frmAbout& again = t->forms().show<frmAbout>();
            QCOMPARE(&again, &w);
            QVERIFY(w.isVisible());
            QCOMPARE(w.Label1->text(), QString("Version 2.3"));
            // Centred by its outer size.
            const QRect outer = w.frameGeometry();
            // One pixel of slack allows for halving an odd difference: a 1024-pixel screen and a
            // 301-pixel window give 361 by integer division.
            QVERIFY(qAbs(outer.x() - (t.env.screen.width() - outer.width()) / 2) <= 1);
            QVERIFY(qAbs(outer.y() - (t.env.screen.height() - outer.height()) / 2) <= 1);
        }

        // No control box, yet a window manager may show a close button: it hides the box as
        // a click does, and the next showing shows it again, un-minimised.
        w.close();
        QVERIFY(!w.isVisible());
        QVERIFY(t->forms().isLoaded<frmAbout>());
        QVERIFY(t.dialogs.shown().empty());
        t->forms().show<frmAbout>();
        // Minimised while shown, the form must come back un-minimised from the next show.
        w.setWindowState(Qt::WindowMinimized);
        QCOMPARE(&t->forms().show<frmAbout>(), &w);
        QVERIFY(w.isVisible() && !w.isMinimized());
        // None of these clicks or showings asked the desktop for a web page.
        QVERIFY(t.desktop.pages.isEmpty());

        // Only after an unload does show build a new form, which then reads the newer "Version 9".
        t->forms().unload<frmAbout>();
        QCOMPARE(t->forms().show<frmAbout>().Label1->text(), QString("Version 9"));
    }

    void linkOpensTheWebPage()
    {
        TestApp t;
        frmAbout& w = t->forms().show<frmAbout>();
        QTest::mouseClick(w.Label3, Qt::LeftButton);
        QCOMPARE(t.desktop.pages, QStringList{Settings::ProductWebPage});
        QVERIFY(w.isVisible());
        QVERIFY(t.dialogs.shown().empty());
    }

    void browserFailureIsReported()
    {
        struct NoBrowser : RecordingDesktop {
            // Records the page as the recording desktop does, but reports that no browser opened
            // it.
            bool openWebPage(const QString& url) override
            {
                pages << url;
                return false;
            }
        };
        QTemporaryDir dir;
        TestEnvironment env(dir.path());
        ScriptedDialogs dialogs;
        NoBrowser desktop;
        RecordingPrinters printers;
        // Built by hand rather than through TestApp, so that the failing desktop is the one the
        // app uses.
        App app(env, dialogs, desktop, printers);
        frmAbout& w = app.forms().show<frmAbout>();
        QTest::mouseClick(w.Label3, Qt::LeftButton);
        // The failure produces one exclamation box that names the page, and the About box stays
        // shown.
        QCOMPARE(int(dialogs.shown().size()), 1);
        QVERIFY(dialogs.shown()[0].text.contains(Settings::ProductWebPage));
        QCOMPARE(dialogs.shown()[0].icon, Icon::Exclamation);
        QVERIFY(w.isVisible());
    }
};
ZF_TEST(AboutTest)
#include "tst_about.moc"
