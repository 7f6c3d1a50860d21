#include "Fixtures.h"
#include "TestMain.h"
#include "categories/frmAddCat.h"
#include "categories/frmCategories.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace RegisterGrid;

namespace {

void heading(Database& db, int cat, const QString& name, const QString& uid)
{
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (?1, ?2, ' ', ?3)", cat, name, uid);
}

void category(Database& db, int cat, int sub, const QString& name, const QString& uid)
{
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID) values (?1, ?2, ?3, ' ', ?4)",
            cat, sub, name, uid);
}

void account(Database& db, int cat, int sub, int acct, const QString& name, const QString& uid)
{
    db.exec("insert into Account values (?1, ?2, ?3, ?4, 'Standard', ' ', 0, ?5)", cat, sub, acct, name, uid);
}

QStringList items(const ComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->ListCount(); ++i) out << b->List(i);
    return out;
}

// Picks a list item as the user does, which raises the list's Click.
void pick(ComboBox* b, const QString& text)
{
    const int i = items(b).indexOf(text);
    QVERIFY2(i >= 0, qPrintable(text));
    b->setListIndex(i);
}

// ann's register over one bank with a deposit; ann's tree: Household (Utilities with
// Power Co at number 3, Food empty) and Business (Rent); bob's heading Zed.
struct Road {
    TestApp t;
    frmTransactions* w = nullptr;
    int bank = 0;
    Road()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        heading(db, 2, "Business", "ann");
        heading(db, 1, "Household", "ann");
        heading(db, 1, "Zed", "bob");
        category(db, 1, 1, "Utilities", "ann");
        category(db, 1, 2, "Food", "ann");
        category(db, 2, 1, "Rent", "ann");
        category(db, 1, 1, "Bobs Own", "bob");
        account(db, 1, 1, 3, "Power Co", "ann");
        addTransaction(db, bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00", "1000.00"});
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
    }
    Database& db() { return t->db(); }
    qint64 count(const char* sql) { return db().scalarInt(sql); }
    qint64 transactions() { return count("select count(*) from Transactions"); }
    qint64 accounts() { return count("select count(*) from Account"); }
    QString lastField(const char* col)
    {
        return db().scalarText(qPrintable(QString("select %1 from Transactions order by TransNum desc").arg(col)));
    }
    // Types a check to the payee and presses Save: a new payee opens the dialog.
    frmAddCat* newPayee(const QString& payee, const QString& number = "101", const QString& amount = "25")
    {
        typeEntry(*w, number, payee, amount);
        QTest::mouseClick(w->cmdTransSave, Qt::LeftButton);
        return t->forms().loaded<frmAddCat>();
    }
    bool handOverPending() const
    {
        return w->chkGotCat->isChecked() || !w->txtCatNo->Text().isEmpty() || !w->txtSubCatNo->Text().isEmpty() ||
               !w->txtAcctNo->Text().isEmpty();
    }
};

}  // namespace

