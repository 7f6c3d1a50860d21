// The category and account frames of the categories window.
#include "CategoriesFixture.h"
#include "TestMain.h"

#include "datastore/BalancePass.h"
#include "platform/FlexGrid.h"

#include <QClipboard>

using namespace catfix;

namespace {

// Each of the four messages is compared word for word with what the window shows, so any change to
// the window's wording must be made here as well.
const QString kCategoryInUse = "That category name is already in use. Please choose another.";
const QString kAccountInUse = "This account name is already in use. Please choose another account name.";
const QString kDeleteCategory = "Deleting a category will delete all records associated with it. Proceed?";
const QString kDeleteAccount = "This will delete all transactions associated with this account. Proceed?";

// Puts the text on the system clipboard and sends Ctrl+V to the box, so the whole text arrives as
// one paste. Keys typed one at a time are filtered as they arrive, and a paste is not, which the
// apostrophe tests rely on.
void paste(QWidget* box, const QString& text)
{
    // The clipboard belongs to the whole session, so each call replaces whatever was on it before.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// ann's tree: Home (1) with Food (1,1: Grocer 1, Baker 2) and Rent (1,2: Landlord 1),
// Work (2) with Pay (2,1: Boss 1); bob's tree carries the same numbers.
void tree1(Database& db)
{
    // ann's numbers and bob's numbers match on purpose. Heading 1, category 1,1 and account 1,1,1
    // exist for both users, so the tests can check that an action on ann's row leaves bob's row of
    // the same numbers alone.
    heading(db, 1, "Home", "ann");
    heading(db, 2, "Work", "ann");
    category(db, 1, 1, "Food", "ann", "eating");
    category(db, 1, 2, "Rent", "ann");
    category(db, 2, 1, "Pay", "ann");
    account(db, 1, 1, 1, "Grocer", "ann");
    account(db, 1, 1, 2, "Baker", "ann");
    account(db, 1, 2, 1, "Landlord", "ann");
    account(db, 2, 1, 1, "Boss", "ann");
    // Bob's rows use the same heading number 1 and category numbers 1,1 as ann's Home and Food,
    // and his account Fuel reuses 1,1,1.
    heading(db, 1, "Bobs Home", "bob");
    category(db, 1, 1, "Bobs Food", "bob");
    account(db, 1, 1, 1, "Fuel", "bob");
}

// ann's own bank, a bank bob owns and shares with ann, and bob's own bank.
struct Banks {
    // The bank ids that addBank returned, in the order the banks were added.
    int own, shared, bobs;
};
Banks banks(Database& db)
{
    // A braced list is evaluated left to right, so the banks are added in the order own, shared,
    // bobs. The shared bank has bob as its owner and ann as the user it is shared with.
    return {addBank(db, "Own", "ann"), addBank(db, "Joint", "bob", "ann"), addBank(db, "Bobs", "bob")};
}

// Builds a line in the same "a|b|c" shape that c.rows returns. For example, row(1, "Boss|100.00")
// gives "1|Boss|100.00".
QString row(int bank, const QString& rest) { return QString("%1|%2").arg(bank).arg(rest); }

}  // namespace

// Tests the category level, the second one: numbering, name checks, rename and delete, each for
// the current user only.
class CategoryLevelTest : public QObject {
    Q_OBJECT
private slots:
    // A new category takes one more than the highest number under its heading for the same user.
    // Home has 1, 2 and 5, so D gets 6. Bob's 9 under heading 1 is not counted, nor is his
    // category 0 under heading 2.
    void numberedPerHeadingAndUser()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        heading(db, 2, "Empty", "ann");
        category(db, 1, 1, "A", "ann");
        category(db, 1, 2, "B", "ann");
        category(db, 1, 5, "C", "ann");
        category(db, 2, 0, "Odd", "bob");
        category(db, 1, 9, "Bobs", "bob");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.type(w.cboSubCatName, "D");
        // The number is worked out while the name is typed, before anything is saved.
        QCOMPARE(w.CurSubCatNum, 6);
        c.press(w.cmdSaveSubCat);
        QCOMPARE(c.shown(), QStringList{"Category Saved."});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::Information);
        // A blank description is stored as a single space, not as an empty string.
        QCOMPARE(c.rows("select CatNum, SubCatNum, SubCatDesc, UID from SubCategory where SubCatName = 'D'"),
                 QStringList{"1|6| |ann"});
        // After a save the box is emptied and its list reloaded, and the list now holds the new
        // name.
        QCOMPARE(w.cboSubCatName->Text(), QString());
        QCOMPARE(items(w.cboSubCatName), (QStringList{"A", "B", "C", "D"}));

