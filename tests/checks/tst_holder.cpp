/*
 * Checks the check-holder page that both check previews print, and the PDF fallback of the printer
 * layer. HolderPageTest opens the register, opens a personal or business preview and presses its
 * holder button. It then compares the recording printer's call strings in four steps: the first
 * eight calls against templateLines, the text calls (parsed by textCalls) against pageTexts, then
 * their fonts and positions, and last the state left on the printer. A second test shows that each
 * press makes its own document on whichever printer is chosen. PdfPrintoutTest uses the real
 * printer list and runs only where none is installed.
 */
#include "Fixtures.h"
#include "PrintCalls.h"
#include "TestMain.h"
#include "checks/CheckHolder.h"
#include "checks/frmBusCheckWrite.h"
#include "checks/frmCheckWrite.h"
#include "register/frmTransactions.h"

#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Every text of the page, in order; "" for an empty line.
QStringList pageTexts(const QString& printer, int year)
{
    // The list must match printedTexts exactly in order and count, so each empty string stands for
    // a text call whose text is empty. Only the printer name, the year and the three version
    // constants of CheckHolder vary from run to run.
    return {
        "Check Holder",
        "",
        "Use with printer: " + printer + " ONLY!!!!",
        "",
        "Instructions - Check Holder",
        "1. Cut the dotted lines.  Do not start before the solid line.  Start ** ON ** the solid line.",
        "    Do not cut past the solid line.  Stop ** ON ** the solid line.",
        "",
        "2. Place the four corners of the check into the slits in the check holder.  Place the",
        "    check holder into your printer.  If your printer has as straight pass through or optional",
        "    paper tray (use that).  Limit the amount of bending that may occur during printing!",
        "",
        "    The check should not bubble or move while being held by the check holder!!!",
        "    If it does... please check that the slits are cut from line to line.",
        "",
        "Standard Software Disclaimer",
        "",
        "While Kestrova makes every effort to deliver high quality products, we do not guarantee",
        "that our products are free from defects.  Our software is provided 'as is,' and you use",
        "the software at your own risk. We make no warranties as to performance, merchantability, ",
        "fitness for a particular purpose, or any other warranties whether expressed or implied.  ",
        "No oral or written communication from or information provided by Kestrova shall create a ",
        "warranty. Under no circumstances shall Kestrova be liable for direct, indirect, special, ",
        "incidental, or consequential damages resulting from the use, misuse, or inability to use ",
        "this software, even if Kestrova has been advised of the possibility of such damages.",
        "",
        "",
        "",
        QString("Copyright \u00A9 %1 Kestrova.  All rights reserved.").arg(year),
        QString("Zentaro Fundlore: Version %1.%2.%3")
            .arg(CheckHolder::VersionMajor)
            .arg(CheckHolder::VersionMinor)
            .arg(CheckHolder::VersionRevision),
        "",
        "Thank you for using the Zentaro Fundlore software!",
    };
}

std::vector<QString> templateLines(const char* w, const char* h, const char* wSlit, const char* hSlit)
{
    // Twips: 1440 to the inch.
    return {
        QString("line 0,0 %1,0 solid").arg(w),
        QString("line %1,0 %1,%2 solid").arg(w, h),
        QString("line 0,0 0,%1 solid").arg(h),
        QString("line 0,%1 %2,%1 solid").arg(h, w),
        // Dots and gaps of one point (20 twips) each, whatever the printer's resolution.
        "line 720,0 0,720 dot 20",
        QString("line %1,0 %2,720 dot 20").arg(wSlit, w),
        QString("line 0,%1 720,%2 dot 20").arg(hSlit, h),
        QString("line %1,%2 %3,%4 dot 20").arg(w, hSlit, wSlit, h),
    };
}

}  // namespace

