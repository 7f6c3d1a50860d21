#include "SummaryFixture.h"
#include "TestMain.h"
#include "datastore/Database.h"
#include "register/frmReconcile.h"

#include <QTest>

using namespace RegisterGrid;

namespace {

// A row source that makes no row: a grid holding it writes every row it is given.
struct NoRows final : FlexGridRows {
    bool has(int) const override { return false; }
    QString text(int, int) const override { return {}; }
    FlexCellFormat format(int, int) const override { return {}; }
    void forget(int, int) override {}
};

void compareLines(const QStringList& lazy, const QStringList& eager)
{
    QCOMPARE(lazy.size(), eager.size());
    for (qsizetype i = 0; i < lazy.size(); ++i) QCOMPARE(lazy[i], eager[i]);
}

// Stops the test at the first cell that differs.
#define COMPARE_GRIDS(lazy, eager)                                                                                     \
    do {                                                                                                               \
        compareLines(gridCells(lazy), gridCells(eager));                                                               \
        if (QTest::currentTestFailed()) return;                                                                        \
    } while (false)

constexpr const char* kRows = "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                              " Reconcile, TransNum from Transactions where Bank = ?1";

}  // namespace

// The register, reconciliation and summary grids keep their listed rows as read and
// make the cells when asked; every cell must read back as the cell-by-cell fill wrote it.
class GridRowsTest : public QObject {
    Q_OBJECT
private:
    // Rows that take every branch of the formatting: zero amounts, a 'Hold' entry,
    // balances below, at and above 0, reconciled and not, empty texts, a payee too
    // long to keep compactly, texts beyond ASCII and a date that is no date.
    static void addRows(SummaryFixture& f)
    {
        Database& db = f.db();
        addTransaction(db, f.bank, {QDate(2024, 1, 2), "101", "Grocer", "10.5", "0", "-10.5", true});
        addTransaction(db, f.bank, {QDate(2024, 1, 2), "Hold", "Hold for Rent", "0", " ", "-0.00", false});
        addTransaction(db, f.bank, {QDate(2024, 2, 1), "Deposit", "Salary", " ", "500", "489.50", false});
        addTransaction(db, f.bank, {QDate(2024, 2, 1), "", QString(300, QChar(0xE9)), "2", "0", "487.5", true});
        addTransaction(db, f.bank, {QDate(2024, 2, 9), "Cash", QString::fromUtf8("Café Ünïcode"), "0", "0", "- 3"});
        addTransaction(db, f.bank, {QDate(2024, 3, 5), "Online", "", "", "", "", false});
        addTransaction(db, f.bank, {QDate(), "102", "Bakery", "1.25", " ", "486.25", true});
    }

    // The register's fill and colouring from row first on, as its load and its save do.
    static int fillRegister(FlexGrid& g, Database& db, int bank, int first = 1, const QDate& from = {})
    {
        const int n = int(db.scalarInt("select count(*) from Transactions where Bank = ?1", QString::number(bank)));
        if (first == 1) {
            g.setCols(ColumnCount);
            g.setRows(n + RowsBeyondFill);
            formatHeader(g, false);
        }
        Query q(db,
                QByteArray(kRows) + (from.isValid() ? " and TransDate >= ?2" : "") + " order by TransDate, TransNum");
        if (from.isValid())
            q.bindAll(QString::number(bank), from);
        else
            q.bindAll(QString::number(bank));
        const int last = fillRows(g, q, n, first);
        blankZeroAmounts(g, last, first);
        markReconciled(g, last, first);
        colourRows(g, last, true, first);
        return last;
    }

private slots:
    void registerRowsReadAsWritten()
    {
        SummaryFixture f;
        addRows(f);
        FlexGrid lazy, eager;
        eager.setCols(ColumnCount);  // a change of columns drops a row source
        eager.setRowSource(std::make_unique<NoRows>());
        const int n = fillRegister(lazy, f.db(), f.bank);
        fillRegister(eager, f.db(), f.bank);
        QCOMPARE(n, 7);
        QVERIFY(lazy.rowIsLazy(1) && !lazy.rowIsStored(1));
        QVERIFY(!eager.rowIsLazy(1) && eager.rowIsStored(1));
        QVERIFY(eager.rowIsStored(4));  // written anyway: its payee is too long to keep
        COMPARE_GRIDS(lazy, eager);

        // A write to a made row keeps the rest of the row as it was made.
        for (FlexGrid* g : {&lazy, &eager}) {
            g->setRowBackColor(2, SelectedHold);
            g->setTextMatrix(3, ColName, "Changed");
            g->setCellFontBold(5, ColReconciled, true);
        }
        QVERIFY(lazy.rowIsStored(2) && !lazy.rowIsLazy(2));
        COMPARE_GRIDS(lazy, eager);

        // A save rewrites the rows from a date on: the rows before it stay, the rest are
        // read again.
        addTransaction(f.db(), f.bank, {QDate(2024, 2, 1), "103", "Cable", "40", " ", "447.5"});
        for (FlexGrid* g : {&lazy, &eager}) {
            g->setRows(8 + RowsBeyondFill);
            g->ClearRows(3, g->Rows() - 1);
            fillRegister(*g, f.db(), f.bank, 3, QDate(2024, 2, 1));
        }
        COMPARE_GRIDS(lazy, eager);
        QCOMPARE(lazy.TextMatrix(5, ColName), QString("Cable"));

        // Cut off and grown again, a row comes back empty.
        lazy.setRows(4);
        eager.setRows(4);
        lazy.setRows(12);
        eager.setRows(12);
        COMPARE_GRIDS(lazy, eager);
        QVERIFY(lazy.TextMatrix(6, ColName).isEmpty());
    }

    void reconciliationRowsReadAsWritten()
    {
        SummaryFixture f;
        addRows(f);
        showRegister(f.t, f.t->state().CurrentUser);
        chooseBank(f.t, f.bank);
        frmReconcile& w = f.t->forms().show<frmReconcile>();
        FlexGrid& g = *w.MSHFlexGridRecon;
        QCOMPARE(w.ListedCount, 4);
        QVERIFY(g.rowIsLazy(1));
        const QStringList lazy = gridCells(g);

        g.Clear();
        g.setRowSource(std::make_unique<NoRows>());
        w.FormatReconGrid();
        w.assigndata();
        w.ColorReconRows();
        QVERIFY(g.rowIsStored(1));
        compareLines(lazy, gridCells(g));
    }

    void summaryRowsReadAsWritten()
    {
        SummaryFixture f;
        addRows(f);
        frmSummary& w = f.open();
        FlexGrid& g = *f.g;
        w.AssignDataSum();
        w.FormatSummaryGrid();
        QCOMPARE(w.SumCount, 7);
        QVERIFY(g.rowIsLazy(1));
        const QStringList lazy = gridCells(g);
        const QStringList lazyTotals = f.totals();

        g.Clear();
        g.setRowSource(std::make_unique<NoRows>());
        Query q(f.db(), QByteArray(kRows) + " order by TransDate, TransNum");
        q.bindAll(QString::number(f.bank));
        w.SumCount = fillRows(g, q, w.SumCount);
        w.FormatSummaryGrid();
        QVERIFY(g.rowIsStored(1));
        QCOMPARE(f.totals(), lazyTotals);
        compareLines(lazy, gridCells(g));
    }
};

ZF_TEST(GridRowsTest)
#include "tst_grid_rows.moc"
