// Another program changes the file behind the register. A command acts only on the row as the
// person saw it, a balance the program reads is checked before it is trusted, a failure says
// whether the change was stored, and after a failed write the register shows the file.
#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmHold.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"

#include <QLabel>
#include <QPushButton>
#include <sqlite3.h>

using namespace RegisterGrid;

namespace {

const QString kGone = "An error occurred in frmSplash.form_load. Either BOF or EOF is True, or the current record "
                      "has been deleted.\n\rReport this error to register@zentarofundlore.example and receive a free "
                      "update.";
const QString kHoldChanged = "This hold was changed elsewhere since it was shown, so nothing was stored. The window "
                             "now shows the hold as it is.";

// First Bank: a deposit of 1000.00 on 3/1, Cash to Rent 5.00 on 3/2 and 12.00 on 3/3, a hold of
// 100.00 for Grocer on 3/4, every balance passed; the register shows it.
struct Bank {
    TestApp t;
    frmTransactions* w = nullptr;
    int bank = 0, five = 0, twelve = 0, hold = 0;
    explicit Bank(bool show = true)
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        db.exec("insert into Category values (1, 'Home', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 1, 'Bills', ' ', 'ann')");
        addAccount(db, "Salary", "ann", 1);
        addAccount(db, "Grocer", "ann", 2);
        addAccount(db, "Rent", "ann", 3);
        const auto row = [&](const QDate& d, const char* kind, const char* payee, const char* pay, const char* dep,
                             int acct) {
            const int n = addTransaction(db, bank, {d, kind, payee, pay, dep});
            db.exec("update Transactions set AcctNum = ?1 where TransNum = ?2", acct, n);
            return n;
        };
        row(QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00", 1);
        five = row(QDate(2026, 3, 2), "Cash", "Rent", "5.00", " ", 3);
        twelve = row(QDate(2026, 3, 3), "Cash", "Rent", "12.00", " ", 3);
        hold = row(QDate(2026, 3, 4), "Hold", "Hold for Grocer", "100.00", " ", 2);
        passBalances(db, QString::number(bank));
        if (show) open();
    }
    void open()
    {
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
    }
    Database& db() { return t->db(); }
    void other(const QByteArray& sql) { asAnotherProgram(db(), sql); }
    QString stored(int n, const char* column)
    {
        return db().scalarText(QByteArray("select ").append(column).append(" from Transactions where TransNum = ?1"),
                               n);
    }
    // The header and the saved rows as the register shows them, and as a fresh load shows the file.
    QStringList shown() const { return gridCells(*w->MSHFlexGridTrans).mid(0, 7 * w->StartRow); }
    QStringList fresh()
    {
        const QStringList before = shown();
        w->load_TransFlex();
        const QStringList now = shown();
        return now == before ? now : now + QStringList{"(differs)"};
    }
    QStringList balances() { return rowsOf(db(), "select TransNum, Balance from Transactions order by TransNum"); }
    // The balances a full pass stores.
    QStringList passed()
    {
        passBalances(db(), QString::number(bank));
        return balances();
    }
};

int gridRowOf(const FlexGrid& g, qint64 n)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.RowData(r) == n) return r;
    return -1;
}

}  // namespace

