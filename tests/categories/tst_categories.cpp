// The categories window itself, its tree and the heading frame.
#include "CategoriesFixture.h"
#include "TestMain.h"

#include "categories/frmAddCat.h"
#include "categories/frmHelpAddAcct.h"
#include "categories/frmHelpAddCat.h"
#include "categories/frmHelpAddSubCat.h"
#include "categories/frmMove.h"
#include "datastore/BalancePass.h"
#include "platform/FlexGrid.h"

#include <QClipboard>
#include <QGroupBox>

using namespace catfix;

namespace {

// Exact text shown when a heading name collides on Save or Update; it is compared word for word
// with the recorded messages, so it must follow any change to the window's wording.
const QString kHeadingInUse = "This category name is already in use. Please choose another category name.";
// Confirmation asked before a heading delete; it is the only message recorded whether the answer
// is Yes or No.
const QString kDeleteHeading = "Deleting a category will delete all records associated with it. Proceed?";

// Returns the three name boxes' texts in heading, category, account order, the same order as the
// before and after columns of the prompt table and the boxes array in emptyParentPrompts.
QStringList nameTexts(const frmCategories& w)
{
    return {w.cboCatName->Text(), w.cboSubCatName->Text(), w.cboAcctName->Text()};
}

// Pastes text into a box through the clipboard (the apostrophe key is refused, a paste is not).
void paste(QWidget* box, const QString& text)
{
    // Replaces the application clipboard's text, then sends Ctrl+V to the box, so the text goes in
    // by the paste route that the apostrophe filter does not block.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

// Checks the window as a whole: the empty first load, the tree's order, the prompts for empty
// parent boxes, apostrophe handling, the Clear buttons, Enter on buttons, and the Exit, Return,
// help and Move buttons.
class CategoriesWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Only bob owns a heading, so the window opened for the fixture's user (the one saved rows
    // carry as ann) lists none. The account types are fixed, and no message box appears during the
    // load.
    void userWithoutHeadingsGetsAnEmptyTree()
    {
        Cats c;
        heading(c.db(), 1, "Bobs Home", "bob");
        frmCategories& w = c.open();
        QCOMPARE(w.windowTitle(), QString("Categories"));
        QCOMPARE(w.TreeView1->topLevelItemCount(), 0);
        QVERIFY(items(w.cboCatName).isEmpty());
        QCOMPARE(items(w.cboAcctType), (QStringList{"Standard", "Revolving", "Installment"}));
        QVERIFY(w.cmdExit->isVisible());
        QVERIFY(!w.cmdReturn->isVisible());
        // Return sits exactly where Exit sits, so only one of the two is visible at a time.
        QCOMPARE(w.cmdReturn->geometry(), w.cmdExit->geometry());
        QVERIFY(w.cboCatName->font().bold());
        QVERIFY(c.shown().isEmpty());
    }

    // Headings in alphabetical order whatever their numbers; below them the order of entry.
    void treeListsHeadingsSortedAndTheRestInEntryOrder()
    {
        Cats c;
        Database& db = c.db();
        // Ann's headings are numbered 1 to 3 but listed by name without regard to case: apple,
        // Middle, Zoo. Bob's rows reuse the same numbers and must not leak into ann's tree.
        heading(db, 1, "Zoo", "ann");
        heading(db, 2, "apple", "ann");
        heading(db, 3, "Middle", "ann");
        heading(db, 1, "Aaa other user", "bob");
        // Tigers is category 2 and Lions is category 1, yet Tigers is listed first because it was
        // entered first. Meat (5) and Bones (1) under Tigers follow the same rule.
        category(db, 1, 2, "Tigers", "ann");
        category(db, 1, 1, "Lions", "ann");
        category(db, 1, 1, "Bobs Lions", "bob");
        account(db, 1, 2, 5, "Meat", "ann");
        account(db, 1, 2, 1, "Bones", "ann");
        account(db, 1, 2, 1, "Bobs Bones", "bob");
        frmCategories& w = c.open();
        // In tree()'s rendering each level of depth adds two leading spaces; Zoo's branch follows
        // Zoo even though Zoo is listed last among the headings.
        QCOMPARE(tree(w.TreeView1),
                 (QStringList{"apple", "Middle", "Zoo", "  Tigers", "    Meat", "    Bones", "  Lions"}));
        QCOMPARE(items(w.cboCatName), (QStringList{"apple", "Middle", "Zoo"}));
        // The load expands every node; each level has its own picture.
        QVERIFY(node(w.TreeView1, "Zoo")->isExpanded());
        QVERIFY(node(w.TreeView1, "Tigers")->isExpanded());
        QVERIFY(!node(w.TreeView1, "Zoo")->icon(0).isNull());
        // Renders both icons at 16 pixels and compares the images, which shows that a heading node
        // and an account node carry different pictures.
        const QImage h = node(w.TreeView1, "Zoo")->icon(0).pixmap(16).toImage();
        const QImage a = node(w.TreeView1, "Meat")->icon(0).pixmap(16).toImage();
        QVERIFY(h != a);

        // Collapse folds the top level; Expand must open every level again, down to the Tigers
        // category.
        w.cmdCollapse->click();
        QVERIFY(!node(w.TreeView1, "Zoo")->isExpanded());
        w.cmdExpand->click();
        QVERIFY(node(w.TreeView1, "Zoo")->isExpanded() && node(w.TreeView1, "Tigers")->isExpanded());
        QVERIFY(c.shown().isEmpty());
    }

    // Which focus or button prompts which box, and what that empties below it.
    void emptyParentPrompts_data()
    {
        // Each row names a widget by object name, the three name texts set before acting, the
        // single box expected in alarm colour, and the three texts expected afterwards.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("before");  // heading, category, account texts
        QTest::addColumn<int>("prompted");        // 0 heading, 1 category, 2 account, -1 none
        QTest::addColumn<QStringList>("after");

        // The prompts come from the window's own constants, so the table stays right if their
        // wording changes.
        const QString H = frmCategories::HeadingPrompt, C = frmCategories::CategoryPrompt,
                      A = frmCategories::AccountPrompt;
        auto row = [](const char* name, const char* action, QStringList before, int prompted, QStringList after) {
            QTest::newRow(name) << QString(action) << before << prompted << after;
        };
        // Whitespace-only text counts as blank. Here focusing the heading description with heading
        // "   " puts the heading prompt in that box and empties both boxes below it.
        row("heading desc, blank heading", "txtCatDesc", {"   ", "Food", "Grocer"}, 0, {H, "", ""});
        row("heading desc, heading there", "txtCatDesc", {"Home", "Food", "Grocer"}, -1, {"Home", "Food", "Grocer"});
        row("category box, no heading", "cboSubCatName", {"", "", ""}, 0, {H, "", ""});
        // A box that already holds its prompt text counts as empty, so the prompt is shown again
        // and the box is painted again.
        row("category box, heading prompt", "cboSubCatName", {H, "", ""}, 0, {H, "", ""});
        row("category desc, no category", "txtSubCatDesc", {"Home", "", "Grocer"}, 1, {"Home", C, ""});
        row("account box, blank category", "cboAcctName", {"Home", "  ", ""}, 1, {"Home", C, ""});
        row("account type, no account", "cboAcctType", {"Home", "Food", ""}, 2, {"Home", "Food", A});
        row("account desc, no heading", "txtAcctDesc", {"", "Food", "Grocer"}, 0, {H, "", ""});
        // The account prompt already in the account box counts as no account, so focusing the
        // deductible box prompts the account again.
        row("deductible, account prompt", "chkDed", {"Home", "Food", A}, 2, {"Home", "Food", A});
        // The heading buttons check only the heading box; a single space is treated like an empty
        // box.
        row("save heading", "cmdSaveCat", {"", "", ""}, 0, {H, "", ""});
        row("update heading", "cmdUpdCat", {" ", "", ""}, 0, {H, "", ""});
        row("delete heading", "cmdDelCat", {"", "", ""}, 0, {H, "", ""});
        // Save Category checks the heading before the category, so a missing heading is prompted
        // even when a category name is typed.
        row("save category, no heading", "cmdSaveSubCat", {"", "Food", ""}, 0, {H, "", ""});
        row("save category, no category", "cmdSaveSubCat", {"Home", "", ""}, 1, {"Home", C, ""});
        // Unlike Save Category, Update Category checks only its own box: the heading stays empty
        // and keeps its normal colour.
        row("update category tests no heading", "cmdUpdSubCat", {"", "", ""}, 1, {"", C, ""});
        row("delete category, prompt text", "cmdDelSubCat", {"", C, ""}, 1, {"", C, ""});
        row("save account", "cmdSaveAcct", {"Home", "Food", ""}, 2, {"Home", "Food", A});
        // Update Account also tests only the account box, leaving the blank heading and category
        // untouched.
        row("update account tests only it", "cmdUpdAcct", {"", "", ""}, 2, {"", "", A});
        row("delete account, blank", "cmdDelAcct", {"", "", " "}, 2, {"", "", A});
    }

    void emptyParentPrompts()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, before);
        QFETCH(int, prompted);
        QFETCH(QStringList, after);
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        category(c.db(), 1, 1, "Food", "ann");
        account(c.db(), 1, 1, 1, "Grocer", "ann");
        frmCategories& w = c.open();
        // Leaves the focused box before the texts are set, so nothing done on leaving can alter
        // the table's texts.
        c.leave();
        ComboBox* boxes[3] = {w.cboCatName, w.cboSubCatName, w.cboAcctName};
        for (int i = 0; i < 3; ++i) boxes[i]->setText(before[i]);