        c.pick(w.cboCatName, "Empty");
        c.type(w.cboSubCatName, "First");
        // The heading Empty has no categories, so the first one typed under it is numbered 1.
        QCOMPARE(w.CurSubCatNum, 1);
        // Typing a name that exists under the heading takes its number.
        c.pick(w.cboCatName, "Home");
        // The match ignores letter case: "c" finds C and takes its number 5 instead of the next
        // free number.
        c.type(w.cboSubCatName, "c");
        QCOMPARE(w.CurSubCatNum, 5);
    }

    // ann's Food lies under Home, so FOOD is refused under Work even though the letter case
    // differs. The number 2 shown is Work's next free number, since Pay holds 1.
    void nameUsedUnderAnotherHeadingRefused()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Work");
        c.type(w.cboSubCatName, "FOOD");
        QCOMPARE(w.CurSubCatNum, 2);
        c.press(w.cmdSaveSubCat);
        QCOMPARE(c.shown(), QStringList{kCategoryInUse});
        // A refusal shows no icon, while a successful save shows the information icon.
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::None);
        // The focus returns to the box, which refills its list and so empties it.
        QVERIFY(w.cboSubCatName->hasFocus());
        QCOMPARE(w.cboSubCatName->Text(), QString());
        QCOMPARE(items(w.cboSubCatName), QStringList{"Pay"});
        // ann still has her three categories, so nothing was saved.
        QCOMPARE(c.count("select count(*) from SubCategory where UID = 'ann'"), qint64(3));
        // Another user's category name is free.
        c.t.dialogs.clear();
        // Only bob owns "Bobs Food", so ann may use that name under Work.
        c.type(w.cboSubCatName, "Bobs Food");
        c.press(w.cmdSaveSubCat);
        QCOMPARE(c.shown(), QStringList{"Category Saved."});
    }

    // A typed apostrophe is dropped at once, while a pasted one stays until the box loses focus.
    // The description box keeps its apostrophe, as the stored "Bob's" shows.
    void pastedApostropheDroppedOnLeaving()
    {
        Cats c;
        heading(c.db(), 1, "Home", "ann");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.focus(w.cboSubCatName);
        QTest::keyClicks(w.cboSubCatName, "Bo'b");
        QCOMPARE(w.cboSubCatName->Text(), QString("Bob"));
        paste(w.cboSubCatName, "'s Shop");
        QCOMPARE(w.cboSubCatName->Text(), QString("Bob's Shop"));
        // Moving focus away is what runs the filter on the pasted text.
        c.leave();
        QCOMPARE(w.cboSubCatName->Text(), QString("Bobs Shop"));
        c.type(w.txtSubCatDesc, "Bob's");
        c.press(w.cmdSaveSubCat);
        QCOMPARE(c.rows("select SubCatName, SubCatDesc from SubCategory"), QStringList{"Bobs Shop|Bob's"});
    }

    void renameKeepsTheNumbers()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        // The heading typed, not picked: the category's pick alone keys the rename.
        c.type(w.cboCatName, "home");
        QCOMPARE(w.CurCatNum, 1);
        QCOMPARE(w.KeyCatNum, 0);
        c.pick(w.cboSubCatName, "Rent");
        // Rent was stored with a blank description, which is the single space, and the box shows
        // that space.
        QCOMPARE(w.txtSubCatDesc->text(), QString(" "));
        c.retype(w.cboSubCatName, "Housing");
        // The new name's number is Home's next free one, 3, since 1 and 2 are used. The update
        // still writes to the picked row 1,2, as the rows below show.
        QCOMPARE(w.CurSubCatNum, 3);
        w.txtSubCatDesc->setText("roof");
        c.press(w.cmdUpdSubCat);
        QCOMPARE(c.shown(), QStringList{"Category Updated"});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::Information);
        QCOMPARE(c.rows("select CatNum, SubCatNum, SubCatName, SubCatDesc from SubCategory"
                        " where UID = 'ann' order by CatNum, SubCatNum"),
                 (QStringList{"1|1|Food|eating", "1|2|Housing|roof", "2|1|Pay| "}));
        // Landlord keeps the numbers 1,2, so it follows the renamed category without being touched
        // itself.
        QCOMPARE(c.count("select count(*) from Account where CatNum = 1 and SubCatNum = 2"), qint64(1));
        // Each level of the tree is indented two spaces further than the one above it.
        QCOMPARE(tree(w.TreeView1).mid(0, 5), (QStringList{"Home", "  Food", "    Grocer", "    Baker", "  Housing"}));

        // Its own name in another case is fine; another category's name is refused.
        c.t.dialogs.clear();
        // Renaming a category to its own name in another letter case is accepted.
        c.retype(w.cboSubCatName, "HOUSING");
        c.press(w.cmdUpdSubCat);
        QCOMPARE(c.shown(), QStringList{"Category Updated"});
        c.t.dialogs.clear();
        // Pay lies under Work, yet its name is refused here under Home: the check covers every
        // heading of the user.
        c.retype(w.cboSubCatName, "pay");
        c.press(w.cmdUpdSubCat);
        QCOMPARE(c.shown(), QStringList{kCategoryInUse});
        QCOMPARE(c.rows("select SubCatName from SubCategory where CatNum = 1 and SubCatNum = 2"),
                 QStringList{"HOUSING"});
    }

    // A pick under one heading does not key an update under another.
    void stalePickRefusedOnUpdate()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.pick(w.cboCatName, "Work");
        c.type(w.cboSubCatName, "Snacks");
        c.press(w.cmdUpdSubCat);
        // This refusal brings up no dialog. Instead the box shows the prompt text in the alarm
        // colour.
        QCOMPARE(w.cboSubCatName->Text(), frmCategories::CategoryPrompt);
        QCOMPARE(colour(w.cboSubCatName), frmCategories::AlarmColour);
        QVERIFY(c.shown().isEmpty());
        // All three of ann's names are unchanged, so neither Food nor anything under Work was
        // renamed.
        QCOMPARE(c.rows("select SubCatName from SubCategory where UID = 'ann' order by rowid"),
                 (QStringList{"Food", "Rent", "Pay"}));

        // Nothing picked since the window opened: the fall-back finds no row, a plain refusal.
        Cats d;
        tree1(d.db());
        frmCategories& v = d.open();
        d.type(v.cboCatName, "home");
        d.type(v.cboSubCatName, "food");
        // Typing alone resolves the current numbers 1,1 but leaves the key at 0, so the update has
        // no picked row to act on.
        QCOMPARE((QList<int>{v.CurCatNum, v.CurSubCatNum, v.KeyCatNum}), (QList<int>{1, 1, 0}));
        d.press(v.cmdUpdSubCat);
        QCOMPARE(v.cboSubCatName->Text(), frmCategories::CategoryPrompt);
        QVERIFY(d.shown().isEmpty());
    }

    // The No answer is queued before the press. The counts are 4 categories (3 of ann's and 1 of
    // bob's), 5 accounts and 1 transaction, so nothing was removed and the name stays in the box.
    void deleteAnsweredNo()
    {
        Cats c;
        tree1(c.db());
        const Banks b = banks(c.db());
        trans(c.db(), b.own, "Grocer", 1, 1, 1, "5.00");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.t.dialogs.answer(Answer::No);
        c.press(w.cmdDelSubCat);
        QCOMPARE(c.shown(), QStringList{kDeleteCategory});
        QCOMPARE(c.count("select count(*) from SubCategory") + c.count("select count(*) from Account") +
                     c.count("select count(*) from Transactions"),
                 qint64(4 + 5 + 1));
        QCOMPARE(w.cboSubCatName->Text(), QString("Food"));
    }

    // With no bank chosen the delete reaches every bank of the user; another user's rows
    // with the same numbers stay, also in the bank the two share.
    void deleteReachesTheUsersBanksOnly()
    {
        Cats c;
        Database& db = c.db();
        tree1(db);
        const Banks b = banks(db);
        // The dates fix the order within the own bank, so that the balances below come out in a
        // known sequence.
        trans(db, b.own, "Boss", 2, 1, 1, "-100.00", QDate(2026, 1, 1));
        trans(db, b.own, "Grocer", 1, 1, 1, "10.00", QDate(2026, 1, 2));
        trans(db, b.own, "Landlord", 1, 2, 1, "40.00", QDate(2026, 1, 3));
        trans(db, b.own, "Baker", 1, 1, 2, "5.00", QDate(2026, 1, 4));
        trans(db, b.shared, "Grocer", 1, 1, 1, "7.00");
        trans(db, b.shared, "Fuel", 1, 1, 1, "20.00");
        trans(db, b.bobs, "Fuel", 1, 1, 1, "30.00");
        // The own bank gets its balances before the delete. Bob's bank is never given balances
        // here, so its row keeps a blank balance.
        passBalances(db, QString::number(b.own));
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.t.dialogs.answer(Answer::Yes);
        c.press(w.cmdDelSubCat);
        QCOMPARE(c.shown(), QStringList{kDeleteCategory});
        QCOMPARE(c.rows("select SubCatName from SubCategory where UID = 'ann' order by rowid"),
                 (QStringList{"Rent", "Pay"}));
        QCOMPARE(c.rows("select AcctName from Account where UID = 'ann' order by rowid"),
                 (QStringList{"Landlord", "Boss"}));
        // In the own bank the balance starts at 100.00 from Boss, and Landlord's 40.00 leaves
        // 60.00 once Grocer and Baker are gone. In the shared bank, ann's Grocer row goes and
        // bob's Fuel row stays, re-balanced to -20.00. Bob's own bank keeps its blank balance.
        QCOMPARE(c.rows("select Bank, Payor_Payee, Balance from Transactions order by TransNum"),
                 (QStringList{row(b.own, "Boss|100.00"), row(b.own, "Landlord|60.00"), row(b.shared, "Fuel|-20.00"),
                              row(b.bobs, "Fuel| ")}));
        QCOMPARE(c.count("select count(*) from Account where UID = 'bob'"), qint64(1));
        // After the delete the box is cleared, its number reset to 0 and its list reloaded, and
        // Food is gone from the tree.
        QCOMPARE(w.cboSubCatName->Text(), QString());
        QCOMPARE(w.CurSubCatNum, 0);
        QCOMPARE(items(w.cboSubCatName), QStringList{"Rent"});
        QCOMPARE(tree(w.TreeView1), (QStringList{"Home", "  Rent", "    Landlord", "Work", "  Pay", "    Boss"}));
    }

    // A typed name that is no category of the heading deletes nothing, and the window
    // still clears and reloads.
    void deleteOfAnUnknownNameChangesNoRow()
    {
        Cats c;
        Database& db = c.db();
        tree1(db);
        const Banks b = banks(db);
        trans(db, b.own, "Grocer", 1, 1, 1, "10.00");
        // This transaction carries 1,3, the very number an unknown name is given below, and it
        // must survive.
        trans(db, b.own, "Old", 1, 3, 1, "1.00");  // left by an earlier program's delete
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.type(w.cboSubCatName, "Nothing");
        // "Nothing" takes Home's next free number, 3. The delete still leaves the row with 1,3
        // alone, so it does not act on a number worked out for an unknown name.
        QCOMPARE(w.CurSubCatNum, 3);
        c.t.dialogs.answer(Answer::Yes);
        c.press(w.cmdDelSubCat);
        QCOMPARE(c.count("select count(*) from SubCategory") + c.count("select count(*) from Account") +
                     c.count("select count(*) from Transactions"),
                 qint64(4 + 5 + 2));
        QCOMPARE(w.cboSubCatName->Text(), QString());
    }
};