class AddCatTest : public QObject {
    Q_OBJECT
private slots:
    // The road of one check to a new payee, then a second check to it.
    void checkToNewPayee()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a && a->isVisible());
        QVERIFY(r.t.dialogs.shown().empty());
        QCOMPARE(r.transactions(), qint64(1));
        QCOMPARE(a->windowTitle(), QString("Add Transaction to Account"));
        QCOMPARE(a->cboCat->Text(), QString("< Choose Heading >"));
        QCOMPARE(a->cboSubCat->Text(), QString("< Choose Category >"));

        // Only ann's headings, and only the categories of the heading picked.
        a->cboCat_GotFocus();
        QCOMPARE(items(a->cboCat), (QStringList{"Business", "Household"}));
        QCOMPARE(a->cboCat->Text(), QString());
        pick(a->cboCat, "Household");
        QCOMPARE(items(a->cboSubCat), (QStringList{"Utilities", "Food"}));
        pick(a->cboSubCat, "Food");
        QTest::mouseClick(a->cmdAdd, Qt::LeftButton);

        QCOMPARE(r.t.dialogs.texts(), (QStringList{"New account created.", "Record Saved"}));
        QCOMPARE(r.t.dialogs.shown()[0].icon, Icon::Information);
        // The first account in the category is number 1; named as the payee.
        Query q(r.db(), "select CatNum, SubCatNum, AcctNum, AcctType, AcctDesc, AcctDed, UID from Account"
                        " where AcctName = 'Gas Co'");
        QVERIFY(q.next());
        QCOMPARE(q.toInt(0), 1);
        QCOMPARE(q.toInt(1), 2);
        QCOMPARE(q.toInt(2), 1);
        QCOMPARE(q.text(3), QString("Standard"));
        QCOMPARE(q.text(4), QString(" "));
        QCOMPARE(q.boolean(5), false);
        QCOMPARE(q.text(6), QString("ann"));
        QVERIFY(!q.next());
        // The check is stored under that account with its running balance.
        QCOMPARE(r.transactions(), qint64(2));
        QCOMPARE(r.lastField("Payor_Payee"), QString("Gas Co"));
        QCOMPARE(r.lastField("CatNum") + r.lastField("SubCatNum") + r.lastField("AcctNum"), QString("121"));
        QCOMPARE(r.lastField("Balance"), QString("975.00"));
        QCOMPARE(r.w->MSHFlexGridTrans->TextMatrix(2, ColBalance), QString("975.00"));
        QVERIFY(items(r.w->cboFlexName).contains("Gas Co"));
        QVERIFY(!r.t->forms().isLoaded<frmAddCat>());
        QVERIFY(!r.handOverPending());

        // The next check to that payee finds its account.
        r.t.dialogs.clear();
        QVERIFY(!r.newPayee("gas co", "102", "5"));
        QCOMPARE(r.t.dialogs.texts(), QStringList{"Record Saved"});
        QCOMPARE(r.lastField("CatNum") + r.lastField("SubCatNum") + r.lastField("AcctNum"), QString("121"));
        QCOMPARE(r.lastField("Balance"), QString("970.00"));
        QCOMPARE(r.accounts(), qint64(2));
    }

    // Add goes by the names shown when it is pressed, not by the last pick: the
    // type-ahead can fill a box without a pick. Numbers follow the highest.
    void namesShownDecide()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        a->cboCat_GotFocus();
        pick(a->cboCat, "Business");
        pick(a->cboSubCat, "Rent");
        a->cboCat->setText("household");  // typed, no pick
        a->cboSubCat->setText("UTILITIES");
        a->cmdAdd_Click();
        QCOMPARE(r.db().scalarText("select CatNum || SubCatNum || AcctNum from Account where AcctName = 'Gas Co'"),
                 QString("114"));  // after Power Co's 3
        QCOMPARE(r.lastField("CatNum") + r.lastField("SubCatNum") + r.lastField("AcctNum"), QString("114"));
    }

    // Every refusal writes nothing and leaves nothing for the register's next save.
    void refusals_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("cat");
        QTest::addColumn<bool>("emptyPayee");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("placeholdersBack");
        const QString h = "Please choose a heading.", c = "Please choose a category.";
        const QString noHead = "No such Heading exists. Please choose from the list.";
        const QString noCat = "No such Category exists. Please choose from the list.";
        QTest::newRow("heading prompt") << "< Choose Heading >" << "Food" << false << h << true;
        QTest::newRow("heading empty") << "" << "Food" << false << h << true;
        QTest::newRow("category prompt") << "Household" << "< Choose Category >" << false << c << true;
        QTest::newRow("category empty") << "Household" << "" << false << c << true;
        QTest::newRow("unknown heading") << "Garden" << "Food" << false << noHead << false;
        QTest::newRow("another user's heading") << "Zed" << "Bobs Own" << false << noHead << false;
        QTest::newRow("category of another heading") << "Business" << "Food" << false << noCat << false;
        QTest::newRow("another user's category") << "Household" << "Bobs Own" << false << noCat << false;
        QTest::newRow("wildcard is no wildcard") << "Househol_" << "Food" << false << noHead << false;
        QTest::newRow("no payee") << "Household" << "Food" << true << "You must choose a 'Payor/Payee' name." << false;
        // clang-format on
    }
    void refusals()
    {
        QFETCH(QString, head);
        QFETCH(QString, cat);
        QFETCH(bool, emptyPayee);
        QFETCH(QString, message);
        QFETCH(bool, placeholdersBack);
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        if (emptyPayee) r.w->cboFlexName->setText(" ");
        a->cboCat->setText(head);
        a->cboSubCat->setText(cat);
        QTest::mouseClick(a->cmdAdd, Qt::LeftButton);
        QCOMPARE(r.t.dialogs.texts(), QStringList{message});
        QCOMPARE(r.t.dialogs.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(a->cboCat->Text(), placeholdersBack ? QString("< Choose Heading >") : head);
        QCOMPARE(a->cboSubCat->Text(), placeholdersBack ? QString("< Choose Category >") : cat);
        QCOMPARE(r.accounts(), qint64(1));
        QCOMPARE(r.transactions(), qint64(1));
        QVERIFY(!r.handOverPending());
        QVERIFY(r.t->forms().isLoaded<frmAddCat>());
    }

    // Close takes back every number for the next save and leaves the entry unsaved.
    void closeLeavesNothingPending()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        r.w->chkGotCat->setChecked(true);  // a hand-over left incomplete
        r.w->txtCatNo->setText("1");
        r.w->txtSubCatNo->setText("0");
        QTest::mouseClick(a->cmdClose, Qt::LeftButton);
        QVERIFY(!r.t->forms().isLoaded<frmAddCat>());
        QVERIFY(!r.handOverPending());
        QCOMPARE(r.transactions(), qint64(1));
        QCOMPARE(r.w->MSHFlexGridTrans->TextMatrix(r.w->StartRow, ColName).trimmed(), QString("Gas Co"));
        QVERIFY(r.t.dialogs.shown().empty());
        // The next save asks again.
        QTest::mouseClick(r.w->cmdTransSave, Qt::LeftButton);
        QVERIFY(r.t->forms().isLoaded<frmAddCat>());
    }

    // A failed insert hands nothing over and stores nothing.
    void insertFailureLeavesNothingPending()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        r.db().exec(
            "create trigger NoAccounts before insert on Account begin select raise(abort, 'disk is full'); end");
        a->cboCat->setText("Household");
        a->cboSubCat->setText("Food");
        QTest::mouseClick(a->cmdAdd, Qt::LeftButton);
        QCOMPARE(r.t.dialogs.shown().size(), size_t(1));
        QVERIFY(r.t.dialogs.texts()[0].contains("disk is full"));
        QCOMPARE(r.accounts(), qint64(1));
        QCOMPARE(r.transactions(), qint64(1));
        QVERIFY(!r.handOverPending());
        QVERIFY(r.t->forms().isLoaded<frmAddCat>());
    }

    // The save Add presses may stop early: its numbers do not wait for the next payee.
    void stoppedSaveLeavesNothingPending()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        r.w->txtBankNum->setText(QString());  // the register lost its bank meanwhile
        a->cboCat->setText("Household");
        a->cboSubCat->setText("Food");
        a->cmdAdd_Click();
        QCOMPARE(r.t.dialogs.texts(), (QStringList{"New account created.", "Please choose a bank."}));
        QCOMPARE(r.accounts(), qint64(2));
        QCOMPARE(r.transactions(), qint64(1));
        QVERIFY(!r.handOverPending());
    }

    // An account of the payee's name made meanwhile is used, not made twice.
    void accountMadeMeanwhileIsUsed()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        account(r.db(), 2, 1, 7, "Gas Co", "ann");
        QTest::mouseClick(a->cmdAdd, Qt::LeftButton);  // boxes still show their placeholders
        QCOMPARE(r.t.dialogs.texts(), QStringList{"Record Saved"});
        QCOMPARE(r.count("select count(*) from Account where AcctName = 'Gas Co'"), qint64(1));
        QCOMPARE(r.lastField("CatNum") + r.lastField("SubCatNum") + r.lastField("AcctNum"), QString("217"));
        QVERIFY(!r.t->forms().isLoaded<frmAddCat>());
        QVERIFY(!r.handOverPending());
    }

    // The focus starts on Clear; entering the heading box reads the list and empties
    // its text; Clear puts the placeholders back and keeps the lists.
    void focusAndClear()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        QApplication::setActiveWindow(a);
        QVERIFY(QTest::qWaitForWindowActive(a));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(a->cmdClear));
        QCOMPARE(a->cboCat->ListCount(), 0);
        a->cboCat->setFocus(Qt::TabFocusReason);
        QCOMPARE(items(a->cboCat), (QStringList{"Business", "Household"}));
        QCOMPARE(a->cboCat->Text(), QString());
        QTest::keyClicks(a->cboCat, "ho");  // the type-ahead completes the name
        QCOMPARE(a->cboCat->Text(), QString("Household"));
        QTest::mouseClick(a->cmdClear, Qt::LeftButton);
        QCOMPARE(a->cboCat->Text(), QString("< Choose Heading >"));
        QCOMPARE(a->cboSubCat->Text(), QString("< Choose Category >"));
        QCOMPARE(a->cboCat->ListCount(), 2);
    }

    // The whole road through New Category: a heading and a category made there, Return,
    // then the two names typed with the type-ahead and Add.
    void roadThroughNewCategory()
    {
        Road r;
        frmAddCat* a = r.newPayee("Tire Shop", "101", "40");
        QVERIFY(a);
        QTest::mouseClick(a->cmdNewCat, Qt::LeftButton);
        frmCategories* c = r.t->forms().loaded<frmCategories>();
        QVERIFY(c);
        c->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c));
        auto type = [&](QWidget* box, const QString& text) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, text);
            c->TreeView1->setFocus(Qt::TabFocusReason);
        };
        type(c->cboCatName, "Car");
        QTest::mouseClick(c->cmdSaveCat, Qt::LeftButton);
        type(c->cboCatName, "Car");
        type(c->cboSubCatName, "Repairs");
        QTest::mouseClick(c->cmdSaveSubCat, Qt::LeftButton);
        QCOMPARE(r.t.dialogs.texts(), (QStringList{"Category Saved.", "Category Saved."}));
        QTest::mouseClick(c->cmdReturn, Qt::LeftButton);
        QVERIFY(a->isVisible());
        a->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(a));
        a->cboCat->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(a->cboCat, "ca");
        QCOMPARE(a->cboCat->Text(), QString("Car"));
        a->cboSubCat->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(a->cboSubCat, "re");
        QCOMPARE(a->cboSubCat->Text(), QString("Repairs"));
        r.t.dialogs.clear();
        QTest::mouseClick(a->cmdAdd, Qt::LeftButton);
        QCOMPARE(r.t.dialogs.texts(), (QStringList{"New account created.", "Record Saved"}));
        QCOMPARE(r.db().scalarText("select CatNum || SubCatNum || AcctNum from Account where AcctName = 'Tire Shop'"),
                 QString("311"));
        QCOMPARE(r.lastField("Payor_Payee"), QString("Tire Shop"));
        QCOMPARE(r.lastField("CatNum") + r.lastField("SubCatNum") + r.lastField("AcctNum"), QString("311"));
        QCOMPARE(r.lastField("Balance"), QString("960.00"));
        QCOMPARE(r.w->MSHFlexGridTrans->TextMatrix(2, ColBalance), QString("960.00"));
        QVERIFY(!r.t->forms().isLoaded<frmAddCat>());
        QVERIFY(!r.handOverPending());
    }

    // New Category leads to the categories window with Return in place of Exit; Close
    // shows Exit again.
    void newCategoryAndBack()
    {
        Road r;
        frmAddCat* a = r.newPayee("Gas Co");
        QVERIFY(a);
        a->cboCat->setText("Household");
        QTest::mouseClick(a->cmdNewCat, Qt::LeftButton);
        frmCategories* c = r.t->forms().loaded<frmCategories>();
        QVERIFY(c && c->isVisible());
        QVERIFY(c->cmdExit->isHidden());
        QVERIFY(!c->cmdReturn->isHidden());
        QVERIFY(r.t->forms().isLoaded<frmAddCat>());
        QVERIFY(!a->isVisible());
        QTest::mouseClick(c->cmdReturn, Qt::LeftButton);
        QVERIFY(a->isVisible());
        QCOMPARE(a->cboCat->Text(), QString("Household"));
        QVERIFY(!r.t->forms().isLoaded<frmCategories>());

        // Close with the categories window open shows its Exit again.
        QTest::mouseClick(a->cmdNewCat, Qt::LeftButton);
        c = r.t->forms().loaded<frmCategories>();
        QVERIFY(c);
        a->cmdClose_Click();
        QVERIFY(!c->cmdExit->isHidden());
    }
};

ZF_TEST(AddCatTest)
#include "tst_addcat.moc"
