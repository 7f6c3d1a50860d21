#include "PdfPages.h"
#include "SummaryFixture.h"
#include "TestMain.h"

#include <QDir>

#include <QTest>

namespace {

const char* const Headings[7] = {"Date", "Chk. No.", "Name", "Pmt. Amt", "Dep. Amt", "Balance", "Reconciled"};
const int HeadingX[7] = {1440, 2200, 3200, 5500, 6500, 7500, 8500};
const int ValueX[7] = {1440, 2400, 3200, 5600, 6600, 7500, 8700};

QStringList headingCalls()
{
    QStringList out;
    for (int i = 0; i < 7; ++i) out << QString("text %1,1800 Arial 8 b %2").arg(HeadingX[i]).arg(Headings[i]);
    return out;
}

// The calls of one record line at y.
QStringList recordCalls(int y, const QStringList& values)
{
    QStringList out{QString("line 1380,%1 10140,%1 solid").arg(y)};
    for (int i = 0; i < 7; ++i) out << QString("text %1,%2 Arial 8 %3").arg(ValueX[i]).arg(y).arg(values[i]);
    return out;
}

QStringList calls(RecordingPrinter& p) { return QStringList(p.calls.begin(), p.calls.end()); }

int lineHeight(RecordingPrinter& p)
{
    p.setFont("Arial", 8);
    return qRound(p.textHeight());
}

}  // namespace

