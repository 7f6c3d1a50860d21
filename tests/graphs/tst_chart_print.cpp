#include "GraphFixture.h"
#include "Isolated.h"
#include "PdfPages.h"
#include "TestMain.h"
#include "graphs/FrmPrint.h"

#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace graphfix;

class ChartTest : public QObject {
    Q_OBJECT
private slots:
    void dataShapes()
    {
        Chart c;
        c.resize(400, 300);
        // a year graph: empty, label, value
        c.setChartData({{QVariant(), "Jan", 1.5}, {QVariant(), "Feb", 2.0}});
        QCOMPARE(c.rowCount(), 2);
        QCOMPARE(c.columnCount(), 1);
        QCOMPARE(c.rowLabel(2), QString("Feb"));
        QCOMPARE(c.value(2, 1), 2.0);
        // a net graph: label, two values, an empty tail that the column count cuts off
        c.setChartData({{"Jan", 3.0, 4.0, QVariant()}});
        QCOMPARE(c.columnCount(), 3);
        QCOMPARE(c.value(1, 3), 0.0);
        c.setColumnCount(2);
        QCOMPARE(c.columnCount(), 2);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.value(1, 3));
        // a pie: one row of slices
        c.setChartType(Chart::Pie2D);
        c.setChartData({{"Mar,2004", 1.0, 0.0, 3.0}});
        QCOMPARE(c.columnCount(), 3);
        c.setColumnCount(0);
        QCOMPARE(c.columnCount(), 0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.setColumn(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.setSeriesColor(1, Qt::red));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.setChartType(5));
        QCOMPARE(c.picture().size(), QSize(400, 300));
    }

    void longTitleWrapsAndAxisLabelsShareOneFormat()
    {
        // the graph window's chart size
        Chart c;
        c.resize(467, 293);
        c.setChartType(Chart::Bar2D);
        c.setChartData({{QVariant(), "Jan", 2.5}, {QVariant(), "Feb", 1.5}, {QVariant(), "Mar", 0.0}});
        const QString title =
            "YTD Expenses by Heading for Household Groceries and Sundries from the Corner Market heading.";
        c.setTitle(title);
        (void)c.picture();
        const QStringList lines = c.titleLines();
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(' '), title);  // all of it, from its start
        QFont tf = c.font();
        tf.setBold(true);
        tf.setPointSizeF(c.font().pointSizeF() + 2);
        for (const QString& l : lines) QVERIFY(QFontMetrics(tf).horizontalAdvance(l) <= c.width());
        QCOMPARE(c.valueAxisLabels(), (QStringList{"0.00", "0.50", "1.00", "1.50", "2.00", "2.50"}));

        // a title beyond three lines keeps its start and ends in an ellipsis; a name with
        // no blank in it breaks anywhere
        const QString huge = "Monthly Expenses by Category for " + QString(300, 'W') + " for Mar,2004";
        c.setTitle(huge);
        (void)c.picture();
        const QStringList cut = c.titleLines();
        QCOMPARE(cut.size(), 3);
        QVERIFY(cut.first().startsWith("Monthly Expenses by Category for"));
        QVERIFY(cut.last().endsWith(QChar(0x2026)));
        for (const QString& l : cut) QVERIFY(QFontMetrics(tf).horizontalAdvance(l) <= c.width());

        // large, negative and uneven amounts alike
        c.setChartData({{QVariant(), "Jan", 1234.5}, {QVariant(), "Feb", -20.0}});
        (void)c.picture();
        const QStringList labels = c.valueAxisLabels();
        QVERIFY(labels.size() >= 3);
        for (const QString& l : labels)
            QVERIFY2(QRegularExpression("^-?\\d+\\.\\d\\d$").match(l).hasMatch(), qPrintable(l));
        QVERIFY(!labels.contains("-0.00"));
        // nothing but cents: the steps stay a cent apart at least
        c.setChartData({{QVariant(), "Jan", 0.004}});
        (void)c.picture();
        QCOMPARE(c.valueAxisLabels(), (QStringList{"0.00", "0.01"}));
    }

    void clickOnASeriesReportsIt()
    {
        for (int type : {int(Chart::Bar2D), int(Chart::Bar3D), int(Chart::Pie2D)}) {
            Chart c;
            c.resize(400, 300);
            c.setChartType(type);
            c.setShowLegend(true);
            c.setTitle("T");
            c.setChartData({{"Row", 5.0, 10.0}});
            (void)c.picture();  // lays the chart out
            QPoint at(-1, -1);
            for (int y = 0; y < 300 && at.x() < 0; y += 3)
                for (int x = 0; x < 400; x += 3)
                    if (c.seriesAt({x, y}) == 2) {
                        at = {x, y};
                        break;
                    }
            QVERIFY(at.x() >= 0);
            int got = 0;
            connect(&c, &Chart::SeriesSelected, [&](int s) { got = s; });
            QTest::mouseClick(&c, Qt::LeftButton, {}, at);
            QCOMPARE(got, 2);
        }
    }

    // Every slice of a pie has a line of the legend with its name and share, inside the
    // chart; a pie of more slices than the legend has room for names the largest and
    // groups the rest under one named, grey slice. An account whose income is 0.00 draws no
    // slice: it has no line and is not counted among the others (the printed "Graph Data"
    // lists every row, those too).
    void pieLegendNamesEachSlice_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("worthNothing");  // further accounts with a payment only
        QTest::newRow("five slices") << 5 << 0;
        QTest::newRow("63 slices") << 63 << 0;
        QTest::newRow("five slices and one worth nothing") << 5 << 1;
        QTest::newRow("63 slices and one worth nothing") << 63 << 1;
        QTest::newRow("no slice") << 0 << 2;
    }
    void pieLegendNamesEachSlice()
    {
        QFETCH(int, accounts);
        QFETCH(int, worthNothing);
        World w;
        Database& db = w.db();
        QMap<QString, int> amount;
        int whole = 0;
        for (int i = 1; i <= accounts; ++i) {
            // amounts in no order of size, none alike
            const int dollars = (i * 37) % 101 + 1;
            const QString name = QString("Client %1").arg(i);
            account(db, 2, 1, 10 + i, name, "ann");
            trans(db, w.bank, QDate(2024, 3, 1), 2, 1, 10 + i, " ", QString::number(dollars));
            amount[name] = dollars;
            whole += dollars;
        }
        for (int i = 1; i <= worthNothing; ++i) {
            account(db, 2, 1, 100 + i, QString("Grocer %1").arg(i), "ann");
            trans(db, w.bank, QDate(2024, 3, 2), 2, 1, 100 + i, "7.00", " ");
        }
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Income", "2024");
        QCOMPARE(graphRows(db).size(), accounts + worthNothing);
        Chart& c = *g.chtTrans;
        (void)c.picture();
        const auto& legend = c.legendLines();
        QCOMPARE(legend.empty(), accounts == 0);
        for (const Chart::LegendLine& l : legend) QVERIFY2(!l.name.startsWith("Grocer"), qPrintable(l.name));
        auto share = [&](int dollars) { return QString::number(100.0 * dollars / whole, 'f', 1) + "%"; };
        int named = 0, smallestNamed = INT_MAX, largestGrouped = 0, groupedTotal = 0;
        QSet<QRgb> colours;
        QRect above;
        for (const Chart::LegendLine& l : legend) {
            QVERIFY2(c.rect().contains(l.box), qPrintable(l.name));
            QVERIFY(!l.box.intersects(above));
            above = l.box;
            if (l.series == 0) continue;
            QCOMPARE(l.name, c.columnLabel(l.series));
            QCOMPARE(l.share, share(amount[l.name]));
            QCOMPARE(l.colour, c.seriesColor(l.series));
            colours << l.colour.rgb();
            smallestNamed = std::min(smallestNamed, amount[l.name]);
            ++named;
        }
        QCOMPARE(int(colours.size()), named);
        QStringList names;
        for (const Chart::LegendLine& l : legend) names << l.name;
        for (auto it = amount.cbegin(); it != amount.cend(); ++it)
            if (!names.contains(it.key())) {
                largestGrouped = std::max(largestGrouped, it.value());
                groupedTotal += it.value();
            }
        if (named == accounts) {
            QCOMPARE(int(legend.size()), accounts);
            return;
        }
        // the grouped slice: the last line, named for how many it holds, with their share
        const Chart::LegendLine& others = legend.back();
        QCOMPARE(others.series, 0);
        QCOMPARE(others.name, QString("Others (%1)").arg(accounts - named));
        QCOMPARE(others.share, share(groupedTotal));
        QVERIFY(named >= 10);
        QVERIFY(smallestNamed >= largestGrouped);
    }
};
ZF_TEST(ChartTest)

