#include "AllWindows.h"
#include "Fixtures.h"
#include "TestApp.h"
#include "TestMain.h"
#include "app/Form.h"
#include "app/Forms.h"
#include "app/Placement.h"
#include "categories/frmCategories.h"
#include "graphs/frmGraph.h"
#include "platform/Twips.h"
#include "register/frmBanks.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "reminders/frmChkList.h"
#include "signin/frmChangePass.h"
#include "signin/frmLogin.h"
#include "signin/frmUsers.h"
#include "summary/frmSummary.h"

#include <QFrame>
#include <QMenuBar>
#include <QStringList>
#include <QWindow>

Q_DECLARE_METATYPE(PlaceOn)

namespace {

QString num(double v) { return QString::number(v, 'g', 10); }

// "size WxH pos L,T frame L,T", leaving out what the placement does not change.
QString describe(const Placement& p)
{
    QStringList parts;
    if (p.windowSize) parts << "size " + num(p.windowSize->width()) + "x" + num(p.windowSize->height());
    if (p.windowPos) parts << "pos " + num(p.windowPos->x()) + "," + num(p.windowPos->y());
    if (p.framePos) parts << "frame " + num(p.framePos->x()) + "," + num(p.framePos->y());
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(' ');
}

// A window that places itself from its resize handler, with a FrameMain when given a size.
class PlacedForm : public Form {
public:
    PlacedForm(App& app, const char* name, QSize inner, QSize frame = {}) : Form(app, name)
    {
        resize(inner);
        if (frame.isValid()) {
            FrameMain = new QFrame(this);
            FrameMain->setObjectName("FrameMain");
            FrameMain->resize(frame);
        }
    }
    void Form_Resize() override { PlaceWindow(*this); }
    QFrame* FrameMain = nullptr;
};

// Where a window's outer top-left should be in pixels when centred by an outer size in pixels.
QPoint centred(QSize screen, QSize outer, double topOffsetTwips = 0)
{
    return {twips(toTwips(screen.width() - outer.width()) / 2),
            twips(toTwips(screen.height() - outer.height()) / 2 + topOffsetTwips)};
}

// The shown controls of a window's FrameMain that are not wholly inside the area it lies in.
QStringList controlsOutside(const QWidget& w)
{
    QStringList out;
    auto* frame = w.findChild<QWidget*>("FrameMain");
    const QRect area = frame->parentWidget()->rect();
    for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!c->isHidden() && !area.contains(QRect(frame->mapToParent(c->pos()), c->size()))) out << c->objectName();
    return out;
}

}  // namespace

