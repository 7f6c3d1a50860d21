#include "PdfPages.h"
#include "RecordingPrinter.h"
#include "TestMain.h"

#include <QDir>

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
        QCOMPARE(p.calls.at(2), QString("line 0,0 8640,0 dot 20"));
        QCOMPARE(p.calls.back(), QString("enddoc"));
        QCOMPARE(p.documents(), 1);
        QCOMPARE(p.scaleWidth(), 8.0 * 1440);
        p.setScale(Printer::Scale::Inches);
        QCOMPARE(p.scaleHeight(), 10.5);
    }

    void fitTextShrinksThenCuts()
    {
        RecordingPrinter p;
        const Printer::Font courier{"Courier New", 10, true};
        const double ten = p.widthTwips("0123456789", courier);  // ten characters at 10 points
        struct Case {
            QString text;
            double width, floor;
            QString text2;
            double points;
        } cases[] = {
            {"0123456789", ten, 8, "0123456789", 10},             // fits as it is
            {"0123456789   ", ten, 8, "0123456789   ", 10},       // blanks at the end take no room
            {"0123456789A", ten, 8, "0123456789A", 9},            // eleven need 9 points
            {"0123456789ABCDEF", ten, 8, "0123456789AB", 8},      // at the floor, the end is cut
            {"01234567 89ABCDEF", ten * 0.8, 8, "01234567", 8},   // no blank left at the cut
            {"0123456789ABCDEF", ten, 1, "0123456789ABCDEF", 6},  // a low floor keeps it whole
        };
        for (const Case& c : cases) {
            const Printer::Fitted f = p.fitText(c.text, c.width, courier, c.floor);
            QCOMPARE(f.text, c.text2);
            QCOMPARE(f.points, c.points);
            QVERIFY(p.widthTwips(f.text.trimmed(), {courier.family, f.points, true}) <= c.width);
        }
    }

    // A step of a print that fails throws its document away and goes on to the caller.
    void aFailedPrintThrowsItsDocumentAway()
    {
        RecordingPrinter p;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.printDocument([&] {
            p.print("half");
            throw std::runtime_error("broken");
        }));
        p.printDocument([&] {
            p.print("whole");
            p.endDoc();
        });
        QCOMPARE(p.calls,
                 (std::vector<QString>{"text 0,0 Arial 10 half", "abortdoc", "text 0,0 Arial 10 whole", "enddoc"}));
    }
};
ZF_TEST(PrinterTest)

// The PDF printer that stands in when no printer is installed.
class PdfPrinterTest : public QObject {
    Q_OBJECT

    static QStringList printouts(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("Printout_*.pdf")});
    }

private slots:
    void init()
    {
        if (!QtPrinters().printerNames().isEmpty()) QSKIP("a printer is installed");
    }

    void aFolderThatCannotTakeTheFileFailsEveryPrint_data()
    {
        QTest::addColumn<bool>("parentIsAFile");
        QTest::newRow("folder missing") << false;
        QTest::newRow("folder is a file") << true;
    }
    void aFolderThatCannotTakeTheFileFailsEveryPrint()
    {
        QFETCH(bool, parentIsAFile);
        QTemporaryDir dir;
        QString folder = dir.filePath("gone/deeper");
        if (parentIsAFile) {
            QFile f(dir.filePath("plain"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            folder = f.fileName();
        }
        QtPrinters printers(folder);
        Printer& p = printers.current();
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString error;
            try {
                p.print("12/28/2024");
            } catch (const PrintError& e) {
                error = QString::fromUtf8(e.what());
            }
            QVERIFY2(error.startsWith("Printer error: the printout file " + folder), qPrintable(error));
            QVERIFY(error.endsWith("cannot be written"));
            p.endDoc();  // nothing to end
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), parentIsAFile ? 1 : 0);
    }

    void aDocumentThrownAwayLeavesNoFile()
    {
        QTemporaryDir dir;
        QtPrinters printers(dir.path());
        Printer& p = printers.current();
        p.print("half a page");
        QCOMPARE(printouts(dir.path()).size(), 1);  // being written
        p.abortDoc();
        QVERIFY(printouts(dir.path()).isEmpty());
        // Two documents in a row are two files, however quickly they follow each other.
        for (int i = 0; i < 2; ++i) {
            p.print("whole");
            p.endDoc();
        }
        QCOMPARE(printouts(dir.path()).size(), 2);
    }

    // The slits of the check holder are dotted lines: on paper their dots must show, whatever the
    // printer's resolution; a solid line stays solid.
    void dottedLinesShowOnPaper()
    {
        QTemporaryDir dir;
        QtPrinters printers(dir.path());
        Printer& p = printers.current();
        p.setScale(Printer::Scale::Inches);
        p.line(1, 1, 4, 1);
        p.setDrawStyle(Printer::DrawStyle::Dot);
        p.line(1, 2, 4, 2);
        p.endDoc();
        const QImage page = pdfPage(dir.filePath(printouts(dir.path()).value(0)), 144);
        QVERIFY(!page.isNull());
        // Dark runs along each line, two inches of it (144 dots to the inch).
        auto runs = [&](int y) {
            int count = 0, inked = 0;
            bool dark = false;
            for (int x = 180; x < 180 + 288; ++x) {
                bool d = false;
                for (int dy = -1; dy <= 1; ++dy) d = d || qGray(page.pixel(x, y + dy)) < 128;
                count += d && !dark;
                inked += d;
                dark = d;
            }
            return std::pair{count, inked};
        };
        const auto [solidRuns, solidInk] = runs(144);
        QCOMPARE(solidRuns, 1);
        QCOMPARE(solidInk, 288);
        // Dots and gaps of a point each: 72 dots over two inches, each two pixels long at this
        // resolution, with gaps between them.
        const auto [dots, dotInk] = runs(288);
        QVERIFY2(dots >= 60 && dots <= 80, qPrintable(QString::number(dots)));
        QVERIFY2(dotInk < 250, qPrintable(QString::number(dotInk)));
    }
};
ZF_TEST(PdfPrinterTest)

#include "tst_printer.moc"