class ChartColourTest : public QObject {
    Q_OBJECT
private slots:
    void byteFunctions()
    {
        QCOMPARE(frmGraph::RedFromRGB(0xFF8040), qint16(64));
        QCOMPARE(frmGraph::GreenFromRGB(0xFF8040), qint16(128));
        QCOMPARE(frmGraph::BlueFromRGB(0xFF8040), qint16(255));
        QCOMPARE(frmGraph::RedFromRGB(0xFF), qint16(255));
        QCOMPARE(frmGraph::GreenFromRGB(0xFF), qint16(0));
        QCOMPARE(frmGraph::BlueFromRGB(qint32(0xFF123456)), qint16(0x12));  // the high byte is ignored
        QCOMPARE(frmGraph::RedFromRGB(0), qint16(0));
    }

    void recolouring()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 5, 1), 1, 1, 1, "200", "5");
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Net", "2004");
        Chart& c = *g.chtTrans;
        const QColor before1 = c.seriesColor(1), before2 = c.seriesColor(2);
        w.t.dialogs.color(QColor(0x40, 0x80, 0xFF));
        QTest::mouseClick(g.cmdChgColor, Qt::LeftButton);
        QCOMPARE(c.seriesColor(1), QColor(64, 128, 255));
        QCOMPARE(c.seriesColor(2), before2);
        // the chart's own series event recolours the series pointed at
        w.t.dialogs.color(QColor(Qt::black));
        emit c.SeriesSelected(2);
        QCOMPARE(c.seriesColor(2), QColor(Qt::black));
        QCOMPARE(c.seriesColor(1), QColor(64, 128, 255));
        // Cancel changes nothing and reports nothing
        w.t.dialogs.color(std::nullopt);
        g.cmdChgColor_Click();
        QCOMPARE(c.seriesColor(1), QColor(64, 128, 255));
        QVERIFY(w.t.dialogs.shown().empty());
        // a series the chart does not have: the error report
        w.t.dialogs.color(QColor(Qt::white));
        g.chtTrans_SeriesSelected(3);
        QCOMPARE(w.t.dialogs.shown().size(), size_t(1));
        QVERIFY(w.t.dialogs.shown()[0].text.startsWith("An error occurred"));
        QVERIFY(before1 != QColor(64, 128, 255));
    }
};
ZF_TEST(ChartColourTest)

