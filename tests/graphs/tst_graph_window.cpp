#include "GraphFixture.h"
#include "TestMain.h"

using namespace graphfix;

class GraphWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadFillsListsForTheBankAndUserOnly()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2003, 5, 1), 1, 1, 1, "5.00");
        trans(db, w.bank, QDate(2004, 1, 2), 1, 1, 1, "5.00");
        trans(db, w.bank, QDate(2004, 7, 9), 2, 1, 1, " ", "9.00");
        trans(db, w.otherBank, QDate(2010, 1, 1), 1, 1, 1, "5.00");
        db.exec("insert into Work (Year) values (1999)");  // another window's scratch rows
        db.exec("insert into GraphData (ItemName, ItemAmt) values ('Jan', '7.00')");  // an earlier user's graph
        frmGraph& g = w.open();

        QVERIFY(!w.t->forms().get<frmTransactions>().isVisible());
        QCOMPARE(w.t->state().WheelGridTag, QString("Graph"));
        QCOMPARE(g.GraphTypeNum, 9);
        QCOMPARE(items(g.cboGphYear), (QStringList{"2003", "2004"}));
        QCOMPARE(items(g.cboGphMonth).size(), 12);
        QCOMPARE(items(g.cboGphMonth).first(), QString("Jan"));
        // bob's heading 1 "Travel" shares the number but is not ann's
        QCOMPARE(items(g.cboGphCat), (QStringList{"Food", "Pay"}));
        QCOMPARE(items(g.cboGphType).size(), 18);
        QCOMPARE(items(g.cboGphType).first(), QString("YTD Overall Net"));
        QCOMPARE(items(g.cboGphType).last(), QString("Monthly Income by Account"));
        QVERIFY(g.cboGphSubCat->ListCount() == 0 && g.cboGphAcct->ListCount() == 0);
        QVERIFY(g.cboGphType->isEnabled());
        QVERIFY(g.cboGphType->Text().isEmpty());
        for (ComboBox* b : {g.cboGphYear, g.cboGphMonth, g.cboGphCat, g.cboGphSubCat, g.cboGphAcct}) {
            QVERIFY(!b->isEnabled());
            QCOMPARE(frmGraph::pickerBackColor(b), frmGraph::PickerInactive);
        }
        QCOMPARE(g.MSHFlexGph->Rows(), 100);
        QCOMPARE(g.MSHFlexGph->TextMatrix(0, 0), QString(" Name"));
        QCOMPARE(g.MSHFlexGph->TextMatrix(0, 1), QString(" Amount"));
        QCOMPARE(g.MSHFlexGph->ColWidth(0), 1500);
        QCOMPARE(g.MSHFlexGph->CellBackColor(5, 1), quint32(0xC0FFFF));
        QVERIFY(g.MSHFlexGph->CellFontBold(99, 0));
        QVERIFY(graphRows(db).isEmpty());
        QCOMPARE(db.scalarInt("select count(*) from Work"), qint64(1));
        QVERIFY(w.t.dialogs.shown().empty());

        // Exit brings the main window back; reopening starts afresh
        QTest::mouseClick(g.cmdExit, Qt::LeftButton);
        processDeferredDeletes();
        QVERIFY(w.t->forms().get<frmTransactions>().isVisible());
        QVERIFY(!w.t->forms().isLoaded<frmGraph>());
        frmGraph& again = w.open();
        QCOMPARE(items(again.cboGphMonth).size(), 12);
        // the close box brings the main window back too
        again.close();
        processDeferredDeletes();
        QVERIFY(!w.t->forms().isLoaded<frmGraph>());
        QVERIFY(w.t->forms().get<frmTransactions>().isVisible());
    }

    void typeChoiceSetsRequiredPickers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("chart");
        QTest::addColumn<QString>("required");  // y m h c a
        QTest::newRow("1") << "YTD Expenses by Heading" << 1 << 1 << "y h";
        QTest::newRow("3") << "YTD Expenses by Account" << 3 << 1 << "y h c a";
        QTest::newRow("5") << "Monthly Expenses by Category" << 5 << 14 << "y m h";
        QTest::newRow("6") << "Monthly Expenses by Account" << 6 << 14 << "y m h c";
        QTest::newRow("7") << "YTD Overall Net" << 7 << 1 << "y";
        QTest::newRow("8") << "YTD Net by Heading" << 8 << 1 << "y h";
        QTest::newRow("12") << "Monthly Income by Heading" << 12 << 14 << "y m";
        QTest::newRow("16") << "YTD Overall Income" << 16 << 14 << "y";
        QTest::newRow("18") << "Monthly Overall Income" << 18 << 14 << "y m";
    }
    void typeChoiceSetsRequiredPickers()
    {
        QFETCH(QString, type);
        QFETCH(int, number);
        QFETCH(int, chart);
        QFETCH(QString, required);
        World w;
        frmGraph& g = w.open();
        pick(g.cboGphType, "YTD Expenses by Account");  // every picker but the month
        g.cboGphAcct->setText("kept");
        pick(g.cboGphType, type);
        QCOMPARE(g.GraphTypeNum, number);
        QCOMPARE(g.chtTrans->chartType(), chart);
        const QStringList req = required.split(' ');
        const std::pair<ComboBox*, QString> pickers[] = {
            {g.cboGphYear, "y"}, {g.cboGphMonth, "m"}, {g.cboGphCat, "h"}, {g.cboGphSubCat, "c"}, {g.cboGphAcct, "a"}};
        for (auto& [b, key] : pickers) {
            QCOMPARE(b->isEnabled(), req.contains(key));
            QCOMPARE(frmGraph::pickerBackColor(b), req.contains(key) ? frmGraph::PickerRequired : frmGraph::PickerInactive);
        }
        QCOMPARE(g.cboGphAcct->Text(), QString("kept"));  // a type choice changes no text
    }

    void pickerChainLooksUpTheUsersNumbers()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 1, 2), 1, 1, 1, "5.00");
        heading(db, 3, "O'Brien", "ann");
        category(db, 3, 1, "Pub's", "ann");
        account(db, 3, 1, 4, "Tab", "ann");
        trans(db, w.bank, QDate(2004, 1, 3), 3, 1, 4, "5.00");
        frmGraph& g = w.open();
        QCOMPARE(items(g.cboGphCat), (QStringList{"Food", "O'Brien"}));
        pick(g.cboGphType, "YTD Expenses by Account");
        pick(g.cboGphCat, "Food");
        QCOMPARE(g.GphCatNum, qint64(1));
        QCOMPARE(items(g.cboGphSubCat), (QStringList{"Groceries", "Dining"}));
        pick(g.cboGphSubCat, "Groceries");
        QCOMPARE(g.GphSubCatNum, qint64(1));
        QCOMPARE(items(g.cboGphAcct), (QStringList{"Market", "Bakery"}));
        pick(g.cboGphAcct, "Bakery");
        QCOMPARE(g.GphAcctNum, qint64(2));
        // another heading empties the categories but leaves the account list as it was
        pick(g.cboGphCat, "O'Brien");  // an apostrophe is just a letter
        QCOMPARE(g.GphCatNum, qint64(3));
        QCOMPARE(items(g.cboGphSubCat), (QStringList{"Pub's"}));
        QCOMPARE(items(g.cboGphAcct), (QStringList{"Market", "Bakery"}));
        QVERIFY(w.t.dialogs.shown().empty());
        // an account from the old list is none of this heading's: the error report, and
        // the number stays
        pick(g.cboGphAcct, "Bakery");
        QCOMPARE(w.t.dialogs.shown().size(), size_t(1));
        QVERIFY(w.t.dialogs.shown()[0].text.startsWith("An error occurred"));
        QCOMPARE(g.GphAcctNum, qint64(2));
        pick(g.cboGphSubCat, "Pub's");
        QCOMPARE(items(g.cboGphAcct), (QStringList{"Tab"}));
        pick(g.cboGphAcct, "Tab");
        QCOMPARE(g.GphAcctNum, qint64(4));
        QCOMPARE(w.t.dialogs.shown().size(), size_t(1));
    }

    void runChecksPickersAndGreysTheTypeList()
    {
        World w;
        Database& db = w.db();
        frmGraph& g = w.open();
        // nothing chosen: the check passes, then the type is missing
        db.exec("insert into GraphData (ItemName, ItemAmt) values ('x', '1.00')");
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
        QCOMPARE(w.t.dialogs.texts(), QStringList{"Please choose the type of graph you want to draw."});
        QVERIFY(!g.cboGphType->isEnabled());
        QVERIFY(graphRows(db).isEmpty());
        QVERIFY(g.MSHFlexGph->TextMatrix(0, 0).isEmpty());
        w.t.dialogs.clear();
        // a required picker empty; a required picker holding a blank counts as filled
        g.cmdReset_Click();
        QVERIFY(g.cboGphType->isEnabled());
        QCOMPARE(g.chtTrans->title(), QString("Choose 'Graph Type' from list."));
        QCOMPARE(g.chtTrans->chartType(), int(Chart::Bar3D));
        pick(g.cboGphType, "YTD Net by Heading");
        g.cboGphYear->setText("2004");
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
        QCOMPARE(w.t.dialogs.texts(), QStringList{"Please enter all required parameters."});
        QVERIFY(g.cboGphType->isEnabled());
        // Clear is Reset: pickers inactive and empty, lists kept
        g.cboGphCat->setText(" ");
        g.cmdClear_Click();
        for (ComboBox* b : {g.cboGphYear, g.cboGphMonth, g.cboGphCat, g.cboGphSubCat, g.cboGphAcct}) {
            QVERIFY(!b->isEnabled());
            QVERIFY(b->Text().isEmpty());
        }
        QCOMPARE(items(g.cboGphMonth).size(), 12);
        QCOMPARE(g.GraphTypeNum, 8);
    }

    void typedYearOrMonthOutsideItsListIsRefused_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("refused");
        const char* yearTypes[] = {"YTD Expenses by Heading", "YTD Expenses by Category", "YTD Expenses by Account",
                                   "YTD Overall Net",         "YTD Net by Heading",       "YTD Income by Heading",
                                   "YTD Income by Category",  "YTD Income by Account",    "YTD Overall Expenses",
                                   "YTD Overall Income"};
        const char* monthTypes[] = {"Monthly Expenses by Heading", "Monthly Expenses by Category",
                                    "Monthly Expenses by Account", "Monthly Income by Heading",
                                    "Monthly Income by Category",  "Monthly Income by Account",
                                    "Monthly Overall Expenses",    "Monthly Overall Income"};
        for (const char* t : yearTypes) {
            QTest::addRow("%s: listed", t) << t << "2025" << "" << false;
            QTest::addRow("%s: year 2026", t) << t << "2026" << "" << true;
            QTest::addRow("%s: year 2O25", t) << t << "2O25" << "" << true;
        }
        for (const char* t : monthTypes) {
            QTest::addRow("%s: listed", t) << t << "2025" << "Feb" << false;
            QTest::addRow("%s: month Fo", t) << t << "2025" << "Fo" << true;
            QTest::addRow("%s: month feb", t) << t << "2025" << "feb" << true;
            QTest::addRow("%s: year 2026", t) << t << "2026" << "Feb" << true;
        }
    }
    void typedYearOrMonthOutsideItsListIsRefused()
    {
        // A text that is no entry of its list would leave the range of an earlier graph in
        // force (December 2024 here) and graph it under the typed title.
        QFETCH(QString, type);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(bool, refused);
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2024, 12, 5), 1, 1, 1, "40.00", "40.00");
        trans(db, w.bank, QDate(2025, 2, 5), 1, 1, 1, "3.00", "3.00");
        frmGraph& g = w.open();
        w.run(g, "Monthly Overall Expenses", "2024", "Dec");
        QCOMPARE(graphRows(db), QStringList{"Market|40.00||"});
        g.cmdReset_Click();
        pick(g.cboGphType, type);
        if (g.cboGphCat->isEnabled()) pick(g.cboGphCat, "Food");
        if (g.cboGphSubCat->isEnabled()) pick(g.cboGphSubCat, "Groceries");
        if (g.cboGphAcct->isEnabled()) pick(g.cboGphAcct, "Market");
        g.cboGphYear->setText(year);
        if (g.cboGphMonth->isEnabled()) g.cboGphMonth->setText(month);
        const QString title = g.chtTrans->title();
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
        if (refused) {
            QCOMPARE(w.t.dialogs.texts(), QStringList{"Please enter all required parameters."});
            QVERIFY(g.cboGphType->isEnabled());  // the run stopped before anything
            QCOMPARE(g.chtTrans->title(), title);
            QVERIFY(graphRows(db).isEmpty());
        } else {
            QVERIFY(w.t.dialogs.shown().empty());
            QVERIFY(!graphRows(db).isEmpty());
            QVERIFY(!graphRows(db).join(' ').contains("40.00"));  // nothing of December 2024
        }
    }

    void typedTypeTextRunsTheLastTypeWithoutAnErrorReport()
    {
        // After Reset a type typed rather than picked keeps the last number: the builder
        // finds its pickers empty and says so; the chart keeps what it showed.
        World w;
        frmGraph& g = w.open();
        pick(g.cboGphType, "YTD Overall Income");
        g.cmdReset_Click();
        g.cboGphType->setText("anything");
        const QString title = g.chtTrans->title();
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
        QCOMPARE(w.t.dialogs.texts(), QStringList{"Please choose a year."});
        QCOMPARE(g.chtTrans->title(), title);
    }
};
ZF_TEST(GraphWindowTest)

#include "tst_graph_window.moc"
