// The person's picks kept as values, in the cases a new user met: the details panel of a row of
// one bank after another bank was chosen, the panel after the grid was read again from the top,
// and a date typed after a tree delete moved the entry row.
#include "SharedBanks.h"
#include "TestMain.h"
#include "categories/frmCategories.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmBanks.h"
#include "register/frmTransactions.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace RegisterGrid;

namespace {

int gridRowOf(const FlexGrid& g, qint64 n)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.RowData(r) == n) return r;
    return -1;
}

void chooseInBankWindow(TestApp& t, frmTransactions& w, int bank)
{
    QTest::mouseClick(w.cmdChooseBnk, Qt::LeftButton);
    frmBanks& b = t->forms().get<frmBanks>();
    FlexGrid& g = *b.MSHFlexGridBanks;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == QString::number(bank)) clickCell(g, r, 1);
    QTest::mouseClick(b.cmdOK, Qt::LeftButton);
}

const char* const kAll = "select TransNum, Bank, TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Memo"
                         " from Transactions order by TransNum";

}  // namespace

class PickedTest : public QObject {
    Q_OBJECT
private slots:
    // A row of ann's own bank is shown; ann chooses the bank she shares with bob. The panel goes
    // with the bank: nothing of the joint bank is deleted in its name.
    void thePanelGoesWithItsBank()
    {
        SharedBanks f;
        const qint64 grocer = f.row(f.annsBank, 2, "Grocer", 1, 1, 1, "5.00");
        const qint64 hardware = f.row(f.annsBank, 2, "Baker", 1, 1, 2, "6.00");
        frmTransactions& w = showRegister(f.t, "ann");
        chooseBank(f.t, f.annsBank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        clickCell(g, gridRowOf(g, hardware), ColName);
        QVERIFY(w.FrameTransDetail->isVisible());
        chooseInBankWindow(f.t, w, f.joint);
        QCOMPARE(w.txtBankNum->Text(), QString::number(f.joint));
        QVERIFY(!w.FrameTransDetail->isVisible());
        QCOMPARE(w.lblDetailName->text(), QString());
        const QStringList before = rowsOf(f.db(), kAll);
        // Not even a press the window did not offer acts on a row.
        QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        QCOMPARE(rowsOf(f.db(), kAll), before);
        QVERIFY(f.t.dialogs.texts().isEmpty());
        Q_UNUSED(grocer);
    }

    // The panel shows the 1/12 row of three; another program's commit makes the register read
    // its grid again from the top (at Update Memo's look). Delete then deletes the 1/12 row, and a
    // second Update Memo writes its memo, never row 1's.
    void thePanelKeepsItsRowThroughAReading()
    {
        SharedBanks f;
        const int bank = addBank(f.db(), "Three", "ann");
        const qint64 ten = f.row(bank, 1, "Grocer", 1, 1, 1, "10.00");
        const qint64 eleven = f.row(bank, 1, "Baker", 1, 1, 2, "11.00");
        const qint64 twelve = f.row(bank, 1, "Hotel", 2, 1, 1, "12.00");
        for (auto [n, day] : {std::pair{ten, 10}, std::pair{eleven, 11}, std::pair{twelve, 12}})
            f.db().exec("update Transactions set TransDate = ?1 where TransNum = ?2", QDate(2026, 1, day), n);
        frmTransactions& w = showRegister(f.t, "ann");
        chooseBank(f.t, bank);
        FlexGrid& g = *w.MSHFlexGridTrans;
        clickCell(g, gridRowOf(g, twelve), ColName);
        QCOMPARE(w.lblDetailDate->text(), QString("1/12/2026"));
        asAnotherProgram(f.db(), "update Transactions set Memo = 'theirs' where Payor_Payee = 'Grocer'");
        w.txtDetailMemo->setText("first");
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        QCOMPARE(f.db().scalarText("select Memo from Transactions where TransNum = ?1", twelve), QString("first"));
        QVERIFY(w.FrameTransDetail->isVisible());
        QCOMPARE(g.Row(), gridRowOf(g, twelve));
        w.txtDetailMemo->setText("second");
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        QCOMPARE(f.db().scalarText("select Memo from Transactions where TransNum = ?1", twelve), QString("second"));
        QCOMPARE(f.db().scalarText("select Memo from Transactions where TransNum = ?1", ten), QString("theirs"));
        QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
        QCOMPARE(f.db().scalarInt("select count(*) from Transactions where TransNum = ?1", twelve), qint64(0));
        QCOMPARE(f.db().scalarInt("select count(*) from Transactions where Bank = ?1", QString::number(bank)),
                 qint64(2));
        QVERIFY(f.t.dialogs.texts().isEmpty());
    }

    // After a save the date opens on the entry row by itself; a tree delete takes rows away and
    // the register reads them again. The date typed next goes into the entry, which is saved as
    // typed, and the export writes every saved row as stored.
    void aDateTypedAfterATreeDeleteGoesIntoTheEntry()
    {
        SharedBanks f;
        frmTransactions& w = showRegister(f.t, "ann");
        chooseBank(f.t, f.joint);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        FlexGrid& g = *w.MSHFlexGridTrans;
        typeEntry(w, "Deposit", "Grocer", "40.00", true, QDate(2026, 1, 3));
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        QTest::mouseClick(w.cmdNewAcct, Qt::LeftButton);
        frmCategories& c = f.t->forms().get<frmCategories>();
        c.cboAcctName->setText("Doctor");
        f.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(c.cmdDelAcct, Qt::LeftButton);
        QTest::mouseClick(c.cmdExit, Qt::LeftButton);
        const QStringList before = rowsOf(f.db(), kAll);
        // The editor sits on the entry row, and the keys reach the entry.
        QVERIFY(w.flexDTPicker->isVisible() && w.flexDTPicker->hasFocus());
        QCOMPARE(g.Row(), w.StartRow);
        QTest::keyClicks(w.flexDTPicker, "02252026");
        QTest::keyClick(w.flexDTPicker, '`');
        QCOMPARE(g.TextMatrix(w.StartRow, ColDate), QString("2/25/2026"));
        for (int r = 1; r < w.StartRow; ++r) QVERIFY(g.TextMatrix(r, ColDate) != "2/25/2026");
        QCOMPARE(rowsOf(f.db(), kAll), before);
        const QString path = f.t.path("out.csv");
        f.t.dialogs.saveAs(path);
        w.outtoexel_Click();
        const QList<QByteArray> lines = readFile(path).split('\n');
        QVERIFY(lines.value(1).startsWith("1/3/2026,Deposit,Grocer,"));
        // The entry goes on where it was typed and is saved with its date.
        QTest::keyClicks(w.cboFlexChkNo, "Cash");
        QTest::keyClick(w.cboFlexChkNo, '`');
        QTest::keyClicks(w.cboFlexName, "Baker");
        QTest::keyClick(w.cboFlexName, '`');
        QTest::keyClicks(w.txtFlex, "2.00");
        QTest::keyClick(w.txtFlex, '`');
        QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
        QCOMPARE(f.db().scalarText("select TransDate from Transactions where Payor_Payee = 'Baker' and"
                                   " WithdrawalAmt = '2.00'"),
                 QString("2026-02-25"));
    }
};
ZF_TEST(PickedTest)
#include "tst_picked.moc"
