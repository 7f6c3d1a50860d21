#include "Markup.h"
#include "TestApp.h"
#include "TestMain.h"
#include "app/Form.h"
#include "platform/QtDialogs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// A window with two buttons that each open a box, and an Exit that unloads it. After its
// box, each handler notes in answered its window's name, read from the window itself.
class frmTwoBoxes : public Form {
public:
    static inline QStringList answered;
    explicit frmTwoBoxes(App& app) : Form(app, "frmTwoBoxes")
    {
        cmdFirst = make<QPushButton>("cmdFirst", this);
        cmdSecond = make<QPushButton>("cmdSecond", this);
        cmdExit = make<QPushButton>("cmdExit", this);
        for (QPushButton* b : {cmdFirst, cmdSecond}) {
            onClick(b, [this, b] {
                this->app().dialogs().msgBox(b->objectName(), Buttons::Ok, Icon::None);
                answered << objectName() + ' ' + b->objectName();
            });
        }
        onClick(cmdExit, [this] { this->app().forms().unload<frmTwoBoxes>(); });
    }
    QPushButton *cmdFirst, *cmdSecond, *cmdExit;
};

// Presses a button as a screen reader does: through its accessibility interface, which
// reaches it behind a modal box. The button is clicked a moment later, from the event loop.
void pressAccessibly(QPushButton* b)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    QVERIFY(a && a->actionInterface());
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The box open on top, if its text is that one.
QMessageBox* openBox(const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->text() == text ? box : nullptr;
}

// Runs step once ready() holds, looking whenever an event loop runs, a box's own included.
void once(std::function<bool()> ready, std::function<void()> step)
{
    auto* look = new QTimer;
    look->setInterval(5);
    QObject::connect(look, &QTimer::timeout, [look, ready, step] {
        if (!ready()) return;
        look->stop();
        look->deleteLater();
        step();
    });
    look->start();
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // A box with a short text is still as wide as its whole title needs in a window manager's
    // title bar: the title in bold, and room for the bar's icon and three buttons beside it.
    void shortBoxShowsItsWholeTitle_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("default title") << "Record is Updated" << "";
        QTest::newRow("own title") << "New password saved." << "Change Password";
        QTest::newRow("long text") << QString("Database backup complete. ").repeated(4) << "";
        // clang-format on
    }
    void shortBoxShowsItsWholeTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QtDialogs dialogs;
        int width = 0;
        QString shownTitle;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            shownTitle = box->windowTitle();
            box->accept();
        });
        QCOMPARE(dialogs.msgBox(text, Buttons::Ok, Icon::None, title), Answer::Ok);
        QCOMPARE(shownTitle, title.isEmpty() ? QString("ZentaroFundlore") : title);
        QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        bold.setBold(true);
        const int titleBar = QFontMetrics(bold).height();
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(shownTitle) + 4 * titleBar,
                 qPrintable(QString("%1 px wide").arg(width)));
    }

    // A message carries names and stored texts as they are: one that looks like markup keeps
    // its signs, and a picture it names is not loaded.
    void namesInAMessageAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("italics") << "<i>Grocer</i>";
        QTest::newRow("bold") << "<b>Power Co</b>";
        QTest::newRow("a picture") << "picture";
    }
    void namesInAMessageAsTyped()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        if (name == "picture") name = pictureName(dir.path());
        const QString text = "Account " + name + " is already a member of Food.";
        QtDialogs dialogs;
        QString shown;
        bool asItIs = false, red = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            shown = label->text();
            asItIs = drawsTextAsItIs(*label);
            red = drawsRed(*box);
            box->accept();
        });
        QCOMPARE(dialogs.msgBox(text, Buttons::Ok, Icon::None), Answer::Ok);
        QCOMPARE(shown, text);
        QVERIFY(!red);
        QVERIFY(asItIs);
    }

    // The boxes a window opens belong to it. Closed while two of them are open (its buttons
    // pressed behind the boxes through the accessibility interface), the window is not
    // destroyed under them: it goes once both have returned and the handlers that waited in
    // them have run to their end on it.
    void windowClosedWhileItsBoxesAreOpen()
    {
        QTemporaryDir dir;
        TestEnvironment env(dir.path());
        QtDialogs dialogs;
        RecordingDesktop desktop;
        RecordingPrinters printers;
        App app(env, dialogs, desktop, printers);
        frmTwoBoxes& w = app.forms().show<frmTwoBoxes>();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QPointer<frmTwoBoxes> alive(&w);
        bool underBoxes = false;
        once([] { return openBox("cmdFirst"); },
             [&] {
                 once([] { return openBox("cmdSecond"); },
                      [&] {
                          pressAccessibly(w.cmdExit);
                          once([&] { return !app.forms().isLoaded<frmTwoBoxes>(); },
                               [&] {
                                   // What the box's own loop would do next.
                                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                   underBoxes = alive;
                                   openBox("cmdSecond")->accept();
                                   once([] { return openBox("cmdFirst"); }, [] { openBox("cmdFirst")->accept(); });
                               });
                      });
                 pressAccessibly(w.cmdSecond);
             });
        pressAccessibly(w.cmdFirst);
        QTRY_VERIFY(!alive);
        QVERIFY(underBoxes);
        QCOMPARE(frmTwoBoxes::answered, (QStringList{"frmTwoBoxes cmdSecond", "frmTwoBoxes cmdFirst"}));
    }
};

ZF_TEST(QtDialogsTest)
#include "tst_dialogs.moc"
