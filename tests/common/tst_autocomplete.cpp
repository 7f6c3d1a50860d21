#include "TestMain.h"
#include "common/AutoComplete.h"
#include "platform/Boxes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>

namespace {
const QStringList kList{"Groceries", "Gas", "Rent", "gas station"};
}

class AutoCompleteTest : public QObject {
    Q_OBJECT
private slots:
    // One key against a box state: what the box shows afterwards and which key goes on.
    void keyPress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("outKey");
        QTest::addColumn<QString>("outText");
        QTest::addColumn<int>("outStart");
        QTest::addColumn<int>("outLength");
        QTest::addColumn<bool>("dropDown");
        QTest::addColumn<int>("match");
        const QStringList none;
        // Completion: the first entry in list order, its untyped tail selected.
        QTest::newRow("first letter, empty box")
            << "" << 0 << 0 << kList << int('g') << 0 << "Groceries" << 1 << 8 << true << 0;
        QTest::newRow("continuing the completion")
            << "Groceries" << 1 << 8 << kList << int('a') << 0 << "Gas" << 2 << 1 << true << 1;
        QTest::newRow("next letter of the completion")
            << "Groceries" << 1 << 8 << kList << int('r') << 0 << "Groceries" << 2 << 7 << true << 0;
        QTest::newRow("typed case turns into the entry's")
            << "GAS" << 3 << 0 << kList << int(' ') << 0 << "gas station" << 4 << 7 << true << 3;
        QTest::newRow("whole entry typed")
            << "Ren" << 3 << 0 << kList << int('t') << 0 << "Rent" << 4 << 0 << true << 2;
        // No entry: exactly the typed text, caret at its end.
        QTest::newRow("no match") << "Groceries" << 2 << 7 << kList << int('x') << 0 << "Grx" << 3 << 0 << true << -1;
        QTest::newRow("empty list") << "ab" << 2 << 0 << none << int('c') << 0 << "abc" << 3 << 0 << true << -1;
        QTest::newRow("apostrophe is a character")
            << "" << 0 << 0 << none << int('\'') << 0 << "'" << 1 << 0 << true << -1;
        // The character goes at the end when nothing is selected, wherever the caret is, and
        // replaces the selection and everything after it otherwise.
        QTest::newRow("caret inside, nothing selected")
            << "Grz" << 1 << 0 << kList << int('q') << 0 << "Grzq" << 4 << 0 << true << -1;
        QTest::newRow("selection inside the text")
            << "Rental" << 1 << 2 << kList << int('e') << 0 << "Rent" << 2 << 2 << true << 2;
        // Backspace: the selected tail, or the last character; no new completion.
        QTest::newRow("backspace, tail selected")
            << "Groceries" << 2 << 7 << kList << 8 << 0 << "Gr" << 2 << 0 << false << -1;
        QTest::newRow("backspace, caret inside") << "Gro" << 1 << 0 << kList << 8 << 0 << "Gr" << 2 << 0 << false << -1;
        QTest::newRow("backspace, empty box") << "" << 0 << 0 << kList << 8 << 0 << "" << 0 << 0 << false << -1;
        // Enter reaches the box, caret at the end; other control keys are dropped.
        QTest::newRow("enter") << "Groceries" << 2 << 7 << kList << 13 << 13 << "Groceries" << 9 << 0 << false << -1;
        QTest::newRow("escape") << "Groceries" << 2 << 7 << kList << 27 << 0 << "Groceries" << 2 << 0 << false << -1;
        QTest::newRow("ctrl+c") << "Gas" << 0 << 3 << kList << 3 << 0 << "Gas" << 0 << 0 << false << -1;
        QTest::newRow("ctrl+v") << "Gas" << 1 << 0 << kList << 22 << 0 << "Gas" << 1 << 0 << false << -1;
        QTest::newRow("ctrl+x") << "Gas" << 0 << 3 << kList << 24 << 0 << "Gas" << 0 << 0 << false << -1;
    }
    void keyPress()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QStringList, list);
        QFETCH(int, key);
        const AutoCompleteResult r = AutoCompleteKeyPress(ComboEdit{text, selStart, selLength}, list, key);
        QTEST(r.key, "outKey");
        QTEST(r.edit.text, "outText");
        QTEST(r.edit.selStart, "outStart");
        QTEST(r.edit.selLength, "outLength");
        QTEST(r.dropDown, "dropDown");
        QTEST(r.match, "match");
    }

    // Real keys into a combo box: completion while typing, also while the list is open, with
    // the box's own KeyPress handler running first.
    void typingIntoComboBox()
    {
        QWidget host;
        auto* box = new ComboBox(&host);
        for (const QString& s : kList) box->AddItem(s);
        box->setKeyPress([](int k) { return k == '\'' ? 0 : k; });  // the window's own rule
        installAutoComplete(box);
        QStringList changes;
        connect(box, &ComboBox::Change, box, [&] { changes << box->Text(); });
        QSignalSpy click(box, &ComboBox::Click);
        host.show();
        box->setFocus();
        QAbstractItemView* list = box->view();

        QTest::keyClick(box, 'g');
        QVERIFY(list->isVisible());
        QTest::keyClicks(box, "r'");  // the apostrophe never reaches the type-ahead
        QCOMPARE(box->Text(), QString("Groceries"));
        QCOMPARE(box->SelText(), QString("oceries"));
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, 'x');  // typed into the open list
        QCOMPARE(box->Text(), QString("Grx"));
        QCOMPARE(box->SelLength(), 0);
        QVERIFY(!list->currentIndex().isValid());
        // Enter with no entry matched keeps the typed text and closes the list.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(box->Text(), QString("Grx"));
        QCOMPARE(click.count(), 0);

        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->Text(), QString("G"));
        QVERIFY(!list->isVisible());  // Backspace leaves the list alone
        QApplication::clipboard()->setText("PASTED");
        QTest::keyClick(box, 'v', Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->Text(), QString("G"));

        // A completion taken from the list with Enter is a pick.
        QTest::keyClick(box, 'a');
        QVERIFY(list->isVisible());
        QCOMPARE(box->Text(), QString("Gas"));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!list->isVisible());
        QCOMPARE(box->Text(), QString("Gas"));
        QCOMPARE(box->ListIndex(), 1);
        QCOMPARE(click.count(), 1);
        // Every text the box showed raised one Change.
        QCOMPARE(changes, QStringList({"Groceries", "Grx", "Gr", "G", "Gas"}));
    }

    // The type-ahead works on a plain Qt combo box too; a list-only box is left alone.
    void plainAndListOnlyBoxes()
    {
        QWidget host;
        auto* plain = new QComboBox(&host);
        plain->setEditable(true);
        plain->addItems(kList);
        plain->setCurrentIndex(-1);
        installAutoComplete(plain);
        auto* listOnly = new ComboBox(ComboBox::DropDownList, &host);
        for (const QString& s : kList) listOnly->AddItem(s);
        installAutoComplete(listOnly);
        host.show();

        QTest::keyClicks(plain, "RE");
        QCOMPARE(plain->currentText(), QString("Rent"));
        QCOMPARE(plain->lineEdit()->selectedText(), QString("nt"));
        plain->hidePopup();
        QCOMPARE(AutoCompleteKeyPress(*listOnly, 'r'), int('r'));
        QTest::keyClick(listOnly, 'r');  // the list-only box's own search picks "Rent"
        QCOMPARE(listOnly->Text(), QString("Rent"));
    }
};

ZF_TEST(AutoCompleteTest)
#include "tst_autocomplete.moc"
