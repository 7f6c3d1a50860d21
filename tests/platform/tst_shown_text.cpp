// How a stored text is drawn wherever it is shown: a control character as a blank, in every
// grid cell, printed text, combo box list and message box; the program's own line breaks in
// a message stay.
#include "Isolated.h"
#include "RecordingPrinter.h"
#include "TestMain.h"
#include "base/StoredText.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "platform/QtDialogs.h"
#include "platform/ShownText.h"
#include "platform/Twips.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace {

// What the rule calls a control character: C0, DEL, C1, and the line and paragraph separators.
bool drawnAsBlank(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029; }

// Characters of each kind the rule names, and some it leaves alone.
const char16_t controls[] = {0x00, 0x01, 0x09, 0x0A, 0x0D, 0x1B, 0x1F, 0x7F, 0x85, 0x9F, 0x2028, 0x2029};

}  // namespace

class ShownTextTest : public QObject {
    Q_OBJECT
private slots:
    // Every UTF-16 code unit, alone between two letters: a control character is a blank,
    // every other character (direction marks, zero-width ones, U+FFFD) is drawn as it is.
    void everyCharacterAgainstTheRule()
    {
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            const QString text = QString("a") + QChar(char16_t(u)) + "b";
            const QString expected = drawnAsBlank(char16_t(u)) ? QString("a b") : text;
            QVERIFY2(shownText(text) == expected, qPrintable(QString::number(u, 16)));
        }
        QCOMPARE(shownText(QString()), QString());
    }

    // A message keeps the line breaks of its own words; inside a stored text it sets apart,
    // however deep its own isolates go, a line break and every other control is a blank.
    void messageKeepsItsOwnLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");
        const QChar nul(0), fsi(0x2068), rli(0x2067), pdi(0x2069);
        QTest::newRow("the program's CR LF and LF CR") << "One.\r\nTwo.\n\rThree."
                                                       << "One.\r\nTwo.\n\rThree.";
        QTest::newRow("a tab and a NUL of the program's") << QString("a\tb") + nul << "a b ";
        QTest::newRow("a name's line break") << QString("Bank ") + fsi + "Two\nLines" + pdi + ".\nNext"
                                             << QString("Bank ") + fsi + "Two Lines" + pdi + ".\nNext";
        QTest::newRow("a name's own isolate") << QString("x ") + fsi + "a" + rli + "b\r\n" + pdi + "c\r" + pdi + "\r"
                                              << QString("x ") + fsi + "a" + rli + "b  " + pdi + "c " + pdi + "\r";
        QTest::newRow("a closing isolate that closes nothing")
            << QString("a") + pdi + "\nb" << QString("a") + pdi + "\nb";
    }
    void messageKeepsItsOwnLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, drawn);
        QCOMPARE(shownMessage(text), drawn);
    }

    // A grid cell with a control character in it draws exactly as the same text with a blank
    // in its place: nothing of the text is lost after it.
    void gridCellsDrawControlsAsBlanks()
    {
        FlexGrid g;
        g.setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
        g.setCols(2);
        g.setRows(int(std::size(controls)) + 2);
        g.setColWidth(1, 2000);
        g.resize(400, 400);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setTextMatrix(1, 1, "Nu LL and more");
        for (int i = 0; i < int(std::size(controls)); ++i)
            g.setTextMatrix(i + 2, 1, QString("Nu") + QChar(controls[i]) + "LL and more");
        const QImage drawn = g.grab().toImage();
        const QImage blank = drawn.copy(g.cellRect(1, 1));
        for (int i = 0; i < int(std::size(controls)); ++i) {
            QCOMPARE(g.TextMatrix(i + 2, 1), QString("Nu") + QChar(controls[i]) + "LL and more");
            QVERIFY2(drawn.copy(g.cellRect(i + 2, 1)) == blank, qPrintable(QString::number(controls[i], 16)));
        }
    }

    // Printed, measured and fitted as drawn.
    void printerDrawsControlsAsBlanks()
    {
        RecordingPrinter p;
        for (char16_t c : controls) {
            const QString text = QString("Nu") + QChar(c) + "LL";
            p.setCurrentX(0);
            p.print(text, false);
            QCOMPARE(p.texts().last(), QString("Nu LL"));
            QCOMPARE(p.currentX(), p.textWidth("Nu LL"));
            QCOMPARE(p.textWidth(text), p.textWidth("Nu LL"));
            QCOMPARE(p.fitText(text, 100000, p.font(), 8).text, QString("Nu LL"));
        }
    }

    // A combo box's list draws its items as drawn; the box takes an item's text as it was
    // added, by code and by the user's pick from the open list.
    void comboListDrawsControlsAsBlanks()
    {
        ComboBox box;
        const QString stored = QString("Nu") + QChar(0) + "LL";
        box.AddItems({"Cash", stored});
        QAbstractItemModel* m = box.model();
        QCOMPARE(m->data(m->index(1, 0), Qt::DisplayRole).toString(), QString("Nu LL"));
        QCOMPARE(box.List(1), stored);
        QCOMPARE(box.ItemTexts().at(1), stored);
        box.setListIndex(1);
        QCOMPARE(box.Text(), stored);
        QCOMPARE(box.ListIndex(), 1);
        box.setListIndex(-1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        QAbstractItemView* list = box.view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(m->index(1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box.Text(), stored);
        QCOMPARE(box.ListIndex(), 1);
    }

    // A real message box: the stored texts it names keep to themselves, the program's words
    // after them read on left to right, its own line break stays, and the controls a name
    // holds are drawn as blanks, in the text and in the title.
    void messageBoxDrawsNamesApart()
    {
        const QString name = QString("Evil") + QChar(0x202E) + "Bank" + QChar(0) + "\n";
        const QString text = "Only " + isolated("ann") + ", who owns the bank " + isolated(name) +
                             ", can delete it.\n\rNothing was deleted.";
        QtDialogs dialogs;
        QString shown, title;
        QFont font;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            shown = label->text();
            font = label->font();
            title = box->windowTitle();
            box->accept();
        });
        QCOMPARE(dialogs.msgBox(text, Buttons::Ok, Icon::None, QString("For ") + QChar(7) + "ann"), Answer::Ok);
        QCOMPARE(title, QString("For  ann"));
        const QString drawnName = QString("Evil") + QChar(0x202E) + "Bank  ";
        QCOMPARE(shown, "Only " + isolated("ann") + ", who owns the bank " + isolated(drawnName) +
                            ", can delete it.\n\rNothing was deleted.");
        // The first line laid out as the box lays it out: the words after the bank's name
        // stand after it, each after the one before.
        const QString line = shown.left(shown.indexOf('\n'));
        QVERIFY(readsOnLeftToRight(line, line.indexOf(", can delete"), font));
    }
};

ZF_TEST(ShownTextTest)
#include "tst_shown_text.moc"
