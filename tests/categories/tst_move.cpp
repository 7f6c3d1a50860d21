#include "Fixtures.h"
#include "Isolated.h"
#include "TestMain.h"
#include "categories/frmCategories.h"
#include "categories/frmMove.h"
#include "platform/Boxes.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace {

void heading(Database& db, int cat, const QString& name, const QString& uid)
{
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (?1, ?2, ' ', ?3)", cat, name, uid);
}

void category(Database& db, int cat, int sub, const QString& name, const QString& uid, const QString& desc = " ")
{
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID) values (?1, ?2, ?3, ?4, ?5)", cat,
            sub, name, desc, uid);
}

void account(Database& db, int cat, int sub, int acct, const QString& name, const QString& uid,
             const QString& type = "Standard", const QString& desc = " ", bool ded = false)
{
    db.exec("insert into Account values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", cat, sub, acct, name, type, desc, ded, uid);
}

void trans(Database& db, int bank, const QString& payee, int cat, int sub, int acct, const QString& amount)
{
    db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
            " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
            " values ('2026-03-01', ?1, ?2, ' ', ' ', ?3, ?4, ?5, 'Payment', 'Online', 0, ' ', ?6)",
            payee, amount, cat, sub, acct, QString::number(bank));
    recordAuthorByRule(db, db.lastInsertId());
}

QStringList items(const ComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->ListCount(); ++i) out << b->List(i);
    return out;
}

// Everything a move may touch.
QStringList everything(Database& db)
{
    return rowsOf(db, "select * from Category order by rowid") +
           rowsOf(db, "select * from SubCategory order by rowid") + rowsOf(db, "select * from Account order by rowid") +
           rowsOf(db, "select * from Transactions order by rowid");
}

// ann's tree: Household (Utilities: Power Co, Water Co; Food: Grocer), Business (Rent:
// Landlord; Supplies: Paper Co at number 5), Empty; bob's, stored first so that a look-up
// that forgets the user finds his: Home (Utilities: Power Co, Bob Gas; Bobs Own).
// Banks: ann's First, Joint (ann with bob), bob's own.
struct Tree {
    TestApp t;
    int first = 0, joint = 0, bobs = 0;
    Tree()
    {
        Database& db = t.db();
        heading(db, 1, "Home", "bob");
        category(db, 1, 1, "Utilities", "bob");
        category(db, 1, 2, "Bobs Own", "bob");
        account(db, 1, 1, 1, "Power Co", "bob");
        account(db, 1, 1, 2, "Bob Gas", "bob");
        heading(db, 1, "Household", "ann");
        heading(db, 2, "Business", "ann");
        heading(db, 3, "Empty", "ann");
        category(db, 1, 1, "Utilities", "ann", "house bills");
        category(db, 1, 2, "Food", "ann");
        category(db, 2, 1, "Rent", "ann");
        category(db, 2, 2, "Supplies", "ann");
        category(db, 2, 3, "Travel", "ann");
        account(db, 1, 1, 1, "Power Co", "ann", "Revolving", "lights", true);
        account(db, 1, 1, 2, "Water Co", "ann");
        account(db, 1, 2, 1, "Grocer", "ann");
        account(db, 2, 1, 1, "Landlord", "ann");
        account(db, 2, 2, 5, "Paper Co", "ann");
        first = addBank(db, "First", "ann");
        joint = addBank(db, "Joint", "ann", "bob");
        bobs = addBank(db, "Bobs", "bob");
        trans(db, first, "Power Co", 1, 1, 1, "10.00");
        trans(db, first, "Water Co", 1, 1, 2, "20.00");
        trans(db, first, "Grocer", 1, 2, 1, "30.00");
        // In the shared bank the rows are recorded as a file of before gets them: bob's
        // when they name his account only, else ann's, the bank's owner.
        trans(db, joint, "Power Co", 1, 1, 1, "40.00");  // names both users' Power Co: ann's
        trans(db, joint, "Hold for Water Co", 1, 1, 2, "50.00");
        trans(db, joint, "Bob Gas", 1, 1, 2, "60.00");   // bob's, with the numbers of ann's Water Co
        trans(db, joint, "Power Co", 1, 1, 3, "70.00");  // names no account: ann's
        trans(db, bobs, "Power Co", 1, 1, 1, "80.00");
        t->state().CurrentUser = "ann";
    }
    Database& db() { return t->db(); }
    frmMove& open() { return t->forms().show<frmMove>(); }
    // The numbers of each transaction, by bank and payee.
    QStringList transactions()
    {
        return rowsOf(db(), "select Bank, Payor_Payee, CatNum, SubCatNum, AcctNum from Transactions order by rowid");
    }
};

