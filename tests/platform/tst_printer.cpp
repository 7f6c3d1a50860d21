#include "RecordingPrinter.h"
#include "TestMain.h"

class PrinterTest : public QObject {
    Q_OBJECT
private slots:
    void positionsUnitsAndCalls()
    {
        RecordingPrinter p;
        p.setFont("Courier New", 10, true);
        p.setScale(Printer::Scale::Inches);
        p.setCurrentX(1.5);
        p.setCurrentY(0.25);
        p.print("PAY", false);
        QVERIFY(p.currentX() > 1.5);  // after the text, same line
        QCOMPARE(p.currentY(), 0.25);
        p.print("");
        QCOMPARE(p.currentX(), 0.0);
        QVERIFY(p.currentY() > 0.25 && p.currentY() < 0.5);  // one line of 10 points further down
        p.setDrawStyle(Printer::DrawStyle::Dot);
        p.line(0, 0, 6, 0);
        QCOMPARE(p.currentX(), 6.0);
        p.setScale(Printer::Scale::Twips);
        p.print("x");
        p.newPage();
        p.endDoc();
        QCOMPARE(p.calls.at(0), QString("text 2160,360 Courier New 10 b PAY"));
        QCOMPARE(p.calls.at(2), QString("line 0,0 8640,0 dot"));
        QCOMPARE(p.calls.back(), QString("enddoc"));
        QCOMPARE(p.documents(), 1);
        QCOMPARE(p.scaleWidth(), 8.0 * 1440);
        p.setScale(Printer::Scale::Inches);
        QCOMPARE(p.scaleHeight(), 10.5);
    }
};
ZF_TEST(PrinterTest)
#include "tst_printer.moc"
