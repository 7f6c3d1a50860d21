/*
 * Checks how the graph window builds its data for each family of graph types: year graphs by
 * heading, category or account, month pies of a parent's children, net graphs and overall graphs,
 * plus the amount text and month-range helpers they use. Each test builds a World, books
 * transactions with trans, opens the window through the register's Graphs button and calls
 * World::run, which resets the window, picks the type and pickers, sets the year and clicks Run.
 * The results are then read from several places: the GraphData table through graphRows, the flex
 * grid, the window's ChartData, the Chart widget and the list of dialogs shown. Transactions must
 * be booked before run, because each run reads the database afresh and replaces the previous
 * GraphData rows and chart.
 */
#include "GraphFixture.h"
#include "Isolated.h"
#include "TestMain.h"

using namespace graphfix;

// Drives the window's helpers directly by setting its public fields and calling the step methods,
// without pressing Run.
class GraphRangesTest : public QObject {
    Q_OBJECT
private slots:
    // Per the table, one dollar is 10000 units: 125000 units becomes "12.50". At least two
    // decimals are shown, and more only when the units carry them (12340 becomes "1.234").
    void amountText_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0.00";
        QTest::newRow("12") << qint64(120000) << "12.00";
        QTest::newRow("12.5") << qint64(125000) << "12.50";
        QTest::newRow("12.25") << qint64(122500) << "12.25";
        // Below one dollar the leading zero is dropped, so 5000 units prints as ".50" and -2500 as
        // "-.25".
        QTest::newRow("0.5") << qint64(5000) << ".50";
        QTest::newRow("-3") << qint64(-30000) << "-3.00";
        QTest::newRow("-0.25") << qint64(-2500) << "-.25";
        QTest::newRow("1.234") << qint64(12340) << "1.234";
        QTest::newRow("1234567.5") << qint64(12345675000) << "1234567.50";
    }
    // FormatGphAmount reads GphTotal and writes GphAmtText. The window only needs to be open for
    // these fields to exist.
    void amountText()
    {
        QFETCH(qint64, units);
        QFETCH(QString, text);
        World w;
        frmGraph& g = w.open();
        g.GphTotal = Money::fromUnits(units);
        g.FormatGphAmount();
        QCOMPARE(g.GphAmtText, text);
    }

    // SetMonthRange builds the range from MonthIdx and the year picker's text. SetPickedMonthRange
    // takes the month from cboGphMonth's text instead. Both write MonthLabel, RangeStart and
    // RangeEnd as MM/DD/YYYY.
    void monthRanges()
    {
        World w;
        frmGraph& g = w.open();
        g.cboGphYear->setText("2004");
        // MonthIdx counts from 1, so 4 is April and yields 04/01 to 04/30.
        g.MonthIdx = 4;
        g.SetMonthRange();
        QCOMPARE(g.MonthLabel, QString("Apr"));
        QCOMPARE(g.RangeStart, QString("04/01/2004"));
        QCOMPARE(g.RangeEnd, QString("04/30/2004"));
        // February ends on its real last day
        g.MonthIdx = 2;
        g.SetMonthRange();
        QCOMPARE(g.RangeEnd, QString("02/29/2004"));
        g.cboGphYear->setText("2003");
        g.SetMonthRange();
        QCOMPARE(g.RangeEnd, QString("02/28/2003"));
        // An index outside 1 to 12 leaves every field as the previous call set it, so MonthLabel
        // stays "Feb".
        g.MonthIdx = 13;  // outside: nothing changes
        g.SetMonthRange();
        QCOMPARE(g.MonthLabel, QString("Feb"));
        g.cboGphMonth->setText("Dec");
        g.SetPickedMonthRange();
        QCOMPARE(g.RangeStart, QString("12/01/2003"));
        QCOMPARE(g.RangeEnd, QString("12/31/2003"));
        // "jan" matches no month name exactly, so the December range from the call before stays in
        // place. No message is shown for the miss either.
        g.cboGphMonth->setText("jan");  // letter case counts
        g.SetPickedMonthRange();
        QCOMPARE(g.RangeStart, QString("12/01/2003"));
        QVERIFY(w.t.dialogs.shown().empty());
    }
};
ZF_TEST(GraphRangesTest)

