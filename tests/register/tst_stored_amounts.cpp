// Amounts another program stored that the program cannot count, driven through every window
// that adds them up: each step refuses with a message naming the entry, stores nothing and
// writes no error log line; the entry can still be deleted.
#include "../graphs/GraphFixture.h"
#include "Isolated.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/DatePicker.h"
#include "register/frmHold.h"
#include "signin/frmExit.h"
#include "summary/frmSummary.h"

using namespace graphfix;
using RegisterGrid::ColName;

namespace {

// Market (1/1/1) and Job (2/1/1) of the graph fixture's tree, three rows in April 2024, the
// middle one a check whose amount another program may change.
struct OddBook : World {
    frmTransactions* reg = nullptr;
    int first = 0, odd = 0, deposit = 0;
    OddBook()
    {
        Database& d = db();
        first = trans(d, bank, QDate(2024, 4, 2), 1, 1, 1, "10.00");
        odd = trans(d, bank, QDate(2024, 4, 7), 1, 1, 1, "3.00");
        d.exec("update Transactions set CheckNum = '101', Payor_Payee = 'Market' where TransNum = ?1", odd);
        deposit = trans(d, bank, QDate(2024, 5, 1), 2, 1, 1, " ", "70.00");
        reg = &showRegister(t, "ann");
        chooseBank(t, bank);
        reg->cmdReCalc_Click();
    }
    void set(const char* column, const QString& text, int row)
    {
        db().exec(QByteArray("update Transactions set ").append(column).append(" = ?1 where TransNum = ?2").constData(),
                  text, row);
    }
    // Every row of the file's register as stored.
    QStringList stored()
    {
        QStringList out;
        Query q(db(), "select * from Transactions order by TransNum");
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < q.columnCount(); ++c) cols << q.text(c);
            out << cols.join('|');
        }
        return out;
    }
    int gridRowOf(int trans)
    {
        for (int r = 1; r < reg->MSHFlexGridTrans->Rows(); ++r)
            if (reg->MSHFlexGridTrans->RowData(r) == trans) return r;
        return -1;
    }
    void deleteRow(int trans)
    {
        // The register shows the rows as the file holds them: the delete acts on what is shown.
        reg->refreshRegister();
        clickCell(*reg->MSHFlexGridTrans, gridRowOf(trans), ColName);
        QTest::mouseClick(reg->cmdDeleteTrans, Qt::LeftButton);
    }
    // The one message the step showed; the boxes are cleared for the next step.
    QString message()
    {
        const QStringList shown = t.dialogs.texts();
        t.dialogs.clear();
        return shown.size() == 1 ? shown[0] : shown.join(" // ");
    }
};

}  // namespace

class StoredAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void everyStepNamesTheEntry_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("alsoPaid");  // not empty: another Market payment of 4/5/2024
        QTest::addColumn<QString>("says");
        const QString beyond = "it is larger than any amount it can count.";
        QTest::newRow("payment 1e300") << "WithdrawalAmt" << "1e300" << "" << beyond;
        QTest::newRow("payment -1e300") << "WithdrawalAmt" << "-1e300" << "" << beyond;
        QTest::newRow("payment 9e30") << "WithdrawalAmt" << "9e30" << "" << beyond;
        QTest::newRow("deposit of 17 digits") << "DepositAmt" << "99999999999999999" << "" << beyond;
        // Each amount is counted, their sum is not; the larger one is named.
        QTest::newRow("a sum beyond") << "WithdrawalAmt" << "900000000000000" << "800000000000000" << "The amounts add up to more than ZentaroFundlore can count.";
        // clang-format on
    }
    void everyStepNamesTheEntry()
    {
        QFETCH(QString, column);
        QFETCH(QString, amount);
        QFETCH(QString, alsoPaid);
        QFETCH(QString, says);
        OddBook b;
        if (column == "DepositAmt") b.set("WithdrawalAmt", " ", b.odd);
        b.set(qPrintable(column), amount, b.odd);
        if (!alsoPaid.isEmpty()) trans(b.db(), b.bank, QDate(2024, 4, 5), 1, 1, 1, alsoPaid);
        const QStringList before = b.stored();
        const QString entry = "\"" + iso(amount) + "\" of the entry " + iso("4/7/2024") + ", " + iso("101") + ", " +
                              iso("Market") + " in the bank " + iso("First");
        const QString mend = "Delete that entry in the register and enter it again with its right amount.";
        auto refused = [&](const char* step, bool stores) {
            const QString m = b.message();
            QVERIFY2(m.contains(entry) && m.contains(says) && m.endsWith(mend), qPrintable(QString(step) + ": " + m));
            QVERIFY2(m.contains("Nothing was stored.") == stores, step);
            QVERIFY2(b.stored() == before, step);
            QVERIFY2(b.t.logText().isEmpty(), step);
        };

        b.reg->cmdReCalc_Click();
        refused("refresh", true);
        // The register still shows every row, the balances as stored.
        QCOMPARE(b.reg->MSHFlexGridTrans->TextMatrix(b.gridRowOf(b.odd), ColName), QString("Market"));

        typeEntry(*b.reg, "Cash", "Market", "5", false, QDate(2024, 4, 1));
        b.reg->cmdTransSave_Click();
        refused("save", true);
        b.reg->cmdCancel_Click();
        b.t.dialogs.clear();

        b.deleteRow(b.first);  // its pass meets the entry
        refused("delete of another row", true);

        b.reg->cmdSummary_Click();
        frmSummary& s = b.t->forms().get<frmSummary>();
        s.cmdShowAll_Click();
        refused("show all", false);
        QCOMPARE(s.txtGrdTot->Text(), QString());
        s.cboSumYear->setText("2024");
        s.cboSumMonth->setText("April");
        s.cmdCompile_Click();
        refused("compile", false);
        s.cmdExit_Click();
        processDeferredDeletes();

        QTest::mouseClick(b.reg->cmdGraph, Qt::LeftButton);
        frmGraph& g = b.t->forms().get<frmGraph>();
        b.run(g, "YTD Overall Net", "2024");
        refused("graph", false);
        QVERIFY(graphRows(b.db()).isEmpty());
        g.cmdExit_Click();
        processDeferredDeletes();

        // Exit says why the balances were left, and the user leaves.
        QTest::mouseClick(b.reg->cmdTransExit, Qt::LeftButton);
        refused("exit", true);
        QVERIFY(b.t->forms().get<frmExit>().isVisible());
        b.t->forms().unload<frmExit>();

        // The entry itself can be deleted, and the register is whole again.
        b.deleteRow(b.odd);
        QCOMPARE(b.message(), QString());
        QCOMPARE(b.db().scalarInt("select count(*) from Transactions where TransNum = ?1", b.odd), qint64(0));
        b.reg->cmdReCalc_Click();
        QCOMPARE(b.message(), QString());
        QVERIFY(b.t.logText().isEmpty());
    }

    // Two such entries: the first one deleted goes without its pass, which the second one
    // stops, and the message names the second; that one then goes with the pass.
    void entriesBeyondGoOneByOne()
    {
        OddBook b;
        b.set("WithdrawalAmt", "1e300", b.first);
        b.set("WithdrawalAmt", "9e30", b.odd);
        const QString balance = b.db().scalarText("select Balance from Transactions where TransNum = ?1", b.deposit);
        b.deleteRow(b.first);
        const QString m = b.message();
        QVERIFY2(m.contains("\"" + iso("9e30") + "\" of the entry " + iso("4/7/2024") + ", " + iso("101") + ", " +
                            iso("Market")) &&
                     m.contains("The entry you deleted is gone, but the balances were left as they were."),
                 qPrintable(m));
        QCOMPARE(b.db().scalarInt("select count(*) from Transactions where TransNum = ?1", b.first), qint64(0));
        QCOMPARE(b.db().scalarText("select Balance from Transactions where TransNum = ?1", b.deposit), balance);
        b.deleteRow(b.odd);
        QCOMPARE(b.message(), QString());
        QCOMPARE(b.db().scalarText("select Balance from Transactions where TransNum = ?1", b.deposit),
                 QString("70.00"));
        QVERIFY(b.t.logText().isEmpty());
    }

    // A hold whose stored amount cannot be counted is named when the holds window would
    // add to it or take from it; the hold stays as stored.
    void holdBeyondIsNamed()
    {
        OddBook b;
        const int hold = addTransaction(b.db(), b.bank, {QDate(2024, 5, 2), "Hold", "Hold for Market", "2.00"});
        b.db().exec("update Transactions set CatNum = 1, SubCatNum = 1, AcctNum = 1 where TransNum = ?1", hold);
        b.reg->cmdReCalc_Click();
        typeEntry(*b.reg, "102", "Market", "4");
        // Stored while "Record Saved" waits: a save over a bank that already held the amount
        // would pass the whole bank, and be refused with the amount named.
        b.t.dialogs.whileNextBoxOpen([&] { b.set("WithdrawalAmt", "1e300", hold); });
        b.reg->cmdTransSave_Click();
        QCOMPARE(b.message(), QString("Record Saved"));
        frmHold& h = b.t->forms().get<frmHold>();
        QCOMPARE(h.MSHFlexHold->TextMatrix(1, 2), QString("1e300"));
        const QStringList before = b.stored();
        QTest::mouseClick(h.cmdSubtract, Qt::LeftButton);
        const QString m = b.message();
        QVERIFY2(m.contains("\"" + iso("1e300") + "\" of the entry " + iso("5/2/2024") + ", " + iso("Hold") + ", " +
                            iso("Hold for Market") + " in the bank " + iso("First")) &&
                     m.contains("Nothing was stored."),
                 qPrintable(m));
        QCOMPARE(b.stored(), before);
        QVERIFY(b.t.logText().isEmpty());
    }
};
ZF_TEST(StoredAmountsTest)
#include "tst_stored_amounts.moc"
