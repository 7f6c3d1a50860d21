#include "SummaryFixture.h"
#include "TestMain.h"

#include <QTest>

namespace {

const char* const Headings[7] = {"Date", "Chk. No.", "Name", "Pmt. Amt", "Dep. Amt", "Balance", "Reconciled"};
const int HeadingX[7] = {1440, 2200, 3200, 5500, 6500, 7500, 8500};
const int ValueX[7] = {1440, 2400, 3200, 5600, 6600, 7500, 8700};

QStringList headingCalls()
{
    QStringList out;
    for (int i = 0; i < 7; ++i) out << QString("text %1,1800 Arial 10 b %2").arg(HeadingX[i]).arg(Headings[i]);
    return out;
}

// The calls of one record line at y.
QStringList recordCalls(int y, const QStringList& values)
{
    QStringList out{QString("line 1380,%1 10140,%1 solid").arg(y)};
    for (int i = 0; i < 7; ++i) out << QString("text %1,%2 Arial 10 %3").arg(ValueX[i]).arg(y).arg(values[i]);
    return out;
}

QStringList calls(RecordingPrinter& p) { return QStringList(p.calls.begin(), p.calls.end()); }

int lineHeight(RecordingPrinter& p)
{
    p.setFont("Arial", 10);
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
        expected << recordCalls(1800 + h, {"3/1/2024", "101", "Grocer", "10.00", " ", " ", "True"});
        expected << recordCalls(1800 + 2 * h, {"1/2/2024", "Deposit", "Salary", " ", "500.00", " ", "False"});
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
        QCOMPARE(calls(p).filter("Arial 10 b Reconciled").size(), 1);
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
};

ZF_TEST(SummaryPrintTest)
#include "tst_summary_print.moc"
