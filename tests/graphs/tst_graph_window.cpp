#include "GraphFixture.h"
#include "Ink.h"
#include "Isolated.h"
#include "TestMain.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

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
        addForeignDates(db, w.bank);                                                  // in no year
        db.exec("insert into Work (Year) values (1999)");                             // another window's scratch rows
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

    // The frames' captions read at their type size, as every other window's, with their letters
    // inside the frame and above its first control: the grid and the chart stand closer under
    // the caption than the substitute font's line box is tall.
    void frameCaptionsAtTheirTypeSize()
    {
        World w;
        frmGraph& g = w.open();
        const int typeSize = designFont("Bookman Old Style", 9.75, true).pixelSize();
        const std::pair<QGroupBox*, QWidget*> frames[] = {
            {g.FrameSearch, g.Label1}, {g.FrameStats, g.MSHFlexGph}, {g.FrameGraph, g.chtTrans}};
        for (const auto& [frame, first] : frames) {
            QCOMPARE(QFontInfo(frame->font()).pixelSize(), typeSize);
            const auto [top, bottom] = captionRows(frame);
            QVERIFY2(top >= 0 && bottom < first->y(), qPrintable(QString("%1: rows %2..%3, %4 at %5")
                                                                     .arg(frame->title())
                                                                     .arg(top)
                                                                     .arg(bottom)
                                                                     .arg(first->objectName())
                                                                     .arg(first->y())));
        }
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
            QCOMPARE(frmGraph::pickerBackColor(b),
                     req.contains(key) ? frmGraph::PickerRequired : frmGraph::PickerInactive);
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
        // an account from the old list is none of this heading's: nothing changes, and no
        // error report (Run refuses it)
        pick(g.cboGphAcct, "Bakery");
        QCOMPARE(g.GphAcctNum, qint64(2));
        pick(g.cboGphSubCat, "Pub's");
        QCOMPARE(items(g.cboGphAcct), (QStringList{"Tab"}));
        pick(g.cboGphAcct, "Tab");
        QCOMPARE(g.GphAcctNum, qint64(4));
        // a heading typed and picked that is not ann's leaves the category list alone
        g.cboGphCat->setText("Travel");
        g.cboGphCat_Click();
        QCOMPARE(g.GphCatNum, qint64(3));
        QCOMPARE(items(g.cboGphSubCat), (QStringList{"Pub's"}));
        QVERIFY(w.t.dialogs.shown().empty());
        QVERIFY(w.t.logText().isEmpty());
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
        // Down in the blank type box starts from the first type, not the last one chosen
        QTest::keyClick(g.cboGphType, Qt::Key_Down);
        QCOMPARE(g.cboGphType->Text(), QString("YTD Overall Net"));
        QCOMPARE(g.GraphTypeNum, 7);
        QVERIFY(g.cboGphYear->isEnabled());
    }

    void typedPickerTextOutsideItsListIsRefused_data()
    {
        // one table row a line
        // clang-format off
        // Typed texts; an empty heading, category or account is picked from its list
        // (Food, Groceries, Market) when the type asks for it.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("cat");
        QTest::addColumn<QString>("acct");
        QTest::addColumn<bool>("refused");
        struct Type {
            const char* text;
            bool month, head, cat, acct;
        };
        const Type types[] = {
            {"YTD Expenses by Heading", false, true, false, false},
            {"YTD Expenses by Category", false, true, true, false},
            {"YTD Expenses by Account", false, true, true, true},
            {"YTD Overall Net", false, false, false, false},
            {"YTD Net by Heading", false, true, false, false},
            {"YTD Income by Heading", false, true, false, false},
            {"YTD Income by Category", false, true, true, false},
            {"YTD Income by Account", false, true, true, true},
            {"YTD Overall Expenses", false, false, false, false},
            {"YTD Overall Income", false, false, false, false},
            {"Monthly Expenses by Heading", true, false, false, false},
            {"Monthly Expenses by Category", true, true, false, false},
            {"Monthly Expenses by Account", true, true, true, false},
            {"Monthly Income by Heading", true, false, false, false},
            {"Monthly Income by Category", true, true, false, false},
            {"Monthly Income by Account", true, true, true, false},
            {"Monthly Overall Expenses", true, false, false, false},
            {"Monthly Overall Income", true, false, false, false},
        };
        for (const Type& t : types) {
            const char* m = t.month ? "Feb" : "";
            QTest::addRow("%s: listed", t.text) << t.text << "2025" << m << "" << "" << "" << false;
            QTest::addRow("%s: year 2026", t.text) << t.text << "2026" << m << "" << "" << "" << true;
            QTest::addRow("%s: year 2O25", t.text) << t.text << "2O25" << m << "" << "" << "" << true;
            if (t.month) {
                QTest::addRow("%s: month Fo", t.text) << t.text << "2025" << "Fo" << "" << "" << "" << true;
                QTest::addRow("%s: month feb", t.text) << t.text << "2025" << "feb" << "" << "" << "" << true;
            }
            if (t.head) {
                QTest::addRow("%s: heading Nowhere", t.text) << t.text << "2025" << m << "Nowhere" << "" << "" << true;
                // bob's heading, with the number of ann's Food
                QTest::addRow("%s: heading Travel", t.text) << t.text << "2025" << m << "Travel" << "" << "" << true;
                QTest::addRow("%s: heading FOOD", t.text) << t.text << "2025" << m << "FOOD" << "" << "" << false;
            }
            if (t.cat) {
                // ann's category under her other heading
                QTest::addRow("%s: category Salary", t.text) << t.text << "2025" << m << "" << "Salary" << "" << true;
                QTest::addRow("%s: category Nowhere", t.text) << t.text << "2025" << m << "" << "Nowhere" << "" << true;
            }
            if (t.acct) {
                // ann's account under another category: Dining's Cafe
                QTest::addRow("%s: account Cafe", t.text) << t.text << "2025" << m << "" << "" << "Cafe" << true;
                QTest::addRow("%s: account Nowhere", t.text) << t.text << "2025" << m << "" << "" << "Nowhere" << true;
            }
        }
        // clang-format on
    }
    void typedPickerTextOutsideItsListIsRefused()
    {
        // A year or month that is no entry of its list would leave the range of an earlier
        // graph in force (December 2024 here) and graph it under the typed title; a heading,
        // category or account that is not the user's under the pickers above it has no
        // numbers to graph. Each counts as missing: no error report, nothing built.
        QFETCH(QString, type);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, head);
        QFETCH(QString, cat);
        QFETCH(QString, acct);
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
        const auto fill = [](ComboBox* b, const QString& typed, const QString& listed) {
            if (!b->isEnabled()) return;
            // a list not filled (the picker above was typed) takes the name typed
            if (typed.isEmpty() && b->findText(listed) >= 0)
                pick(b, listed);
            else
                b->setText(typed.isEmpty() ? listed : typed);
        };
        fill(g.cboGphCat, head, "Food");
        fill(g.cboGphSubCat, cat, "Groceries");
        fill(g.cboGphAcct, acct, "Market");
        g.cboGphYear->setText(year);
        if (g.cboGphMonth->isEnabled()) g.cboGphMonth->setText(month);
        const QString title = g.chtTrans->title();
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
        QVERIFY(w.t.logText().isEmpty());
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

    void typedTypeText_data()
    {
        // one table row a line
        // clang-format off
        // The type chosen from the list before typing (none: after Reset), with Food and
        // 2024 in the pickers it asks for; the text typed over it; what Run then graphs.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");  // none: refused
        QTest::addColumn<QString>("title");
        const QStringList byHeading{"Jan|0.00||", "Feb|0.00||", "Mar|5.00||", "Apr|0.00||", "May|0.00||", "Jun|0.00||",
                                    "Jul|0.00||", "Aug|0.00||", "Sep|0.00||", "Oct|0.00||", "Nov|0.00||", "Dec|0.00||"};
        const QStringList overall{"Market|0.00||", "Bakery|5.00||", "Job|70.00||"};
        QStringList net;
        for (const char* m : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
            net << (QString(m) == "Mar" ? QString("Mar|65.00| 75| 10") : QString(m) + "|0.00| 0| 0");
        QTest::newRow("a type's name chooses it") << "YTD Expenses by Heading" << "YTD Income by Heading" << byHeading << "YTD Income by Heading for " + iso("Food") + " heading.";
        QTest::newRow("of another family") << "YTD Overall Net" << "YTD Overall Income" << overall << "YTD Overall Income for 2024";
        QTest::newRow("after Reset") << "" << "YTD Overall Income" << overall << "YTD Overall Income for 2024";
        QTest::newRow("cut short") << "YTD Expenses by Heading" << "YTD Income by Headin" << QStringList() << "";
        QTest::newRow("letter case") << "YTD Overall Net" << "ytd overall income" << QStringList() << "";
        QTest::newRow("anything after Reset") << "" << "anything" << QStringList() << "";
        // the type named on the way ("YTD Overall Net") asks for no picker once a letter follows
        QTest::newRow("a letter past a type's name") << "" << "YTD Overall Netx" << QStringList() << "";
        // typed back to the name with BackSpace ("\b"): the list still points at that entry
        QTest::newRow("a letter past a type's name, taken back") << "" << "YTD Overall Netx\b" << net << "YTD Overall Net for 2024";
        QTest::newRow("over another type, taken back") << "YTD Expenses by Heading" << "YTD Overall Netx\b" << net << "YTD Overall Net for 2024";
        // clang-format on
    }
    void typedTypeText()
    {
        // A typed text that is no type's name names no type; before, the builder of the
        // type chosen earlier drew its graph under the typed title.
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        QFETCH(QString, title);
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2024, 3, 5), 1, 1, 1, "10.00");
        trans(db, w.bank, QDate(2024, 3, 6), 1, 1, 2, " ", "5.00");
        trans(db, w.bank, QDate(2024, 3, 7), 2, 1, 1, " ", "70.00");
        frmGraph& g = w.open();
        g.cmdReset_Click();
        if (!chosen.isEmpty()) {
            pick(g.cboGphType, chosen);
            if (g.cboGphCat->isEnabled()) pick(g.cboGphCat, "Food");
            pick(g.cboGphYear, "2024");
        }
        g.cboGphType->lineEdit()->selectAll();
        QTest::keyClicks(g.cboGphType, typed);
        QCOMPARE(g.cboGphType->Text(), QString(typed).remove(QRegularExpression(".\\x08")));
        if (rows.isEmpty()) {
            // A text that names no type leaves every picker inactive.
            for (ComboBox* b : {g.cboGphYear, g.cboGphMonth, g.cboGphCat, g.cboGphSubCat, g.cboGphAcct}) {
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
                QCOMPARE(frmGraph::pickerBackColor(b), frmGraph::PickerInactive);
            }
        }
        if (g.cboGphYear->isEnabled() && g.cboGphYear->Text().isEmpty()) pick(g.cboGphYear, "2024");
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
        QVERIFY(w.t.logText().isEmpty());
        if (rows.isEmpty()) {
            QCOMPARE(w.t.dialogs.texts(), QStringList{"Please choose the type of graph you want to draw."});
            QVERIFY(graphRows(db).isEmpty());
            QCOMPARE(g.chtTrans->rowCount(), 0);
            return;
        }
        QVERIFY(w.t.dialogs.shown().empty());
        QCOMPARE(graphRows(db), rows);
        QCOMPARE(g.chtTrans->title(), title);
        const bool pie = title.contains("Overall") && !title.contains("Net");
        QCOMPARE(g.chtTrans->chartType(), int(pie ? Chart::Pie2D : Chart::Bar2D));
    }
};
ZF_TEST(GraphWindowTest)

#include "tst_graph_window.moc"
