#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"

#include <QPushButton>

using namespace RegisterGrid;

namespace {

struct Recon {
    TestApp t;
    int bank = 0, other = 0;
    QList<int> nums;
    int twin = 0;
    frmReconcile* r = nullptr;
    Recon()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        other = addBank(db, "Second", "ann");
        // entered out of date order: the list follows TransNum
        nums << addTransaction(db, bank, {QDate(2026, 2, 9), "101", "Grocer", "5.00", " ", "-5.00"});
        nums << addTransaction(db, bank, {QDate(2026, 2, 1), "Deposit", "Salary", "0", "50.00", "45.00"});
        nums << addTransaction(db, bank, {QDate(2026, 2, 3), "Hold", "Hold for Rent", "9.00", " ", "36.00"});
        nums << addTransaction(db, bank, {QDate(2026, 2, 4), "102", "Cafe", "1.00", " ", "35.00"});
        addTransaction(db, bank, {QDate(2026, 2, 5), "103", "Done", "1.00", " ", "34.00", true});
        twin = addTransaction(db, other, {QDate(2026, 2, 9), "101", "Grocer", "5.00"});
        showRegister(t, "ann");
        chooseBank(t, bank);
        QTest::mouseClick(t->forms().get<frmTransactions>().cmdReconcile, Qt::LeftButton);
        r = &t->forms().get<frmReconcile>();
    }
    bool reconciled(int n)
    {
        return t->db().scalarInt("select Reconcile from Transactions where TransNum = ?1", n) == 1;
    }
};

}  // namespace

class ReconcileTest : public QObject {
    Q_OBJECT
private slots:
    void listing()
    {
        Recon k;
        FlexGrid& g = *k.r->MSHFlexGridRecon;
        QVERIFY(k.r->isVisible());
        QCOMPARE(k.t->state().WheelGridTag, QString("Recon"));
        QCOMPARE(g.Rows(), 4 + 17);
        QCOMPARE(g.TextMatrix(1, ColName), QString("Grocer"));
        QCOMPARE(g.TextMatrix(2, ColName), QString("Salary"));
        QCOMPARE(g.TextMatrix(2, ColPayment), QString(" "));
        QCOMPARE(g.RowData(4), qint64(k.nums[3]));
        QCOMPARE(g.CellBackColor(1, 0), SavedRow);
        QCOMPARE(g.CellBackColor(3, 6), HoldRow);
        QCOMPARE(g.CellBackColor(5, 0), EntryRow);
        QCOMPARE(g.TextMatrix(1, ColReconciled), QString(QChar(BoxChar)));
        QVERIFY(g.CellFontBold(1, 2));
        QCOMPARE(k.r->txtBankName->Text(), QString("First"));
    }

    void reconcileTwoOfFour()
    {
        Recon k;
        FlexGrid& g = *k.r->MSHFlexGridRecon;
        QTest::mouseClick(k.r->cmdReconcile, Qt::LeftButton);
        QCOMPARE(k.t.dialogs.texts(), QStringList{"Please choose a transaction to reconcile."});
        clickCell(g, 1, 2);
        clickCell(g, 2, 3);
        QCOMPARE(g.CellBackColor(1, 0), SelectedRow);
        QCOMPARE(g.Col(), ColReconciled);
        k.t.dialogs.answer(Answer::No);
        QTest::mouseClick(k.r->cmdReconcile, Qt::LeftButton);
        QVERIFY(!k.reconciled(k.nums[0]));
        k.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(k.r->cmdReconcile, Qt::LeftButton);
        QCOMPARE(k.t.dialogs.texts().back(), QString("Reconcile highlighted transactions?"));
        QVERIFY(k.reconciled(k.nums[0]));
        QVERIFY(k.reconciled(k.nums[1]));  // its payment "0" shown as " "
        QVERIFY(!k.reconciled(k.nums[2]) && !k.reconciled(k.nums[3]));
        QVERIFY(!k.reconciled(k.twin));  // the look-alike in the other bank
        QCOMPARE(g.Rows(), 2 + 17);
        QCOMPARE(g.TextMatrix(1, ColName), QString("Hold for Rent"));
        QCOMPARE(g.CellBackColor(1, 0), HoldRow);
    }

    // A row whose date another program stored in another form is listed without a date, and
    // is highlighted and reconciled by its row like any other.
    void rowsOfForeignDates()
    {
        Recon k;
        const QList<int> foreign = addForeignDates(k.t->db(), k.bank);
        QTest::mouseClick(k.r->cmdCancel, Qt::LeftButton);
        QTest::mouseClick(k.t->forms().get<frmTransactions>().cmdReconcile, Qt::LeftButton);
        k.r = &k.t->forms().get<frmReconcile>();
        FlexGrid& g = *k.r->MSHFlexGridRecon;
        QCOMPARE(k.r->ListedCount, 4 + int(foreign.size()));
        for (int row = 5; row <= k.r->ListedCount; ++row) {
            QCOMPARE(g.TextMatrix(row, ColDate), QString());
            clickCell(g, row, 2);
            QCOMPARE(g.CellBackColor(row, 0), SelectedRow);
        }
        QVERIFY(k.t.dialogs.texts().isEmpty());
        k.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(k.r->cmdReconcile, Qt::LeftButton);
        for (int n : foreign) QVERIFY2(k.reconciled(n), qPrintable(QString::number(n)));
        for (int n : k.nums) QVERIFY(!k.reconciled(n));
        QCOMPARE(k.r->ListedCount, 4);
    }

    void refusalsAndCancel()
    {
        Recon k;
        FlexGrid& g = *k.r->MSHFlexGridRecon;
        clickCell(g, 8, 2);
        QCOMPARE(k.t.dialogs.texts(), QStringList{"Please choose from the list."});
        clickCell(g, 1, 2);
        clickCell(g, 3, 2);
        QTest::mouseClick(k.r->cmdCancelRecon, Qt::LeftButton);
        for (int row = 1; row < g.Rows(); ++row) QCOMPARE(g.CellBackColor(row, 0), SavedRow);
        k.t.dialogs.clear();
        QTest::mouseClick(k.r->cmdReconcile, Qt::LeftButton);
        QCOMPARE(k.t.dialogs.texts(), QStringList{"Please choose a transaction to reconcile."});
        QTest::mouseClick(k.r->cmdCancel, Qt::LeftButton);
        QVERIFY(!k.t->forms().isLoaded<frmReconcile>());
        QVERIFY(k.t->forms().get<frmTransactions>().isVisible());
    }

    void emptyBank()
    {
        TestApp t;
        const int bank = addBank(t.db(), "Empty", "ann");
        showRegister(t, "ann");
        chooseBank(t, bank);
        frmReconcile& r = t->forms().show<frmReconcile>();
        FlexGrid& g = *r.MSHFlexGridRecon;
        QCOMPARE(g.Rows(), 20);
        for (int row = 1; row < 20; ++row) QCOMPARE(g.CellBackColor(row, 0), EntryRow);
        clickCell(g, 2, 1);
        QCOMPARE(t.dialogs.texts(), QStringList{"Please choose from the list."});
    }
};
ZF_TEST(ReconcileTest)
#include "tst_reconcile.moc"
