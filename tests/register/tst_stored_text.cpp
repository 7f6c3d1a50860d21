// Texts another user or another program stored, as the register shows them: a control
// character is drawn the same way wherever the text appears, and never ends it early.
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
};

ZF_TEST(StoredTextTest)
#include "tst_stored_text.moc"