// Tests the account level, the third one: numbering, name checks, type expansion, the deductible
// flag, rename and delete.
class AccountLevelTest : public QObject {
    Q_OBJECT
private slots:
    // A new account takes one more than the highest number under its heading and category for the
    // same user. Food holds 1 and 4, so New gets 5. Rent's 7 and bob's 9 are ignored, and the list
    // shows only ann's Food accounts.
    void numberedPerHeadingCategoryAndUser()
    {
        Cats c;
        Database& db = c.db();
        heading(db, 1, "Home", "ann");
        category(db, 1, 1, "Food", "ann");
        category(db, 1, 2, "Rent", "ann");
        account(db, 1, 1, 1, "A", "ann");
        account(db, 1, 1, 4, "B", "ann");
        account(db, 1, 2, 7, "C", "ann");
        account(db, 1, 1, 9, "Bobs", "bob");
        heading(db, 2, "Work", "ann");
        category(db, 2, 1, "Pay", "ann");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.type(w.cboAcctName, "New");
        QCOMPARE(items(w.cboAcctName), (QStringList{"A", "B"}));
        QCOMPARE(w.CurAcctNum, 5);
        c.press(w.cmdSaveAcct);
        QCOMPARE(c.shown(), QStringList{"Account Saved."});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::Information);
        // A blank description, the type "Standard", not deductible.
        QCOMPARE(c.rows("select CatNum, SubCatNum, AcctNum, AcctType, AcctDesc, AcctDed, UID"
                        " from Account where AcctName = 'New'"),
                 QStringList{"1|1|5|Standard| |0|ann"});
        QCOMPARE(w.cboAcctName->Text(), QString());
        // The tree also shows the category Pay, which has no accounts.
        QCOMPARE(tree(w.TreeView1),
                 (QStringList{"Home", "  Food", "    A", "    B", "    New", "  Rent", "    C", "Work", "  Pay"}));