class SummaryPrintTest : public QObject {
    Q_OBJECT
private slots:
    void beforeAnySearchPrintsTheRegisterInEntryOrder()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 3, 1), "101", "Grocer", "10.00", " ", true);
        f.dep(QDate(2024, 1, 2), "Salary", "500.00");
        addTransaction(f.db(), addBank(f.db(), "Second", "ann"), {QDate(2024, 1, 1), "9", "Elsewhere", "1"});
        frmSummary& w = f.open();
        RecordingPrinter& p = f.t.printers.recorder();
        const int h = lineHeight(p);
        // a check page printed earlier may leave inches, a dotted line and a big font behind
        p.setScale(Printer::Scale::Inches);
        p.setDrawStyle(Printer::DrawStyle::Dot);
        p.setFont("Courier New", 24, true);
        QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
        QStringList expected = headingCalls();
        // The balances as the register passed them when the bank was chosen.
        expected << recordCalls(1800 + h, {"3/1/2024", "101", "Grocer", "10.00", " ", "490.00", "True"});
        expected << recordCalls(1800 + 2 * h, {"1/2/2024", "Deposit", "Salary", " ", "500.00", "500.00", "False"});
        expected << "enddoc";
        QCOMPARE(calls(p), expected);
        QVERIFY(!w.SumSQL.isEmpty());
        QVERIFY(f.t.dialogs.shown().empty());
    }

    void printsTheLastSearch()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00");
        f.pay(QDate(2024, 1, 2), "102", "Cable", "20.00");
        f.pay(QDate(2024, 1, 3), "103", "Grocer", "30.00");
        frmSummary& w = f.open();
        RecordingPrinter& p = f.t.printers.recorder();
        auto printedNames = [&] {
            p.calls.clear();
            w.cmdPrint_Click();
            QStringList names;
            for (const QString& c : p.calls)
                if (c.startsWith("text 3200,") && !c.contains(" b ")) names << c.section(' ', 4);
            return names;
        };
        w.cboSrchName->setText("Grocer");
        w.cmdSearch_Click();
        QCOMPARE(printedNames(), (QStringList{"Grocer", "Grocer"}));
        // Show All, Clear, a row shown and a memo update leave it
        w.cmdShowAll_Click();
        clickCell(*f.g, 2, RegisterGrid::ColName);
        w.cmdUpdMemo_Click();
        w.cmdClear_Click();
        QCOMPARE(printedNames(), (QStringList{"Grocer", "Grocer"}));
        // Search with no criterion empties it: the whole register again
        w.cmdSearch_Click();
        QCOMPARE(printedNames(), (QStringList{"Grocer", "Cable", "Grocer"}));
        QVERIFY(f.t.dialogs.shown().empty());
    }

    void emptyResultPrintsTheHeadingsAlone()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00");
        frmSummary& w = f.open();
        w.cboSrchName->setText("Nobody");
        w.cmdSearch_Click();
        w.cmdPrint_Click();
        QCOMPARE(calls(f.t.printers.recorder()), headingCalls() << "enddoc");
    }

    void pagesBreakAtTheBottomMargin()
    {
        SummaryFixture f;
        RecordingPrinter& p = f.t.printers.recorder();
        const int h = lineHeight(p);
        const int limit = qRound(p.scaleHeight()) - 1800;
        // records on a page: those whose Y before its step is below the limit
        const int perPage = (limit - 1800 + h - 1) / h;
        const int total = perPage * 2 + 3;
        for (int i = 0; i < total; ++i) f.pay(QDate(2024, 1, 1), QString::number(i), "P", "1");
        frmSummary& w = f.open();
        w.cmdPrint_Click();
        QStringList lines, pages;
        int documents = 0;
        for (const QString& c : p.calls) {
            if (c.startsWith("line ")) lines << c.section(' ', 1, 1).section(',', 1);
            if (c == "newpage") pages << QString::number(lines.size());
            documents += c == "enddoc";
        }
        // one document; a new page after each full page, its first record one line below 1800
        QCOMPARE(documents, 1);
        QCOMPARE(pages, (QStringList{QString::number(perPage), QString::number(2 * perPage)}));
        QCOMPARE(lines.size(), total);
        QCOMPARE(lines.first().toInt(), 1800 + h);
        QCOMPARE(lines.at(perPage - 1).toInt(), 1800 + perPage * h);
        QVERIFY(1800 + (perPage - 1) * h < limit);
        QVERIFY(1800 + perPage * h >= limit);
        QCOMPARE(lines.at(perPage).toInt(), 1800 + h);
        QCOMPARE(lines.at(2 * perPage).toInt(), 1800 + h);
        // the headings are printed once, on the first page
        QCOMPARE(calls(p).filter("Arial 8 b Reconciled").size(), 1);
        QCOMPARE(p.calls.back(), QString("enddoc"));
    }

    void printsOnTheChosenPrinter()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00");
        frmSummary& w = f.open();
        QVERIFY(f.t->printers().choose("Other Printer"));
        w.cmdPrint_Click();
        QVERIFY(f.t.printers.printers[0]->calls.empty());
        QVERIFY(f.t.printers.printers[1]->texts().contains("Grocer"));
    }

    void aFailingPrinterIsReportedOnce_data()
    {
        QTest::addColumn<bool>("failEnd");
        QTest::newRow("cannot start") << false;
        QTest::newRow("cannot finish") << true;
    }
    void aFailingPrinterIsReportedOnce()
    {
        QFETCH(bool, failEnd);
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00");
        frmSummary& w = f.open();
        RecordingPrinter& p = f.t.printers.recorder();
        (failEnd ? p.failEnd : p.failStart) = true;
        w.cmdPrint_Click();
        QCOMPARE(f.t.dialogs.shown().size(), size_t(1));
        QVERIFY(f.t.dialogs.shown()[0].text.contains("Printer error"));
        QCOMPARE(p.documents(), 0);
        QVERIFY(w.isVisible());
    }

    // The longest row a register holds: every value stays in its column, clear of the next.
    void theWidestRowKeepsItsColumns()
    {
        SummaryFixture f;
        const QString payee = "The Very Long Named Hardware, Lumber and Garden Supply Company of Springfield";
        // The balance is the one a pass stores, as the register stores it when the bank is chosen.
        addTransaction(f.db(), f.bank,
                       {QDate(2023, 12, 28), "12345678", payee, "-123456.78", "99999.99", "-1234567.89"});
        f.dep(QDate(2023, 10, 10), "Salary", "-1358024.67");
        frmSummary& w = f.open();
        RecordingPrinter& p = f.t.printers.recorder();
        w.cmdPrint_Click();
        std::vector<std::pair<double, double>> spans;  // of the first record's texts
        QStringList texts;
        for (const QString& c : p.calls) {
            static const QRegularExpression re("^text (\\d+),(\\d+) Arial ([\\d.]+) (.*)$");
            const auto m = re.match(c);
            if (!m.hasMatch() || m.captured(2).toInt() == 1800 || spans.size() == 7) continue;
            const double x = m.captured(1).toDouble();
            spans.push_back({x, x + p.widthTwips(m.captured(4).trimmed(), {"Arial", m.captured(3).toDouble()})});
            texts << m.captured(4);
        }
        QCOMPARE(texts.mid(0, 2), (QStringList{"12/28/2023", "12345678"}));
        QCOMPARE(texts.mid(3, 3), (QStringList{"-123456.78", "99999.99", "-1234567.89"}));
        QVERIFY(payee.startsWith(texts.at(2)) && texts.at(2).size() < payee.size());
        for (size_t i = 0; i + 1 < spans.size(); ++i)
            QVERIFY2(spans[i].second + 30 <= spans[i + 1].first, qPrintable(texts.at(int(i))));
        QVERIFY(spans.back().second <= p.scaleWidth() - 1380);
    }

    // On the PDF printer itself: no text of a line runs into the next column.
    void thePdfPageHasNoOverlap()
    {
        QTemporaryDir pdfDir;
        QtPrinters pdf(pdfDir.path());
        if (!pdf.printerNames().isEmpty()) QSKIP("a printer is installed");
        SummaryFixture f;
        f.t.printers.device = &pdf.current();
        f.pay(QDate(2023, 10, 10), "1009", "A Payee Whose Name Is Far Too Long For Its Column Of The Report",
              "123456.78");
        f.dep(QDate(2023, 12, 28), "Salary", "99999.99");
        frmSummary& w = f.open();
        w.cmdPrint_Click();
        QVERIFY(f.t.dialogs.shown().empty());
        const QStringList files = QDir(pdfDir.path()).entryList({"Printout_*.pdf"});
        QCOMPARE(files.size(), 1);
        const std::vector<PdfWord> words = pdfWords(pdfDir.filePath(files[0]));
        QVERIFY(!words.empty());
        // The date and the check number stand apart, each whole.
        QStringList texts;
        for (const PdfWord& a : words) {
            texts << a.text;
            for (const PdfWord& b : words) {
                if (&a == &b) continue;
                const bool sameLine = a.yMin < b.yMax && b.yMin < a.yMax;
                QVERIFY2(!sameLine || a.xMax <= b.xMin || b.xMax <= a.xMin, qPrintable(a.text + " | " + b.text));
            }
        }
        QVERIFY2(texts.contains("10/10/2023") && texts.contains("1009"), qPrintable(texts.join(' ')));
        QVERIFY(texts.contains("12/28/2023") && texts.contains("123456.78") && texts.contains("99999.99"));
        // Columns begin at their places: 2400 twips is 120 points.
        for (const PdfWord& a : words)
            if (a.text == "1009") QVERIFY(qAbs(a.xMin - 120) < 1);
    }
};

ZF_TEST(SummaryPrintTest)
#include "tst_summary_print.moc"