        // A push button is pressed and any other widget is only focused, because focus alone fires
        // the prompt check.
        QWidget* target = w.findChild<QWidget*>(action);
        QVERIFY(target);
        if (auto* b = qobject_cast<QPushButton*>(target))
            c.press(b);
        else
            c.focus(target);

        QCOMPARE(nameTexts(w), after);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(colour(boxes[i]), i == prompted ? frmCategories::AlarmColour : frmCategories::NormalColour);
        QVERIFY(c.shown().isEmpty());
        // The seed holds one category and one account. A total that is still 2 shows that no
        // prompt path added or deleted a row.
        QCOMPARE(c.count("select count(*) from Category") + c.count("select count(*) from Account"), qint64(2));
    }

    // The name boxes refuse a typed apostrophe and drop pasted ones when left; the
    // descriptions keep theirs.
    void apostrophes()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        category(c.db(), 1, 1, "Food", "ann");
        frmCategories& w = c.open();
        // The typed apostrophe is refused as a key, so "Mo'ms" arrives as "Moms".
        c.type(w.cboCatName, "Mo'ms");
        QCOMPARE(w.cboCatName->Text(), QString("Moms"));
        c.type(w.txtCatDesc, "Mom's");
        QCOMPARE(w.txtCatDesc->Text(), QString("Mom's"));

        c.focus(w.cboCatName);
        // Selects everything first so the paste replaces "Moms" instead of being added to it.
        w.cboCatName->lineEdit()->selectAll();
        paste(w.cboCatName, "Dad's");
        QCOMPARE(w.cboCatName->Text(), QString("Dad's"));
        // A pasted apostrophe stays until the box loses focus; leaving then strips it.
        c.leave();
        QCOMPARE(w.cboCatName->Text(), QString("Dads"));

        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.focus(w.cboAcctName);
        // The typed apostrophe is dropped, giving "Joe", and the pasted "'s" is appended, giving
        // "Joe's" until leave turns it into "Joes".
        QTest::keyClicks(w.cboAcctName, "Jo'e");
        paste(w.cboAcctName, "'s");
        QCOMPARE(w.cboAcctName->Text(), QString("Joe's"));
        c.leave();
        QCOMPARE(w.cboAcctName->Text(), QString("Joes"));
        c.type(w.txtAcctDesc, "Joe's place");
        c.press(w.cmdSaveAcct);
        // Rows come back with their fields joined by "|": the name is saved without its
        // apostrophe, the description with it.
        QCOMPARE(c.rows("select AcctName, AcctDesc from Account"), QStringList{"Joes|Joe's place"});
    }

    void clearAllKeepsNumbersAndLists()
    {
        Cats c;
        // The numbers 4, 2 and 3 differ from any default, so the checks after Clear show which
        // counters survive it.
        heading(c.db(), 4, "Home", "ann");
        category(c.db(), 4, 2, "Food", "ann");
        account(c.db(), 4, 2, 3, "Grocer", "ann", "Revolving", "corner", true);
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.pick(w.cboAcctName, "Grocer");
        QVERIFY(w.chkDed->isChecked());
        c.press(w.cmdClear);
        QCOMPARE(nameTexts(w), (QStringList{"", "", ""}));
        for (QLineEdit* e : {w.txtCatDesc, w.txtSubCatDesc, w.txtAcctDesc}) QVERIFY(e->text().isEmpty());
        QCOMPARE(w.cboAcctType->Text(), QString());
        QVERIFY(!w.chkDed->isChecked());
        // After Clear the heading numbers stay 4, the account number stays 3 and the category
        // number resets to 0, and all three lists keep their items.
        QCOMPARE(w.CurCatNum, 4);
        QCOMPARE(w.KeyCatNum, 4);
        QCOMPARE(w.CurAcctNum, 3);
        QCOMPARE(w.CurSubCatNum, 0);
        QCOMPARE(items(w.cboCatName), QStringList{"Home"});
        QCOMPARE(items(w.cboSubCatName), QStringList{"Food"});
        QCOMPARE(items(w.cboAcctName), QStringList{"Grocer"});

        // The heading frame's Clear also empties the lists below it, not its own.
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        // The heading frame's Clear empties the category and account lists but leaves the heading
        // list as it was.
        c.press(w.cmdClearCat);
        QCOMPARE(nameTexts(w), (QStringList{"", "", ""}));
        QCOMPARE(items(w.cboCatName), QStringList{"Home"});
        QVERIFY(items(w.cboSubCatName).isEmpty());
        QVERIFY(items(w.cboAcctName).isEmpty());
        QCOMPARE(w.CurCatNum, 4);
    }

    // Enter and the keypad's Enter press the button that holds the focus, as Space does.
    void enterPressesTheFocusedButton()
    {
        Cats c;
        frmCategories& w = c.open();
        c.type(w.cboCatName, "Home");
        c.focus(w.cmdSaveCat);
        // Return on the focused Save button saves "Home", just as a click would.
        QTest::keyClick(w.cmdSaveCat, Qt::Key_Return);
        QCOMPARE(c.rows("select CatName from Category"), QStringList{"Home"});
        c.retype(w.cboCatName, "Work");
        c.focus(w.cmdClear);
        // Keypad Enter on Clear empties the boxes and saves nothing, so the retyped "Work" never
        // reaches the table.
        QTest::keyClick(w.cmdClear, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(nameTexts(w), (QStringList{"", "", ""}));
        QCOMPARE(c.rows("select CatName from Category"), QStringList{"Home"});
    }

    void exitPutsANewAccountIntoThePayeeList()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        category(c.db(), 1, 1, "Food", "ann");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.type(w.cboAcctName, "Grocer");
        c.press(w.cmdSaveAcct);
        // Saving an account does not update the main window's payee list; only Exit does that.
        QVERIFY(!items(c.main->cboFlexName).contains("Grocer"));
        c.press(w.cmdExit);
        // Exit unloads the categories window and leaves the main window visible.
        QVERIFY(!c.t->forms().isLoaded<frmCategories>());
        QVERIFY(c.main->isVisible());
        QCOMPARE(items(c.main->cboFlexName), QStringList{"Grocer"});
    }

    void otherButtonsOpenTheirWindows()
    {
        Cats c;
        frmCategories& w = c.open();
        c.press(w.cmdCatHelp);
        QVERIFY(c.t->forms().isLoaded<frmHelpAddCat>());
        c.press(w.cmdSubCatHelp);
        QVERIFY(c.t->forms().isLoaded<frmHelpAddSubCat>());
        c.press(w.cmdAcctHelp);
        QVERIFY(c.t->forms().isLoaded<frmHelpAddAcct>());
        // Clears the recorded dialogs before Move is pressed; Move opens its window while the
        // categories window stays loaded.
        c.t.dialogs.clear();
        c.press(w.cmdMove);
        QVERIFY(c.t->forms().isLoaded<frmMove>());
        QVERIFY(c.t->forms().isLoaded<frmCategories>());

        // With Exit hidden (the new-payee dialog's New Category) Return shows in its place.
        w.cmdExit->setVisible(false);
        QVERIFY(w.cmdReturn->isVisible());
        // Return opens frmAddCat and unloads the categories window.
        c.press(w.cmdReturn);
        QVERIFY(c.t->forms().isLoaded<frmAddCat>());
        QVERIFY(!c.t->forms().isLoaded<frmCategories>());
        // Runs pending deferred deletes so the unloaded window is gone before show builds a new
        // one; the new one starts with Exit showing and Return hidden.
        processDeferredDeletes();
        frmCategories& again = c.t->forms().show<frmCategories>();
        QVERIFY(again.cmdExit->isVisible() && !again.cmdReturn->isVisible());

        // Exit hidden while the window is loaded hidden: Return shows once it is shown.
        c.t->forms().unload<frmCategories>();
        processDeferredDeletes();
        // get loads the window without showing it. Exit is hidden before the first show, and
        // Return must still appear when show is called.
        frmCategories& hidden = c.t->forms().get<frmCategories>();
        hidden.cmdExit->setVisible(false);
        c.t->forms().show<frmCategories>();
        QVERIFY(hidden.cmdReturn->isVisible() && !hidden.cmdExit->isVisible());
    }
};

