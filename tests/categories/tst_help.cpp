#include "Fixtures.h"
#include "TestMain.h"
#include "categories/frmCategories.h"
#include "categories/frmHelpAddAcct.h"
#include "categories/frmHelpAddCat.h"
#include "categories/frmHelpAddSubCat.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QStringList loadedPages(App& app)
{
    QStringList out;
    if (app.forms().isLoaded<frmHelpAddCat>()) out << "headings";
    if (app.forms().isLoaded<frmHelpAddSubCat>()) out << "categories";
    if (app.forms().isLoaded<frmHelpAddAcct>()) out << "accounts";
    return out;
}

// The tree as text: one line per node, indented by level, "+" for an open node.
QStringList treeLines(const QTreeWidget* tree)
{
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
        out << QString(level * 2, ' ') + (item->isExpanded() ? "+" : "") + item->text(0);
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return out;
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    // Next and Back walk the chain; each page exists once; Close ends a page.
    void chain()
    {
        TestApp t;
        auto& cat = t->forms().show<frmHelpAddCat>();
        QCOMPARE(&t->forms().show<frmHelpAddCat>(), &cat);
        QCOMPARE(cat.windowTitle(), QString("Add Category Help"));
        QTest::mouseClick(cat.cmdToSCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"categories"});
        auto& sub = t->forms().get<frmHelpAddSubCat>();
        QVERIFY(sub.isVisible());
        QCOMPARE(sub.windowTitle(), QString("Add Category Help"));
        QTest::mouseClick(sub.cmdNext, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"accounts"});
        auto& acct = t->forms().get<frmHelpAddAcct>();
        QCOMPARE(acct.windowTitle(), QString("Add Account Help"));
        QTest::mouseClick(acct.cmdBack, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"categories"});
        QTest::mouseClick(t->forms().get<frmHelpAddSubCat>().cmdBack, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"headings"});
        QTest::mouseClick(t->forms().get<frmHelpAddCat>().cmdCloseAddCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{});
    }

    // Moving to a page that is open brings that page forward as it is.
    void neighbourAlreadyOpen()
    {
        TestApp t;
        auto& cat = t->forms().show<frmHelpAddCat>();
        auto& acct = t->forms().show<frmHelpAddAcct>();
        auto& sub = t->forms().show<frmHelpAddSubCat>();
        sub.move(10, 20);
        QTest::mouseClick(cat.cmdToSCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), (QStringList{"categories", "accounts"}));
        QCOMPARE(&t->forms().get<frmHelpAddSubCat>(), &sub);
        QCOMPARE(sub.pos(), QPoint(10, 20));
        QTest::mouseClick(acct.cmdCloseAddAcctHelp, Qt::LeftButton);
        QTest::mouseClick(sub.cmdCloseAddSubCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{});
    }

    // The pages open from the categories window and stay when it closes.
    void openFromCategoriesAndOutliveIt()
    {
        TestApp t;
        t.db();
        t->state().CurrentUser = "ann";
        auto& c = t->forms().show<frmCategories>();
        QTest::mouseClick(c.cmdCatHelp, Qt::LeftButton);
        QTest::mouseClick(c.cmdCatHelp, Qt::LeftButton);
        QTest::mouseClick(c.cmdAcctHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), (QStringList{"headings", "accounts"}));
        t->forms().unload<frmCategories>();
        processDeferredDeletes();
        QCOMPARE(loadedPages(*t), (QStringList{"headings", "accounts"}));
        QTest::mouseClick(t->forms().get<frmHelpAddCat>().cmdToSCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), (QStringList{"categories", "accounts"}));
    }

    // The example trees show the names the texts speak of.
    void exampleTrees()
    {
        TestApp t;
        QCOMPARE(treeLines(t->forms().get<frmHelpAddCat>().picCatHelp), (QStringList{"Business", "Household"}));
        QCOMPARE(treeLines(t->forms().get<frmHelpAddSubCat>().picSubCatHelp),
                 (QStringList{"+Business", "  Office Rent", "  Office Supplies", "  Employee Payroll",
                              "  Misc. Expenses", "+Household", "  Utilities", "  Automobile", "  Mortgage",
                              "  Maintinance"}));
        QCOMPARE(treeLines(t->forms().get<frmHelpAddAcct>().Picture1),
                 (QStringList{"+Household", "  +Utilities", "    ConTex Gas Company", "    Enlighten Electric Company",
                              "    City of Snerdley Utilities", "  +Automobile", "    Fill-Me-Up Gas Company",
                              "    Slick-Job Oil Change", "    ABC Body Shop", "  +Mortgage",
                              "    Big Boys Mortgage Company", "  +Maintinance", "    Getem Exterminators"}));
        QVERIFY(t->forms().get<frmHelpAddAcct>().Label4->text().startsWith("When you set up accounts, you can add a description,"));
    }

    // Headings and accounts pages centre themselves again when resized; the categories
    // page has a fixed size.
    void placement()
    {
        TestApp t;
        t.env.screen = QSize(1200, 900);
        auto& cat = t->forms().show<frmHelpAddCat>();
        cat.resize(cat.width() + 60, cat.height() - 40);
        const QRect outer = cat.frameGeometry();
        // (twips round to whole pixels)
        QVERIFY(qAbs(outer.left() - (1200 - outer.width()) / 2) <= 1);
        QVERIFY(qAbs(outer.top() - (900 - outer.height()) / 2) <= 1);
        auto& sub = t->forms().show<frmHelpAddSubCat>();
        QCOMPARE(sub.minimumSize(), sub.maximumSize());
        QVERIFY(t->forms().get<frmHelpAddAcct>().minimumSize() != t->forms().get<frmHelpAddAcct>().maximumSize());
    }
};

ZF_TEST(HelpTest)
#include "tst_help.moc"