class YearGraphTest : public QObject {
    Q_OBJECT
private slots:
    // Of the seven bookings, only the first, second and fourth fall in Food, in the first bank, in
    // 2004, as payments. January therefore totals 10.25 + 0.25 = 10.50 and February 7.00.
    void expensesByHeadingTotalsEachMonth()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 1, 1), 1, 1, 1, "10.25");     // first day counts
        trans(db, w.bank, QDate(2004, 1, 31), 1, 2, 1, "0.25");     // another category of the heading
        trans(db, w.bank, QDate(2004, 1, 15), 1, 1, 1, " ", "99");  // a deposit adds 0
        trans(db, w.bank, QDate(2004, 2, 29), 1, 1, 2, "7");        // the leap day is February's
        trans(db, w.bank, QDate(2004, 3, 3), 2, 1, 1, "50");        // another heading
        trans(db, w.otherBank, QDate(2004, 3, 3), 1, 1, 1, "50");   // another bank
        trans(db, w.bank, QDate(2003, 12, 31), 1, 1, 1, "50");      // another year
        frmGraph& g = w.open();
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        QVERIFY(w.t.dialogs.shown().empty());
        const QStringList rows = graphRows(db);
        // A year graph always writes twelve rows, one a month, with zero months included. The
        // deposit and withdrawal columns are left empty.
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[0], QString("Jan|10.50||"));
        QCOMPARE(rows[1], QString("Feb|7.00||"));
        QCOMPARE(rows[2], QString("Mar|0.00||"));
        QCOMPARE(rows[11], QString("Dec|0.00||"));
        FlexGrid& grid = *g.MSHFlexGph;
        // The grid keeps 30 rows even though only 12 are filled. Row 0 holds the GraphData column
        // names, so data starts at row 1.
        QCOMPARE(grid.Rows(), 30);
        QCOMPARE(grid.TextMatrix(0, 0), QString("ItemName"));
        QCOMPARE(grid.TextMatrix(0, 3), QString("WithdrawalTot"));
        QCOMPARE(grid.TextMatrix(1, 1), QString("10.50"));
        QCOMPARE(g.ChartData.size(), 12);
        // A year row of ChartData is shaped empty, label, value. The chart counts rows and series
        // from 1, so chart row 1 is January.
        QVERIFY(g.ChartData[0][0].isNull());
        QCOMPARE(g.ChartData[1][1].toString(), QString("Feb"));
        QCOMPARE(g.ChartData[1][2].toDouble(), 7.0);
        Chart& c = *g.chtTrans;
        QCOMPARE(c.title(), QString("YTD Expenses by Heading for " + iso("Food") + " heading."));
        QVERIFY(!c.showLegend());
        QCOMPARE(c.rowCount(), 12);
        QCOMPARE(c.rowLabel(1), QString("Jan"));
        QCOMPARE(c.value(1, 1), 10.5);
        QCOMPARE(c.valueAxisTitle(), QString("Amount"));
        QCOMPARE(c.chartType(), int(Chart::Bar2D));
        // After a run the type picker is disabled; Reset is what enables it again.
        QVERIFY(!g.cboGphType->isEnabled());
    }

    // Income counts deposits only. Bakery's June deposit of 12.5 becomes "12.50", and Market's 100
    // stays out of the account graph.
    void incomeByAccountAndTitles()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 6, 1), 1, 1, 2, "1.00", "12.5");
        trans(db, w.bank, QDate(2004, 6, 2), 1, 1, 1, " ", "100");  // another account
        frmGraph& g = w.open();
        w.run(g, "YTD Income by Account", "2004", {}, "Food", "Groceries", "Bakery");
        // Row index 5 is June, because graphRows lists the months from January in rowid order.
        QCOMPARE(graphRows(db)[5], QString("Jun|12.50||"));
        QCOMPARE(graphRows(db)[6], QString("Jul|0.00||"));
        QCOMPARE(g.chtTrans->title(), QString("YTD Income by Account for " + iso("Bakery") + " account."));
        // a category graph names its category, not the account a former choice left in the
        // disabled account picker
        g.cmdReset_Click();
        pick(g.cboGphType, "YTD Income by Account");
        pick(g.cboGphCat, "Food");
        pick(g.cboGphSubCat, "Groceries");
        pick(g.cboGphAcct, "Market");
        pick(g.cboGphType, "YTD Income by Category");
        g.cboGphYear->setText("2004");
        g.cmdRun_Click();
        // The category graph sums both Groceries accounts: 12.50 from Bakery plus 100 from Market
        // gives 112.50. Its title uses the category picker, not the Market text still sitting in
        // the disabled account picker.
        QCOMPARE(graphRows(db)[5], QString("Jun|112.50||"));
        QCOMPARE(g.chtTrans->title(), QString("YTD Income by Category for " + iso("Groceries") + " category."));
    }

    void titleNamesTheLevelOfTheType_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << "YTD Expenses by Heading" << "YTD Expenses by Heading for " + iso("Food") + " heading.";
        QTest::newRow("2") << "YTD Expenses by Category" << "YTD Expenses by Category for " + iso("Groceries") + " category.";
        QTest::newRow("3") << "YTD Expenses by Account" << "YTD Expenses by Account for " + iso("Bakery") + " account.";
        QTest::newRow("9") << "YTD Income by Heading" << "YTD Income by Heading for " + iso("Food") + " heading.";
        QTest::newRow("10") << "YTD Income by Category" << "YTD Income by Category for " + iso("Groceries") + " category.";
        QTest::newRow("11") << "YTD Income by Account" << "YTD Income by Account for " + iso("Bakery") + " account.";
        // clang-format on
    }
    // Each data row runs one of six year types against pickers left filled by an account choice.
    // It checks that the title takes its name from the picker of the type's own level: heading,
    // category or account.
    void titleNamesTheLevelOfTheType()
    {
        // Every picker holds a text from an account graph; switching to a type of another
        // level disables the pickers below it but keeps their texts.
        QFETCH(QString, type);
        QFETCH(QString, title);
        World w;
        trans(w.db(), w.bank, QDate(2004, 6, 1), 1, 1, 2, "1.00", "2.00");
        frmGraph& g = w.open();
        pick(g.cboGphType, "YTD Income by Account");
        pick(g.cboGphCat, "Food");
        pick(g.cboGphSubCat, "Groceries");
        pick(g.cboGphAcct, "Bakery");
        pick(g.cboGphYear, "2004");
        // Passing through a month family first checks that switching families back and forth does
        // not clear the picker texts the year graph then uses.
        pick(g.cboGphType, "Monthly Expenses by Account");  // another family in between
        pick(g.cboGphType, type);
        pick(g.cboGphYear, "2004");
        g.cmdRun_Click();
        QVERIFY(w.t.dialogs.shown().empty());
        QCOMPARE(g.chtTrans->title(), title);
        QCOMPARE(g.chtTrans->rowCount(), 12);
    }

    // A failed build must clear every output of the previous successful run, not just report the
    // error.
    void failedBuildLeavesNothingBehind()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 6, 1), 1, 1, 1, "1.00");
        frmGraph& g = w.open();
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        QCOMPARE(g.chtTrans->rowCount(), 12);
        // an amount another program stored beyond what the program counts fails the build,
        // naming the entry, and is no fault of the program's: nothing in the error log
        const int broken = trans(db, w.bank, QDate(2004, 7, 1), 1, 1, 1, "2.00");
        // Writes an amount that exceeds what the program can count straight into the table, so
        // only the builder can find it.
        db.exec("update Transactions set WithdrawalAmt = '1e300' where TransNum = ?1", broken);
        w.run(g, "YTD Expenses by Category", "2004", {}, "Food", "Groceries");
        QCOMPARE(w.t.dialogs.shown().size(), size_t(1));
        QVERIFY(w.t.dialogs.shown()[0].text.startsWith("ZentaroFundlore cannot count the amount \"" + iso("1e300") +
                                                       "\" of the entry " + iso("7/1/2004") + ", " + iso("Payee") +
                                                       " in the bank " + iso("First")));
        QVERIFY(w.t.logText().isEmpty());
        QVERIFY(graphRows(db).isEmpty());
        // The grid's first data row is blank, so no month from the earlier heading graph survives
        // under the new title.
        QVERIFY(g.MSHFlexGph->TextMatrix(1, 0).isEmpty());
        // the chart drops the former graph: an empty bar chart under the new title
        QCOMPARE(g.chtTrans->title(), QString("YTD Expenses by Category for " + iso("Groceries") + " category."));
        QCOMPARE(g.chtTrans->chartType(), int(Chart::Bar2D));
        QCOMPARE(g.chtTrans->rowCount(), 0);
        // the next run works; a NULL amount counts as none
        db.exec("update Transactions set WithdrawalAmt = null where TransNum = ?1", broken);
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        QCOMPARE(graphRows(db).size(), 12);
        // With the bad amount set to NULL, July counts as 0 while June keeps its 1.00. The dialog
        // count staying at one shows the run raised no second report.
        QCOMPARE(g.chtTrans->value(6, 1), 1.0);
        QCOMPARE(g.chtTrans->value(7, 1), 0.0);
        QCOMPARE(w.t.dialogs.shown().size(), size_t(1));
    }
};
ZF_TEST(YearGraphTest)

