/*
 * Drives the summary form over a signed-in user's bank through the shared fixture. Each test seeds
 * transactions, opens the summary on top of the register, then presses buttons or calls their
 * click handlers. It reads back grid cells, colours, the three total boxes and the search lists.
 * Opening lists nothing yet; show all, search and clear then fill or empty the grid, and each test
 * checks what those steps leave behind, including the count and query the form keeps.
 */
#include "SummaryFixture.h"
#include "TestMain.h"
#include "categories/frmMove.h"
#include "summary/SummaryColours.h"

#include <QTest>

using namespace RegisterGrid;

// Each slot builds its own fixture, so no test sees another's transactions or forms.
class SummaryListingTest : public QObject {
    Q_OBJECT
private slots:
    void opensEmptyThenShowAllListsInDateOrder()
    {
        // Five transactions, added out of date order: a reconciled payment, a deposit, a 'Hold'
        // entry of 0 and one in the previous year.
        SummaryFixture f;
        f.pay(QDate(2024, 3, 5), "103", "Cable", "40.00");
        f.pay(QDate(2024, 1, 2), "101", "Grocer", "10.5", " ", true);
        f.dep(QDate(2024, 2, 1), "Salary", "500");
        f.pay(QDate(2024, 2, 1), "Hold", "Hold for Rent", "0");
        f.pay(QDate(2023, 12, 31), "Cash", "Bakery", "2");
        frmSummary& w = f.open();
        FlexGrid& g = *f.g;
        QVERIFY(w.isVisible());
        QCOMPARE(f.t->state().WheelGridTag, QString("Summ"));
        // Before any listing the grid is sized from the count alone: five transactions give 25
        // rows here, and none give 20 in bankWithoutTransactions.
        QCOMPARE(g.Rows(), 25);
        QCOMPARE(w.SumCount, 5);
        // Opening counts the transactions but writes no row, so SumSQL and row 1 stay empty until
        // a listing is asked for.
        QVERIFY(w.SumSQL.isEmpty());
        QVERIFY(g.TextMatrix(1, ColName).isEmpty());
        QCOMPARE(g.TextMatrix(0, ColName), headerText(ColName));
        QCOMPARE(g.ColWidth(ColName), 3620);
        QCOMPARE(g.GridColor(), 0x80000003u);
        QVERIFY(w.txtPayTot->Text().isEmpty());
        QVERIFY(!w.SrchDTPicker->Value().isValid());

        // Show all sorts by date; Salary and Hold for Rent share 2/1/2024 and keep the order they
        // were added in.
        QTest::mouseClick(w.cmdShowAll, Qt::LeftButton);
        QCOMPARE(g.Rows(), 22);
        QCOMPARE(f.listed(), (QStringList{"Bakery", "Grocer", "Salary", "Hold for Rent", "Cable"}));
        QCOMPARE(f.column(ColDate), (QStringList{"12/31/2023", "1/2/2024", "2/1/2024", "2/1/2024", "3/5/2024"}));
        // a stored "0" is listed as it stands
        QCOMPARE(g.TextMatrix(4, ColPayment), QString("0"));
        // Payments 40 + 10.5 + 0 + 2 = 52.50, deposits 500.00, and the difference 500 - 52.50 =
        // 447.50.
        QCOMPARE(f.totals(), (QStringList{"52.50", "500.00", "447.50"}));
        // Only the five listed rows get the saved background, a bold payee and red payment and
        // blue deposit text; the rows below keep the entry colour.
        for (int r = 1; r <= 5; ++r) {
            QCOMPARE(g.CellBackColor(r, ColDate), SavedRow);
            QVERIFY(g.CellFontBold(r, ColName));
            QCOMPARE(g.CellForeColor(r, ColPayment), Red);
            QCOMPARE(g.CellForeColor(r, ColDeposit), Blue);
        }
        for (int r = 6; r < g.Rows(); ++r) QCOMPARE(g.CellBackColor(r, ColName), EntryRow);
        // a 'Hold' entry is yellow on its check number only
        QCOMPARE(g.CellBackColor(4, ColCheckNo), HoldRow);
        QCOMPARE(g.CellBackColor(4, ColName), SavedRow);
        // the R column: a tick for a reconciled row, a box for the others
        QCOMPARE(g.TextMatrix(2, ColReconciled), QString(QChar(TickChar)));
        // The tick is drawn in the WingDings font at size 12, the box at size 10.
        QCOMPARE(g.CellFontName(2, ColReconciled), QString("WingDings"));
        QCOMPARE(g.CellFontSize(2, ColReconciled), 12.0);
        QCOMPARE(g.TextMatrix(1, ColReconciled), QString(QChar(BoxChar)));
        QCOMPARE(g.CellFontSize(1, ColReconciled), 10.0);
        // The total boxes follow the grid's colours: saved background, red payments, blue
        // deposits.
        QCOMPARE(frmSummary::backColorOf(w.txtPayTot), SavedRow);
        QCOMPARE(frmSummary::foreColorOf(w.txtPayTot), Red);
        QCOMPARE(frmSummary::foreColorOf(w.txtDepTot), Blue);
        // Nothing in the listing raises a dialog.
        QVERIFY(f.t.dialogs.shown().empty());

        // a second pass keeps converted marks as they are
        w.FormatSummaryGrid();
        QCOMPARE(g.TextMatrix(1, ColReconciled), QString(QChar(BoxChar)));
        QCOMPARE(g.TextMatrix(2, ColReconciled), QString(QChar(TickChar)));
    }

