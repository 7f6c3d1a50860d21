// Graphs of a bank two users share: each user's graphs count the rows they entered.
#include "GraphFixture.h"
#include "SharedBanks.h"
#include "TestMain.h"
#include "datastore/BankAccess.h"
#include "datastore/Summary.h"
#include "datastore/Users.h"

using namespace graphfix;

namespace {

struct Graphs {
    SharedBanks f;
    frmGraph* g = nullptr;

    explicit Graphs(const QString& user)
    {
        frmTransactions& main = showRegister(f.t, user);
        chooseBank(f.t, f.joint);
        QTest::mouseClick(main.cmdGraph, Qt::LeftButton);
        g = &f.t->forms().get<frmGraph>();
    }
    // Runs a graph of 2026 as the user does; returns the GraphData rows.
    QStringList run(const QString& type, const QString& month = {}, const QString& head = {})
    {
        g->cmdReset_Click();
        pick(g->cboGphType, type);
        if (!head.isEmpty()) pick(g->cboGphCat, head);
        g->cboGphYear->setText("2026");
        if (!month.isEmpty()) pick(g->cboGphMonth, month);
        QTest::mouseClick(g->cmdRun, Qt::LeftButton);
        return graphRows(f.db());
    }
};

QStringList months(const QStringList& amounts)
{
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList out;
    for (int m = 0; m < 12; ++m) out << QString("%1|%2||").arg(names[m], m < amounts.size() ? amounts[m] : "0.00");
    return out;
}

}  // namespace

class GraphSharedTest : public QObject {
    Q_OBJECT
private slots:
    // The heading list offers the user's headings that the user's rows of the bank use:
    // ann's Gifts, whose number only a row of bob's carries, is not offered.
    void headingListOfTheUsersRows()
    {
        Graphs a("ann");
        Database& db = a.f.db();
        heading(db, 4, "Gifts", "ann");
        heading(db, 4, "Toys", "bob");
        a.f.row(a.f.joint, 5, "Toy Shop", 4, 1, 1, "9.00", " ", "bob");
        a.f.t->forms().unload<frmGraph>();
        a.g = &a.f.t->forms().get<frmGraph>();
        QCOMPARE(items(a.g->cboGphCat), (QStringList{"Home", "Travel", "Health"}));
        QCOMPARE(items(a.g->cboGphYear), QStringList{"2026"});
    }

    // bob's graphs by his tree leave out ann's rows booked under numbers that bob's tree
    // also uses, though the two Grocer rows carry a name and numbers both trees have.
    void graphsByTheTreeCountTheUsersRowsOnly()
    {
        Graphs b("bob");
        QCOMPARE(b.run("YTD Expenses by Heading", {}, "Car"), months({"8.00", "40.00"}));
        QCOMPARE(b.run("YTD Expenses by Heading", {}, "Fun"), months({"0.00", "0.00", "12.00"}));
        QCOMPARE(b.run("Monthly Expenses by Heading", "Feb"), (QStringList{"Car|40.00||", "Fun|0.00||"}));
        QCOMPARE(b.run("YTD Net by Heading", {}, "Fun").at(2), QString("Mar|-12.00| 0| 12"));
        // The bank's overall net compares no tree number: every row of the bank counts, ann's
        // (Grocer 7.00; Baker 3.00 and its hold 2.00; Hotel 50.00 and Doctor 20.00) and bob's
        // alike, as the summary's Compile of each month lists them.
        QCOMPARE(b.run("YTD Overall Net").mid(0, 4),
                 (QStringList{"Jan|-15.00| 0| 15", "Feb|-45.00| 0| 45", "Mar|-82.00| 0| 82", "Apr|0.00| 0| 0"}));
        QVERIFY(b.f.t.dialogs.shown().empty());
        QVERIFY(b.f.t.logText().isEmpty());

        Graphs a("ann");
        QCOMPARE(a.run("YTD Overall Net").mid(0, 3),
                 (QStringList{"Jan|-15.00| 0| 15", "Feb|-45.00| 0| 45", "Mar|-82.00| 0| 82"}));
        QCOMPARE(a.run("YTD Net by Heading", {}, "Travel").at(2), QString("Mar|-50.00| 0| 50"));
        QCOMPARE(a.run("YTD Expenses by Heading", {}, "Home"), months({"7.00", "5.00"}));
        QCOMPARE(a.run("Monthly Expenses by Heading", "Mar"),
                 (QStringList{"Home|0.00||", "Travel|50.00||", "Health|20.00||"}));
    }