class AsShownTest : public QObject {
    Q_OBJECT
private slots:
    // Delete and Update Memo of a row another program changed or deleted since it was shown:
    // nothing is deleted or written, the report says the record is gone, and the register shows
    // the file. A change of the row's balance alone is no change of the row.
    void deleteAndMemoActOnTheRowAsShown_data()
    {
        QTest::addColumn<bool>("remove");  // Delete, else Update Memo
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<bool>("acts");
        const QList<std::pair<const char*, QByteArray>> changes{
            {"amount", "update Transactions set WithdrawalAmt = '30.00' where TransNum = 2"},
            {"payee", "update Transactions set Payor_Payee = 'Rent Co' where TransNum = 2"},
            {"payee in letter case", "update Transactions set Payor_Payee = 'RENT' where TransNum = 2"},
            {"date", "update Transactions set TransDate = '2026-03-05' where TransNum = 2"},
            {"kind", "update Transactions set CheckNum = 'Debit' where TransNum = 2"},
            {"deposit", "update Transactions set DepositAmt = '1.00' where TransNum = 2"},
            {"deleted", "delete from Transactions where TransNum = 2"},
            // What the panel shows beside the grid's cells: the memo, and the reconciled mark.
            {"memo", "update Transactions set Memo = 'cable tv' where TransNum = 2"},
            {"reconciled", "update Transactions set Reconcile = 1 where TransNum = 2"},
        };
        for (bool remove : {true, false}) {
            const char* what = remove ? "Delete" : "Update Memo";
            for (const auto& [name, sql] : changes)
                QTest::newRow(qPrintable(QString("%1, %2").arg(what, name))) << remove << sql << false;
            QTest::newRow(qPrintable(QString("%1, the balance alone").arg(what)))
                << remove << QByteArray("update Transactions set Balance = '7.00' where TransNum = 2") << true;
        }
    }
    void deleteAndMemoActOnTheRowAsShown()
    {
        QFETCH(bool, remove);
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, acts);
        Bank b;
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        clickCell(g, gridRowOf(g, b.five), ColName);
        QCOMPARE(b.w->lblDetailAmt->text(), QString("5.00"));
        b.other(meanwhile);
        const char* rows = "select TransNum, TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, CheckNum, Reconcile,"
                           " Memo, Bank from Transactions order by TransNum";
        const QStringList afterOther = rowsOf(b.db(), rows);
        if (remove) {
            QTest::mouseClick(b.w->cmdDeleteTrans, Qt::LeftButton);
        } else {
            b.w->txtDetailMemo->setText("paid at the door");
            QTest::mouseClick(b.w->cmdUpdMemo, Qt::LeftButton);
        }
        if (acts) {
            QVERIFY(b.t.dialogs.texts().isEmpty());
            QCOMPARE(b.db().scalarInt("select count(*) from Transactions where TransNum = ?1", b.five),
                     qint64(remove ? 0 : 1));
        } else {
            QCOMPARE(b.t.dialogs.texts(), QStringList{kGone});
            QCOMPARE(rowsOf(b.db(), rows), afterOther);
        }
        // The register shows the file as a fresh load shows it, the balances passed.
        const QStringList stored = b.balances();
        QCOMPARE(b.passed(), stored);
        const QStringList shown = b.shown();
        QCOMPARE(b.fresh(), shown);
    }

    // Reconcile: a highlighted row another program changed (or reconciled) while "Reconcile
    // highlighted transactions?" waited marks nothing, says so and lists the file.
    void reconcileMarksOnlyRowsAsListed_data()
    {
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::newRow("amount") << QByteArray("update Transactions set WithdrawalAmt = '13.00' where TransNum = 3");
        QTest::newRow("payee") << QByteArray("update Transactions set Payor_Payee = 'Landlord' where TransNum = 3");
        QTest::newRow("reconciled") << QByteArray("update Transactions set Reconcile = 1 where TransNum = 3");
        QTest::newRow("deleted") << QByteArray("delete from Transactions where TransNum = 3");
    }
    void reconcileMarksOnlyRowsAsListed()
    {
        QFETCH(QByteArray, meanwhile);
        Bank b;
        QTest::mouseClick(b.w->cmdReconcile, Qt::LeftButton);
        frmReconcile& r = b.t->forms().get<frmReconcile>();
        FlexGrid& g = *r.MSHFlexGridRecon;
        clickCell(g, gridRowOf(g, b.five), ColName);
        clickCell(g, gridRowOf(g, b.twelve), ColName);
        b.t.dialogs.whileNextBoxOpen([&] { b.other(meanwhile); });
        b.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(r.cmdReconcile, Qt::LeftButton);
        QCOMPARE(b.t.dialogs.texts(),
                 (QStringList{"Reconcile highlighted transactions?",
                              "A highlighted transaction was changed elsewhere since it was listed, so nothing was "
                              "reconciled. The list now shows the transactions as they are."}));
        QCOMPARE(b.stored(b.five, "Reconcile"), QString("0"));
        // The list is the file's unreconciled rows.
        const qint64 unreconciled = b.db().scalarInt("select count(*) from Transactions where Reconcile = 0");
        QCOMPARE(qint64(r.ListedCount), unreconciled);
        const int twelve = gridRowOf(g, b.twelve);
        if (twelve > 0 && twelve <= r.ListedCount)
            QCOMPARE(g.TextMatrix(twelve, ColPayment), b.stored(b.twelve, "WithdrawalAmt"));
    }

    // The holds window adds to or takes from the hold it shows: a hold another program changed
    // meanwhile is refused and shown as it is; one it deleted is reported, and the register
    // no longer shows it.
    void holdsActOnTheHoldAsShown_data()
    {
        QTest::addColumn<QString>("kind");  // the entry saved: "Hold" offers Add, else Subtract
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedAfter");  // the hold's amount, empty when it is gone
        const QByteArray to150 = "update Transactions set WithdrawalAmt = '150.00' where TransNum = 4";
        const QByteArray gone = "delete from Transactions where TransNum = 4";
        const QString goneReport = "An error occurred in frmSplash.form_load. There is no hold for this account.\n\r"
                                   "Report this error to support@zentarofundlore.example and receive a free update.";
        QTest::newRow("Add, changed") << "Hold"
                                      << "cmdAdd" << to150 << kHoldChanged << "150.00";
        QTest::newRow("Subtract, changed") << "Cash"
                                           << "cmdSubtract" << to150 << kHoldChanged << "150.00";
        QTest::newRow("Release, changed") << "Cash"
                                          << "cmdRelease" << to150 << kHoldChanged << "150.00";
        QTest::newRow("Add, deleted") << "Hold"
                                      << "cmdAdd" << gone << goneReport << "";
        QTest::newRow("Release, deleted") << "Cash"
                                          << "cmdRelease" << gone << goneReport << "";
    }
    void holdsActOnTheHoldAsShown()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QByteArray, meanwhile);
        QFETCH(QString, message);
        QFETCH(QString, storedAfter);
        Bank b;
        typeEntry(*b.w, kind, "Grocer", "10.00");
        QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
        frmHold& h = b.t->forms().get<frmHold>();
        QCOMPARE(h.MSHFlexHold->TextMatrix(1, 2), QString("100.00"));
        b.other(meanwhile);
        b.t.dialogs.clear();
        if (button == "cmdRelease") b.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(h.findChild<QPushButton*>(button), Qt::LeftButton);
        const QStringList texts = b.t.dialogs.texts();
        QCOMPARE(texts.value(texts.size() - 1), message);
        QCOMPARE(b.stored(b.hold, "WithdrawalAmt"), storedAfter);
        if (b.t->forms().isLoaded<frmHold>()) {
            QCOMPARE(h.MSHFlexHold->TextMatrix(1, 2), storedAfter);
            QTest::mouseClick(h.cmdCancel, Qt::LeftButton);
        }
        // The register shows the file, and its balances are a full pass's.
        const QStringList shown = b.shown();
        QCOMPARE(b.fresh(), shown);
        const QStringList stored = b.balances();
        QCOMPARE(b.passed(), stored);
        QCOMPARE(gridRowOf(*b.w->MSHFlexGridTrans, b.hold) > 0, !storedAfter.isEmpty());
    }

    // Balances another program left wrong, before the program started or while another bank
    // was shown, are found as the bank is chosen and passed at once: the grid shows a full
    // pass's balances, and a save after it stores them too.
    void balancesLeftWrongAreCheckedAsTheBankIsChosen_data()
    {
        QTest::addColumn<bool>("anotherBankShown");
        QTest::addColumn<QByteArray>("meanwhile");
        const QByteArray insert = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                                  " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                                  " values ('2026-01-01', 'Other', '50.00', ' ', '0', 1, 1, 3, 'Payment', 'Cash', 0,"
                                  " ' ', '1')";
        const QByteArray amount = "update Transactions set WithdrawalAmt = '7.00' where TransNum = 3";
        const QByteArray blanks = "update Transactions set Balance = ' '";
        QTest::newRow("a row stored before the start") << false << insert;
        QTest::newRow("an amount changed before the start") << false << amount;
        QTest::newRow("balances emptied before the start") << false << blanks;
        QTest::newRow("a row stored while another bank is shown") << true << insert;
        QTest::newRow("an amount changed while another bank is shown") << true << amount;
    }
    void balancesLeftWrongAreCheckedAsTheBankIsChosen()
    {
        QFETCH(bool, anotherBankShown);
        QFETCH(QByteArray, meanwhile);
        Bank b(false);
        if (anotherBankShown) {
            b.w = &showRegister(b.t, "ann");
            chooseBank(b.t, addBank(b.db(), "Second", "ann"));
        }
        b.other(meanwhile);
        if (anotherBankShown)
            chooseBank(b.t, b.bank);
        else
            b.open();
        // The bank chosen shows a full pass's balances, stored.
        QStringList stored = b.balances();
        QCOMPARE(b.passed(), stored);
        const QStringList shown = b.shown();
        QCOMPARE(b.fresh(), shown);
        QVERIFY(b.t.dialogs.texts().isEmpty());
        // A save after it stores the right balances from its date on.
        typeEntry(*b.w, "Cash", "Rent", "2.00", false, QDate(2026, 1, 12));
        QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
        QCOMPARE(b.t.dialogs.texts(), QStringList{"Record Saved"});
        stored = b.balances();
        QCOMPARE(b.passed(), stored);
        const QStringList saved = b.shown();
        QCOMPARE(b.fresh(), saved);
    }

    // A save whose row is stored, then the file held by another program while "Record Saved"
    // waits: the box says that the entry was stored, the grid says it is not current, and a
    // Refresh once the file is free shows it.
    void aStoredSaveIsNeverSaidUnstored()
    {
        Bank b;
        typeEntry(*b.w, "Cash", "Rent", "2.00");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(b.db().databaseFile()).constData(), &other), SQLITE_OK);
        b.t.dialogs.whileNextBoxOpen(
            [&] { QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK); });
        QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
        const QStringList texts = b.t.dialogs.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], QString("Record Saved"));
        QVERIFY2(texts[1].startsWith("Your change was stored, but another program is using the database file ") &&
                     texts[1].contains("so it could not be shown") && !texts[1].contains("nothing was stored"),
                 qPrintable(texts[1]));
        auto* notCurrent = b.w->findChild<QLabel*>("lblNotCurrent");
        QVERIFY(notCurrent && notCurrent->isVisibleTo(b.w));
        QCOMPARE(notCurrent->text(), QString("Not current: press Refresh"));
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(b.db().scalarInt("select count(*) from Transactions"), qint64(5));
        QTest::mouseClick(b.w->cmdReCalc, Qt::LeftButton);
        QVERIFY(!notCurrent->isVisibleTo(b.w));
        const QStringList refreshed = b.shown();
        QCOMPARE(b.fresh(), refreshed);
        QCOMPARE(b.w->MSHFlexGridTrans->TextMatrix(5, ColBalance), b.balances().last().section('|', 1));
        // A held file before anything is stored still says that nothing was.
        b.t.dialogs.clear();
        typeEntry(*b.w, "Cash", "Rent", "3.00");
        QCOMPARE(sqlite3_open(QFile::encodeName(b.db().databaseFile()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(b.t.dialogs.texts().size(), 1);
        QVERIFY2(b.t.dialogs.texts()[0].contains("so nothing was stored"), qPrintable(b.t.dialogs.texts()[0]));
    }

    // A Refresh whose pass cannot be written (a full disk) still reads: the grid shows another
    // program's new row, as the file holds it.
    void aRefreshThatCannotWriteStillReads()
    {
        Bank b;
        b.other("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-01-01', 'Other',"
                " '50.00', ' ', ' ', 1, 1, 3, 'Payment', 'Cash', 0, ' ', '1')");
        {
            FileSizeLimit full(0);
            QTest::mouseClick(b.w->cmdReCalc, Qt::LeftButton);
        }
        QCOMPARE(b.t.dialogs.texts().size(), 1);
        QVERIFY2(b.t.dialogs.texts()[0].contains("disk I/O error"), qPrintable(b.t.dialogs.texts()[0]));
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        QCOMPARE(g.TextMatrix(1, ColName), QString("Other"));
        QCOMPARE(b.w->StartRow, 6);
    }
};
ZF_TEST(AsShownTest)
#include "tst_as_shown.moc"
