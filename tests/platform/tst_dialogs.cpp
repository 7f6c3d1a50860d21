#include "Markup.h"
#include "TestMain.h"
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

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
};

ZF_TEST(QtDialogsTest)
#include "tst_dialogs.moc"