    // The overall graphs name each account from the signed-in user's tree: the rows of
    // accounts that tree has not (ann's Doctor, for bob) are left out, not an error.
    void overallGraphsLeaveTheOtherUsersAccountsOut()
    {
        Graphs b("bob");
        QCOMPARE(b.run("YTD Overall Expenses"), (QStringList{"Grocer|8.00||", "Garage|40.00||", "Cinema|12.00||"}));
        QCOMPARE(b.run("Monthly Overall Expenses", "Mar"), QStringList{"Cinema|12.00||"});
        QVERIFY(b.f.t.dialogs.shown().empty());
        QVERIFY(b.f.t.logText().isEmpty());

        Graphs a("ann");
        QCOMPARE(a.run("YTD Overall Expenses"),
                 (QStringList{"Grocer|7.00||", "Baker|5.00||", "Hotel|50.00||", "Doctor|20.00||"}));
        QVERIFY(a.f.t.logText().isEmpty());
    }

    // A renamed account's rows keep their payee and stay their author's: ann's graphs and
    // searches count them under the new name, bob's never.
    void aRenamedAccountsRowsStayTheAuthors()
    {
        Graphs a("ann");
        a.f.db().exec("update Account set AcctName = 'Grocery Mart' where AcctName = 'Grocer' and UID = 'ann'");
        QCOMPARE(a.run("YTD Overall Expenses").first(), QString("Grocery Mart|7.00||"));
        QCOMPARE(a.run("YTD Expenses by Heading", {}, "Home"), months({"7.00", "5.00"}));
        QCOMPARE(Summary::count(a.f.db(), Summary::heading("ann", a.f.joint, 1)), 3);

        Graphs b("bob");
        b.f.db().exec("update Account set AcctName = 'Grocery Mart' where AcctName = 'Grocer' and UID = 'ann'");
        QCOMPARE(b.run("YTD Overall Expenses").first(), QString("Grocer|8.00||"));
        QCOMPARE(Summary::count(b.f.db(), Summary::heading("bob", b.f.joint, 1)), 2);
    }

    // bob books a row of the joint bank to an account of his own that ann has no numbers
    // for, and is then deleted: the bank is ann's alone. His rows stay for the balance but
    // are nobody's: ann's graphs neither add them to her accounts of the same numbers
    // (his Grocer 1/1/1, his Garage 1/1/2 beside her Baker) nor end in the error report.
    void overallGraphsAfterTheSecondUserIsDeleted()
    {
        Graphs a("ann");
        Database& db = a.f.db();
        heading(db, 4, "Shops", "bob");
        category(db, 4, 1, "Meat", "bob");
        account(db, 4, 1, 1, "Butcher", "bob");
        BankAccess::recordAuthor(db, trans(db, a.f.joint, QDate(2026, 3, 12), 4, 1, 1, "30.00", "1.00"), "bob");
        QVERIFY(Users::remove(db, listedUser(db, "bob"), false, "ann"));
        QCOMPARE(a.run("YTD Overall Expenses"),
                 (QStringList{"Grocer|7.00||", "Baker|5.00||", "Hotel|50.00||", "Doctor|20.00||"}));
        QCOMPARE(a.run("YTD Overall Income"),
                 (QStringList{"Grocer|0.00||", "Baker|0.00||", "Hotel|0.00||", "Doctor|0.00||"}));
        QCOMPARE(a.run("Monthly Overall Expenses", "Mar"), (QStringList{"Hotel|50.00||", "Doctor|20.00||"}));
        QCOMPARE(a.run("Monthly Overall Income", "Mar"), (QStringList{"Hotel|0.00||", "Doctor|0.00||"}));
        QCOMPARE(a.run("YTD Expenses by Heading", {}, "Home"), months({"7.00", "5.00"}));
        QVERIFY(a.f.t.dialogs.shown().empty());
        QVERIFY(a.f.t.logText().isEmpty());
    }
};
ZF_TEST(GraphSharedTest)

#include "tst_graph_shared.moc"