        c.pick(w.cboCatName, "Work");
        c.pick(w.cboSubCatName, "Pay");
        c.type(w.cboAcctName, "First");
        // Work's Pay has no accounts yet, so the first one is numbered 1.
        QCOMPARE(w.CurAcctNum, 1);
    }

    void nameUsedElsewhereRefused()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Work");
        c.pick(w.cboSubCatName, "Pay");
        c.type(w.cboAcctName, "landlord");
        // Landlord lies under Home and Rent but is refused under Work and Pay. The number 2 is
        // Pay's next free one, after Boss.
        QCOMPARE(w.CurAcctNum, 2);
        c.press(w.cmdSaveAcct);
        QCOMPARE(c.shown(), QStringList{kAccountInUse});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::None);
        // Unlike a refused category, the refused account name stays in the box.
        QCOMPARE(w.cboAcctName->Text(), QString("landlord"));
        QCOMPARE(c.count("select count(*) from Account where UID = 'ann'"), qint64(4));
        // Another user's account name is free.
        c.t.dialogs.clear();
        c.retype(w.cboAcctName, "Fuel");
        c.press(w.cmdSaveAcct);
        QCOMPARE(c.shown(), QStringList{"Account Saved."});
    }

    void pastedApostropheDroppedOnLeaving()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.focus(w.cboAcctName);
        paste(w.cboAcctName, "Joe's Diner");
        c.leave();
        QCOMPARE(w.cboAcctName->Text(), QString("Joes Diner"));
        // After leaving, the name is "Joes Diner", which is new, so it takes Food's next number:
        // 3, after Grocer 1 and Baker 2.
        QCOMPARE(w.CurAcctNum, 3);
    }

    // A single letter typed into the type box becomes its word, the rest of it selected, so
    // that typing on replaces it: a word typed or pasted in full stays as typed, and so does
    // a letter that Backspace left. "\b" is Backspace.
    void typeExpansion_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("typed");
        // Each row gives the keys sent or the text pasted, the text the box must show afterwards,
        // and the type that gets stored.
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("s") << "s" << false << "Standard" << "Standard";
        QTest::newRow("S") << "S" << false << "Standard" << "Standard";
        QTest::newRow("r") << "r" << false << "Revolving" << "Revolving";
        QTest::newRow("R") << "R" << false << "Revolving" << "Revolving";
        QTest::newRow("i") << "i" << false << "Installment" << "Installment";
        QTest::newRow("I") << "I" << false << "Installment" << "Installment";
        QTest::newRow("x") << "x" << false << "x" << "x";
        QTest::newRow("Savings pasted") << "Savings" << true << "Savings" << "Savings";
        QTest::newRow("S pasted") << "S" << true << "S" << "S";
        QTest::newRow("Standard typed") << "Standard" << false << "Standard" << "Standard";
        QTest::newRow("Savings typed") << "Savings" << false << "Savings" << "Savings";
        // The i becomes "Installment" with "nstallment" selected, and each following letter
        // replaces the selection. The result is the word with the capital I.
        QTest::newRow("installment typed") << "installment" << false << "Installment" << "Installment";
        QTest::newRow("Rev typed") << "Rev" << false << "Rev" << "Rev";
        // The r becomes "Revolving" with "evolving" selected. Backspace removes the selection and
        // leaves the capital R, which is not expanded again.
        QTest::newRow("r, Backspace") << "r\b" << false << "R" << "R";
        // The S becomes "Standard", and the a replaces the selected "tandard" to give "Sa". Two
        // letters are not expanded, so Backspace leaves "S".
        QTest::newRow("Sa, Backspace") << "Sa\b" << false << "S" << "S";
        // An empty type box is stored as the default, Standard.
        QTest::newRow("empty") << "" << false << "" << "Standard";
        // clang-format on
    }

    void typeExpansion()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        // An account name is typed first so that the save has something to save.
        c.type(w.cboAcctName, "Cheese Shop");
        c.focus(w.cboAcctType);
        if (pasted)
            paste(w.cboAcctType, typed);
        else
            QTest::keyClicks(w.cboAcctType, typed);
        QCOMPARE(w.cboAcctType->Text(), shown);
        // The word a letter became: what was not typed is selected.
        if (typed.size() == 1 && !pasted && shown.size() > 1) QCOMPARE(w.cboAcctType->SelText(), shown.mid(1));
        c.press(w.cmdSaveAcct);
        QCOMPARE(c.rows("select AcctType from Account where AcctName = 'Cheese Shop'"), QStringList{stored});
    }

    void deductibleRoundTrip()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.type(w.cboAcctName, "Doctor");
        c.focus(w.chkDed);
        // Space toggles the focused check box on.
        QTest::keyClick(w.chkDed, Qt::Key_Space);
        QVERIFY(w.chkDed->isChecked());
        c.press(w.cmdSaveAcct);
        QCOMPARE(c.rows("select AcctDed from Account where AcctName = 'Doctor'"), QStringList{"1"});
        // After a save the check box is cleared along with the other fields.
        QVERIFY(!w.chkDed->isChecked());
        c.pick(w.cboAcctName, "Doctor");
        QVERIFY(w.chkDed->isChecked());
        // Picking the account loads its stored flag and type. The type is Standard because none
        // was chosen when it was saved.
        QCOMPARE(w.cboAcctType->Text(), QString("Standard"));
        c.pick(w.cboAcctName, "Grocer");
        QVERIFY(!w.chkDed->isChecked());
    }

    void renameKeepsTheNumbers()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.pick(w.cboAcctName, "Baker");
        // A pick sets both the current and the key number to Baker's 2 and remembers its name.
        QCOMPARE((QList<int>{w.CurAcctNum, w.KeyAcctNum}), (QList<int>{2, 2}));
        QCOMPARE(w.KeyAcctName, QString("Baker"));
        c.retype(w.cboAcctName, "Bakery");
        w.cboAcctType->setText("Revolving");
        w.txtAcctDesc->setText("bread");
        w.chkDed->setChecked(true);
        c.press(w.cmdUpdAcct);
        QCOMPARE(c.shown(), QStringList{"Account Updated"});
        QCOMPARE(c.t.dialogs.shown()[0].icon, Icon::Information);
        // The update keeps the numbers 1,1,2 and writes the name, type, description and flag
        // together.
        QCOMPARE(c.rows("select CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed"
                        " from Account where UID = 'ann' and AcctNum = 2"),
                 QStringList{"1|1|2|Bakery|Revolving|bread|1"});
        QVERIFY(tree(w.TreeView1).contains("    Bakery"));

        // Another account's name is refused, in any letter case.
        c.t.dialogs.clear();
        // The name check ignores letter case, so GROCER is refused as Grocer's name.
        c.retype(w.cboAcctName, "GROCER");
        c.press(w.cmdUpdAcct);
        QCOMPARE(c.shown(), QStringList{kAccountInUse});
        QCOMPARE(c.count("select count(*) from Account where AcctName = 'Grocer'"), qint64(1));
    }

    void updateNeedsAPickUnderTheCategoryShown()
    {
        Cats c;
        tree1(c.db());
        frmCategories& w = c.open();
        // Nothing picked.
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.type(w.cboAcctName, "Milk");
        c.press(w.cmdUpdAcct);
        // With no account picked, Update puts the prompt in the box in the alarm colour and shows
        // no dialog.
        QCOMPARE(w.cboAcctName->Text(), frmCategories::AccountPrompt);
        QCOMPARE(colour(w.cboAcctName), frmCategories::AlarmColour);

        // A pick under Food, then another category: the pick no longer applies.
        c.pick(w.cboAcctName, "Grocer");
        // Picking another category makes the earlier pick of Grocer stale, so the update is
        // refused the same way.
        c.pick(w.cboSubCatName, "Rent");
        c.type(w.cboAcctName, "Milk");
        c.press(w.cmdUpdAcct);
        QCOMPARE(w.cboAcctName->Text(), frmCategories::AccountPrompt);
        QVERIFY(c.shown().isEmpty());
        QCOMPARE(c.rows("select AcctName from Account where UID = 'ann' order by rowid"),
                 (QStringList{"Grocer", "Baker", "Landlord", "Boss"}));
    }

    void deleteWithoutTransactionsAsksNothing()
    {
        Cats c;
        tree1(c.db());
        const Banks b = banks(c.db());
        // This transaction has Baker's numbers 1,1,2 but lies in bob's bank. It does not count as
        // Baker's, so no question is asked and the row survives the delete.
        trans(c.db(), b.bobs, "Fuel", 1, 1, 2, "3.00");  // bob's row with Baker's numbers
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.pick(w.cboAcctName, "Baker");
        c.press(w.cmdDelAcct);
        QVERIFY(c.shown().isEmpty());
        QCOMPARE(c.rows("select AcctName from Account where UID = 'ann' order by rowid"),
                 (QStringList{"Grocer", "Landlord", "Boss"}));
        QCOMPARE(c.count("select count(*) from Transactions"), qint64(1));
        QCOMPARE(w.cboAcctName->Text(), QString());
        QVERIFY(!tree(w.TreeView1).contains("    Baker"));

        // A name no account bears: a plain refusal, nothing deleted.
        c.type(w.cboAcctName, "Nobody");
        c.press(w.cmdDelAcct);
        QVERIFY(c.shown().isEmpty());
        // An unknown name is refused with the prompt, and all four of ann's accounts remain.
        QCOMPARE(w.cboAcctName->Text(), frmCategories::AccountPrompt);
        QCOMPARE(c.count("select count(*) from Account"), qint64(4));
    }

    // With transactions: No keeps everything; Yes removes the account and its rows in
    // the user's banks (in the shared bank only the rows that name it), recomputes the
    // balances and reloads the register.
    void deleteWithTransactions()
    {
        Cats c;
        Database& db = c.db();
        tree1(db);
        const Banks b = banks(db);
        trans(db, b.own, "Boss", 2, 1, 1, "-100.00", QDate(2026, 1, 1));
        trans(db, b.own, "Grocer", 1, 1, 1, "10.00", QDate(2026, 1, 2));
        trans(db, b.own, "Baker", 1, 1, 2, "5.00", QDate(2026, 1, 3));
        trans(db, b.shared, "Hold for Grocer", 1, 1, 1, "7.00");
        trans(db, b.shared, "Fuel", 1, 1, 1, "20.00");
        trans(db, b.bobs, "Fuel", 1, 1, 1, "30.00");
        passBalances(db, QString::number(b.own));
        c.open();
        chooseBank(c.t, b.own);
        FlexGrid& g = *c.main->MSHFlexGridTrans;
        QCOMPARE(g.TextMatrix(2, 2), QString("Grocer"));
        frmCategories& w = *c.w;
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.pick(w.cboAcctName, "Grocer");

        // The No answer is queued for the question that the press raises.
        c.t.dialogs.answer(Answer::No);
        c.press(w.cmdDelAcct);
        QCOMPARE(c.shown(), QStringList{kDeleteAccount});
        QCOMPARE(c.t.dialogs.shown()[0].buttons, Buttons::YesNo);
        // The counts are 5 accounts and 6 transactions, so nothing was removed.
        QCOMPARE(c.count("select count(*) from Account") + c.count("select count(*) from Transactions"), qint64(5 + 6));
        QCOMPARE(w.cboAcctName->Text(), QString("Grocer"));

        c.t.dialogs.clear();
        c.t.dialogs.answer(Answer::Yes);
        c.press(w.cmdDelAcct);
        QCOMPARE(c.shown(), QStringList{kDeleteAccount});
        QCOMPARE(c.count("select count(*) from Account where AcctName = 'Grocer'"), qint64(0));
        // The own bank is re-balanced: Boss starts at 100.00 and Baker's 5.00 leaves 95.00. In the
        // shared bank, the row whose payee names Grocer goes, and bob's Fuel row with the same
        // numbers stays at -20.00.
        QCOMPARE(c.rows("select Bank, Payor_Payee, Balance from Transactions order by TransNum"),
                 (QStringList{row(b.own, "Boss|100.00"), row(b.own, "Baker|95.00"), row(b.shared, "Fuel|-20.00"),
                              row(b.bobs, "Fuel| ")}));
        // The register of the chosen bank is reloaded. Baker moves up to row 2 with its new
        // balance, and row 3 is now empty.
        QCOMPARE(g.TextMatrix(1, 2), QString("Boss"));
        QCOMPARE(g.TextMatrix(2, 2), QString("Baker"));
        QCOMPARE(g.TextMatrix(2, 5), QString("95.00"));
        QCOMPARE(g.TextMatrix(3, 2), QString());
    }

    // The delete takes the numbers of the account it finds by name, wherever it lies,
    // never those of the category shown.
    void typedNameInAnotherCategoryDeletesOnlyThatAccount()
    {
        Cats c;
        Database& db = c.db();
        tree1(db);
        const Banks b = banks(db);
        trans(db, b.own, "Grocer", 1, 1, 1, "10.00");
        trans(db, b.own, "Landlord", 1, 2, 1, "40.00");
        frmCategories& w = c.open();
        c.pick(w.cboCatName, "Home");
        c.pick(w.cboSubCatName, "Food");
        c.pick(w.cboAcctName, "Grocer");
        // Retyping a name after the pick sends the delete to the account of that name: Landlord at
        // 1,2,1, not the picked Grocer.
        c.retype(w.cboAcctName, "Landlord");
        c.t.dialogs.answer(Answer::Yes);
        c.press(w.cmdDelAcct);
        QCOMPARE(c.shown(), QStringList{kDeleteAccount});
        QCOMPARE(c.rows("select AcctName from Account where UID = 'ann' order by rowid"),
                 (QStringList{"Grocer", "Baker", "Boss"}));
        // Only Landlord's transaction is gone, and Grocer's stays.
        QCOMPARE(c.rows("select Payor_Payee from Transactions"), QStringList{"Grocer"});
    }
};