// Covers the heading frame: numbering, save against update, duplicate checks, a failed insert, and
// delete with either answer.
class HeadingsTest : public QObject {
    Q_OBJECT
private slots:
    // The first heading gets number 1, and each later one gets the user's highest number plus one.
    void numberedOneThenHighestPlusOne()
    {
        Cats c;
        frmCategories& w = c.open();
        c.type(w.cboCatName, "Home");
        QCOMPARE(w.CurCatNum, 1);
        c.press(w.cmdSaveCat);
        QCOMPARE(c.shown(), QStringList{"Category Saved."});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::Information);
        // Saved with a blank description; the tree and the list show it, the box is empty.
        QCOMPARE(c.rows("select CatNum, CatName, CatDesc, UID from Category"), QStringList{"1|Home| |ann"});
        QCOMPARE(tree(w.TreeView1), QStringList{"Home"});
        QCOMPARE(items(w.cboCatName), QStringList{"Home"});
        QCOMPARE(w.cboCatName->Text(), QString());

        heading(c.db(), 7, "Far", "ann");
        heading(c.db(), 9, "Bobs", "bob");
        c.type(w.cboCatName, "Work");
        c.type(w.txtCatDesc, "Job");
        c.press(w.cmdSaveCat);
        // Ann holds 1 and 7 and bob holds 9, so only ann's highest counts: 7 + 1 = 8 rather than
        // 10.
        QCOMPARE(c.rows("select CatNum, CatDesc from Category where CatName = 'Work'"), QStringList{"8|Job"});
        QCOMPARE(tree(w.TreeView1), (QStringList{"Far", "Home", "Work"}));
    }

    // Picking a heading then typing another name: Update renames the picked one, Save
    // makes a new one.
    void pickAgainstNewSave()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann", "house");
        heading(c.db(), 2, "Work", "ann");
        category(c.db(), 1, 1, "Food", "ann");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Work");
        // Picking a different heading must empty the category box, which shows that a pick resets
        // the levels below it.
        c.type(w.cboSubCatName, "x");  // below the heading, emptied by the next pick
        c.pick(w.cboCatName, "Home");
        QCOMPARE(w.txtCatDesc->text(), QString("house"));
        QCOMPARE(w.KeyCatNum, 1);
        QCOMPARE(w.cboSubCatName->Text(), QString());

        w.cboCatName->setText("");
        c.type(w.cboCatName, "Household");
        w.txtCatDesc->clear();
        // Update acts on the picked heading's number (KeyCatNum 1), so row 1 is renamed instead of
        // a new row being added.
        c.press(w.cmdUpdCat);
        QCOMPARE(c.shown(), QStringList{"Record Updated"});
        QCOMPARE(c.t.dialogs.shown()[0].title, QString("Record is Updated"));
        // Renamed in place, its number and its categories kept; an empty description stays empty.
        QCOMPARE(c.rows("select CatNum, CatName, CatDesc from Category order by CatNum"),
                 (QStringList{"1|Household|", "2|Work| "}));
        QCOMPARE(tree(w.TreeView1), (QStringList{"Household", "  Food", "Work"}));
        // After an update the tree is rebuilt without the expansion done at load.
        QVERIFY(!node(w.TreeView1, "Household")->isExpanded());  // rebuilt collapsed
        QCOMPARE(w.cboCatName->Text(), QString());

        c.pick(w.cboCatName, "Work");
        w.cboCatName->setText("");
        c.type(w.cboCatName, "Hobby");
        // Save ignores the earlier pick of Work and inserts Hobby with the next number, 3.
        c.press(w.cmdSaveCat);
        QCOMPARE(c.rows("select CatNum, CatName from Category order by CatNum"),
                 (QStringList{"1|Household", "2|Work", "3|Hobby"}));
    }

    void duplicatesRefusedInAnyCaseButWildcardsArePlain()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        heading(c.db(), 2, "AXB", "ann");
        heading(c.db(), 1, "Shared Name", "bob");
        frmCategories& w = c.open();
        // Typing a name that matches an existing heading in any case sets CurCatNum to that
        // heading's number, here 1.
        c.type(w.cboCatName, "hOME");
        QCOMPARE(w.CurCatNum, 1);
        c.press(w.cmdSaveCat);
        // The duplicate is refused with no icon; both the box and the heading list are emptied,
        // and ann still has only two rows.
        QCOMPARE(c.shown(), QStringList{kHeadingInUse});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::None);
        QCOMPARE(w.cboCatName->Text(), QString());
        QVERIFY(items(w.cboCatName).isEmpty());
        QCOMPARE(c.count("select count(*) from Category where UID = 'ann'"), qint64(2));

        // "_" is no wildcard: A_B is a name of its own, and picking it finds it.
        c.t.dialogs.clear();
        c.type(w.cboCatName, "A_B");
        // "A_B" matches nothing, so CurCatNum becomes the next number, 3. Picking AXB afterwards
        // yields 2, which shows "_" was not treated as a wildcard.
        QCOMPARE(w.CurCatNum, 3);
        c.press(w.cmdSaveCat);
        QCOMPARE(c.shown(), QStringList{"Category Saved."});
        c.pick(w.cboCatName, "A_B");
        QCOMPARE(w.CurCatNum, 3);
        c.pick(w.cboCatName, "AXB");
        QCOMPARE(w.CurCatNum, 2);
        // Another user's name is free.
        c.t.dialogs.clear();
        w.cboCatName->setText("");
        c.type(w.cboCatName, "Shared Name");
        c.press(w.cmdSaveCat);
        QCOMPARE(c.shown(), QStringList{"Category Saved."});
    }

    void updateKeepsNamesUniqueAndNeedsAPick()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        heading(c.db(), 2, "Work", "ann");
        frmCategories& w = c.open();
        // Nothing picked: the window's prompt, nothing changed.
        c.type(w.cboCatName, "Garden");
        // Update with no heading picked shows the heading prompt in alarm colour, with no message
        // box and no change.
        c.press(w.cmdUpdCat);
        QCOMPARE(w.cboCatName->Text(), frmCategories::HeadingPrompt);
        QCOMPARE(colour(w.cboCatName), frmCategories::AlarmColour);
        QVERIFY(c.shown().isEmpty());

        c.pick(w.cboCatName, "Home");
        w.cboCatName->setText("");
        // Renaming Home to "WORK" collides with Work regardless of case, so both names stay as
        // they were.
        c.type(w.cboCatName, "WORK");
        c.press(w.cmdUpdCat);
        QCOMPARE(c.shown(), QStringList{kHeadingInUse});
        QCOMPARE(c.rows("select CatName from Category order by CatNum"), (QStringList{"Home", "Work"}));

        // Its own name in another letter case is no duplicate.
        c.t.dialogs.clear();
        c.pick(w.cboCatName, "Home");
        w.cboCatName->setText("");
        // The heading's own row is left out of the duplicate check, so changing only the letter
        // case is allowed.
        c.type(w.cboCatName, "HOME");
        c.press(w.cmdUpdCat);
        QCOMPARE(c.shown(), QStringList{"Record Updated"});
        QCOMPARE(c.rows("select CatName from Category order by CatNum"), (QStringList{"HOME", "Work"}));
    }

    void failedInsertReportsAndClaimsNoSuccess()
    {
        Cats c;
        // The trigger aborts every insert into Category, forcing the Save to fail inside the
        // database.
        c.db().exec("create trigger NoHeadings before insert on Category"
                    " begin select raise(abort, 'disk is full'); end");
        frmCategories& w = c.open();
        c.type(w.cboCatName, "Home");
        c.press(w.cmdSaveCat);
        // Exactly one message appears, the error, and never "Category Saved."; its fixed prefix
        // and the database text are checked, and the text is also logged.
        QCOMPARE(c.shown().size(), 1);
        QVERIFY(c.shown()[0].startsWith("An error occurred in frmSplash.form_load. "));
        QVERIFY(c.shown()[0].contains("disk is full"));
        QVERIFY(c.t.logText().contains("disk is full"));
        QCOMPARE(c.count("select count(*) from Category"), qint64(0));
        // After the failure the typed name is kept in the box, and no row exists.
        QCOMPARE(w.cboCatName->Text(), QString("Home"));
    }

    void deleteAnsweredNoChangesNothing()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        category(c.db(), 1, 1, "Food", "ann");
        const int bank = addBank(c.db(), "Own", "ann");
        trans(c.db(), bank, "Grocer", 1, 1, 1, "5.00");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.t.dialogs.answer(Answer::No);
        c.press(w.cmdDelCat);
        QCOMPARE(c.shown(), QStringList{kDeleteHeading});
        // The confirmation offers Yes and No; No leaves the heading, its category and its
        // transaction, three rows in total, and keeps the heading picked.
        QCOMPARE(c.t.dialogs.shown()[0].buttons, Buttons::YesNo);
        QCOMPARE(c.count("select count(*) from Category") + c.count("select count(*) from SubCategory") +
                     c.count("select count(*) from Transactions"),
                 qint64(3));
        QCOMPARE(w.cboCatName->Text(), QString("Home"));
    }

    // Yes removes the heading, everything under it and its transactions in every bank
    // the user owns or shares, with no bank chosen; another user's rows with the same
    // numbers stay, also in the bank the two share. Balances are recomputed.
    void deleteAnsweredYesReachesTheUsersBanksOnly()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        heading(db, 2, "Work", "ann");
        category(db, 1, 1, "Food", "ann");
        account(db, 1, 1, 1, "Grocer", "ann");
        account(db, 1, 1, 2, "Baker", "ann");
        account(db, 2, 1, 1, "Boss", "ann");
        heading(db, 1, "Bobs Home", "bob");
        category(db, 1, 1, "Bobs Food", "bob");
        account(db, 1, 1, 1, "Fuel", "bob");
        // Own belongs to ann, Joint is bob's but shared with ann, and Bobs is bob's alone. Only
        // the first two are reachable by ann's delete.
        const int own = addBank(db, "Own", "ann");
        const int shared = addBank(db, "Joint", "bob", "ann");
        const int bobs = addBank(db, "Bobs", "bob");
        // The amounts are entered in order so the running balance follows entry order. The Boss
        // rows stay under heading 2 while the Grocer and Baker rows go with heading 1.
        trans(db, own, "Boss", 2, 1, 1, "-100.00", QDate(2026, 1, 1));
        trans(db, own, "Grocer", 1, 1, 1, "10.00", QDate(2026, 1, 2));
        trans(db, own, "Boss", 2, 1, 1, "-50.00", QDate(2026, 1, 3));
        trans(db, own, "Baker", 1, 1, 2, "5.00", QDate(2026, 1, 4));
        // This row and the Fuel row after it carry the same numbers 1, 1, 1; only ann's is
        // removed, while bob's Fuel stays in the bank they share.
        trans(db, shared, "Hold for Grocer", 1, 1, 1, "7.00");
        trans(db, shared, "Fuel", 1, 1, 1, "20.00");
        trans(db, bobs, "Fuel", 1, 1, 1, "30.00");
        // Balances are passed only for the Own bank here, so Joint's final balance shows that the
        // delete itself recomputed it.
        passBalances(db, QString::number(own));
        frmCategories& w = c.open();
        // No bank is chosen, yet the delete still reaches every bank ann owns or shares.
        QCOMPARE(c.t->state().CurrentBankNum, 0);

        c.pick(w.cboCatName, "Home");
        c.t.dialogs.answer(Answer::Yes);
        c.press(w.cmdDelCat);
        QCOMPARE(c.shown(), QStringList{kDeleteHeading});
        QCOMPARE(c.rows("select CatName from Category where UID = 'ann'"), QStringList{"Work"});
        QCOMPARE(c.count("select count(*) from SubCategory where UID = 'ann'"), qint64(0));
        QCOMPARE(c.rows("select AcctName from Account where UID = 'ann'"), QStringList{"Boss"});
        // Own's balances are recomputed from the two remaining Boss rows: -100 gives 100 and -50
        // more gives 150. Joint's Fuel gives -20.00, and bob's own bank keeps its blank balance.
        QCOMPARE(c.rows("select Bank, Payor_Payee, Balance from Transactions order by TransNum"),
                 (QStringList{QString("%1|Boss|100.00").arg(own), QString("%1|Boss|150.00").arg(own),
                              QString("%1|Fuel|-20.00").arg(shared), QString("%1|Fuel| ").arg(bobs)}));
        QCOMPARE(c.count("select count(*) from Category where UID = 'bob'"), qint64(1));
        QCOMPARE(tree(w.TreeView1), QStringList{"Work"});
        QCOMPARE(items(w.cboCatName), QStringList{"Work"});
        QCOMPARE(nameTexts(w), (QStringList{"", "", ""}));
    }

    // The register shown is reloaded after the delete.
    void deleteReloadsTheRegister()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        account(db, 1, 1, 1, "Grocer", "ann");
        const int own = addBank(db, "Own", "ann");
        trans(db, own, "Salary", 2, 1, 1, "-100.00", QDate(2026, 1, 1));
        trans(db, own, "Grocer", 1, 1, 1, "10.00", QDate(2026, 1, 2));
        passBalances(db, QString::number(own));
        c.open();
        chooseBank(c.t, own);
        FlexGrid& g = *c.main->MSHFlexGridTrans;
        // Before the delete, grid row 2 column 2 holds the Grocer transaction.
        QCOMPARE(g.TextMatrix(2, 2), QString("Grocer"));
        frmCategories& w = *c.w;
        c.pick(w.cboCatName, "Home");
        c.t.dialogs.answer(Answer::Yes);
        c.press(w.cmdDelCat);
        // The delete reloads the grid, so Salary stays in row 1 and row 2 is empty.
        QCOMPARE(g.TextMatrix(1, 2), QString("Salary"));
        QCOMPARE(g.TextMatrix(2, 2), QString());
    }
};

