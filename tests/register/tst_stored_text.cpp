// Texts another user or another program stored, as the register shows them: a control
// character is drawn the same way wherever the text appears, and never ends it early; the
// export writes every field as a spreadsheet reads it back, never as a formula.
#include "../summary/SummaryFixture.h"
#include "TestMain.h"
#include "platform/ShownText.h"
#include "signin/frmUsers.h"

#include <QLabel>
#include <QListWidget>

using namespace RegisterGrid;

namespace {

// The fields of a comma-separated file as a spreadsheet splits them: a field in double
// quotes may hold commas, line breaks and doubled quotes; lines end at CR LF.
QList<QStringList> csvRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields << field;
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n') {
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

// A cell as a spreadsheet takes it: a leading apostrophe makes the rest text; otherwise a
// text that begins with "=", "+", "-" or "@" (after any blanks, tabs and carriage returns a
// spreadsheet may pass over) and is no number is a formula, a number is a number, and the
// rest is text.
struct Cell {
    enum Kind { Text, Number, Formula } kind;
    QString text;
};
Cell asASpreadsheetReads(const QString& field)
{
    if (field.startsWith('\'')) return {Cell::Text, field.mid(1)};
    static const QRegularExpression number("^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$");
    if (number.match(field).hasMatch()) return {Cell::Number, field};
    QString start = field;
    while (!start.isEmpty() && (start.front() == ' ' || start.front() == '\t' || start.front() == '\r'))
        start.remove(0, 1);
    if (!start.isEmpty() && QString("=+-@").contains(start.front())) return {Cell::Formula, field};
    return {Cell::Text, field};
}

}  // namespace

class StoredTextTest : public QObject {
    Q_OBJECT
private slots:
    // The same payee with a control character in it and with a blank in its place: drawn
    // alike in the register, its details, the summary, the summary's printout, the export
    // and the users' list.
    void aControlCharacterIsABlankEverywhere_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("NUL") << QString(QChar(0));
        QTest::newRow("tab") << "\t";
        QTest::newRow("line feed") << "\n";
        QTest::newRow("carriage return") << "\r";
        QTest::newRow("escape") << "\x1B";
        QTest::newRow("delete") << "\x7F";
        QTest::newRow("next line") << QString(QChar(0x85));
        QTest::newRow("line separator") << QString(QChar(0x2028));
    }
    void aControlCharacterIsABlankEverywhere()
    {
        QFETCH(QString, control);
        const QString stored = "Nu" + control + "LL";
        SummaryFixture f;
        Database& db = f.db();
        f.pay(QDate(2026, 2, 10), "Cash", stored, "1.00");
        f.pay(QDate(2026, 2, 10), "Cash", "Nu LL", "1.00");
        frmSummary& s = f.open();
        s.cmdShowAll_Click();
        frmTransactions& w = *f.t->forms().loaded<frmTransactions>();
        FlexGrid& g = *w.MSHFlexGridTrans;
        QCOMPARE(g.TextMatrix(1, ColName), stored);
        auto sameCells = [](FlexGrid& grid) {
            grid.setTopRow(1);
            const QImage drawn = grid.grab().toImage();
            return drawn.copy(grid.cellRect(1, ColName)) == drawn.copy(grid.cellRect(2, ColName));
        };
        QVERIFY(sameCells(g));
        QVERIFY(sameCells(*s.MSHFlexGridSum));

        clickCell(*s.MSHFlexGridSum, 1, ColDate);
        QCOMPARE(s.lblDetailName->text(), QString("Nu LL"));
        s.cmdPrint_Click();
        QCOMPARE(f.t.printers.recorder().texts().count("Nu LL"), 2);
        s.cmdExit_Click();
        clickCell(g, 1, ColDate);
        QCOMPARE(w.lblDetailName->text(), QString("Nu LL"));

        const QString path = f.t.path("out.csv");
        f.t.dialogs.saveAs(path);
        w.outtoexel_Click();
        const QList<QStringList> lines = csvRecords(QString::fromUtf8(readFile(path)));
        QCOMPARE(lines.at(1).at(ColName), QString("Nu LL"));
        QCOMPARE(lines.at(2).at(ColName), QString("Nu LL"));

        addUser(db, stored, "pw", true);
        addUser(db, "Nu LL", "pw");
        f.t->state().IsAdmin = true;
        QListWidget& list = *f.t->forms().show<frmUsers>().lstUsers;
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentIndex(QModelIndex());
        const QImage users = list.viewport()->grab().toImage();
        QCOMPARE(users.copy(list.visualItemRect(list.item(0))), users.copy(list.visualItemRect(list.item(1))));
        QCOMPARE(list.item(0)->text(), stored);
    }

    // Fields a spreadsheet would run as formulas are written as texts, with a leading
    // apostrophe inside their quotes; every other field, an amount below zero included,
    // reads back as it was shown.
    void exportReadsBackAsShown()
    {
        struct Row {
            QString payee;
            bool apostrophe;
        };
        const Row rows[] = {
            {"=HYPERLINK(\"http://x.invalid\",\"click\")", true},
            {"+1+2", true},
            {"-2+3", true},
            {"@SUM(A1:A2)", true},
            {"\t=1+2", true},
            {"\r=1+2", true},
            {"-", true},
            {"-12.50", false},
            {"+7", false},
            {"a=b", false},
            {"Smith, \"Jr\"", false},
            {"Grocer", false},
        };
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        for (int i = 0; i < int(std::size(rows)); ++i)
            addTransaction(db, bank,
                           {QDate(2026, 2, 1 + i), "Cash", rows[i].payee, "1.00", " ", QString("-%1.00").arg(i + 1)});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        const QString path = t.path("out.csv");
        t.dialogs.saveAs(path);
        w.outtoexel_Click();
        const QByteArray bytes = readFile(path);
        QVERIFY(bytes.contains(
            "\r\n2/1/2026,Cash,\"'=HYPERLINK(\"\"http://x.invalid\"\",\"\"click\"\")\",1.00, ,-1.00,\r\n"));
        const QList<QStringList> lines = csvRecords(QString::fromUtf8(bytes));
        for (int i = 0; i < int(std::size(rows)); ++i) {
            const QStringList& fields = lines.at(i + 1);
            QCOMPARE(fields.size(), 7);  // six cells, each followed by a comma
            const Cell payee = asASpreadsheetReads(fields.at(ColName));
            QVERIFY2(payee.kind != Cell::Formula, qPrintable(fields.at(ColName)));
            QCOMPARE(payee.text, shownText(rows[i].payee));
            QCOMPARE(fields.at(ColName).startsWith('\''), rows[i].apostrophe);
            for (int c : {ColDate, ColCheckNo, ColPayment, ColDeposit})
                QCOMPARE(asASpreadsheetReads(fields.at(c)).text, w.MSHFlexGridTrans->TextMatrix(i + 1, c));
            const Cell paid = asASpreadsheetReads(fields.at(ColPayment));
            QCOMPARE(paid.kind, Cell::Number);
            const Cell balance = asASpreadsheetReads(fields.at(ColBalance));
            QCOMPARE(balance.kind, Cell::Number);
            QCOMPARE(balance.text.toDouble(), -(i + 1.0));
        }
    }
};

ZF_TEST(StoredTextTest)
#include "tst_stored_text.moc"