void choose(ComboBox* b, const QString& text)
{
    const int i = items(b).indexOf(text);
    QVERIFY2(i >= 0, qPrintable(text));
    b->setListIndex(i);
}

}  // namespace

class MoveTest : public QObject {
    Q_OBJECT
private slots:
    void listsAreTheUsersOwn()
    {
        Tree tr;
        frmMove& w = tr.open();
        QCOMPARE(items(w.cboMoveCat), (QStringList{"Food", "Rent", "Supplies", "Travel", "Utilities"}));
        QCOMPARE(items(w.cboMoveAcct), (QStringList{"Grocer", "Landlord", "Paper Co", "Power Co", "Water Co"}));
        // The target lists leave out the current parent.
        w.cboMoveCat->setText("utilities");
        w.cboNewHead_GotFocus();
        QCOMPARE(items(w.cboNewHead), (QStringList{"Business", "Empty"}));
        w.cboMoveAcct->setText("Landlord");
        w.cboNewCat_GotFocus();
        QCOMPARE(items(w.cboNewCat), (QStringList{"Food", "Supplies", "Travel", "Utilities"}));
        QVERIFY(tr.t.dialogs.shown().empty());
    }

    void categoryMoves()
    {
        Tree tr;
        frmMove& w = tr.open();
        w.cboMoveCat->setText("Utilities");
        w.cboNewHead_GotFocus();
        choose(w.cboNewHead, "Business");
        QTest::mouseClick(w.cmdMoveCat, Qt::LeftButton);
        QCOMPARE(tr.t.dialogs.texts(), QStringList{"Catagory moved."});
        QCOMPARE(tr.t.dialogs.shown()[0].icon, Icon::Information);

        // Highest number under the new heading + 1; name, description and owner kept.
        QCOMPARE(rowsOf(tr.db(), "select * from SubCategory where UID = 'ann' order by rowid"),
                 (QStringList{"1|2|Food| |ann", "2|1|Rent| |ann", "2|2|Supplies| |ann", "2|3|Travel| |ann",
                              "2|4|Utilities|house bills|ann"}));
        // Its accounts follow with their own numbers; bob's rows stay.
        QCOMPARE(rowsOf(tr.db(), "select CatNum, SubCatNum, AcctNum, AcctName, UID from Account order by rowid"),
                 (QStringList{"1|1|1|Power Co|bob", "1|1|2|Bob Gas|bob", "2|4|1|Power Co|ann", "2|4|2|Water Co|ann",
                              "1|2|1|Grocer|ann", "2|1|1|Landlord|ann", "2|2|5|Paper Co|ann"}));
        QCOMPARE(rowsOf(tr.db(), "select * from SubCategory where UID = 'bob' order by rowid"),
                 (QStringList{"1|1|Utilities| |bob", "1|2|Bobs Own| |bob"}));
        // Its transactions follow, in ann's banks only, and in the shared bank only the rows
        // ann entered: bob's Bob Gas, with the numbers of ann's Water Co, stays.
        const QString f = QString::number(tr.first), j = QString::number(tr.joint), b = QString::number(tr.bobs);
        QCOMPARE(tr.transactions(), (QStringList{f + "|Power Co|2|4|1", f + "|Water Co|2|4|2", f + "|Grocer|1|2|1",
                                                 j + "|Power Co|2|4|1", j + "|Hold for Water Co|2|4|2",
                                                 j + "|Bob Gas|1|1|2", j + "|Power Co|2|4|3", b + "|Power Co|1|1|1"}));
        // The banks that changed have their balances; the other bank is untouched.
        QCOMPARE(tr.db().scalarText("select Balance from Transactions where Bank = ?1 order by TransNum desc", f),
                 QString("-60.00"));
        QCOMPARE(tr.db().scalarText("select Balance from Transactions where Bank = ?1", b), QString(" "));

        // The boxes are empty and enabled; the categories window is loaded, hidden,
        // with the category under its new heading.
        for (ComboBox* box : {w.cboMoveCat, w.cboNewHead, w.cboMoveAcct, w.cboNewCat}) {
            QVERIFY(box->Text().isEmpty());
            QVERIFY(box->isEnabled());
        }
        frmCategories* c = tr.t->forms().loaded<frmCategories>();
        QVERIFY(c && !c->isVisible());
        const auto found = c->TreeView1->findItems("Utilities", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0]->parent()->text(0), QString("Business"));

