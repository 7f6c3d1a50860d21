#include "FileSizeLimit.h"
#include "Fixtures.h"
#include "Isolated.h"
#include "TestMain.h"
#include "base/Money.h"
#include "categories/frmAddCat.h"
#include "common/RegisterGrid.h"
#include "datastore/BalancePass.h"
#include "datastore/Banks.h"
#include "datastore/Graphs.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmHold.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include <sqlite3.h>

#include <QPushButton>
#include <QScrollBar>
#include <sqlite3.h>

using namespace RegisterGrid;

namespace {

struct Book {
    TestApp t;
    frmTransactions* w = nullptr;
    int bank = 0;
    explicit Book(bool withRows = true)
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        addAccount(db, "Grocer", "ann", 1);
        addAccount(db, "Salary", "ann", 2);
        addAccount(db, "Rent", "ann", 3);
        addAccount(db, "Other Co", "bob", 1);
        if (withRows) addTransaction(db, bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00", "1000.00"});
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
    }
    Database& db() { return t->db(); }
    void save() { QTest::mouseClick(w->cmdTransSave, Qt::LeftButton); }
    QStringList boxes() const { return t.dialogs.texts(); }
    qint64 rows() { return db().scalarInt("select count(*) from Transactions"); }
    QString field(const char* col, qint64 num)
    {
        return db().scalarText(qPrintable(QString("select %1 from Transactions where TransNum = ?1").arg(col)), num);
    }
    qint64 last() { return db().scalarInt("select max(TransNum) from Transactions"); }
    // A hold for Rent (account 1/1/3), in a file whose balances are passed as the program
    // leaves them.
    qint64 addHold(const QDate& date, const QString& amount)
    {
        const qint64 n = addTransaction(db(), bank, {date, "Hold", "Hold for Rent", amount});
        db().exec("update Transactions set CatNum = 1, SubCatNum = 1, AcctNum = 3 where TransNum = ?1", n);
        passBalances(db(), QString::number(bank));
        return n;
    }
};

// Everything a user sees of the grid, cell by cell: texts, colours, fonts,
// alignment, each row's hidden number, and the shape and current cell.
QStringList gridShown(const FlexGrid& g)
{
    return QStringList{QString("rows %1 top %2 at %3,%4").arg(g.Rows()).arg(g.TopRow()).arg(g.Row()).arg(g.Col())} +
           gridCells(g);
}

QStringList balances(Database& db)
{
    QStringList out;
    Query q(db, "select TransNum, Balance from Transactions order by TransNum");
    while (q.next()) out << q.text(0) + "=" + q.text(1);
    return out;
}

}  // namespace