    // Each row gives the amounts stored as payments and as deposits, the three total texts
    // expected and whether the difference shows red.
    void totals_data()
    {
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QStringList>("deposits");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("differenceRed");
        // A difference below zero is red, as -12.50 here, while 10 - 3.1 = 6.90 in the next row
        // stays black.
        QTest::newRow("payments only") << QStringList{"10.5", "2"} << QStringList{}
                                       << QStringList{"12.50", "0.00", "-12.50"} << true;
        QTest::newRow("deposits exceed") << QStringList{"3.1"} << QStringList{"10"}
                                         << QStringList{"3.10", "10.00", "6.90"} << false;
        // Blank and empty amounts add nothing, and '7.' reads as 7.
        QTest::newRow("blank and empty amounts count 0")
            << QStringList{" ", "", "7."} << QStringList{" "} << QStringList{"7.00", "0.00", "-7.00"} << true;
        // exact: ten times 0.10 is 1.00, not 0.9999...
        QTest::newRow("exact cents") << QStringList(10, "0.10") << QStringList{"0.3", "0.3", "0.3"}
                                     << QStringList{"1.00", "0.90", "-0.10"} << true;
        // Totals show two decimals unless the sum holds more, as 1.2345 keeps all four.
        QTest::newRow("four decimals") << QStringList{"1.2345"} << QStringList{}
                                       << QStringList{"1.2345", "0.00", "-1.2345"} << true;
    }
    void totals()
    {
        QFETCH(QStringList, payments);
        QFETCH(QStringList, deposits);
        QFETCH(QStringList, expected);
        QFETCH(bool, differenceRed);
        SummaryFixture f;
        // Each transaction gets its own day in January, payments first, so no two share a date.
        int day = 1;
        for (const QString& p : payments) f.pay(QDate(2024, 1, day++), "1", "P", p);
        for (const QString& d : deposits) f.dep(QDate(2024, 1, day++), "D", d);
        frmSummary& w = f.open();
        // Called directly rather than clicked, the handler fills the grid and the totals.
        w.cmdShowAll_Click();
        QCOMPARE(f.totals(), expected);
        QCOMPARE(frmSummary::foreColorOf(w.txtGrdTot), differenceRed ? Red : 0x000000u);
    }

