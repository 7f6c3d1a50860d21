#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"

#include <QFile>
#include <QPushButton>
#include <sqlite3.h>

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

    // Balances another program left wrong after the register read the bank are checked as the
    // list is read and passed before it is shown, as the register's reading passes them; the
    // same when the list is read again after Reconcile.
    void listsOnlyPassedBalances_data()
    {
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<QStringList>("balances");  // every row's, in entry order
        const QByteArray undated = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                                   " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                                   " values (NULL, 'Elsewhere', '10.00', ' ', '-10.00', 1, 1, 1, 'Payment', 'Cash',"
                                   " 0, ' ', (select Bank from Transactions where TransNum = 1))";
        // one table row a line
        // clang-format off
        QTest::newRow("a row without a date stored") << undated << QStringList{"990.00", "985.00", "973.00", "943.00", "942.00", "-10.00"};
        QTest::newRow("an amount changed") << QByteArray("update Transactions set WithdrawalAmt = '7.00' where TransNum = 2") << QStringList{"1000.00", "993.00", "981.00", "951.00", "950.00"};
        QTest::newRow("a balance changed") << QByteArray("update Transactions set Balance = '0' where TransNum = 3") << QStringList{"1000.00", "995.00", "983.00", "953.00", "952.00"};
        QTest::newRow("a date taken away") << QByteArray("update Transactions set TransDate = NULL where TransNum = 5") << QStringList{"999.00", "994.00", "982.00", "952.00", "-1.00"};
        // clang-format on
    }
    void listsOnlyPassedBalances()
    {
        QFETCH(QByteArray, other);
        QFETCH(QStringList, balances);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00"});
        addTransaction(db, bank, {QDate(2026, 3, 2), "Cash", "Rent", "5.00"});
        addTransaction(db, bank, {QDate(2026, 3, 3), "Cash", "Rent", "12.00"});
        addTransaction(db, bank, {QDate(2026, 3, 4), "101", "Grocer", "30.00", " ", " ", true});
        addTransaction(db, bank, {QDate(2026, 3, 5), "Cash", "Rent", "1.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        asAnotherProgram(db, other);
        const auto listed = [&] {
            frmReconcile& r = t->forms().get<frmReconcile>();
            QStringList out;
            for (int row = 1; row <= r.ListedCount; ++row)
                out << r.MSHFlexGridRecon->TextMatrix(row, ColBalance) + " #" +
                           QString::number(r.MSHFlexGridRecon->RowData(row));
            return out;
        };
        const auto expected = [&](int from) {
            QStringList out;
            for (int n = from; n <= int(balances.size()); ++n)
                if (n != 4) out << balances[n - 1] + " #" + QString::number(n);
            return out;
        };
        const auto stored = [&] { return rowsOf(db, "select Balance from Transactions order by TransNum"); };
        QTest::mouseClick(w.cmdReconcile, Qt::LeftButton);
        QCOMPARE(listed(), expected(1));
        QCOMPARE(stored(), balances);
        // Another program leaves every balance wrong while the list is open; the first row is
        // reconciled and the list read again.
        asAnotherProgram(db, "update Transactions set Balance = ' '");
        frmReconcile& r = t->forms().get<frmReconcile>();
        clickCell(*r.MSHFlexGridRecon, 1, ColName);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(r.cmdReconcile, Qt::LeftButton);
        QCOMPARE(listed(), expected(2));
        QCOMPARE(stored(), balances);
        QCOMPARE(t.dialogs.texts(), QStringList{"Reconcile highlighted transactions?"});
    }

    // A pass another program keeps from being stored, from its start (the write lock held) or
    // at its commit (a read kept open): the list shows no balance it did not check, the box
    // names the held file, and nothing is written.
    void noListWhenItsPassCannotBeStored_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::newRow("the write lock held") << QByteArray("begin immediate");
        QTest::newRow("a read kept open") << QByteArray("begin; select count(*) from Transactions");
    }
    void noListWhenItsPassCannotBeStored()
    {
        QFETCH(QByteArray, held);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00", "1000.00"});
        addTransaction(db, bank, {QDate(2026, 3, 2), "Cash", "Rent", "5.00", " ", "995.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        asAnotherProgram(db, "update Transactions set WithdrawalAmt = '7.00' where TransNum = 2");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.databaseFile()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, held.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::mouseClick(w.cmdReconcile, Qt::LeftButton);
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        frmReconcile& r = t->forms().get<frmReconcile>();
        QCOMPARE(r.ListedCount, 0);
        for (int row = 1; row < r.MSHFlexGridRecon->Rows(); ++row)
            QVERIFY(r.MSHFlexGridRecon->TextMatrix(row, ColBalance).isEmpty());
        QCOMPARE(t.dialogs.texts().size(), qsizetype(1));
        QVERIFY2(t.dialogs.texts()[0].startsWith("Another program is using the database file"),
                 qPrintable(t.dialogs.texts()[0]));
        QCOMPARE(rowsOf(db, "select Balance from Transactions order by TransNum"), (QStringList{"1000.00", "995.00"}));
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