class GraphPrintTest : public QObject {
    Q_OBJECT
private slots:
    void printsTheGraphOnTheChosenPrinter()
    {
        World w;
        Database& db = w.db();
        trans(db, w.bank, QDate(2004, 1, 3), 1, 1, 1, "125.5");
        frmGraph& g = w.open();
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        QTest::mouseClick(g.cmdPrint, Qt::LeftButton);
        FrmPrint& p = w.t->forms().get<FrmPrint>();
        QVERIFY(p.isVisible());
        QCOMPARE(p.lstPrint->count(), 2);
        QCOMPARE(p.lstPrint->item(1)->text(), QString("Other Printer"));
        p.lstPrint->setCurrentRow(1);
        w.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(p.cmdPrint, Qt::LeftButton);
        const ShownBox& ask = w.t.dialogs.shown().at(0);
        QCOMPARE(ask.text, QString("Do you wish to print your message on OTHER PRINTER Printer"));
        QCOMPARE(ask.buttons, Buttons::YesNo);
        QCOMPARE(ask.icon, Icon::Information);
        QCOMPARE(w.t.printers.currentIndex, 1);
        RecordingPrinter& rec = w.t.printers.recorder();
        QStringList expected{"Zentaro Fundlore",        "YTD Expenses by Heading", "Graph Data", " ",
                             iso("Jan") + " = $125.50", iso("Feb") + " = $0.00"};
        QCOMPARE(rec.texts().mid(0, 6), expected);
        QCOMPARE(rec.texts().size(), 4 + 12);
        QCOMPARE(rec.calls.front(), QString("text 2500,1000 bookos.ttf 16 b u Zentaro Fundlore"));
        QVERIFY(rec.calls[1].startsWith("text 2500,1500 bookos.ttf 14 YTD"));
        QVERIFY(rec.calls[2].startsWith("picture 1000,2500 "));
        QVERIFY(rec.calls[3].startsWith("text 2500,7000 bookos.ttf 14 u Graph Data"));
        QCOMPARE(rec.calls.back(), QString("enddoc"));
        QCOMPARE(rec.documents(), 1);
        processDeferredDeletes();
        QVERIFY(!w.t->forms().isLoaded<FrmPrint>());
    }