// Covers moving the mouse over the tree: only an account node, or a node sharing its name with one
// of the user's accounts, fills the frames.
class TreeHoverTest : public QObject {
    Q_OBJECT
private slots:
    // Over an account's node the three frames show it, and Update Account then changes it.
    void hoverFillsTheFramesAndTheKeys()
    {
        Cats c;
        Database& db = c.db();
        // Home is heading 2, picked against Work, heading 1. Bob's Grocer uses 1, 1, 1, so a
        // lookup that ignored the user would match Work instead of Home.
        heading(db, 2, "Home", "ann", "house");
        heading(db, 1, "Work", "ann");
        category(db, 2, 3, "Food", "ann", "eating");
        account(db, 2, 3, 4, "Grocer", "ann", "Revolving", "corner", true);
        account(db, 1, 1, 1, "Grocer", "bob");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Work");
        QTreeWidgetItem* n = node(w.TreeView1, "Grocer");
        const QPoint at = w.TreeView1->visualItemRect(n).center();
        // Sends a real mouse move through the window, mapping the node's centre from viewport
        // coordinates to window coordinates.
        QTest::mouseMove(w.windowHandle(), w.TreeView1->viewport()->mapTo(&w, at));
        QCOMPARE(nameTexts(w), (QStringList{"Home", "Food", "Grocer"}));
        QCOMPARE(w.txtCatDesc->text(), QString("house"));
        QCOMPARE(w.txtSubCatDesc->text(), QString("eating"));
        QCOMPARE(w.txtAcctDesc->text(), QString("corner"));
        QCOMPARE(w.cboAcctType->Text(), QString("Revolving"));
        QVERIFY(w.chkDed->isChecked());
        // Hovering sets the heading, category and account keys to 2, 3 and 4, replacing the
        // earlier pick of Work.
        QCOMPARE((QList<int>{w.CurCatNum, w.KeyCatNum, w.CurSubCatNum, w.KeySubCatNum, w.KeyAcctNum}),
                 (QList<int>{2, 2, 3, 3, 4}));
        QVERIFY(c.shown().isEmpty());

        w.txtAcctDesc->setText("the corner shop");
        w.chkDed->setChecked(false);
        c.press(w.cmdUpdAcct);
        QCOMPARE(c.shown(), QStringList{"Account Updated"});
        // Update Account writes to the hovered keys, so ann's row 2, 3, 4 changes and the
        // deductible flag is saved as 0.
        QCOMPARE(c.rows("select CatNum, SubCatNum, AcctNum, AcctDesc, AcctDed from Account"
                        " where UID = 'ann'"),
                 QStringList{"2|3|4|the corner shop|0"});
    }

