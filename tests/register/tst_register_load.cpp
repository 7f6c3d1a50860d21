#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>

using namespace RegisterGrid;

namespace {

QList<quint32> rowColours(FlexGrid& g, int r)
{
    QList<quint32> out;
    for (int c = 0; c < g.Cols(); ++c) out << g.CellBackColor(r, c);
    return out;
}

bool rowsAre(FlexGrid& g, int from, int to, quint32 colour)
{
    for (int r = from; r <= to; ++r)
        for (int c = 0; c < g.Cols(); ++c)
            if (g.CellBackColor(r, c) != colour) return false;
    return true;
}

}  // namespace

class RegisterLoadTest : public QObject {
    Q_OBJECT
private slots:
    void loadStateAndAdminMenu_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << true;
        QTest::newRow("user") << false;
    }
    void loadStateAndAdminMenu()
    {
        QFETCH(bool, admin);
        TestApp t;
        frmTransactions& w = showRegister(t, "ann", admin);
        QCOMPARE(w.mnuNewUser->isEnabled(), admin);
        QCOMPARE(t->state().WheelGridTag, QString("Trans"));
        for (QPushButton* b : w.bankButtons()) QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton* b : {w.cmdChooseBnk, w.cmdNewAcct, w.cmdTransExit}) QVERIFY(b->isEnabled());
        FlexGrid& g = *w.MSHFlexGridTrans;
        QCOMPARE(g.Rows(), 100);
        QVERIFY(rowsAre(g, 1, 99, LoadRow));
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(g.TextMatrix(0, c), headerText(c));
            QVERIFY(g.CellFontBold(0, c));
            QCOMPARE(g.ColWidth(c), columnWidth(c));
        }
        QCOMPARE(w.cboFlexChkNo->ListCount(), 5);
        QCOMPARE(w.cboFlexChkNo->List(4), QString("Hold"));
        QVERIFY(!w.FrameTransDetail->isVisible());
        QVERIFY(t.dialogs.shown().empty());
    }

    void payeeListHoldsOwnNamesOnce()
    {
        TestApp t;
        Database& db = t.db();
        const char* ins = "insert into Account values (1, 1, ?1, ?2, 'Standard', ' ', 0, ?3)";
        db.exec(ins, 1, QString("Zed's Garage"), QString("ann"));
        db.exec(ins, 2, QString("Bakery"), QString("ANN"));
        db.exec(ins, 3, QString("Bakery"), QString("ann"));
        db.exec(ins, 4, QString("Other"), QString("bob"));
        db.exec(ins, 5, QString("Cafe"), QString("ann%"));
        frmTransactions& w = showRegister(t, "Ann");
        QStringList names;
        for (int i = 0; i < w.cboFlexName->ListCount(); ++i) names << w.cboFlexName->List(i);
        QCOMPARE(names, (QStringList{"Bakery", "Zed's Garage"}));

        TestApp t2;
        frmTransactions& w2 = showRegister(t2, "nobody");
        QCOMPARE(w2.cboFlexName->ListCount(), 0);
    }

    void fileExists()
    {
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        QFile f(t.path("a.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(w.FileExists(t.path("a.csv")) && w.FileFound);
        QVERIFY(!w.FileExists(t.path("missing.csv")) && !w.FileFound);
        QVERIFY(QDir().mkdir(t.path("folder")));
        QVERIFY(!w.FileExists(t.path("folder")) && !w.FileFound);
    }

    void emptyBank()
    {
        TestApp t;
        const int bank = addBank(t.db(), "First", "ann");
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        QCOMPARE(g.Rows(), 20);
        QCOMPARE(w.StartRow, 1);
        QCOMPARE(w.TransCount, 0);
        QCOMPARE(g.TopRow(), 1);
        QVERIFY(rowsAre(g, 1, 19, EntryRow));
        QCOMPARE(w.txtBankName->Text(), QString("First"));
        QCOMPARE(g.GridColor(), GridLines);
    }

    void bankOfThirty()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const int other = addBank(db, "Second", "ann");
        addTransaction(db, other, {QDate(2026, 1, 1), "Cash", "Elsewhere"});
        QList<int> nums;
        // Saved newest date first; two rows share a date, in TransNum order.
        for (int i = 30; i >= 1; --i)
            nums.prepend(addTransaction(db, bank,
                                        {QDate(2026, 1, std::max(i, 2)), QString::number(100 + i),
                                         QString("Payee %1").arg(i), "1.00", " ", QString::number(100 - i) + ".00"}));
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        QCOMPARE(g.Rows(), 47);
        QCOMPARE(w.StartRow, 31);
        QCOMPARE(g.TopRow(), 30);
        QVERIFY(rowsAre(g, 1, 30, SavedRow));
        QVERIFY(rowsAre(g, 31, 46, EntryRow));
        // rows 1 and 2 share 1/2/2026: saved as 2 then 1, so TransNum orders them
        QCOMPARE(g.TextMatrix(1, ColDate), QString("1/2/2026"));
        QCOMPARE(g.TextMatrix(1, ColName), QString("Payee 2"));
        QCOMPARE(g.TextMatrix(2, ColName), QString("Payee 1"));
        QCOMPARE(g.RowData(1), qint64(nums[1]));
        QCOMPARE(g.RowData(30), qint64(nums[29]));
        QCOMPARE(g.TextMatrix(30, ColCheckNo), QString("130"));
        QCOMPARE(g.CellForeColor(5, ColPayment), Red);
        QCOMPARE(g.CellAlignment(5, ColName), int(FlexGrid::AlignLeftTop));
    }

    void rowTexts()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 2, 1), "Deposit", "Salary", "0", "250.00", "250.00", true});
        addTransaction(db, bank, {QDate(2026, 2, 2), "Hold", "Hold for Rent", "100.00", " ", "-0.01"});
        addTransaction(db, bank, {QDate(2026, 2, 3), "101", "Grocer", "0.00", "0", " "});
        const int nulls = addTransaction(db, bank, {QDate(2026, 2, 4), "102", "Nulls"});
        db.exec("update Transactions set WithdrawalAmt = null, DepositAmt = null, Balance = null"
                " where TransNum = ?1",
                nulls);
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        QVERIFY(t.dialogs.shown().empty());
        // reconciled: the tick at 12 points; otherwise the box at 10
        QCOMPARE(g.TextMatrix(1, ColReconciled), QString(QChar(TickChar)));
        QCOMPARE(g.CellFontName(1, ColReconciled), QString("WingDings"));
        QCOMPARE(g.CellFontSize(1, ColReconciled), 12.0);
        QCOMPARE(g.TextMatrix(2, ColReconciled), QString(QChar(BoxChar)));
        QCOMPARE(g.CellFontSize(2, ColReconciled), 10.0);
        // "0" blanked, "0.00" kept
        QCOMPARE(g.TextMatrix(1, ColPayment), QString(" "));
        QCOMPARE(g.TextMatrix(3, ColPayment), QString("0.00"));
        QCOMPARE(g.TextMatrix(3, ColDeposit), QString(" "));
        // a NULL reads as an empty text and the fill goes on
        QCOMPARE(g.TextMatrix(4, ColPayment), QString());
        QCOMPARE(g.TextMatrix(4, ColName), QString("Nulls"));
        // the hold row: yellow in all seven cells, red payment, balance by sign
        QCOMPARE(rowColours(g, 2), QList<quint32>(7, HoldRow));
        QCOMPARE(g.CellForeColor(2, ColPayment), Red);
        QCOMPARE(g.CellForeColor(2, ColBalance), Red);
        QCOMPARE(g.CellForeColor(1, ColBalance), Blue);
        // The balances stored here are not a pass's: the bank is passed as it is chosen, and
        // the grid shows the passed ones (a payment of "0" outweighs the deposit).
        QStringList balances;
        for (int r = 1; r <= 4; ++r) balances << g.TextMatrix(r, ColBalance);
        QCOMPARE(balances, (QStringList{"0.00", "-100.00", "-100.00", "-100.00"}));
        QCOMPARE(g.CellForeColor(3, ColBalance), Red);
        QCOMPARE(g.CellForeColor(1, ColDeposit), Blue);

        // Dates stored in another form show no date; their rows are listed in the order of
        // their texts, as the balance pass takes them.
        const int other = addBank(db, "Second", "ann");
        addForeignDates(db, other);
        addTransaction(db, other, {QDate(2026, 3, 1), "103", "Dated"});
        chooseBank(t, other);
        QStringList dates, names;
        for (int r = 1; r <= 8; ++r) {
            dates << g.TextMatrix(r, ColDate);
            names << g.TextMatrix(r, ColName);
        }
        QCOMPARE(dates, (QStringList{"", "", "", "3/1/2026", "", "", "", ""}));
        QCOMPARE(names.count("Elsewhere"), 7);
        QVERIFY(t.dialogs.shown().empty());
    }

    void bankNotListedForOthers_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("shared");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("listed");
        QTest::newRow("own") << "ann" << " " << false << true;
        QTest::newRow("shared with ann") << "bob" << "ANN" << false << true;
        QTest::newRow("another user's") << "bob" << " " << false << false;
        QTest::newRow("deleted") << "ann" << " " << true << false;
        // clang-format on
    }
    void bankNotListedForOthers()
    {
        QFETCH(QString, owner);
        QFETCH(QString, shared);
        QFETCH(bool, deleted);
        QFETCH(bool, listed);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "Bob's", owner, shared);
        addTransaction(db, bank, {QDate(2026, 2, 1), "101", "Secret payee", "5.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);  // as if the shared CurrentBank row named it
        if (deleted) {
            db.exec("delete from Banks");
            w.assigndata();
            w.ColorPopRows();
        }
        FlexGrid& g = *w.MSHFlexGridTrans;
        QCOMPARE(g.TextMatrix(1, ColName) == "Secret payee", listed);
        if (!listed) {
            QCOMPARE(t->state().CurrentBankNum, 0);
            QVERIFY(w.txtBankNum->Text().isEmpty());
            QVERIFY(w.txtBankName->Text().isEmpty());
            QVERIFY(rowsAre(g, 1, g.Rows() - 1, LoadRow));
            for (QPushButton* b : w.bankButtons()) QVERIFY(!b->isEnabled());
        } else {
            QCOMPARE(t->state().CurrentBankNum, bank);
        }
        QVERIFY(t.dialogs.shown().empty());
    }

    void closeBoxEndsTheProgram()
    {
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        w.close();
        QVERIFY(t->quitRequested());
        QVERIFY(!t->db().isOpen());
        QVERIFY(QDir(t->db().atRestFolder()).exists());
    }
};
ZF_TEST(RegisterLoadTest)
#include "tst_register_load.moc"