// Another program changes the row the categories window picked, after the pick (or while Delete
// Account's question waits): Update Heading, Update Category, Update Account and Delete Account
// change nothing, say so, and the tree shows the file. A change of another row, or of another
// user's row of the same numbers, leaves the command to act as before.
class TreeAsPickedTest : public QObject {
    Q_OBJECT
private slots:
    // Each row names a command, the SQL that another program runs meanwhile, and whether the
    // command must still act.
    void actsOnlyOnTheRowAsPicked_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<bool>("acts");
        const QList<std::tuple<const char*, const char*, const char*, bool>> rows{
            {"heading", "name", "update Category set CatName = 'Household' where CatNum = 1 and UID = 'ann'", false},
            {"heading", "description", "update Category set CatDesc = 'ours' where CatNum = 1 and UID = 'ann'", false},
            {"heading", "deleted", "delete from Category where CatNum = 1 and UID = 'ann'", false},
            {"heading", "another heading", "update Category set CatName = 'Job' where CatNum = 2", true},
            {"heading", "bob's of that number", "update Category set CatName = 'Bobs' where UID = 'bob'", true},
            {"category", "name", "update SubCategory set SubCatName = 'Groceries' where SubCatName = 'Food'", false},
            {"category", "description", "update SubCategory set SubCatDesc = 'meals' where SubCatName = 'Food'", false},
            {"category", "deleted", "delete from SubCategory where SubCatName = 'Food'", false},
            {"category", "another category", "update SubCategory set SubCatName = 'Lodging' where SubCatName = 'Rent'",
             true},
            {"category", "bob's of those numbers",
             "update SubCategory set SubCatDesc = 'his' where SubCatName = 'Bobs Food'", true},
            {"category", "its heading", "update Category set CatDesc = 'ours' where CatNum = 1 and UID = 'ann'", true},
        };
        // The eight account cases are built once for Update Account and once for Delete Account,
        // 16 rows in all. The 11 heading and category rows follow, for 27 in total.
        for (const char* command : {"account", "account delete"}) {
            const QList<std::tuple<const char*, const char*, bool>> account{
                {"name", "update Account set AcctName = 'Bakery' where AcctName = 'Baker'", false},
                {"type", "update Account set AcctType = 'Revolving' where AcctName = 'Baker'", false},
                {"description", "update Account set AcctDesc = 'bread' where AcctName = 'Baker'", false},
                {"deductible", "update Account set AcctDed = 1 where AcctName = 'Baker'", false},
                {"deleted", "delete from Account where AcctName = 'Baker'", false},
                {"another account", "update Account set AcctName = 'Market' where AcctName = 'Grocer'", true},
                {"bob's of those numbers", "update Account set AcctDesc = 'his' where AcctName = 'Fuel'", true},
                {"a row of it stored",
                 "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                 " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo,"
                 " Bank) values ('2026-03-02', 'Baker', '2.00', ' ', ' ', 1, 1, 2, 'Payment',"
                 " 'Cash', 0, ' ', '1')",
                 true},
            };
            for (const auto& [name, sql, acts] : account)
                QTest::newRow(qPrintable(QString("%1, %2").arg(command, name)))
                    << QString(command) << QByteArray(sql) << acts;
        }
        for (const auto& [command, name, sql, acts] : rows)
            QTest::newRow(qPrintable(QString("%1, %2").arg(command, name)))
                << QString(command) << QByteArray(sql) << acts;
    }
    void actsOnlyOnTheRowAsPicked()
    {
        QFETCH(QString, command);
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, acts);
        Cats c;
        tree1(c.db());
        const int bank = addBank(c.db(), "Own", "ann");
        // The inserted transaction in the data names bank '1', so the bank must have id 1.
        QCOMPARE(bank, 1);
        // Baker gets a transaction so that Delete Account asks its question, which gives the
        // change a moment to happen while the question is open.
        trans(c.db(), bank, "Baker", 1, 1, 2, "5.00");
        frmCategories& w = c.open();
        // One sorted snapshot of all four tables, tagged h, c, a and t. An account's heading and
        // category are packed into one value, so 1,1 becomes 101.
        const char* tables =
            "select 'h', CatNum, CatName, CatDesc, UID from Category union all"
            " select 'c', CatNum, SubCatNum, SubCatName || '|' || SubCatDesc, UID from SubCategory"
            " union all select 'a', CatNum * 100 + SubCatNum, AcctNum, AcctName || '|' || AcctType"
            " || '|' || AcctDesc || '|' || AcctDed, UID from Account union all"
            " select 't', TransNum, AcctNum, Payor_Payee, Bank from Transactions order by 1, 2, 3, 4, 5";
        // The file as the other program leaves it.
        QStringList afterOther;
        // Runs the change as another program, then snapshots the file at once. The end of the test
        // can then prove that the command wrote nothing on top of it.
        const auto other = [&] {
            asAnotherProgram(c.db(), meanwhile);
            afterOther = c.rows(tables);
        };
        c.pick(w.cboCatName, "Home");
        QString done;
        // Each command picks and retypes first, and the change happens between the pick and the
        // press.
        if (command == "heading") {
            c.retype(w.cboCatName, "House");
            other();
            c.press(w.cmdUpdCat);
            done = "Record Updated";
        } else if (command == "category") {
            c.pick(w.cboSubCatName, "Food");
            c.retype(w.cboSubCatName, "Meals");
            other();
            c.press(w.cmdUpdSubCat);
            done = "Category Updated";
        } else {
            c.pick(w.cboSubCatName, "Food");
            c.pick(w.cboAcctName, "Baker");
            if (command == "account") {
                c.retype(w.cboAcctName, "Bread Shop");
                other();
                c.press(w.cmdUpdAcct);
                done = "Account Updated";
            } else {
                // For the delete, the change happens while the question is on screen, after the
                // press but before the Yes answer.
                c.t.dialogs.whileNextBoxOpen([&] { other(); });
                c.t.dialogs.answer(Answer::Yes);
                c.press(w.cmdDelAcct);
                done = kDeleteAccount;
            }
        }
        // When the command is meant to act, it shows its usual message and its own effect is
        // checked.
        if (acts) {
            QCOMPARE(c.shown(), QStringList{done});
            if (command == "heading") QCOMPARE(c.count("select count(*) from Category where CatName = 'House'"), 1);
            if (command == "category")
                QCOMPARE(c.count("select count(*) from SubCategory where SubCatName = 'Meals'"), 1);
            if (command == "account")
                QCOMPARE(c.count("select count(*) from Account where AcctName = 'Bread Shop'"), 1);
            if (command == "account delete") {
                QCOMPARE(c.count("select count(*) from Account where AcctNum = 2 and UID = 'ann'"), 0);
                QCOMPARE(c.count("select count(*) from Transactions where AcctNum = 2"), 0);
            }
            return;
        }
        QStringList expected;
        // A delete shows its question first and then the refusal.
        if (command == "account delete") expected << kDeleteAccount;
        // The message takes the first word of the command and the matching verb. For example,
        // "account delete" gives "This account was changed or deleted elsewhere since it was
        // picked, so nothing was deleted."
        expected << QString(
                        "This %1 was changed or deleted elsewhere since it was picked, so nothing was %2. The window "
                        "now shows the tree as it is.")
                        .arg(command.section(' ', 0, 0), command == "account delete" ? "deleted" : "updated");
        QCOMPARE(c.shown(), expected);
        // Nothing of the command's own: no row named as it would have named it, none deleted.
        for (const char* name : {"House", "Meals", "Bread Shop"})
            QCOMPARE(c.db().scalarInt("select (select count(*) from Category where CatName = ?1) + (select count(*)"
                                      " from SubCategory where SubCatName = ?1) + (select count(*) from Account"
                                      " where AcctName = ?1)",
                                      QString(name)),
                     qint64(0));
        // The one transaction stays, even where the other program deleted Baker's account row.
        QCOMPARE(c.count("select count(*) from Transactions"), 1);
        QCOMPARE(c.rows(tables), afterOther);
        // The tree is the file's.
        const QStringList shownTree = tree(w.TreeView1);
        // Reloading the tree from the file must not change what is shown, which proves the window
        // already shows the file.
        w.LoadTreeData();
        QCOMPARE(tree(w.TreeView1), shownTree);
    }
};

ZF_TEST(CategoryLevelTest)
ZF_TEST(AccountLevelTest)
ZF_TEST(TreeAsPickedTest)
#include "tst_categories_levels.moc"