class SaveTest : public QObject {
    Q_OBJECT
private slots:
    void balanceTexts_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("1234") << "1234" << "1234.00";
        QTest::newRow("1234.5") << "1234.5" << "1234.50";
        QTest::newRow("0") << "0" << "0.00";
        QTest::newRow("0.5") << "0.5" << ".50";
        QTest::newRow("-0.5") << "-0.5" << "-.50";
        QTest::newRow("-12.25") << "-12.25" << "-12.25";
        QTest::newRow("1.005") << "1.005" << "1.005";
        QTest::newRow("blanks and text after") << " 1 2.5x" << "12.50";
        QTest::newRow("exponent") << "1.5e2" << "150.00";
        QTest::newRow("none") << "abc" << "0.00";
        QTest::newRow("rounded") << "0.00005" << ".0001";
        // clang-format on
    }
    void balanceTexts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(Money::parse(amount).balanceText(), text);
    }

    void balanceSign_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<bool>("negative");
        QTest::newRow("plain") << "-12.25" << true;
        QTest::newRow("below one") << "-.50" << true;
        QTest::newRow("blanks around") << "  -3.00 " << true;
        QTest::newRow("text after") << "-7x" << true;
        QTest::newRow("zero") << "-0.00" << false;
        QTest::newRow("point only") << "-." << false;
        QTest::newRow("sign then blank") << "- 5" << false;
        QTest::newRow("positive") << "1234.00" << false;
        QTest::newRow("blank") << " " << false;
        QTest::newRow("two points") << "-0.0.5" << false;
    }
    void balanceSign()
    {
        QFETCH(QString, balance);
        QFETCH(bool, negative);
        QCOMPARE(leadsNegative(balance), negative);
    }

    void saveChecks_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");  // the payment stored; empty when nothing was
        const QString incomplete = "Please complete this transaction before saving.";
        QTest::newRow("no payee") << "102" << "" << "5" << incomplete << "";
        QTest::newRow("no amount") << "102" << "Grocer" << "" << incomplete << "";
        QTest::newRow("comma amount") << "102" << "Grocer" << "1,234" << "Record Saved" << "1234.00";
        QTest::newRow("three decimals") << "102" << "Grocer" << "12.345" << "Please type the amount as a positive number with at most two decimals, such as 1234.56." << "";
        QTest::newRow("zero amount") << "102" << "Grocer" << "0" << "You must choose a payment amount." << "";
        // clang-format on
    }
    void saveChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, payee);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Book b;
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        clickCell(g, b.w->StartRow, 0);
        QTest::keyClick(b.w->flexDTPicker, '`');
        QTest::keyClicks(b.w->cboFlexChkNo, kind);
        QTest::keyClick(b.w->cboFlexChkNo, '`');
        QTest::keyClicks(b.w->cboFlexName, payee);
        if (!payee.isEmpty()) {
            QTest::keyClick(b.w->cboFlexName, '`');
            QTest::keyClicks(b.w->txtFlex, amount);  // Save straight from the editor
        }
        b.t.dialogs.clear();
        b.save();
        QCOMPARE(b.boxes(), QStringList{message});
        QCOMPARE(b.rows(), qint64(stored.isEmpty() ? 1 : 2));
        if (!stored.isEmpty()) QCOMPARE(b.field("WithdrawalAmt", b.last()), stored);
    }

    void noBank()
    {
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        w.cmdTransSave_Click();
        QCOMPARE(t.dialogs.texts(), QStringList{"Please choose a bank."});
    }

    void paymentIsStored()
    {
        Book b;
        typeEntry(*b.w, "101", "grocer", "25");
        b.w->txtMemo->setText("weekly shop");
        b.save();
        QCOMPARE(b.boxes(), QStringList{"Record Saved"});
        const ShownBox& box = b.t.dialogs.shown()[0];
        QCOMPARE(box.title, QString("Record is Saved"));
        QCOMPARE(box.icon, Icon::Information);
        const qint64 n = b.last();
        QCOMPARE(b.field("TransDate", n), QString("2026-03-14"));
        QCOMPARE(b.field("Payor_Payee", n), QString("grocer"));
        QCOMPARE(b.field("WithdrawalAmt", n), QString("25.00"));
        QCOMPARE(b.field("DepositAmt", n), QString(" "));
        QCOMPARE(b.field("TransType", n), QString("Payment"));
        QCOMPARE(b.field("CheckNum", n), QString("101"));
        QCOMPARE(b.field("AcctNum", n), QString("1"));
        QCOMPARE(b.field("Memo", n), QString("weekly shop"));
        QCOMPARE(b.field("Bank", n), QString::number(b.bank));
        QCOMPARE(b.field("Balance", n), QString("975.00"));  // the pass after the save
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        QCOMPARE(g.TextMatrix(2, ColBalance), QString("975.00"));
        QCOMPARE(g.CellBackColor(2, 0), SavedRow);
        QCOMPARE(b.w->StartRow, 3);
        QVERIFY(g.TextMatrix(3, ColName).isEmpty());
        QVERIFY(b.w->cboFlexName->Text().isEmpty());
        QVERIFY(b.w->txtMemo->Text().isEmpty());
        QVERIFY(!b.w->IsDirty);
        QCOMPARE(b.w->LastBalanceText, QString("975.00"));
    }

    void depositIsStored()
    {
        Book b;
        typeEntry(*b.w, "Deposit", "Salary", "40", true);
        b.save();
        const qint64 n = b.last();
        QCOMPARE(b.field("TransType", n), QString("Deposit"));
        QCOMPARE(b.field("WithdrawalAmt", n), QString(" "));
        QCOMPARE(b.field("DepositAmt", n), QString("40.00"));
        QCOMPARE(b.field("Memo", n), QString(" "));
        QCOMPARE(b.field("Balance", n), QString("1040.00"));
    }

    void unknownPayeeOpensAccountDialog()
    {
        Book b;
        typeEntry(*b.w, "102", "Other Co", "5");  // only bob has an account of that name
        b.save();
        QVERIFY(b.t->forms().isLoaded<frmAddCat>());
        QVERIFY(b.boxes().isEmpty());
        QCOMPARE(b.rows(), qint64(1));
    }

    void entryStaysEditableWhenTheSaveStops()
    {
        Book b;
        typeEntry(*b.w, "102", "Newco", "5");
        b.save();
        QVERIFY(b.t->forms().isLoaded<frmAddCat>());
        b.t->forms().unload<frmAddCat>();
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        const int r = b.w->StartRow;
        QCOMPARE(g.TextMatrix(r, ColName), QString("Newco"));
        b.w->load_cboFlexName();  // a refill of the payee list leaves the name cell alone
        QCOMPARE(g.TextMatrix(r, ColName), QString("Newco"));
        clickCell(g, r, ColPayment);
        QVERIFY(b.boxes().isEmpty());
        QVERIFY(b.w->txtFlex->isVisible());
        QTest::mouseClick(b.w->cmdCancel, Qt::LeftButton);
        // Emptied, and open again on today for the next entry.
        for (int c = 0; c < 7; ++c) QCOMPARE(g.TextMatrix(r, c), c == ColDate ? QString("3/14/2026") : QString());
    }

    void handedOverNumbersNeedAllThree()
    {
        Book b;
        // The account the numbers hand over (a save stores under no account the user does not have).
        b.t.db().exec("insert into Account values (1, 4, 7, 'Newco Ltd', 'Standard', ' ', 0, 'ann')");
        typeEntry(*b.w, "102", "Newco", "5");
        b.w->chkGotCat->setChecked(true);
        b.w->txtCatNo->setText("1");
        b.w->txtSubCatNo->setText("0");
        b.w->txtAcctNo->setText("7");
        b.save();
        QVERIFY(b.t->forms().isLoaded<frmAddCat>());  // 0 is no number: looked up instead
        QCOMPARE(b.rows(), qint64(1));
        b.w->txtSubCatNo->setText("4");
        b.w->chkGotCat->setChecked(true);
        b.w->cmdTransSave_Click();
        QCOMPARE(b.rows(), qint64(2));
        QCOMPARE(b.field("SubCatNum", b.last()), QString("4"));
        QVERIFY(!b.w->chkGotCat->isChecked());
        QVERIFY(!b.t->forms().isLoaded<frmAddCat>());
    }

    void holds()
    {
        Book b;
        // a first hold is stored under "Hold for"
        typeEntry(*b.w, "Hold", "Rent", "100.50");
        b.save();
        const qint64 hold = b.last();
        QCOMPARE(b.field("Payor_Payee", hold), QString("Hold for Rent"));
        QCOMPARE(b.field("CheckNum", hold), QString("Hold"));
        QVERIFY(!b.t->forms().isLoaded<frmHold>());
        // a second hold for the same account stores nothing and offers Add
        typeEntry(*b.w, "Hold", "Rent", "20.25");
        b.save();
        QCOMPARE(b.rows(), qint64(2));
        frmHold& h = b.t->forms().get<frmHold>();
        QVERIFY(h.isVisible());
        QVERIFY(h.cmdAdd->isEnabled() && !h.cmdSubtract->isEnabled());
        QCOMPARE(h.windowTitle(), "Hold Transactions for " + iso("Rent"));
        QCOMPARE(h.txtAmt->Text().trimmed(), QString("20.25"));
        // the hold the user is about to change is in sight, not under a scroll bar
        FlexGrid& hg = *h.MSHFlexHold;
        QCOMPARE(hg.TextMatrix(1, 2), QString("100.50"));
        const QRect held = hg.cellRect(1, 2);
        QVERIFY(held.height() > 0);
        QVERIFY(hg.viewport()->geometry().contains(held.center()));
        QVERIFY(held.right() <= hg.viewport()->geometry().right());  // the amount is whole
        QVERIFY(!hg.horizontalScrollBar()->isVisible());
        QTest::mouseClick(h.cmdAdd, Qt::LeftButton);
        QCOMPARE(b.field("WithdrawalAmt", hold), QString("120.75"));
        QCOMPARE(b.rows(), qint64(2));
        QVERIFY(!b.t->forms().isLoaded<frmHold>());
        QCOMPARE(b.field("Balance", hold), QString("879.25"));
    }

    void paymentToHeldAccountThenSubtract_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QString>("left");  // empty: the hold is gone
        QTest::addColumn<QString>("refusal");
        QTest::newRow("30 of 100") << "30" << false << "70.00" << "";
        QTest::newRow("all of it") << "100" << false << "" << "";
        QTest::newRow("more than held") << "130" << false << "" << "";
        // The deposit leaves "0" in the payment box: no amount to take off.
        QTest::newRow("a deposit") << "5" << true << "100.00" << "You must choose a payment amount.";
        // clang-format on
    }
    void paymentToHeldAccountThenSubtract()
    {
        QFETCH(QString, paid);
        QFETCH(bool, deposit);
        QFETCH(QString, left);
        QFETCH(QString, refusal);
        Book b;
        const qint64 hold = b.addHold(QDate(2026, 3, 2), "100.00");
        typeEntry(*b.w, deposit ? "Deposit" : "103", "Rent", paid, deposit);
        b.save();
        QCOMPARE(b.rows(), qint64(3));
        frmHold& h = b.t->forms().get<frmHold>();
        QVERIFY(h.isVisible());
        QVERIFY(h.cmdSubtract->isEnabled() && !h.cmdAdd->isEnabled());
        b.t.dialogs.clear();
        QTest::mouseClick(h.cmdSubtract, Qt::LeftButton);
        if (left.isEmpty())
            QCOMPARE(b.db().scalarInt("select count(*) from Transactions where TransNum = ?1", hold), qint64(0));
        else
            QCOMPARE(b.field("WithdrawalAmt", hold), left);
        QCOMPARE(b.boxes(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(b.t->forms().isLoaded<frmHold>(), !refusal.isEmpty());
        // every balance is current after the change
        QCOMPARE(b.db().scalarInt("select count(*) from Transactions where Balance = ' '"), qint64(0));
    }

    // The holds window takes an amount as the entry row's payment cell does, with its
    // messages; a refused amount, or a hold the balances cannot carry, stores nothing.
    void holdsWindowAmounts_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");  // the hold's amount afterwards
        const QString payment = "You must choose a payment amount.";
        const QString largest = "The largest amount you can enter is 999,999,999.99.";
        const QString form = "Please type the amount as a positive number with at most two decimals, such as 1234.56.";
        QTest::newRow("thousands separator") << "100.00" << "1,234.56" << true << "" << "1334.56";
        QTest::newRow("millions") << "100.00" << "1,000,000" << true << "" << "1000100.00";
        QTest::newRow("ten digits, grouped") << "100.00" << "1,000,000,000" << true << largest << "100.00";
        QTest::newRow("15 digits") << "100.00" << "900000000000000" << true << largest << "100.00";
        QTest::newRow("ten digits") << "100.00" << "1000000000" << false << largest << "100.00";
        QTest::newRow("sign") << "100.00" << "-5" << false << form << "100.00";
        QTest::newRow("three decimals") << "100.00" << "1.234" << true << form << "100.00";
        QTest::newRow("dollar sign") << "100.00" << "$12" << false << form << "100.00";
        QTest::newRow("comma, not thousands") << "100.00" << "1,23" << true << form << "100.00";
        QTest::newRow("zero") << "100.00" << "0" << false << payment << "100.00";
        QTest::newRow("empty") << "100.00" << "" << true << payment << "100.00";
        QTest::newRow("blank after") << "100.00" << "12 " << true << "" << "112.00";
        QTest::newRow("one decimal") << "100.00" << "0.5" << false << "" << "99.50";
        QTest::newRow("hold past the largest") << "999999999.00" << "5" << true << largest << "999999999.00";
        QTest::newRow("balance past the limit") << "100.00" << "5000" << true << "The balance of this bank would grow beyond what the register can keep. This transaction was not saved." << "100.00";
        // clang-format on
    }
    void holdsWindowAmounts()
    {
        QFETCH(QString, held);
        QFETCH(QString, typed);
        QFETCH(bool, add);
        QFETCH(QString, message);
        QFETCH(QString, after);
        Book b;
        // A payment stored before amounts were limited, close to the lowest balance kept.
        if (QString(QTest::currentDataTag()) == "balance past the limit")
            addTransaction(b.db(), b.bank, {QDate(2026, 3, 1), "Debit", "Rent", "922337203685000.00"});
        const qint64 hold = b.addHold(QDate(2026, 3, 2), held);
        const QStringList before = balances(b.db());
        b.t->state().HoldPayee = "Rent";
        frmHold& h = b.t->forms().show<frmHold>();
        h.txtAmt->setText(typed);
        add ? h.cmdAdd_Click() : h.cmdSubtract_Click();
        QCOMPARE(b.boxes(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(b.field("WithdrawalAmt", hold), after);
        QCOMPARE(b.t->forms().isLoaded<frmHold>(), !message.isEmpty());
        if (!message.isEmpty()) QCOMPARE(balances(b.db()), before);
        // Whatever was typed, every later Refresh computes the balances.
        b.t.dialogs.clear();
        b.w->cmdReCalc_Click();
        QVERIFY(b.boxes().isEmpty());
    }

    void releaseAndCancel()
    {
        Book b;
        b.addHold(QDate(2026, 3, 2), "100.00");
        typeEntry(*b.w, "103", "Rent", "10");
        b.save();
        frmHold* h = &b.t->forms().get<frmHold>();
        b.t.dialogs.answer(Answer::No);
        QTest::mouseClick(h->cmdRelease, Qt::LeftButton);
        QCOMPARE(b.rows(), qint64(3));
        // The row stored before the holds window opened has its balance already.
        QCOMPARE(b.field("Balance", b.last()), QString("890.00"));
        QTest::mouseClick(h->cmdCancel, Qt::LeftButton);
        QCOMPARE(b.field("Balance", b.last()), QString("890.00"));

        typeEntry(*b.w, "104", "Rent", "20");
        b.save();
        h = &b.t->forms().get<frmHold>();
        b.t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(h->cmdRelease, Qt::LeftButton);
        QCOMPARE(b.db().scalarInt("select count(*) from Transactions where CheckNum = 'Hold'"), qint64(0));
        QCOMPARE(b.t->state().HoldReleased, 1);
        QCOMPARE(b.field("Balance", b.last()), QString("970.00"));
        // the next save to that payee: no holds window, the flag reset
        b.addHold(QDate(2026, 3, 2), "5.00");
        typeEntry(*b.w, "105", "Rent", "1");
        b.save();
        QVERIFY(!b.t->forms().isLoaded<frmHold>());
        QCOMPARE(b.t->state().HoldReleased, 0);
    }

    void twoHoldsActOnTheRowRead()
    {
        Book b;
        const qint64 first = b.addHold(QDate(2026, 3, 5), "10.00");
        const qint64 second = b.addHold(QDate(2026, 3, 2), "50.00");
        typeEntry(*b.w, "103", "Rent", "20");
        b.save();
        frmHold& h = b.t->forms().get<frmHold>();
        h.MSHFlexHold->setRow(2);  // the user picks the second hold
        QCOMPARE(h.MSHFlexHold->TextMatrix(2, 2), QString("50.00"));
        QTest::mouseClick(h.cmdSubtract, Qt::LeftButton);
        QCOMPARE(b.field("WithdrawalAmt", first), QString("10.00"));
        QCOMPARE(b.field("WithdrawalAmt", second), QString("30.00"));
    }

    void balancePass()
    {
        Book b(false);
        Database& db = b.db();
        const int a = addTransaction(db, b.bank, {QDate(2026, 1, 2), "Deposit", "Salary", " ", "100.00"});
        const int both = addTransaction(db, b.bank, {QDate(2026, 1, 1), "Cash", "Mixed", "30.00", "500.00"});
        const int sameDay = addTransaction(db, b.bank, {QDate(2026, 1, 2), "101", "Grocer", "0.5"});
        const int nulls = addTransaction(db, b.bank, {QDate(2026, 1, 3), "102", "Grocer"});
        db.exec("update Transactions set WithdrawalAmt = null, DepositAmt = null where TransNum = ?1", nulls);
        b.w->cmdReCalc_Click();
        QVERIFY(b.boxes().isEmpty());
        QCOMPARE(b.field("Balance", both), QString("-30.00"));  // the payment wins
        QCOMPARE(b.field("Balance", a), QString("70.00"));
        QCOMPARE(b.field("Balance", sameDay), QString("69.50"));
        QCOMPARE(b.field("Balance", nulls), QString("69.50"));
        QCOMPARE(b.w->LastBalanceText, QString("69.50"));
        QCOMPARE(b.w->MSHFlexGridTrans->TextMatrix(1, ColBalance), QString("-30.00"));
        QCOMPARE(b.w->MSHFlexGridTrans->CellForeColor(1, ColBalance), Red);

        // a failure part-way leaves every balance as it was, and names the entry it met
        const int huge = addTransaction(db, b.bank, {QDate(2026, 1, 4), "103", "Grocer", "9e30"});
        b.w->cmdReCalc_Click();
        QCOMPARE(b.boxes().size(), 1);
        QVERIFY2(b.boxes()[0].startsWith("ZentaroFundlore cannot count the amount \"" + iso("9e30") +
                                         "\" of the entry " + iso("1/4/2026") + ", " + iso("103") + ", " +
                                         iso("Grocer") + " in the bank " + iso("First")),
                 qPrintable(b.boxes()[0]));
        QCOMPARE(b.field("Balance", both), QString("-30.00"));
        QCOMPARE(b.field("Balance", huge), QString(" "));
        // and the register shows the balances the database still holds, not an empty column
        QStringList shown;
        for (int r = 1; r <= 5; ++r) shown << b.w->MSHFlexGridTrans->TextMatrix(r, ColBalance);
        QCOMPARE(shown, (QStringList{"-30.00", "70.00", "69.50", "69.50", " "}));
        QCOMPARE(b.w->MSHFlexGridTrans->TextMatrix(5, 2), QString("Grocer"));
    }

    void fullDiskNamesItsCause()
    {
        // The save's balance pass cannot be written: SQLite rolls the whole save back
        // itself, and the report names the full disk, not the clean-up after it.
        Book b;
        Database& db = b.db();
        {
            Transaction tx(db);
            for (int i = 0; i < 3000; ++i) addTransaction(db, b.bank, {QDate(2026, 3, 20), "Cash", "Grocer", "1.00"});
            tx.commit();
        }
        b.w->cmdReCalc_Click();
        const QStringList before = balances(db);
        typeEntry(*b.w, "101", "Grocer", "25");
        {
            // Room for the row, not for the thousands of balances after it. A write past the
            // limit fails as SQLite's "disk I/O error"; on a full disk it is "database or disk
            // is full", by the same road.
            FileSizeLimit limit(64 * 1024);
            b.save();
        }
        QCOMPARE(b.boxes(), QStringList{"An error occurred in frmSplash.form_load. disk I/O error\n\r"
                                        "Report this error to register@zentarofundlore.example and receive a "
                                        "free update."});
        QCOMPARE(b.rows(), qint64(3001));
        QCOMPARE(balances(db), before);
        // Once there is room the same entry saves.
        b.save();
        QCOMPARE(b.boxes().last(), QString("Record Saved"));
        QCOMPARE(b.rows(), qint64(3002));
    }

    // A pass writes only the balances whose stored text differs: none when they are
    // right, and after a changed amount only those from that row on, which then equal
    // what a pass writing every row stores.
    void passWritesOnlyWhatDiffers()
    {
        Book b(false);
        Database& db = b.db();
        const QString bank = QString::number(b.bank);
        QList<int> rows;
        for (int i = 0; i < 6; ++i)
            rows << addTransaction(db, b.bank, {QDate(2026, 1, 1 + i), "Cash", "Grocer", "10.00"});
        qint64 written = -1;
        passBalances(db, bank, {}, &written);
        QCOMPARE(written, qint64(6));
        const int before = sqlite3_total_changes(db.handle());
        passBalances(db, bank, {}, &written);
        QCOMPARE(written, qint64(0));
        QCOMPARE(sqlite3_total_changes(db.handle()), before);

        db.exec("update Transactions set WithdrawalAmt = '12.50' where TransNum = ?1", rows[3]);
        passBalances(db, bank, {}, &written);
        QCOMPARE(written, qint64(3));
        const QStringList passed = balances(db);
        QCOMPARE(passed.last(), QString("%1=-62.50").arg(rows.last()));
        db.exec("update Transactions set Balance = ' '");
        passBalances(db, bank, {}, &written);
        QCOMPARE(written, qint64(6));
        QCOMPARE(balances(db), passed);
    }

    // Refresh over balances that are right writes nothing and keeps the grid: its rows stay
    // made when drawn, not stored, and it shows what reading the register again shows, a
    // selected row's mark gone. After an amount changed elsewhere it shows the new balances.
    void refreshThatChangesNothingKeepsTheGrid()
    {
        Book b(false);
        Database& db = b.db();
        for (int i = 0; i < 40; ++i)
            addTransaction(db, b.bank, {QDate(2026, 1, 1).addDays(i), "Cash", "Grocer", "1.00"});
        passBalances(db, QString::number(b.bank));
        b.w->load_TransFlex();
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        clickCell(g, 3, 0);  // a selected row, marked
        const int changes = sqlite3_total_changes(db.handle());
        b.w->cmdReCalc_Click();
        QCOMPARE(sqlite3_total_changes(db.handle()), changes);
        QVERIFY(b.boxes().isEmpty());
        for (int r : {1, 20, 40}) QVERIFY2(g.rowIsLazy(r), qPrintable(QString::number(r)));
        // Cell by cell; the register keeps its scroll position.
        const QStringList kept = gridCells(g);
        b.w->load_TransFlex();
        QCOMPARE(kept, gridCells(g));

        db.exec("update Transactions set WithdrawalAmt = '2.00' where TransNum = 20");
        b.w->cmdReCalc_Click();
        QCOMPARE(g.TextMatrix(40, ColBalance), QString("-41.00"));
        const QStringList passed = gridCells(g);
        b.w->load_TransFlex();
        QCOMPARE(passed, gridCells(g));
    }

    // Refresh, and Exit, which runs it, read the register's rows again only when the rows may
    // have changed: a graph drawn and left, or the bank chosen again elsewhere, leaves the
    // grid as it is; a change of a row, this program's or another program's, is read and
    // shown. Either way the register shows what choosing the bank again shows.
    void refreshReadsTheRowsOnlyWhenTheyChanged_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("reads");
        // clang-format off
        QTest::newRow("a graph, Refresh") << "graph" << "Refresh" << false;
        QTest::newRow("a graph, Exit") << "graph" << "Exit" << false;
        QTest::newRow("the bank chosen again in the CurrentBank row") << "current bank" << "Refresh" << false;
        QTest::newRow("this program's memo, which the grid does not show") << "memo" << "Refresh" << false;
        QTest::newRow("another program's amount") << "other amount" << "Refresh" << true;
        QTest::newRow("another program's row, Exit") << "other row" << "Exit" << true;
        // clang-format on
    }
    void refreshReadsTheRowsOnlyWhenTheyChanged()
    {
        QFETCH(QString, step);
        QFETCH(QString, press);
        QFETCH(bool, reads);
        Book b;
        Database& db = b.db();
        for (int i = 0; i < 5; ++i) addTransaction(db, b.bank, {QDate(2026, 3, 2 + i), "Cash", "Grocer", "1.00"});
        b.w->cmdReCalc_Click();
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        if (step == "graph") {
            b.w->cmdGraph_Click();
            frmGraph& gr = b.t->forms().get<frmGraph>();
            gr.cboGphType->setText("YTD Overall Net");
            gr.cboGphType_Click();
            gr.cboGphYear->setText("2026");
            gr.cmdRun_Click();
            QVERIFY(Graphs::itemCount(db) > 0);
            gr.cmdExit_Click();
        } else if (step == "current bank") {
            Banks::setCurrentBankRow(db, b.bank);
        } else if (step == "memo") {
            clickCell(g, 2, 0);
            b.w->txtDetailMemo->setText("paid in coins");
            b.w->cmdUpdMemo_Click();
        } else if (step == "other amount") {
            asAnotherProgram(db, "update Transactions set WithdrawalAmt = '2.00' where TransDate = '2026-03-06'");
        } else {
            asAnotherProgram(
                db, "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                    " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-03-07',"
                    " 'Grocer', '3.00', ' ', ' ', 1, 1, 1, 'Payment', 'Cash', 0, ' ', '" +
                        QByteArray::number(b.bank) + "')");
        }
        // The register's listing, as each read of its rows runs it.
        int listings = 0;
        sqlite3_trace_v2(
            db.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* count, void*, void* sql) -> int {
                if (QByteArray(static_cast<const char*>(sql)).startsWith("select TransDate, CheckNum, Payor_Payee"))
                    ++*static_cast<int*>(count);
                return 0;
            },
            &listings);
        if (press == "Exit")
            QTest::mouseClick(b.w->cmdTransExit, Qt::LeftButton);
        else
            b.w->cmdReCalc_Click();
        sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        QCOMPARE(listings > 0, reads);
        QVERIFY(b.t.logText().isEmpty());
        const QStringList shown = gridCells(g);
        QCOMPARE(g.TextMatrix(6, ColBalance), QString(step == "other amount" ? "994.00" : "995.00"));
        if (step == "other row") QCOMPARE(g.TextMatrix(7, ColBalance), QString("992.00"));
        b.w->load_TransFlex();
        QCOMPARE(shown, gridCells(g));
    }

    // The pass from a change's earliest date stores what the full pass stores.
    void passFromTheChangeEqualsFullPass_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QDate>("date");
        for (const char* c : {"insert", "delete", "amount"}) {
            QTest::newRow(qPrintable(QString(c) + " after the last")) << c << QDate(2026, 4, 1);
            QTest::newRow(qPrintable(QString(c) + " on the last date")) << c << QDate(2026, 3, 1);
            QTest::newRow(qPrintable(QString(c) + " mid, same date as others")) << c << QDate(2026, 1, 5);
            QTest::newRow(qPrintable(QString(c) + " mid, a date of its own")) << c << QDate(2026, 2, 3);
            QTest::newRow(qPrintable(QString(c) + " before the first")) << c << QDate(2025, 12, 1);
        }
    }
    void passFromTheChangeEqualsFullPass()
    {
        QFETCH(QString, change);
        QFETCH(QDate, date);
        Book b(false);
        Database& db = b.db();
        const QString bank = QString::number(b.bank);
        const int other = addBank(db, "Second", "ann");
        addTransaction(db, other, {QDate(2026, 1, 1), "Deposit", "Salary", " ", "7.00"});
        for (const TransRow& row :
             std::initializer_list<TransRow>{{QDate(2026, 1, 5), "Deposit", "Salary", " ", "100.00"},
                                             {QDate(2026, 1, 5), "101", "Grocer", "30.25"},
                                             {QDate(2026, 1, 5), "Cash", "Grocer", "0.005"},
                                             {QDate(2026, 2, 3), "102", "Rent", "500.00"},
                                             {QDate(2026, 3, 1), "Deposit", "Salary", " ", "450.00"},
                                             {QDate(2026, 3, 1), "Debit", "Grocer", "12.00"}})
            addTransaction(db, b.bank, row);
        passBalances(db, bank);
        passBalances(db, QString::number(other));

        const qint64 onDate =
            db.scalarInt("select max(TransNum) from Transactions where Bank = ?1 and TransDate = ?2", bank, date);
        QDate from = date;
        if (change == "insert") {
            addTransaction(db, b.bank, {date, "Cash", "Grocer", "40.00"});
        } else if (onDate == 0) {
            from = QDate(2026, 3, 1);  // no row on that date: change the bank's last
            const qint64 last = db.scalarInt("select max(TransNum) from Transactions where Bank = ?1", bank);
            db.exec(change == "delete" ? "delete from Transactions where TransNum = ?1"
                                       : "update Transactions set WithdrawalAmt = '1.50' where TransNum = ?1",
                    last);
        } else {
            db.exec(change == "delete" ? "delete from Transactions where TransNum = ?1"
                                       : "update Transactions set WithdrawalAmt = '1.50' where TransNum = ?1",
                    onDate);
        }
        const QString lastFrom = passBalances(db, bank, from);
        const QStringList stored = balances(db);
        const QString lastFull = passBalances(db, bank);
        QCOMPARE(stored, balances(db));
        QCOMPARE(lastFrom, lastFull);
    }

    // A save shows what a Refresh (the full pass and reload) shows, whatever the
    // new row's date, and stores the same balances.
    void saveShowsWhatReloadShows_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("deposit");
        QTest::newRow("after the last") << QDate(2026, 3, 14) << false;
        QTest::newRow("deposit after the last") << QDate(2026, 3, 14) << true;
        QTest::newRow("on the last date") << QDate(2026, 3, 1) << false;
        QTest::newRow("in the middle") << QDate(2026, 1, 5) << true;
        QTest::newRow("before the first") << QDate(2025, 6, 1) << false;
    }
    void saveShowsWhatReloadShows()
    {
        QFETCH(QDate, date);
        QFETCH(bool, deposit);
        Book b(false);
        Database& db = b.db();
        addTransaction(db, b.bank, {QDate(2026, 1, 5), "Deposit", "Salary", " ", "100.00", " ", true});
        addTransaction(db, b.bank, {QDate(2026, 1, 5), "101", "Grocer", "30.25"});
        addTransaction(db, b.bank, {QDate(2026, 2, 3), "Hold", "Hold for Grocer", "500.00", " ", " ", true});
        addTransaction(db, b.bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "0"});
        addTransaction(db, b.bank, {QDate(2026, 3, 1), "Debit", "Grocer", "12.00"});
        b.w->cmdReCalc_Click();
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        clickCell(g, 2, 0);  // a marked row too
        clickCell(g, b.w->StartRow, 0);
        b.w->flexDTPicker->setValue(date);
        QTest::keyClick(b.w->flexDTPicker, '`');
        QTest::keyClicks(b.w->cboFlexChkNo, "Cash");
        QTest::keyClick(b.w->cboFlexChkNo, '`');
        QTest::keyClicks(b.w->cboFlexName, "Rent");
        QTest::keyClick(b.w->cboFlexName, '`');
        if (deposit) clickCell(g, b.w->StartRow, ColDeposit);
        QTest::keyClicks(deposit ? b.w->txtFlex2 : b.w->txtFlex, "40");
        QTest::keyClick(deposit ? b.w->txtFlex2 : b.w->txtFlex, '`');
        b.t.dialogs.clear();
        b.save();
        QCOMPARE(b.boxes(), QStringList{"Record Saved"});
        const QStringList saved = gridShown(g);
        const QStringList stored = balances(db);
        const QString last = b.w->LastBalanceText;
        const int startRow = b.w->StartRow, count = b.w->TransCount;

        // Pressed, as the save's own end, Refresh leaves the entry row open for the next entry.
        QTest::mouseClick(b.w->cmdReCalc, Qt::LeftButton);
        QCOMPARE(saved, gridShown(g));
        QCOMPARE(stored, balances(db));
        QCOMPARE(last, b.w->LastBalanceText);
        QCOMPARE(startRow, b.w->StartRow);
        QCOMPARE(count, b.w->TransCount);
        QCOMPARE(startRow, 7);
    }

    // Whatever changed in the file since the register was read, by another window of the
    // program or by another program, a save dated after every row still leaves the whole
    // grid as a Refresh shows it.
    void saveAfterAChangeElsewhereShowsWhatReloadShows_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("two rows reconciled") << "reconciled";
        QTest::newRow("a payee renamed by another program") << "renamed";
        QTest::newRow("a row deleted by another program") << "deleted";
        QTest::newRow("a hold taken off in the holds window") << "holds window";
    }
    void saveAfterAChangeElsewhereShowsWhatReloadShows()
    {
        QFETCH(QString, change);
        Book b;
        addTransaction(b.db(), b.bank, {QDate(2026, 3, 2), "101", "Grocer", "30.25"});
        addTransaction(b.db(), b.bank, {QDate(2026, 3, 3), "Debit", "Grocer", "12.00"});
        b.addHold(QDate(2026, 3, 4), "50.00");
        b.w->cmdReCalc_Click();
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        if (change == "reconciled") {
            b.w->cmdReconcile_Click();
            frmReconcile& r = b.t->forms().get<frmReconcile>();
            clickCell(*r.MSHFlexGridRecon, 1, 0);
            clickCell(*r.MSHFlexGridRecon, 2, 0);
            b.t.dialogs.answer(Answer::Yes);
            r.cmdReconcile_Click();
            r.cmdCancel_Click();
            QCOMPARE(b.db().scalarInt("select count(*) from Transactions where Reconcile = 1"), qint64(2));
        } else if (change == "holds window") {
            typeEntry(*b.w, "Debit", "Rent", "20");
            b.save();
            QTest::mouseClick(b.t->forms().get<frmHold>().cmdSubtract, Qt::LeftButton);
            QCOMPARE(b.field("WithdrawalAmt", b.last() - 1), QString("30.00"));
        } else {
            asAnotherProgram(b.db(), change == "renamed"
                                         ? "update Transactions set Payor_Payee = 'Corner Shop' where CheckNum = '101'"
                                         : "delete from Transactions where CheckNum = 'Debit'");
        }
        typeEntry(*b.w, "102", "Grocer", "5");
        b.save();
        QCOMPARE(b.boxes().last(), QString("Record Saved"));
        const QStringList saved = gridShown(g);
        QTest::mouseClick(b.w->cmdReCalc, Qt::LeftButton);
        QCOMPARE(saved, gridShown(g));
    }

    // A delete likewise shows and stores what a Refresh would, also where the rows came
    // without balances (another program stored them before the register read them).
    void deleteShowsWhatReloadShows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("passed");
        QTest::newRow("first") << 1 << true;
        QTest::newRow("same date as the next") << 2 << true;
        QTest::newRow("last") << 5 << true;
        QTest::newRow("a later date, no balances stored") << 4 << false;
        QTest::newRow("last, no balances stored") << 5 << false;
    }
    void deleteShowsWhatReloadShows()
    {
        QFETCH(int, row);
        QFETCH(bool, passed);
        Book b(false);
        Database& db = b.db();
        addTransaction(db, b.bank, {QDate(2026, 1, 5), "Deposit", "Salary", " ", "100.00", " ", true});
        addTransaction(db, b.bank, {QDate(2026, 1, 5), "101", "Grocer", "30.25"});
        addTransaction(db, b.bank, {QDate(2026, 1, 5), "102", "Grocer", "130.25"});
        addTransaction(db, b.bank, {QDate(2026, 2, 3), "Hold", "Hold for Grocer", "500.00"});
        addTransaction(db, b.bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "0"});
        if (passed)
            b.w->cmdReCalc_Click();
        else
            chooseBank(b.t, b.bank);
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        clickCell(g, row, ColName);
        QTest::mouseClick(b.w->cmdDeleteTrans, Qt::LeftButton);
        QVERIFY(b.boxes().isEmpty());
        QCOMPARE(b.rows(), qint64(4));
        const QStringList shown = gridShown(g);
        // Every balance shown is the one stored (a Refresh that writes nothing keeps the
        // grid as it is, so it cannot be the only measure).
        Query q(db, "select Balance from Transactions order by TransDate, TransNum");
        for (int r = 1; q.next(); ++r) QCOMPARE(g.TextMatrix(r, ColBalance), q.text(0));
        const QStringList stored = balances(db);
        const QString last = b.w->LastBalanceText;
        b.w->cmdReCalc_Click();
        b.w->GoToEntryRow();
        QCOMPARE(shown, gridShown(g));
        QCOMPARE(stored, balances(db));
        QCOMPARE(last, b.w->LastBalanceText);
    }

    // A save whose payee has a hold stores its row with the balances it moves before the
    // holds window opens; with the window left open, the register goes on as ever: the next
    // entry is typed in the row the save added and saved, and every stored balance is the
    // one a full pass stores, every cell what a Refresh shows.
    void holdRoadLeavesEveryBalancePassed()
    {
        Book b(false);
        FlexGrid& g = *b.w->MSHFlexGridTrans;
        const auto enter = [&](const QDate& date, const QString& kind, const QString& payee, const QString& amount) {
            clickCell(g, b.w->StartRow, 0);
            b.w->flexDTPicker->setValue(date);
            QTest::keyClick(b.w->flexDTPicker, '`');
            QTest::keyClicks(b.w->cboFlexChkNo, kind);
            QTest::keyClick(b.w->cboFlexChkNo, '`');
            QTest::keyClicks(b.w->cboFlexName, payee);
            QTest::keyClick(b.w->cboFlexName, '`');
            QTest::keyClicks(b.w->txtFlex, amount);
            QTest::keyClick(b.w->txtFlex, '`');
            b.save();
        };
        enter(QDate(2026, 12, 1), "Hold", "Grocer", "10");
        enter(QDate(2026, 12, 2), "Debit", "Grocer", "5");
        QVERIFY(b.t->forms().get<frmHold>().isVisible());
        const QStringList afterHoldRoad = balances(b.db());
        QCOMPARE(afterHoldRoad, (QStringList{"1=-10.00", "2=-15.00"}));
        QCOMPARE(g.CellBackColor(2, 0), SavedRow);
        QCOMPARE(g.TextMatrix(2, ColBalance), QString("-15.00"));
        QCOMPARE(g.CellBackColor(3, 0), EntryRow);

        enter(QDate(2026, 12, 3), "Debit", "Rent", "1");
        QCOMPARE(b.boxes(), (QStringList{"Record Saved", "Record Saved", "Record Saved"}));
        QVERIFY(b.t->forms().get<frmHold>().isVisible());  // still the first save's offer
        const QStringList stored = balances(b.db());
        QCOMPARE(stored, (QStringList{"1=-10.00", "2=-15.00", "3=-16.00"}));
        const QStringList shown = gridShown(g);
        QTest::mouseClick(b.w->cmdReCalc, Qt::LeftButton);
        QCOMPARE(balances(b.db()), stored);
        QCOMPARE(gridShown(g), shown);
    }

    // A save whose balances cannot be stored (here a full disk at the pass) stores nothing,
    // says why instead of "Record Saved", and leaves the entry to be saved again.
    void aSaveWhosePassFailsStoresNothing()
    {
        Book b;
        typeEntry(*b.w, "101", "Grocer", "25");
        b.db().exec("create temp trigger NoRoom before update of Balance on Transactions"
                    " begin select raise(abort, 'database or disk is full'); end");
        b.save();
        QCOMPARE(b.rows(), qint64(1));
        QCOMPARE(b.boxes().size(), 1);
        QVERIFY(b.boxes()[0].contains("database or disk is full"));
        b.db().exec("drop trigger NoRoom");
        b.t.dialogs.clear();
        b.save();
        QCOMPARE(b.boxes(), QStringList{"Record Saved"});
        QCOMPARE(b.field("Balance", b.last()), QString("975.00"));
    }

    void emptyBankMessage()
    {
        Book b(false);
        b.w->cmdReCalc_Click();
        QCOMPARE(b.boxes(),
                 QStringList{"This bank has no transactions associated with it. Please choose another bank."});
    }
};
ZF_TEST(SaveTest)
#include "tst_save.moc"