class MonthGraphTest : public QObject {
    Q_OBJECT
private slots:
    // A month graph of a heading lists every category under it, including ones with no payments in
    // the month. The April payment and the deposit stay out of March.
    void expensesByCategoryGivesEveryChildASlice()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 3, 1), 1, 1, 1, "12.25");
        trans(db, w.bank, QDate(2004, 3, 31), 1, 1, 2, "0.25");
        trans(db, w.bank, QDate(2004, 4, 1), 1, 2, 1, "9");  // April
        trans(db, w.bank, QDate(2004, 3, 9), 2, 1, 1, " ", "500");
        frmGraph& g = w.open();
        w.run(g, "Monthly Expenses by Category", "2004", "Mar", "Food");
        QVERIFY(w.t.dialogs.shown().empty());
        // Groceries totals 12.25 + 0.25 = 12.50 from both its accounts. Dining has only an April
        // payment, so it shows 0.00 for March.
        QCOMPARE(graphRows(db), (QStringList{"Groceries|12.50||", "Dining|0.00||"}));
        QCOMPARE(g.MSHFlexGph->TextMatrix(2, 0), QString("Dining"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(2, 1), QString("0.00"));
        QCOMPARE(g.ChartData.size(), 1);
        QCOMPARE(g.ChartData[0].size(), 3);
        // A month graph has one ChartData row: the "Mon,Year" label followed by one value per
        // child. That is why the chart reports one row and two columns.
        QCOMPARE(g.ChartData[0][0].toString(), QString("Mar,2004"));
        Chart& c = *g.chtTrans;
        QCOMPARE(c.title(), QString("Monthly Expenses by Category for " + iso("Food") + " for Mar,2004"));
        QVERIFY(c.showLegend());
        QCOMPARE(c.chartType(), int(Chart::Pie2D));
        QCOMPARE(c.columnCount(), 2);
        QCOMPARE(c.columnLabel(1), QString("Groceries"));
        QCOMPARE(c.columnLabel(2), QString("Dining"));
        QCOMPARE(c.value(1, 1), 12.5);

        // income by heading: every heading of ann's, none of bob's
        w.run(g, "Monthly Income by Heading", "2004", "Mar");
        // bob's Travel heading shares CatNum 1 with Food but belongs to another user, so only
        // ann's two headings appear. The 500 deposit falls under Pay.
        QCOMPARE(graphRows(db), (QStringList{"Food|0.00||", "Pay|500.00||"}));
        QCOMPARE(c.title(), QString("Monthly Income by Heading for Mar,2004"));
        // income by account
        w.run(g, "Monthly Income by Account", "2004", "Mar", "Pay", "Salary");
        QCOMPARE(graphRows(db), (QStringList{"Job|500.00||"}));
        QCOMPARE(c.title(), QString("Monthly Income by Account for " + iso("Salary") + " for Mar,2004"));
    }

    // A heading with no categories can still appear as a slice in the heading graph. Asking for
    // its categories, however, stops the build with a message.
    void noChildrenStopsWithAnEmptyChart()
    {
        World w;
        Database& db = w.db();
        heading(db, 5, "Empty", "ann");
        trans(db, w.bank, QDate(2004, 3, 1), 5, 1, 1, "1");
        frmGraph& g = w.open();
        w.run(g, "Monthly Expenses by Heading", "2004", "Mar");
        // Heading 5 has a payment, so it becomes the third column after Food and Pay.
        QCOMPARE(g.chtTrans->columnLabel(3), QString("Empty"));
        w.run(g, "Monthly Expenses by Category", "2004", "Mar", "Empty");
        QCOMPARE(w.t.dialogs.texts(), QStringList{"No sub-categories have been created for this category."});
        // GraphStopped is back at 0 after the stop, which is why pressing Run again reaches the
        // same message instead of staying silent.
        QCOMPARE(g.GraphStopped, 0);
        QVERIFY(graphRows(db).isEmpty());
        // no slice of the heading graph stays under the category graph's title
        Chart& c = *g.chtTrans;
        QCOMPARE(c.title(), QString("Monthly Expenses by Category for " + iso("Empty") + " for Mar,2004"));
        QCOMPARE(c.chartType(), int(Chart::Pie2D));
        QCOMPARE(c.rowCount(), 0);
        QCOMPARE(c.columnCount(), 0);
        // pressing Run again gives the same message again
        g.cmdRun_Click();
        QCOMPARE(w.t.dialogs.texts().size(), 2);
        QCOMPARE(w.t.dialogs.texts().last(), QString("No sub-categories have been created for this category."));
    }

    // With 120 categories added to Pay beside Salary, the grid must grow well past its usual 30
    // rows.
    void manyChildrenGetGridRows()
    {
        World w;
        Database& db = w.db();
        for (int i = 1; i <= 120; ++i) category(db, 2, 10 + i, QString("C%1").arg(i), "ann");
        // Subcategory 130 is C120, since the loop numbers C1 to C120 as 11 to 130. That places the
        // only payment in the last grid row and the last chart column, 121.
        trans(db, w.bank, QDate(2004, 3, 1), 2, 130, 1, "3");
        frmGraph& g = w.open();
        w.run(g, "Monthly Expenses by Category", "2004", "Mar", "Pay");
        QCOMPARE(graphRows(db).size(), 121);
        QCOMPARE(g.MSHFlexGph->TextMatrix(121, 0), QString("C120"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(121, 1), QString("3.00"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(1, 1), QString("0.00"));
        QCOMPARE(g.chtTrans->columnCount(), 121);
        QCOMPARE(g.chtTrans->value(1, 121), 3.0);
    }
};
ZF_TEST(MonthGraphTest)

class NetAndOverallGraphTest : public QObject {
    Q_OBJECT
private slots:
    // The net graphs count payments and deposits together. ItemAmt is deposits minus payments, and
    // the two totals are stored as raw sums.
    void netGraphs()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 5, 1), 1, 1, 1, "200");
        trans(db, w.bank, QDate(2004, 5, 31), 2, 1, 1, "0.5", "50");
        trans(db, w.otherBank, QDate(2004, 5, 2), 1, 1, 1, "1000");
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Net", "2004");
        QStringList rows = graphRows(db);
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[0], QString("Jan|0.00| 0| 0"));
        // In May the payments are 200 + 0.5 = 200.5 and the deposit is 50, so the net is 50 -
        // 200.5 = -150.50. The other bank's 1000 is left out.
        QCOMPARE(rows[4], QString("May|-150.50| 50| 200.5"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(0, 0), QString("Month"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(0, 1), QString("Net"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(5, 1), QString("-150.50"));
        Chart& c = *g.chtTrans;
        QCOMPARE(c.title(), QString("YTD Overall Net for 2004"));
        QCOMPARE(c.columnCount(), 2);
        QCOMPARE(c.columnLabel(1), QString("Payments"));
        QCOMPARE(c.columnLabel(2), QString("Deposits"));
        QCOMPARE(c.rowLabel(5), QString("May"));
        QCOMPARE(c.value(5, 1), 200.5);
        QCOMPARE(c.value(5, 2), 50.0);

        w.run(g, "YTD Net by Heading", "2004", {}, "Pay");
        rows = graphRows(db);
        // Under Pay alone the net is 50 - 0.5 = 49.50. The raw payment total shows as ".5" because
        // it is not formatted.
        QCOMPARE(rows[4], QString("May|49.50| 50| .5"));
        QCOMPARE(c.title(), QString("YTD Net by Heading for " + iso("Pay") + " for 2004"));
        QCOMPARE(c.columnCount(), 2);
    }

    // Overall graphs give one row per account of ann's across the whole tree, rather than per
    // month.
    void overallGraphs()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 1, 1), 1, 1, 1, "12.25");
        trans(db, w.bank, QDate(2004, 12, 31), 1, 1, 1, "0.25");
        trans(db, w.bank, QDate(2004, 6, 6), 2, 1, 1, " ", "80");  // deposits only
        trans(db, w.bank, QDate(2004, 6, 7), 1, 2, 1, "4");
        trans(db, w.bank, QDate(2005, 1, 1), 1, 1, 2, "99");
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Expenses", "2004");
        // the account with only deposits gets no row, and the grid rows stay contiguous
        QCOMPARE(graphRows(db), (QStringList{"Market|12.50||", "Cafe|4.00||"}));
        // The expense graph lists only accounts with a payment in the period. Job, which has only
        // a deposit, gets no row, and Bakery's payment in 2005 falls outside 2004.
        QCOMPARE(g.MSHFlexGph->TextMatrix(0, 0), QString(" Account"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(2, 0), QString("Cafe"));
        QCOMPARE(g.ChartData[0][0].toString(), QString("YTD Overall Expenses"));
        Chart& c = *g.chtTrans;
        QCOMPARE(c.title(), QString("YTD Overall Expenses for 2004"));
        QCOMPARE(c.columnLabel(2), QString("Cafe"));
        QCOMPARE(c.value(1, 1), 12.5);

        w.run(g, "YTD Overall Income", "2004");
        // The income graph lists the same accounts as the expense graph plus Job. Market and Cafe
        // appear at 0.00 because they have transactions in the year, though no deposits.
        QCOMPARE(graphRows(db), (QStringList{"Market|0.00||", "Cafe|0.00||", "Job|80.00||"}));
        w.run(g, "Monthly Overall Expenses", "2004", "Jun");
        // June alone holds Cafe's payment of 4 and Job's deposit, so only those two accounts
        // appear.
        QCOMPARE(graphRows(db), (QStringList{"Cafe|4.00||", "Job|0.00||"}));
        QCOMPARE(c.title(), QString("Monthly Overall Expenses for Jun,2004"));

        // a period without transactions after a bar graph: no message, and the chart is
        // an empty pie under the new title, not the twelve months of the bar graph
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        QCOMPARE(c.rowCount(), 12);
        // February has no transactions, so the build leaves GraphData empty and shows no message.
        // The chart still changes from the twelve-bar graph to an empty pie.
        w.run(g, "Monthly Overall Income", "2004", "Feb");
        QVERIFY(w.t.dialogs.shown().empty());
        QVERIFY(graphRows(db).isEmpty());
        QCOMPARE(g.MSHFlexGph->TextMatrix(0, 1), QString(" Amount"));
        QCOMPARE(g.GraphStopped, 0);
        QCOMPARE(c.chartType(), int(Chart::Pie2D));
        QCOMPARE(c.title(), QString("Monthly Overall Income for Feb,2004"));
        QCOMPARE(c.rowCount(), 0);
        QCOMPARE(c.columnCount(), 0);
        QVERIFY(c.showLegend());
        (void)c.picture();
        // Across the whole empty pie, every sampled point reports series 0, so no slice can be
        // clicked.
        for (int y = 0; y < c.height(); y += 4)
            for (int x = 0; x < c.width(); x += 4) QCOMPARE(c.seriesAt({x, y}), 0);

        // rows booked to numbers that name no account of ann's (a user deleted since, an
        // older file) are left out of every overall graph, without an error report
        trans(db, w.bank, QDate(2004, 6, 8), 7, 7, 7, "1", "2");
        w.run(g, "Monthly Overall Expenses", "2004", "Jun");
        // The 7,7,7 booking has both a payment and a deposit, yet it changes neither the June rows
        // nor the chart's column count.
        QCOMPARE(graphRows(db), (QStringList{"Cafe|4.00||", "Job|0.00||"}));
        QCOMPARE(c.columnCount(), 2);
        w.run(g, "Monthly Overall Income", "2004", "Jun");
        QCOMPARE(graphRows(db), (QStringList{"Cafe|0.00||", "Job|80.00||"}));
        w.run(g, "YTD Overall Expenses", "2004");
        QCOMPARE(graphRows(db), (QStringList{"Market|12.50||", "Cafe|4.00||"}));
        w.run(g, "YTD Overall Income", "2004");
        QCOMPARE(graphRows(db), (QStringList{"Market|0.00||", "Cafe|0.00||", "Job|80.00||"}));
        // a period of such rows alone: an empty pie under its title
        trans(db, w.bank, QDate(2004, 8, 8), 7, 7, 7, "1");
        // When a period holds only such rows, the graph is as empty as a period with none, and
        // neither a dialog nor a log entry appears.
        w.run(g, "Monthly Overall Expenses", "2004", "Aug");
        QVERIFY(graphRows(db).isEmpty());
        QCOMPARE(c.title(), QString("Monthly Overall Expenses for Aug,2004"));
        QCOMPARE(c.columnCount(), 0);
        QVERIFY(w.t.dialogs.shown().empty());
        QVERIFY(w.t.logText().isEmpty());
    }
};
ZF_TEST(NetAndOverallGraphTest)

#include "tst_graph_builders.moc"