class HolderPageTest : public QObject {
    Q_OBJECT
private slots:
    // One run for each preview form, since the two name their holder buttons differently.
    void thePage_data()
    {
        QTest::addColumn<bool>("business");
        QTest::newRow("personal") << false;
        QTest::newRow("business") << true;
    }
    void thePage()
    {
        QFETCH(bool, business);
        TestApp t;
        t.env.clock = QDateTime(QDate(2031, 7, 1), QTime(8, 0));
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 2, 3), "101", "Acme", "12.00"});
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, bank);
        // The casts give both branches of the conditional the same type.
        QWidget* w = business ? static_cast<QWidget*>(&t->forms().show<frmBusCheckWrite>())
                              : static_cast<QWidget*>(&t->forms().show<frmCheckWrite>());
        Q_UNUSED(main);
        w->findChild<QPushButton*>(business ? "cmdPrintHolder" : "cmdHolder")->click();

        RecordingPrinter& p = t.printers.recorder();
        // The outline comes first: the first eight calls, in order, must be the template lines,
        // before any text.
        const std::vector<QString> lines(p.calls.begin(), p.calls.begin() + 8);
        QCOMPARE(lines, business ? templateLines("11506", "4320", "10786", "3600")
                                 : templateLines("8640", "4032", "7920", "3312"));
        // The warning line must name the printer actually printing, here the current recorded
        // printer.
        QCOMPARE(printedTexts(p.calls), pageTexts("Test Printer", 2031));
        QCOMPARE(p.calls.back(), QString("enddoc"));
        // The page closes with enddoc and counts as exactly one document.
        QCOMPARE(p.documents(), 1);

        // The title's line starts 3.25 inches down; every line starts at the left edge.
        const std::vector<TextCall> texts = textCalls(p.calls);
        QCOMPARE(texts.front().y, 4680);
        int lastY = 0;
        QStringList f;
        for (const TextCall& c : texts) {
            QCOMPARE(c.x, 0);
            // A strictly increasing y means every text call, the empty ones too, moves down a
            // line.
            QVERIFY(c.y > lastY);
            lastY = c.y;
            f << c.font;
        }

        // The indexes follow pageTexts: 0 is the title, 2 the printer warning, 4 and 5 the
        // instructions heading and its first line, 14 the last instruction line, 15 and 16 the
        // disclaimer heading and its empty line, and 17 onward the disclaimer body through the
        // final line.
        QCOMPARE(f.at(0), QString("Arial 16 b u"));
        QCOMPARE(f.at(1), QString("Arial 16 b u"));  // its empty line in the same font
        QCOMPARE(f.at(2), QString("Arial 12"));
        QCOMPARE(f.at(4), QString("Courier New 8 b u"));
        QCOMPARE(f.at(5), QString("Courier New 8"));
        QCOMPARE(f.at(14), QString("Courier New 8"));
        QCOMPARE(f.at(15), QString("Arial 8 b u"));
        QCOMPARE(f.at(16), QString("Arial 8 b u"));
        QCOMPARE(f.at(17), QString("Arial 8"));
        QCOMPARE(f.last(), QString("Arial 8"));

        // Left behind: the origin, Courier New 8 regular, inches, dotted.
        Printer& pr = t.printers.current();
        QCOMPARE(pr.currentX(), 0.0);
        QCOMPARE(pr.currentY(), 0.0);
        QCOMPARE(pr.fontName(), QString("Courier New"));
        QCOMPARE(pr.fontSize(), 8.0);
        QVERIFY(!pr.fontBold() && !pr.fontUnderline());
        QCOMPARE(pr.scale(), Printer::Scale::Inches);
        QCOMPARE(pr.drawStyle(), Printer::DrawStyle::Dot);
        // The window is left as it was.
        QVERIFY(w->isVisible());
        // No message box was shown along the way.
        QVERIFY(t.dialogs.shown().empty());
    }

    // The first press goes to the default printer. After choose, the other printer gets two
    // documents and the first printer keeps only its one.
    void eachPressIsItsOwnDocumentOnTheChosenPrinter()
    {
        TestApp t;
        showRegister(t, "ann");
        frmCheckWrite& c = t->forms().show<frmCheckWrite>();
        c.cmdHolder->click();
        QVERIFY(t.printers.choose("Other Printer"));
        // Another print left its own settings on the printer: the page sets what it needs.
        t.printers.current().setScale(Printer::Scale::Twips);
        t.printers.current().setDrawStyle(Printer::DrawStyle::Dot);
        c.cmdHolder->click();
        c.cmdHolder->click();
        RecordingPrinter& other = t.printers.recorder();
        QCOMPARE(other.documents(), 2);
        QCOMPARE(printedTexts(other.calls).at(2), QString("Use with printer: Other Printer ONLY!!!!"));
        // Despite the twips scale and dot style left on the printer, the page still begins with
        // the personal outline's solid top edge.
        QCOMPARE(other.calls.front(), QString("line 0,0 8640,0 solid"));
        // Points at the call just after the first enddoc, which is the start of the second
        // document; that document must begin with the same outline.
        const auto second = std::find(other.calls.begin(), other.calls.end(), QString("enddoc")) + 1;
        QCOMPARE(*second, QString("line 0,0 8640,0 solid"));
        QCOMPARE(t.printers.printers.at(0)->documents(), 1);
    }
};
ZF_TEST(HolderPageTest)

// With no printer installed a document becomes a PDF file in the given folder, and its
// positions count from the paper's corner, as they would on the check stock.
class PdfPrintoutTest : public QObject {
    Q_OBJECT
private slots:
    // QtPrinters is given the temporary folder for its output. With a real printer installed the
    // printout would not become a PDF there, so the test is skipped. Only the page size in inches
    // and the count of files are checked, not the file's content.
    void positionsCountFromThePapersCorner()
    {
        QTemporaryDir dir;
        QtPrinters printers(dir.path());
        if (!printers.printerNames().isEmpty()) QSKIP("a printer is installed");
        Printer& p = printers.current();
        p.setScale(Printer::Scale::Inches);
        // The printable area is the whole US letter sheet (within a printer dot).
        const QSizeF full(8.5, 11.0);
        QVERIFY2(qAbs(p.scaleWidth() - full.width()) < 0.02, qPrintable(QString::number(p.scaleWidth())));
        QVERIFY2(qAbs(p.scaleHeight() - full.height()) < 0.02, qPrintable(QString::number(p.scaleHeight())));
        p.setCurrentX(6.25);
        p.setCurrentY(0.75);
        p.print(QStringLiteral("12/28/2024"));
        p.endDoc();
        // One print and one endDoc leave exactly one file matching Printout_*.pdf.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("Printout_*.pdf")}).size(), 1);
    }
};
ZF_TEST(PdfPrintoutTest)

#include "tst_holder.moc"