    void hoverOverOtherNodesChangesNothing()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        // Fuel is ann's heading but bob's account name, so hovering over it must not look up bob's
        // account.
        heading(db, 2, "Fuel", "ann");  // a heading named like another user's account
        category(db, 1, 1, "Food", "ann");
        account(db, 1, 1, 1, "Grocer", "ann");
        account(db, 1, 1, 1, "Fuel", "bob");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        const QList<int> before{w.CurCatNum, w.KeyCatNum, w.CurSubCatNum, w.KeySubCatNum, w.KeyAcctNum};
        for (const char* text : {"Fuel", "Home", "Food"}) {
            QTreeWidgetItem* n = node(w.TreeView1, text);
            // Calls the handler directly with a viewport point; the two zeros are the handler's
            // first two arguments.
            w.TreeView1_MouseMove(0, 0, w.TreeView1->visualItemRect(n).center());
        }
        // A point near the bottom of the viewport, below the last item, hits no node.
        w.TreeView1_MouseMove(0, 0, QPoint(5, w.TreeView1->viewport()->height() - 3));
        QCOMPARE(nameTexts(w), (QStringList{"Home", "", ""}));
        QCOMPARE((QList<int>{w.CurCatNum, w.KeyCatNum, w.CurSubCatNum, w.KeySubCatNum, w.KeyAcctNum}), before);
        QVERIFY(c.shown().isEmpty());
    }

    // A heading or category whose name is also one of the user's accounts shows that account.
    void nodeNamedLikeAnAccountShowsTheAccount()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        category(db, 1, 1, "Rent", "ann");
        account(db, 1, 1, 1, "Landlord", "ann");
        category(db, 1, 2, "Landlord", "ann");
        frmCategories& w = c.open();
        // The node is taken by index because a lookup by text could reach the Landlord account
        // node under Rent instead of the Landlord category.
        QTreeWidgetItem* n = w.TreeView1->topLevelItem(0)->child(1);
        QCOMPARE(n->text(0), QString("Landlord"));
        w.TreeView1_MouseMove(0, 0, w.TreeView1->visualItemRect(n).center());
        QCOMPARE(nameTexts(w), (QStringList{"Home", "Rent", "Landlord"}));
    }
};

ZF_TEST(CategoriesWindowTest)
ZF_TEST(HeadingsTest)
ZF_TEST(TreeHoverTest)
#include "tst_categories.moc"
