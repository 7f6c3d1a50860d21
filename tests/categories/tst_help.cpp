/*
 * Qt tests for the three help pages that explain headings, categories and accounts. They check
 * that Next, Back and Close swap one page for another, and that moving to a page already open
 * reuses it where it stands. They also check that the pages outlive the categories window, and
 * they test the example trees, the paragraph texts with their type size and fit, and window
 * placement. Two helpers turn application state into string lists so that QCOMPARE shows any
 * difference as text. Each test builds its own TestApp, so no state carries from one test to the
 * next.
 */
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

// Names the loaded help pages in a fixed order (headings, categories, accounts), whatever order
// they were opened in, so an expected list such as {"categories", "accounts"} does not depend on
// load order.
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
    // The walk is held in a std::function because the lambda calls itself for each child; it
    // appends to out by reference, so lines come out in depth-first order.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
        // Two spaces per level; for example, an open top node "Business" with a child gives
        // "+Business" and then "  Office Rent".
        out << QString(level * 2, ' ') + (item->isExpanded() ? "+" : "") + item->text(0);
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
    };
    // Only top-level items start a walk, so a tree with no items gives an empty list.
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
        // Showing a page that is already shown returns the same object rather than a second page.
        QCOMPARE(&t->forms().show<frmHelpAddCat>(), &cat);
        QCOMPARE(cat.windowTitle(), QString("Add Category Help"));
        // The click replaces the headings page: afterwards only the categories page is loaded.
        QTest::mouseClick(cat.cmdToSCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"categories"});
        auto& sub = t->forms().get<frmHelpAddSubCat>();
        QVERIFY(sub.isVisible());
        // The categories page carries the same title as the headings page.
        QCOMPARE(sub.windowTitle(), QString("Add Category Help"));
        QTest::mouseClick(sub.cmdNext, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"accounts"});
        auto& acct = t->forms().get<frmHelpAddAcct>();
        QCOMPARE(acct.windowTitle(), QString("Add Account Help"));
        QTest::mouseClick(acct.cmdBack, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), QStringList{"categories"});
        // The categories page was unloaded when Next went to accounts, so it is fetched again here
        // rather than through the earlier reference.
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
        // The categories page is already open, so the click unloads the headings page but keeps
        // that page object and its moved position instead of making a new one.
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
        // A database and a current user are set up before the categories window is shown.
        t.db();
        t->state().CurrentUser = "ann";
        auto& c = t->forms().show<frmCategories>();
        QTest::mouseClick(c.cmdCatHelp, Qt::LeftButton);
        // A second click on the same button still leaves a single headings page.
        QTest::mouseClick(c.cmdCatHelp, Qt::LeftButton);
        QTest::mouseClick(c.cmdAcctHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), (QStringList{"headings", "accounts"}));
        t->forms().unload<frmCategories>();
        // Deferred deletes are run so that the categories window is really gone before the help
        // pages are checked.
        processDeferredDeletes();
        QCOMPARE(loadedPages(*t), (QStringList{"headings", "accounts"}));
        QTest::mouseClick(t->forms().get<frmHelpAddCat>().cmdToSCatHelp, Qt::LeftButton);
        QCOMPARE(loadedPages(*t), (QStringList{"categories", "accounts"}));
    }

    // The example trees show the names the texts speak of.
    void exampleTrees()
    {
        TestApp t;
        // get loads a form without showing it, so the trees are read without any window appearing.
        QCOMPARE(treeLines(t->forms().get<frmHelpAddCat>().picCatHelp), (QStringList{"Business", "Household"}));
        // On the categories page both headings are expanded, so they carry "+"; on the headings
        // page neither is.
        QCOMPARE(
            treeLines(t->forms().get<frmHelpAddSubCat>().picSubCatHelp),
            (QStringList{"+Business", "  Office Rent", "  Office Supplies", "  Employee Payroll", "  Misc. Expenses",
                         "+Household", "  Utilities", "  Automobile", "  Mortgage", "  Maintinance"}));
        QCOMPARE(treeLines(t->forms().get<frmHelpAddAcct>().Picture1),
                 (QStringList{"+Household", "  +Utilities", "    ConTex Gas Company", "    Enlighten Electric Company",
                              "    City of Snerdley Utilities", "  +Automobile", "    Fill-Me-Up Gas Company",
                              "    Slick-Job Oil Change", "    ABC Body Shop", "  +Mortgage",
                              "    Big Boys Mortgage Company", "  +Maintinance", "    Getem Exterminators"}));
        QVERIFY(t->forms().get<frmHelpAddAcct>().Label4->text().startsWith(
            "When you set up accounts, you can add a description,"));
    }

    // Every paragraph opens with its own words and fits its box at its type size, 9.75 pt:
    // none is shrunk below its neighbours.
    void paragraphsAtTheirTypeSize_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("opening");
        const QList<std::tuple<const char*, const char*, const char*>> rows{
            {"headings", "lblAddCatHelp2", "Headings are the general groupings of your finances."},
            {"headings", "lblAddCatHelp3", "Headings help organize your payments and deposits"},
            {"headings", "Label1", "In this example, the headings 'Business' and 'Household'"},
            {"headings", "Label6", "You can add as many headings as you wish"},
            {"headings", "Label3", "For headings, it's wise to avoid using 'Income' and 'Expenses'"},
            {"headings", "Label2", "Although you are free to organize your headings any way you wish,"},
            {"headings", "Label4", "Feel free to experiment with your headings."},
            {"headings", "Label5", "See the Zentaro Fundlore help file for more information."},
            {"categories", "lblAddSubCatHelp2", "Categories are subsets of headings."},
            {"categories", "Label1", "Categories help identify special types of payments associated with a heading."},
            {"categories", "Label2", "In this example, the categories represent the different areas of money flow."},
            {"categories", "Label3", "Here we have just outlined areas of expense for both headings"},
            {"categories", "Label4", "Also, try not to use the simple categories of 'Expenses' and 'Income'."},
            {"categories", "Label5", "Remember, as with headings, you can adjust your work without loss of data."},
            {"categories", "Label6", "For more information about categories see the Zentaro Fundlore help file."},
            {"accounts", "Label1", "Accounts reflect the actual account you have with a someone you do business with."},
            {"accounts", "Label2", "Each category can have several accounts."},
            {"accounts", "Label3",
             "Remember, at this level, the name used for the account is the actual name on the check"},
            {"accounts", "Label4", "When you set up accounts, you can add a description,"},
            {"accounts", "Label5", "Although the security in Zentaro Fundlore is quite good,"},
            {"accounts", "Label6", "As with headings and categories, accounts can be moved, altered and deleted"},
            {"accounts", "Label7", "For more information about accounts, see the Zentaro Fundlore help file."},
        };
        // Each row is named "page label", for example "headings Label1", so a failure points to
        // one paragraph.
        for (const auto& [page, label, opening] : rows)
            QTest::newRow(qPrintable(QString("%1 %2").arg(page, label))) << page << label << opening;
    }
    void paragraphsAtTheirTypeSize()
    {
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(QString, opening);
        TestApp t;
        // Any page name other than headings or categories selects the accounts page.
        QWidget* w = page == "headings"     ? static_cast<QWidget*>(&t->forms().get<frmHelpAddCat>())
                     : page == "categories" ? static_cast<QWidget*>(&t->forms().get<frmHelpAddSubCat>())
                                            : static_cast<QWidget*>(&t->forms().get<frmHelpAddAcct>());
        auto* l = w->findChild<QLabel*>(label);
        QVERIFY(l);
        // On failure the message shows the label's whole text.
        QVERIFY2(l->text().startsWith(opening), qPrintable(l->text()));
        // The label's pixel size must equal that of the design font at 9.75 pt, so no paragraph is
        // drawn smaller to make it fit.
        QCOMPARE(l->font().pixelSize(), designFont("Bookman Old Style", 9.75, true).pixelSize());
        // The 10000-pixel height leaves only the label width to limit wrapping; the wrapped text
        // must then fit inside both the width and the height of the label.
        const QRect need = QFontMetrics(l->font()).boundingRect(QRect(0, 0, l->width(), 10000),
                                                                Qt::TextWordWrap | int(l->alignment()), l->text());
        QVERIFY(need.width() <= l->width() && need.height() <= l->height());
    }

    // Headings and accounts pages centre themselves again when resized; the categories
    // page has a fixed size.
    void placement()
    {
        TestApp t;
        // The screen size is set before the window is shown, so centring is measured against 1200
        // by 900.
        t.env.screen = QSize(1200, 900);
        auto& cat = t->forms().show<frmHelpAddCat>();
        // After the resize the frame must still be centred: a 400 by 300 frame, for example,
        // should sit at left 400 and top 300.
        cat.resize(cat.width() + 60, cat.height() - 40);
        const QRect outer = cat.frameGeometry();
        // (twips round to whole pixels)
        QVERIFY(qAbs(outer.left() - (1200 - outer.width()) / 2) <= 1);
        QVERIFY(qAbs(outer.top() - (900 - outer.height()) / 2) <= 1);
        auto& sub = t->forms().show<frmHelpAddSubCat>();
        // Equal minimum and maximum sizes mean the categories page cannot be resized.
        QCOMPARE(sub.minimumSize(), sub.maximumSize());
        QVERIFY(t->forms().get<frmHelpAddAcct>().minimumSize() != t->forms().get<frmHelpAddAcct>().maximumSize());
    }
};

ZF_TEST(HelpTest)
#include "tst_help.moc"