    void differenceTurnsBlackAgain()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "20");
        f.dep(QDate(2024, 1, 2), "Salary", "50");
        frmSummary& w = f.open();
        pick(w.cboSrchName, "Grocer");
        // Searching for Grocer alone gives 0 - 20, shown red; show all then gives 50 - 20 = 30.00,
        // and the colour must go back to black rather than stay red.
        w.cmdSearch_Click();
        QCOMPARE(frmSummary::foreColorOf(w.txtGrdTot), Red);
        w.cmdShowAll_Click();
        QCOMPARE(w.txtGrdTot->Text(), QString("30.00"));
        QCOMPARE(frmSummary::foreColorOf(w.txtGrdTot), 0x000000u);
    }

    void searchLists()
    {
        SummaryFixture f;
        f.pay(QDate(2023, 5, 1), "102", "Zoo", "1");
        f.pay(QDate(2022, 5, 1), "101", "Grocer", "1");
        f.pay(QDate(2024, 5, 1), "Online", "Grocer", "1");
        f.dep(QDate(2024, 6, 1), "Salary", "1");
        f.pay(QDate(2024, 7, 1), "Hold", "Hold for Rent", "1");
        frmSummary& w = f.open();
        auto items = [](ComboBox* b) {
            QStringList out;
            for (int i = 0; i < b->ListCount(); ++i) out << b->List(i);
            return out;
        };
        // The check list starts with six fixed entries, then the distinct stored check numbers;
        // 'Hold' and 'Online' are not added a second time.
        QCOMPARE(items(w.cboSrchChkNo),
                 (QStringList{"All Checks", "Deposit", "Cash", "Hold", "Debit", "Online", "101", "102"}));
        // Payees appear once each and sorted, whatever their date or type.
        QCOMPARE(items(w.cboSrchName), (QStringList{"Grocer", "Hold for Rent", "Salary", "Zoo"}));
        QCOMPARE(items(w.cboSumMonth).size(), 12);
        QCOMPARE(items(w.cboSumMonth).first(), QString("January"));
        // Years are distinct and ascending.
        QCOMPARE(items(w.cboSumYear), (QStringList{"2022", "2023", "2024"}));
        QVERIFY(w.cboSumYear->font().bold());
    }

    void yearsAreThoseOfTheBankShown()
    {
        SummaryFixture f;
        f.pay(QDate(2021, 1, 1), "1", "A", "1");
        f.pay(QDate(2021, 3, 1), "2", "A", "1");
        // Dates another program stored in other forms are in no year, and listed all the same.
        const int foreign = int(addForeignDates(f.db(), f.bank).size());
        const int other = addBank(f.db(), "Second", "ann");
        addTransaction(f.db(), other, {QDate(2019, 1, 1), "1", "B", "1"});
        frmSummary& w = f.open();
        // Only the shown bank's 2021 counts; the other bank's 2019 and the foreign dates add no
        // year.
        QCOMPARE(w.cboSumYear->ListCount(), 1);
        QCOMPARE(w.cboSumYear->List(0), QString("2021"));
        w.cmdShowAll_Click();
        // Show all still lists the foreign-dated rows next to the two 2021 payments, and raises no
        // dialog.
        QCOMPARE(w.SumCount, 2 + foreign);
        QVERIFY(f.t.dialogs.shown().empty());
        w.cmdExit_Click();
        // The exit defers the form's deletion, so the queue is run before a fresh form is shown.
        processDeferredDeletes();
        f.w = &f.t->forms().show<frmSummary>();
        QCOMPARE(f.w->cboSumYear->ListCount(), 1);  // the same bank twice: each year once
        f.w->cmdExit_Click();
        processDeferredDeletes();
        // Choosing the other bank in the register makes the next summary offer that bank's year
        // only.
        chooseBank(f.t, other);
        frmSummary& w2 = f.t->forms().show<frmSummary>();
        QCOMPARE(w2.cboSumYear->List(0), QString("2019"));
        QCOMPARE(w2.cboSumYear->ListCount(), 1);
    }

    void bankWithoutTransactions()
    {
        SummaryFixture f;
        frmSummary& w = f.open();
        // With no transactions only the six fixed check entries remain and the other lists are
        // empty.
        QCOMPARE(w.cboSrchChkNo->ListCount(), 6);
        QCOMPARE(w.cboSrchName->ListCount(), 0);
        QCOMPARE(w.cboSumYear->ListCount(), 0);
        QCOMPARE(w.SumCount, 0);
        QCOMPARE(f.g->Rows(), 20);
        w.cmdShowAll_Click();
        QCOMPARE(f.totals(), (QStringList{"0.00", "0.00", "0.00"}));
        // Every row keeps the entry colour because none is listed.
        for (int r = 1; r < f.g->Rows(); ++r) QCOMPARE(f.g->CellBackColor(r, ColDate), EntryRow);
        QVERIFY(f.t.dialogs.shown().empty());
    }

    void showAllAfterDeletesLeavesNoStaleRows()
    {
        SummaryFixture f;
        QList<int> nums;
        for (int i = 1; i <= 4; ++i) nums << f.pay(QDate(2024, 1, i), QString::number(i), QString("P%1").arg(i), "1");
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        // Deleting the two later transactions must not leave their old text in rows 3 and 4 after
        // the next show all.
        f.db().exec("delete from Transactions where TransNum in (?1, ?2)", nums[2], nums[3]);
        w.cmdShowAll_Click();
        QCOMPARE(f.listed(), (QStringList{"P1", "P2"}));
        QVERIFY(f.g->TextMatrix(3, ColName).isEmpty());
        QVERIFY(f.g->TextMatrix(4, ColName).isEmpty());
        QCOMPARE(f.totals().first(), QString("2.00"));
        // every transaction gone: nothing stays listed, the totals are 0
        f.db().exec("delete from Transactions");
        w.cmdShowAll_Click();
        QCOMPARE(w.SumCount, 0);
        QVERIFY(f.g->TextMatrix(1, ColName).isEmpty());
        QCOMPARE(f.totals(), (QStringList{"0.00", "0.00", "0.00"}));
    }

    void showAllListsOnlyABankOfTheUser()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "1", "Mine", "1");
        const int bobs = addBank(f.db(), "Bob's", "bob");
        addTransaction(f.db(), bobs, {QDate(2024, 1, 1), "7", "Secret", "99"});
        frmSummary& w = f.open();
        // the CurrentBank row is shared by every user of the file
        f.db().exec("update CurrentBank set BankNum = ?1", bobs);
        // Show all lists nothing for a bank the signed-in user does not own, so its payment of 99
        // never reaches the totals.
        w.cmdShowAll_Click();
        QCOMPARE(w.SumCount, 0);
        QVERIFY(f.g->TextMatrix(1, ColName).isEmpty());
        QCOMPARE(f.totals().first(), QString("0.00"));
    }

    void clearEmptiesGridAndBoxesButKeepsQueryAndCount()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "5", "weekly");
        f.pay(QDate(2024, 1, 2), "102", "Cable", "7");
        frmSummary& w = f.open();
        pick(w.cboSrchName, "Grocer");
        w.cmdSearch_Click();
        // Clicking the payee cell fills the detail label, so clearing can be seen to empty it.
        clickCell(*f.g, 1, ColName);
        QCOMPARE(w.lblDetailName->text(), QString("Grocer"));
        w.SrchDTPicker->setValue(QDate(2024, 5, 5));
        w.cboSumYear->setText("2024");
        // Clear blanks the cells, totals, details and year text and resets the colours, yet keeps
        // the header, the date picker, SumSQL and the SumCount of 1 from the search.
        w.cmdClear_Click();
        for (int r = 1; r < f.g->Rows(); ++r) {
            QVERIFY(f.g->TextMatrix(r, ColName).isEmpty());
            QCOMPARE(f.g->CellBackColor(r, ColCheckNo), EntryRow);
        }
        QCOMPARE(f.g->TextMatrix(0, ColName), headerText(ColName));
        QCOMPARE(f.totals(), (QStringList{"", "", ""}));
        QCOMPARE(frmSummary::backColorOf(w.txtPayTot), EntryRow);
        QVERIFY(w.lblDetailName->text().isEmpty());
        QVERIFY(w.txtDetailMemo->Text().isEmpty());
        QVERIFY(w.cboSumYear->Text().isEmpty());
        QCOMPARE(w.SumCount, 1);
        QVERIFY(!w.SumSQL.isEmpty());
        QCOMPARE(w.SrchDTPicker->Value(), QDate(2024, 5, 5));
        // a cleared row shows nothing in the details
        w.cmdFirstRow_Click();
        QVERIFY(w.lblDetailName->text().isEmpty());
    }

    void moveAndExit()
    {
        SummaryFixture f;
        frmSummary& w = f.open();
        // Move opens the move form while the summary stays loaded.
        QTest::mouseClick(w.cmdMove, Qt::LeftButton);
        QVERIFY(f.t->forms().get<frmMove>().isVisible());
        QVERIFY(f.t->forms().isLoaded<frmSummary>());
        // Exit unloads the summary and leaves the register showing.
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QVERIFY(!f.t->forms().isLoaded<frmSummary>());
        QVERIFY(f.t->forms().get<frmTransactions>().isVisible());
    }

private:
    // Forwards to the fixture's helper so the test bodies can call pick unqualified.
    static void pick(ComboBox* b, const QString& item) { SummaryFixture::pick(b, item); }
};

ZF_TEST(SummaryListingTest)
#include "tst_summary.moc"