    // The printer dialog waits in its question while its graph window is closed (the dialog
    // goes with it) and the graph opened again with a print dialog of its own: the answer
    // prints nothing, loads no graph window and leaves the new dialog open.
    void aDialogGoneWithItsGraphPrintsNothing()
    {
        World w;
        trans(w.db(), w.bank, QDate(2004, 1, 3), 1, 1, 1, "125.5");
        frmGraph& g = w.open();
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        QTest::mouseClick(g.cmdPrint, Qt::LeftButton);
        QPointer<FrmPrint> old(&w.t->forms().get<FrmPrint>());
        old->lstPrint->setCurrentRow(1);
        QPointer<FrmPrint> next;
        w.t.dialogs.answer(Answer::Yes);
        w.t.dialogs.whileNextBoxOpen([&] {
            QTest::mouseClick(g.cmdExit, Qt::LeftButton);
            QVERIFY(!w.t->forms().isLoaded<FrmPrint>());
            frmGraph& again = w.open();
            QTest::mouseClick(again.cmdPrint, Qt::LeftButton);
            next = w.t->forms().loaded<FrmPrint>();
        });
        QTest::mouseClick(old->cmdPrint, Qt::LeftButton);
        QVERIFY(next && next != old);
        QCOMPARE(w.t->forms().loaded<FrmPrint>(), next.data());
        QVERIFY(next->isVisible());
        QVERIFY(w.t.printers.recorder().calls.empty());
        QCOMPARE(w.t.printers.currentIndex, 0);
    }

    void refusalsAndAnEmptyGraph()
    {
        World w;
        frmGraph& g = w.open();
        // nothing selected
        g.cmdPrint_Click();
        w.t->forms().get<FrmPrint>().cmdPrint_Click();
        QCOMPARE(w.t.dialogs.shown().at(0).text, QString("Select the printer and then try"));
        QCOMPARE(w.t.dialogs.shown().at(0).icon, Icon::Critical);
        QVERIFY(!w.t->forms().isLoaded<FrmPrint>());
        processDeferredDeletes();
        // No: nothing printed, the printer unchanged
        g.cmdPrint_Click();
        FrmPrint& p = w.t->forms().get<FrmPrint>();
        p.lstPrint->setCurrentRow(1);
        w.t.dialogs.answer(Answer::No);
        p.cmdPrint_Click();
        QCOMPARE(w.t.printers.currentIndex, 0);
        QVERIFY(w.t.printers.recorder().calls.empty());
        QVERIFY(!w.t->forms().isLoaded<FrmPrint>());
        processDeferredDeletes();
        // Cancel
        g.cmdPrint_Click();
        QTest::mouseClick(w.t->forms().get<FrmPrint>().cmdCancel, Qt::LeftButton);
        QVERIFY(!w.t->forms().isLoaded<FrmPrint>());
        processDeferredDeletes();
        // no graph built: the page carries no rows and still ends
        g.cmdPrint_Click();
        FrmPrint& p2 = w.t->forms().get<FrmPrint>();
        p2.lstPrint->setCurrentRow(0);
        w.t.dialogs.answer(Answer::Yes);
        p2.cmdPrint_Click();
        RecordingPrinter& rec = w.t.printers.recorder();
        QCOMPARE(rec.texts(), (QStringList{"Zentaro Fundlore", "", "Graph Data", " "}));
        QCOMPARE(rec.calls.back(), QString("enddoc"));
        QCOMPARE(w.t.dialogs.shown().size(), size_t(3));
    }

    void noPrinterInstalledStillPrintsToTheProgramsPrinter()
    {
        World w;
        w.t.printers.names.clear();
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Expenses", "2026");
        g.cmdPrint_Click();
        FrmPrint& p = w.t->forms().get<FrmPrint>();
        QCOMPARE(p.lstPrint->count(), 1);
        QCOMPARE(p.lstPrint->item(0)->text(), QString("Test Printer"));
        p.lstPrint->setCurrentRow(0);
        w.t.dialogs.answer(Answer::Yes);
        p.cmdPrint_Click();
        RecordingPrinter& rec = w.t.printers.recorder();
        QCOMPARE(rec.texts().mid(0, 3), (QStringList{"Zentaro Fundlore", "YTD Overall Expenses", "Graph Data"}));
        QCOMPARE(rec.calls.back(), QString("enddoc"));
    }