class PlacementTest : public QObject {
    Q_OBJECT
private slots:
    void arithmetic_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<PlaceOn>("on");
        QTest::addColumn<QSizeF>("windowSize");
        QTest::addColumn<int>("state");     // 0 normal, 1 maximised, 2 minimised
        QTest::addColumn<QSizeF>("frame");  // invalid: no FrameMain
        QTest::addColumn<QString>("expected");
        // Screen 12000 x 9000 twips throughout (800 x 600 pixels).
        const QSizeF none;
        const auto E = PlaceOn::Either;
        QTest::newRow("leave window: height 2535, frame wider than the window")
            << "frmExit" << E << QSizeF(3090, 2355) << 0 << QSizeF(3210, 2175)
            << "size 3090x2535 pos 4455,3232.5 frame -60,180";
        QTest::newRow("main window restored: fixed height, 315 above centre")
            << "frmTransactions" << E << QSizeF(10710, 6000) << 0 << QSizeF(10500, 8000)
            << "size 10710x8655 pos 645,-142.5 frame 105,327.5";
        QTest::newRow("main window restored as wide as the screen: its own width again")
            << "frmTransactions" << E << QSizeF(12000, 8340) << 0 << QSizeF(10500, 8000)
            << "size 10710x8655 pos 645,-142.5 frame 105,327.5";
        QTest::newRow("main window maximised: only the frame, in the maximised size")
            << "frmTransactions" << E << QSizeF(12000, 8610) << 1 << QSizeF(10500, 8000) << "frame 750,305";
        QTest::newRow("larger than the screen overhangs both edges")
            << "frmUsers" << E << QSizeF(14000, 10001) << 0 << QSizeF(4000, 3000)
            << "pos -1000,-500.5 frame 5000,3500.5";
        QTest::newRow("summary centred by its own size")
            << "frmSummary" << E << QSizeF(9000, 6000) << 0 << QSizeF(8000, 5000) << "pos 1500,1500 frame 500,500";
        QTest::newRow("business check preview: width 8295")
            << "frmBusCheckWrite" << E << QSizeF(8175, 6000) << 0 << QSizeF(8000, 5500)
            << "size 8295x6000 pos 1852.5,1500 frame 147.5,250";
        QTest::newRow("minimised: nothing")
            << "frmLogin" << E << QSizeF(1500, 400) << 2 << QSizeF(4000, 3000) << "nothing";
        QTest::newRow("screen only: the frame keeps its place")
            << "frmAddBank" << E << QSizeF(6000, 4000) << 0 << QSizeF(5000, 3000) << "pos 3000,2500";
        QTest::newRow("categories load: screen only")
            << "frmCategories" << PlaceOn::Load << QSizeF(10000, 8000) << 0 << QSizeF(9000, 7000) << "pos 1000,500";
        QTest::newRow("categories resize: frame only")
            << "frmCategories" << PlaceOn::Resize << QSizeF(10000, 8000) << 0 << QSizeF(9000, 7000) << "frame 500,500";
        QTest::newRow("load-only window: its load centres, a resize does not")
            << "frmRestore" << PlaceOn::Resize << QSizeF(6000, 4000) << 0 << none << "nothing";
        QTest::newRow("load-only window by default")
            << "frmRestore" << E << QSizeF(6000, 4000) << 0 << none << "pos 3000,2500";
    }
    void arithmetic()
    {
        QFETCH(QString, window);
        QFETCH(PlaceOn, on);
        QFETCH(QSizeF, windowSize);
        QFETCH(int, state);
        QFETCH(QSizeF, frame);
        QFETCH(QString, expected);
        const PlacementRow* row = FindPlacementRow(window);
        QVERIFY(row);
        PlacementInput in;
        in.screen = QSizeF(12000, 9000);
        in.window = windowSize;
        in.maximised = state == 1;
        in.minimised = state == 2;
        if (frame.isValid()) in.frame = frame;
        QCOMPARE(describe(ComputePlacement(*row, on, in)), expected);
    }

    void everyWindowHasItsRow()
    {
        const QStringList windows{"frmSplash",     "frmLogin",        "frmNewUser",       "frmUsers",
                                  "frmChangePass", "frmExit",         "frmRestore",       "frmAbout",
                                  "frmIcon",       "frmTransactions", "frmHold",          "frmBanks",
                                  "frmAddBank",    "frmReconcile",    "frmCategories",    "frmAddCat",
                                  "frmMove",       "frmHelpAddCat",   "frmHelpAddSubCat", "frmHelpAddAcct",
                                  "frmPickCheck",  "frmCheckWrite",   "frmBusCheckWrite", "frmCheckSize",
                                  "frmSummary",    "frmGraph",        "FrmPrint",         "frmChkList"};
        for (const QString& w : windows) QVERIFY2(FindPlacementRow(w), qPrintable(w));
        QCOMPARE(int(PlacementRows().size()), int(windows.size()));
        QVERIFY(!FindPlacementRow(u"frmprint"));
        // The windows the tests walk, found in the sources, are these, but the one never shown.
        QStringList walked;
        for (const WindowKind& k : allWindows()) walked << k.name;
        QStringList placed = windows;
        placed.removeOne("frmIcon");
        walked.sort();
        placed.sort();
        QCOMPARE(walked, placed);
    }

    // A real window on an 800 x 600 screen: centred by its outer size, its frame by the same.
    void placesARealWindow()
    {
        TestApp t;
        t.env.screen = QSize(800, 600);
        PlacedForm w(*t, "frmUsers", QSize(400, 300), QSize(420, 200));
        PlaceWindow(w);
        const QSize outer = w.frameGeometry().size();
        QCOMPARE(w.frameGeometry().topLeft(), centred(QSize(800, 600), outer));
        QCOMPARE(w.FrameMain->pos(),
                 QPoint(twips(toTwips(outer.width() - 420) / 2), twips(toTwips(outer.height() - 200) / 2)));
    }

    // Shown through its resize handler: the leave window grows to 2535 twips and ends centred
    // for that height; a later size change centres it again; minimised it stays put;
    // maximised only its frame moves.
    void placesFromTheResizeHandler()
    {
        TestApp t;
        t.env.screen = QSize(800, 600);
        PlacedForm w(*t, "frmExit", QSize(twips(3090), twips(2355)), QSize(twips(3210), twips(2175)));
        w.setFixedSize(w.size());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize deco = w.frameGeometry().size() - w.size();
        QTRY_COMPARE(w.frameGeometry().height(), twips(2535));
        QTRY_COMPARE(w.frameGeometry().topLeft(), centred(QSize(800, 600), w.frameGeometry().size()));
        QCOMPARE(w.height(), twips(2535) - deco.height());

        PlacedForm u(*t, "frmUsers", QSize(300, 200), QSize(100, 100));
        u.show();
        QVERIFY(QTest::qWaitForWindowExposed(&u));
        u.resize(500, 400);  // the user drags a border
        QTRY_COMPARE(u.frameGeometry().topLeft(), centred(QSize(800, 600), u.frameGeometry().size()));
        const QPoint before = u.frameGeometry().topLeft();

        u.showMinimized();
        QTRY_VERIFY(u.isMinimized());
        u.move(5, 5);  // wherever the desktop puts it
        PlaceWindow(u);
        QCOMPARE(u.frameGeometry().topLeft(), QPoint(5, 5));

        u.showMaximized();
        QTRY_VERIFY(u.isMaximized());
        const QPoint maxPos = u.frameGeometry().topLeft();
        QTRY_COMPARE(u.FrameMain->pos(), QPoint(twips(toTwips(u.frameGeometry().width() - 100) / 2),
                                                twips(toTwips(u.frameGeometry().height() - 100) / 2)));
        QCOMPARE(u.frameGeometry().topLeft(), maxPos);

        u.showNormal();
        QTRY_COMPARE(u.frameGeometry().topLeft(), before);
    }

    // Under a window manager: the windows are placed by their outer size, title bar included,
    // already while they are loaded hidden and not framed yet, so no control starts above the
    // inner area's top edge.
    void contentClearsTheTitleBar()
    {
        TestApp t;
        t.env.screen = QSize(1280, 1024);
        showRegister(t, "admin", true);
        const QSize deco(8, 30);  // borders and a title bar as a window manager draws them
        RememberDecoration(*t, deco);
        auto check = [&](Form& w) {
            QVERIFY(!w.isVisible());
            QCOMPARE(WindowDecoration(w), deco);
            PlaceWindow(w);  // as its resize handler does when it is shown
            auto* frame = w.findChild<QWidget*>("FrameMain");
            QVERIFY(frame);
            QCOMPARE(frame->y(), twips(toTwips(w.height() + deco.height() - frame->height()) / 2));
            // Not framed yet: its inner area goes where the frame to come will put it.
            QCOMPARE(w.geometry().topLeft(), centred(QSize(1280, 1024), w.size() + deco) +
                                                 QPoint(deco.width() / 2, deco.height() - deco.width() / 2));
            int top = frame->height();
            for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!c->isHidden()) top = std::min(top, c->y());
            QVERIFY2(frame->y() + top >= 0, qPrintable(w.objectName()));
        };
        t->forms().unload<frmLogin>();
        check(t->forms().get<frmUsers>());
        check(t->forms().get<frmChangePass>());
        check(t->forms().get<frmChkList>());
        check(t->forms().get<frmBanks>());
        check(t->forms().get<frmLogin>());
    }

    // Centred by the outer size, a frame that would cut its controls off at the bottom or the
    // right moves up or left until it ends there; one whose controls fit keeps the centred
    // place, even when its empty margin is cut; a frame whose controls cannot fit shows their
    // top and left.
    void frameKeepsItsControlsInside_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSizeF>("windowSize");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QRectF>("content");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QString>("expected");
        // frmUsers, 6000 x 5000 twips, frame 5000 x 4000: centred at 500, 500.
        const QSizeF users(6000, 5000), usersFrame(5000, 4000);
        QTest::newRow("fits") << "frmUsers" << users << usersFrame << QRectF(100, 100, 4800, 3800) << QSizeF(5900, 4600)
                              << "pos 3000,2000 frame 500,500";
        QTest::newRow("only the margin cut") << "frmUsers" << users << usersFrame << QRectF(100, 100, 4800, 3800)
                                             << QSizeF(5900, 4450) << "pos 3000,2000 frame 500,500";
        QTest::newRow("cut at the bottom") << "frmUsers" << users << usersFrame << QRectF(100, 100, 4800, 3800)
                                           << QSizeF(5900, 4200) << "pos 3000,2000 frame 500,200";
        QTest::newRow("cut at the right") << "frmUsers" << users << usersFrame << QRectF(100, 100, 4800, 3800)
                                          << QSizeF(5200, 4600) << "pos 3000,2000 frame 200,500";
        QTest::newRow("taller than the area") << "frmUsers" << users << usersFrame << QRectF(100, 100, 4800, 3800)
                                              << QSizeF(5900, 3000) << "pos 3000,2000 frame 500,-100";
        // Placed as it comes back from maximised: still its maximised size and area (1282 x
        // 1026 pixels with a thin border, a title bar and a menu bar), set to its normal size.
        QTest::newRow("main window back from maximised: in the area of its normal size")
            << "frmTransactions" << QSizeF(19230, 15390) << QSizeF(10725, 7995) << QRectF(120, 120, 10455, 7635)
            << QSizeF(19200, 14805) << "size 10710x8655 pos 645,-142.5 frame -7.5,75";
    }
    void frameKeepsItsControlsInside()
    {
        QFETCH(QString, window);
        QFETCH(QSizeF, windowSize);
        QFETCH(QSizeF, frame);
        QFETCH(QRectF, content);
        QFETCH(QSizeF, area);
        QFETCH(QString, expected);
        PlacementInput in;
        in.screen = QSizeF(12000, 9000);
        in.window = windowSize;
        in.frame = frame;
        in.content = content;
        in.area = area;
        QCOMPARE(describe(ComputePlacement(*FindPlacementRow(window), PlaceOn::Either, in)), expected);
    }

    // The main window restored to its normal size under a window manager that gives it back as
    // wide as the screen: 10710 x 8655 twips, 315 twips above the centre, every control of its
    // frame inside the area below the menu bar (here a tall one, as a desktop's title bar and
    // menu bar together take more than the design allowed for).
    void mainWindowAtItsNormalSize_data()
    {
        QTest::addColumn<bool>("restoredWide");
        QTest::newRow("straight from maximised") << false;
        QTest::newRow("given back as wide as the screen") << true;
    }
    void mainWindowAtItsNormalSize()
    {
        QFETCH(bool, restoredWide);
        TestApp t;
        t.env.screen = QSize(1280, 1024);
        frmTransactions& w = showRegister(t, "admin", true);
        w.findChild<QMenuBar*>("menuBar")->setFixedHeight(60);
        w.showNormal();
        if (restoredWide) w.resize(1270, 556);
        QTRY_COMPARE(w.frameGeometry().size(), QSize(twips(10710), twips(8655)));
        QCOMPARE(w.frameGeometry().topLeft(), centred(QSize(1280, 1024), w.frameGeometry().size(), -315));
        QCOMPARE(controlsOutside(w), QStringList());
    }

    // A window that opens maximised comes back from maximised at its own normal size, whole
    // and centred on the screen, however large and wherever the window manager gives it back (a
    // window manager that never saw it at its normal size gives it back as large as the
    // screen, in its corner), while the main window stays maximised.
    void windowsOpenedMaximisedComeBackWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QSizeF>("normal");  // in twips
        QTest::newRow("summary") << "frmSummary" << QSizeF(10695, 8610);
        QTest::newRow("graphs") << "frmGraph" << QSizeF(10695, 8250);
        QTest::newRow("reconciliation") << "frmReconcile" << QSizeF(10695, 8250);
        QTest::newRow("categories") << "frmCategories" << QSizeF(10755, 8250);
    }
    void windowsOpenedMaximisedComeBackWhole()
    {
        QFETCH(QString, window);
        QFETCH(QSizeF, normal);
        TestApp t;
        t.env.screen = QSize(1280, 1024);
        const int bank = addBank(t.db(), "First", "admin");
        showRegister(t, "admin", true);
        chooseBank(t, bank);
        Form* w = nullptr;
        if (window == "frmSummary") w = &t->forms().show<frmSummary>();
        if (window == "frmGraph") w = &t->forms().show<frmGraph>();
        if (window == "frmReconcile") w = &t->forms().show<frmReconcile>();
        if (window == "frmCategories") w = &t->forms().show<frmCategories>();
        QVERIFY(w && w->isMaximized());
        const QSize designed(twips(normal.width()), twips(normal.height()));
        QTRY_VERIFY(w->size() != designed);  // maximised by the desktop
        // The window manager takes the maximised state away and leaves the size as it was.
        w->overrideWindowState(Qt::WindowNoState);
        QTRY_COMPARE(w->size(), designed);
        QVERIFY(t->forms().get<frmTransactions>().isMaximized());
        QCOMPARE(w->frameGeometry().topLeft(), centred(QSize(1280, 1024), w->frameGeometry().size()));
        QCOMPARE(controlsOutside(*w), QStringList());
    }

    // Every window whose design gives it a sizable border can be sized by its border: it
    // takes the size dragged to and is centred again for it.
    void sizableWindowsCanBeSized_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"frmUsers", "frmNewUser", "frmBanks", "frmHelpAddCat", "frmHelpAddAcct"})
            QTest::newRow(w) << w;
    }
    void sizableWindowsCanBeSized()
    {
        QFETCH(QString, window);
        TestApp t;
        t.env.screen = QSize(1280, 1024);
        addUser(t.db(), "admin", "pw", true);
        showRegister(t, "admin", true);
        Form& w = windowKind(window)->show(*t);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize dragged = w.size() + QSize(60, 40);
        QVERIFY2(w.minimumWidth() < dragged.width() && dragged.width() <= w.maximumWidth() &&
                     w.minimumHeight() < dragged.height() && dragged.height() <= w.maximumHeight(),
                 qPrintable(QString("%1x%2 to %3x%4")
                                .arg(w.minimumWidth())
                                .arg(w.minimumHeight())
                                .arg(w.maximumWidth())
                                .arg(w.maximumHeight())));
        w.resize(dragged);  // the user drags a border
        QTRY_COMPARE(w.size(), dragged);
        QTRY_COMPARE(w.frameGeometry().topLeft(), centred(QSize(1280, 1024), w.frameGeometry().size()));
    }
};

ZF_TEST(PlacementTest)
#include "tst_placement.moc"