        // The first category under a heading is number 1.
        w.cboMoveCat->setText("Food");
        w.cboNewHead->setText("empty");
        w.cmdMoveCat_Click();
        QCOMPARE(tr.db().scalarText("select CatNum || SubCatNum from SubCategory where SubCatName = 'Food'"),
                 QString("31"));
        QCOMPARE(
            tr.db().scalarText("select CatNum || SubCatNum || AcctNum from Transactions where Payor_Payee = 'Grocer'"),
            QString("311"));
    }

    void accountMoves()
    {
        Tree tr;
        frmMove& w = tr.open();
        w.cboMoveAcct->setText("Power Co");
        w.cboNewCat_GotFocus();
        choose(w.cboNewCat, "Supplies");
        QTest::mouseClick(w.cmdMoveAcct, Qt::LeftButton);
        QCOMPARE(tr.t.dialogs.texts(), QStringList{"Account moved."});
        QCOMPARE(tr.t.dialogs.shown()[0].icon, Icon::Information);
        // ann's account gets the highest number of the category + 1 and keeps the rest;
        // bob's account of the same name stays where it is.
        QCOMPARE(rowsOf(tr.db(), "select * from Account where AcctName = 'Power Co' order by rowid"),
                 (QStringList{"1|1|1|Power Co|Standard| |0|bob", "2|2|6|Power Co|Revolving|lights|1|ann"}));
        const QString f = QString::number(tr.first), j = QString::number(tr.joint), b = QString::number(tr.bobs);
        QCOMPARE(tr.transactions(), (QStringList{f + "|Power Co|2|2|6", f + "|Water Co|1|1|2", f + "|Grocer|1|2|1",
                                                 j + "|Power Co|2|2|6", j + "|Hold for Water Co|1|1|2",
                                                 j + "|Bob Gas|1|1|2", j + "|Power Co|1|1|3", b + "|Power Co|1|1|1"}));

        // The first account in a category is number 1; a hold follows its account, and
        // bob's row with the same numbers in the shared bank does not.
        w.cboMoveAcct->setText("water co");
        w.cboNewCat->setText("TRAVEL");
        w.cmdMoveAcct_Click();
        QCOMPARE(tr.db().scalarText("select CatNum || SubCatNum || AcctNum || AcctName from Account where UID = 'ann'"
                                    " order by rowid desc"),
                 QString("231Water Co"));
        Query q(tr.db(),
                "select Payor_Payee, CatNum || SubCatNum || AcctNum from Transactions where Bank = ?1 order by rowid");
        q.bindAll(j);
        QStringList joint;
        while (q.next()) joint << q.text(0) + "=" + q.text(1);
        QCOMPARE(joint, (QStringList{"Power Co=226", "Hold for Water Co=231", "Bob Gas=112", "Power Co=113"}));
    }

    // A move to the current parent is refused, whatever the letter case; nothing changes.
    void sameParentRefused_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<bool>("isAccount");
        QTest::addColumn<QString>("moving");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("category") << false << "Utilities" << "Household" << "Category " + iso("Utilities") + " is already a member of " + iso("Household") + ".";
        QTest::newRow("category, other case") << false << "utilities" << "HOUSEHOLD" << "Category " + iso("utilities") + " is already a member of " + iso("HOUSEHOLD") + ".";
        QTest::newRow("account, other case") << true << "Power Co" << "utilities" << "Account " + iso("Power Co") + " is already a member of " + iso("utilities") + ".";
        // clang-format on
    }
    void sameParentRefused() { refusedRun(); }

    // A name the user does not have is refused before anything changes.
    void lookupsRefused_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<bool>("isAccount");
        QTest::addColumn<QString>("moving");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        const QString noHead = "No such Heading exists. Please choose from the list.";
        const QString noCat = "No such Category exists. Please choose from the list.";
        const QString noAcct = "No such Account exists. Please choose from the list.";
        QTest::newRow("unknown category") << false << "Garden" << "Business" << noCat;
        QTest::newRow("bob's category") << false << "Bobs Own" << "Business" << noCat;
        QTest::newRow("bob's heading") << false << "Food" << "Home" << noHead;
        QTest::newRow("wildcard category") << false << "Foo_" << "Business" << noCat;
        QTest::newRow("bob's account") << true << "Bob Gas" << "Rent" << noAcct;
        QTest::newRow("wildcard account") << true << "Power_Co" << "Rent" << noAcct;
        QTest::newRow("unknown target category") << true << "Power Co" << "Nowhere" << noCat;
        QTest::newRow("bob's target category") << true << "Power Co" << "Bobs Own" << noCat;
        QTest::newRow("blank") << false << " " << "Business" << "";
        QTest::newRow("no target") << true << "Power Co" << "" << "";
        // clang-format on
    }
    void lookupsRefused() { refusedRun(); }

    // A failure in the middle of a move leaves everything as it was.
    void failureRollsBack_data()
    {
        QTest::addColumn<bool>("isAccount");
        QTest::newRow("category") << false;
        QTest::newRow("account") << true;
    }
    void failureRollsBack()
    {
        QFETCH(bool, isAccount);
        Tree tr;
        frmMove& w = tr.open();
        tr.db().exec(
            "create trigger Stuck before update on Transactions begin select raise(abort, 'disk is full'); end");
        const QStringList before = everything(tr.db());
        if (isAccount) {
            w.cboMoveAcct->setText("Power Co");
            w.cboNewCat->setText("Rent");
            QTest::mouseClick(w.cmdMoveAcct, Qt::LeftButton);
        } else {
            w.cboMoveCat->setText("Utilities");
            w.cboNewHead->setText("Business");
            QTest::mouseClick(w.cmdMoveCat, Qt::LeftButton);
        }
        QCOMPARE(tr.t.dialogs.shown().size(), size_t(1));
        QVERIFY(tr.t.dialogs.texts()[0].contains("disk is full"));
        QCOMPARE(everything(tr.db()), before);
    }

    // Entering one pair greys the other, which keeps its texts and still moves; Clear
    // and a completed move enable both again.
    void greying()
    {
        Tree tr;
        frmMove& w = tr.open();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmdClear));
        for (ComboBox* box : {w.cboMoveCat, w.cboNewHead, w.cboMoveAcct, w.cboNewCat}) QVERIFY(box->isEnabled());

        w.cboMoveCat->setFocus(Qt::TabFocusReason);
        QVERIFY(!w.cboMoveAcct->isEnabled() && !w.cboNewCat->isEnabled());
        QVERIFY(w.cboNewHead->isEnabled());
        QTest::mouseClick(w.cmdClear, Qt::LeftButton);
        QVERIFY(w.cboMoveAcct->isEnabled() && w.cboNewCat->isEnabled());

        w.cboMoveCat->setText("Rent");
        w.cboNewHead->setText("Household");
        w.cboMoveAcct->setFocus(Qt::TabFocusReason);
        QVERIFY(!w.cboMoveCat->isEnabled() && !w.cboNewHead->isEnabled());
        QCOMPARE(w.cboMoveCat->Text(), QString("Rent"));
        QTest::mouseClick(w.cmdMoveCat, Qt::LeftButton);
        QCOMPARE(tr.t.dialogs.texts(), QStringList{"Catagory moved."});
        QCOMPARE(tr.db().scalarText("select CatNum || SubCatNum from SubCategory where SubCatName = 'Rent'"),
                 QString("13"));
        for (ComboBox* box : {w.cboMoveCat, w.cboNewHead, w.cboMoveAcct, w.cboNewCat}) QVERIFY(box->isEnabled());
    }

private:
    void refusedRun()
    {
        QFETCH(bool, isAccount);
        QFETCH(QString, moving);
        QFETCH(QString, target);
        QFETCH(QString, message);
        Tree tr;
        frmMove& w = tr.open();
        const QStringList before = everything(tr.db());
        if (isAccount) {
            w.cboMoveAcct->setText(moving);
            w.cboNewCat->setText(target);
            QTest::mouseClick(w.cmdMoveAcct, Qt::LeftButton);
        } else {
            w.cboMoveCat->setText(moving);
            w.cboNewHead->setText(target);
            QTest::mouseClick(w.cmdMoveCat, Qt::LeftButton);
        }
        QCOMPARE(tr.t.dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(everything(tr.db()), before);
        QCOMPARE(isAccount ? w.cboMoveAcct->Text() : w.cboMoveCat->Text(), moving);
        QVERIFY(!tr.t->forms().isLoaded<frmCategories>());
    }
};

ZF_TEST(MoveTest)
#include "tst_move.moc"