    // The printer window belongs to its graph: it closes with the graph window, however that
    // closes, and never prints a graph that is gone.
    void closesWithTheGraphWindow_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit") << false;
        QTest::newRow("close box") << true;
    }
    void closesWithTheGraphWindow()
    {
        QFETCH(bool, closeBox);
        World w;
        trans(w.db(), w.bank, QDate(2004, 1, 3), 1, 1, 1, "125.5");
        frmGraph& g = w.open();
        w.run(g, "YTD Expenses by Heading", "2004", {}, "Food");
        g.cmdPrint_Click();
        QVERIFY(w.t->forms().get<FrmPrint>().isVisible());
        if (closeBox)
            g.close();
        else
            g.cmdExit_Click();
        QVERIFY(!w.t->forms().isLoaded<frmGraph>());
        QVERIFY(!w.t->forms().isLoaded<FrmPrint>());
        processDeferredDeletes();
        QVERIFY(w.t.printers.recorder().calls.empty());
        // The next graph gets a printer window of its own, which prints it.
        frmGraph& again = w.open();
        w.run(again, "YTD Expenses by Heading", "2004", {}, "Food");
        again.cmdPrint_Click();
        FrmPrint& p = w.t->forms().get<FrmPrint>();
        p.lstPrint->setCurrentRow(0);
        w.t.dialogs.answer(Answer::Yes);
        p.cmdPrint_Click();
        QVERIFY(w.t.printers.recorder().texts().contains(iso("Jan") + " = $125.50"));
        QVERIFY(w.t->forms().isLoaded<frmGraph>());
    }

    // Every data line prints: the lines a page cannot hold go on at the top of the next.
    void manyRowsGoOnOnFurtherPages()
    {
        World w;
        Database& db = w.db();
        QStringList lines;
        for (int i = 1; i <= 41; ++i) {
            const QString name = QString("Shop%1").arg(i, 2, 10, QChar('0'));
            account(db, 2, 1, 10 + i, name, "ann");
            trans(db, w.bank, QDate(2024, 3, 1), 2, 1, 10 + i, QString::number(i));
            lines << iso(name) + QString(" = $%1.00").arg(i);
        }
        QTemporaryDir pdfDir;
        QtPrinters pdf(pdfDir.path());
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Expenses", "2024");
        QCOMPARE(graphRows(db).size(), 41);
        const auto print = [&] {
            g.cmdPrint_Click();
            FrmPrint& p = w.t->forms().get<FrmPrint>();
            p.lstPrint->setCurrentRow(0);
            w.t.dialogs.answer(Answer::Yes);
            p.cmdPrint_Click();
            processDeferredDeletes();
        };

        // The recorded page: every line, each above the foot of its page.
        print();
        RecordingPrinter& rec = w.t.printers.recorder();
        QCOMPARE(rec.texts().mid(4), lines);
        QCOMPARE(std::count(rec.calls.begin(), rec.calls.end(), QString("newpage")), 1);
        static const QRegularExpression at("^text (\\d+),(\\d+) ");
        int pageTop = 0;
        for (const QString& call : rec.calls) {
            if (call == "newpage") pageTop = 0;
            const auto m = at.match(call);
            if (!m.hasMatch()) continue;
            QVERIFY2(m.captured(2).toInt() + 400 <= 10.5 * 1440, qPrintable(call));
            if (pageTop == 0) pageTop = m.captured(2).toInt();
        }
        QCOMPARE(pageTop, 1000);  // the second page starts where the first has its title
        QCOMPARE(rec.documents(), 1);

        // On the PDF printer itself, read back: every line is on the paper.
        if (!pdf.printerNames().isEmpty()) QSKIP("a printer is installed");
        w.t.printers.device = &pdf.current();
        print();
        QCOMPARE(w.t.dialogs.texts().size(), 2);  // the two questions
        const QStringList files = QDir(pdfDir.path()).entryList({"Printout_*.pdf"});
        QCOMPARE(files.size(), 1);
        QStringList words;
        for (const PdfWord& word : pdfWords(pdfDir.filePath(files[0]))) words << word.text;
        const QString text = words.join(' ');
        // The marks that set each name apart draw nothing on the paper.
        for (QString line : lines) {
            line.remove(QChar(0x2068)).remove(QChar(0x2069));
            QVERIFY2(text.contains(line), qPrintable(line));
        }
    }

    void aFailingPrinterIsReportedOnceAndTheDialogStays()
    {
        World w;
        trans(w.db(), w.bank, QDate(2004, 1, 3), 1, 1, 1, "125.5");
        frmGraph& g = w.open();
        w.run(g, "YTD Overall Expenses", "2004");
        QVERIFY(w.t.dialogs.shown().empty());
        RecordingPrinter& rec = w.t.printers.recorder();
        rec.failStart = true;
        g.cmdPrint_Click();
        FrmPrint& p = w.t->forms().get<FrmPrint>();
        p.lstPrint->setCurrentRow(0);
        w.t.dialogs.answer(Answer::Yes);
        p.cmdPrint_Click();
        QCOMPARE(w.t.dialogs.shown().size(), size_t(2));  // the question, then the report
        QVERIFY(w.t.dialogs.shown()[1].text.contains("Printer error"));
        QVERIFY(w.t->forms().isLoaded<FrmPrint>());
        QVERIFY(rec.calls.empty());
    }
};
ZF_TEST(GraphPrintTest)

#include "tst_chart_print.moc"
