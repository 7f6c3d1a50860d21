// The save decides under its own write lock: another program that holds the lock across the
// press (or commits while a box of the save is open) and uses the entry's check number, deletes
// its account or stores a hold of its payee makes the save store nothing and say why, the entry
// kept; anything else it stores is shown beside the saved entry. After each: the bank's check
// numbers are unique, every balance is the one a full pass stores, and the register shows what a
// fresh load shows.
#include "Fixtures.h"
#include "HeldLock.h"
#include "TestMain.h"
#include "categories/frmAddCat.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QPushButton>

using namespace RegisterGrid;

namespace {

// ann's First bank: a deposit of 1000.00 on 3/1 and check 101 to Grocer on 3/2; her accounts
// Salary, Grocer and Rent under Home / Bills.
struct Bank {
    TestApp t;
    frmTransactions* w = nullptr;
    int bank = 0;
    Bank()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        db.exec("insert into Category values (1, 'Home', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 1, 'Bills', ' ', 'ann')");
        addAccount(db, "Salary", "ann", 1);
        addAccount(db, "Grocer", "ann", 2);
        addAccount(db, "Rent", "ann", 3);
        const int dep = addTransaction(db, bank, {QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00"});
        const int chk = addTransaction(db, bank, {QDate(2026, 3, 2), "101", "Grocer", "30.25", " "});
        db.exec("update Transactions set AcctNum = 1 where TransNum = ?1", dep);
        db.exec("update Transactions set AcctNum = 2 where TransNum = ?1", chk);
        passBalances(db, QString::number(bank));
        w = &showRegister(t, "ann");
        chooseBank(t, bank);
    }
    Database& db() { return t->db(); }
    // Another program's payment of the bank, booked to the account numbered acct.
    QByteArray other(const char* kind, const char* payee, const char* amount, int acct = 2)
    {
        return QString("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                       " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-01-15', '%1',"
                       " '%2', ' ', ' ', 1, 1, %3, 'Payment', '%4', 0, ' ', '%5')")
            .arg(payee, amount)
            .arg(acct)
            .arg(kind)
            .arg(bank)
            .toUtf8();
    }
};

// What the rule says of a save of this kind when another program did this meanwhile.
enum class Other { Nothing, AnotherRow, SameCheckNumber, AccountDeleted, HoldStored };
QString refusalFor(const QString& kind, Other other, const QString& name)
{
    // A stored name set apart in a message, as every message sets one.
    const QString payee = QString(QChar(0x2068)) + name + QChar(0x2069);
    const bool checkNumber =
        !kind.isEmpty() && std::all_of(kind.begin(), kind.end(), [](QChar c) { return c.isDigit(); });
    if (other == Other::SameCheckNumber && checkNumber)
        return "This check number has been used. Please choose another check number.";
    if (other == Other::AccountDeleted)
        return "The account " + payee +
               " was changed or deleted elsewhere while the entry was being saved, so nothing was saved. Press Save "
               "again.";
    if (other == Other::HoldStored && kind == "Hold")
        return "A hold for " + payee +
               " was stored elsewhere while the entry was being saved, so nothing was saved. Press Save again.";
    return {};
}

QStringList shownRows(const frmTransactions& w)
{
    const FlexGrid& g = *w.MSHFlexGridTrans;
    QStringList out;
    for (int r = 1; r < w.StartRow; ++r) {
        QStringList cells;
        for (int c = 0; c <= ColBalance; ++c) cells << g.TextMatrix(r, c);
        out << cells.join('|') + QString(" #%1").arg(g.RowData(r));
    }
    return out;
}

void checkTheFile(Bank& b, const QString& where)
{
    // Check numbers unique in the bank.
    QCOMPARE(b.db().scalarInt("select count(*) from (select CheckNum from Transactions where Bank = ?1 and"
                              " trim(CheckNum) glob '[0-9]*' group by CheckNum having count(*) > 1)",
                              QString::number(b.bank)),
             qint64(0));
    const QStringList stored = rowsOf(b.db(), "select TransNum, Balance from Transactions order by TransNum");
    passBalances(b.db(), QString::number(b.bank));
    QVERIFY2(rowsOf(b.db(), "select TransNum, Balance from Transactions order by TransNum") == stored,
             qPrintable(where + ": a balance is not the one a full pass stores"));
    const QStringList shown = shownRows(*b.w);
    b.w->load_TransFlex();
    QVERIFY2(shownRows(*b.w) == shown,
             qPrintable(where + "\nshown:\n" + shown.join('\n') + "\nfresh:\n" + shownRows(*b.w).join('\n')));
}

}  // namespace

class SaveDecidedTest : public QObject {
    Q_OBJECT
private slots:
    void theSaveDecidesUnderItsLock_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("other");
        const QList<std::pair<const char*, Other>> others{{"nothing", Other::Nothing},
                                                          {"another row", Other::AnotherRow},
                                                          {"the same check number", Other::SameCheckNumber},
                                                          {"the account deleted", Other::AccountDeleted},
                                                          {"a hold of the payee", Other::HoldStored}};
        for (const char* kind : {"205", "Cash", "Hold"})
            for (const auto& [name, o] : others)
                QTest::newRow(qPrintable(QString("%1, %2").arg(kind, name))) << QString(kind) << int(o);
    }
    void theSaveDecidesUnderItsLock()
    {
        QFETCH(QString, kind);
        QFETCH(int, other);
        const Other o = Other(other);
        Bank b;
        const QString where = QString(QTest::currentDataTag());
        QList<QByteArray> sql;
        if (o == Other::AnotherRow) sql << b.other("Cash", "Other", "1.00");
        if (o == Other::SameCheckNumber) sql << b.other("205", "Other", "2.00");
        if (o == Other::AccountDeleted) sql << "delete from Account where AcctName = 'Rent'";
        if (o == Other::HoldStored) sql << b.other("Hold", "Hold for Rent", "3.00", 3);
        typeEntry(*b.w, kind, "Rent", "40.00", false, QDate(2026, 3, 5));
        const QStringList typed = [&] {
            QStringList e;
            for (int c = 0; c <= ColName; ++c) e << b.w->MSHFlexGridTrans->TextMatrix(b.w->StartRow, c);
            return e;
        }();
        {
            HeldLock held(b.db(), sql);
            QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
            QVERIFY2(held.released() || held.release(), qPrintable(where));
        }
        const QString refusal = refusalFor(kind, o, "Rent");
        const qint64 saved = b.db().scalarInt("select count(*) from Transactions where Payor_Payee like '%Rent' and"
                                              " WithdrawalAmt = '40.00'");
        if (refusal.isEmpty()) {
            QVERIFY2(b.t.dialogs.texts().contains("Record Saved"),
                     qPrintable(where + ": " + b.t.dialogs.texts().join('|')));
            QCOMPARE(saved, qint64(1));
        } else {
            QCOMPARE(b.t.dialogs.texts(), QStringList{refusal});
            QCOMPARE(saved, qint64(0));
            // The entry is kept as typed, for the person to change and save again.
            QVERIFY(b.w->entryInProgress());
            QStringList e;
            for (int c = 0; c <= ColName; ++c) e << b.w->MSHFlexGridTrans->TextMatrix(b.w->StartRow, c);
            QCOMPARE(e, typed);
        }
        // What the other program stored is shown.
        if (o == Other::AnotherRow || o == Other::SameCheckNumber || o == Other::HoldStored)
            QVERIFY(shownRows(*b.w).join('\n').contains("Other") || shownRows(*b.w).join('\n').contains("Hold for"));
        checkTheFile(b, where);
    }

    // A check number another program used since the grid was read, refused before the lock: the
    // register shows the row that used it, and the entry stays.
    void aCheckNumberUsedElsewhereIsShown()
    {
        Bank b;
        typeEntry(*b.w, "205", "Rent", "40.00", false, QDate(2026, 3, 5));
        asAnotherProgram(b.db(), b.other("205", "Other", "2.00"));
        b.t.dialogs.clear();
        QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
        QCOMPARE(b.t.dialogs.texts(),
                 QStringList{"This check number has been used. Please choose another check number."});
        QVERIFY(shownRows(*b.w).join('\n').contains("|205|Other|"));
        QCOMPARE(b.w->MSHFlexGridTrans->TextMatrix(b.w->StartRow, ColName), QString("Rent"));
        checkTheFile(b, "refused before the lock");
    }

    // The new-payee window made the account and said so; while its box was open another program
    // deleted the account. The save goes on and stores nothing under an account no row has.
    void anAccountDeletedWhileNewAccountCreatedIsOpen()
    {
        Bank b;
        typeEntry(*b.w, "Cash", "Gas Co", "25.00");
        QTest::mouseClick(b.w->cmdTransSave, Qt::LeftButton);
        frmAddCat* a = b.t->forms().loaded<frmAddCat>();
        QVERIFY(a);
        a->cboCat->setText("Home");
        a->cboSubCat->setText("Bills");
        b.t.dialogs.whileNextBoxOpen(
            [&] { asAnotherProgram(b.db(), "delete from Account where AcctName = 'Gas Co'"); });
        QTest::mouseClick(a->cmdAdd, Qt::LeftButton);
        QCOMPARE(b.t.dialogs.texts(),
                 (QStringList{"New account created.", refusalFor("Cash", Other::AccountDeleted, "Gas Co")}));
        QCOMPARE(b.db().scalarInt("select count(*) from Transactions where Payor_Payee = 'Gas Co'"), qint64(0));
        QCOMPARE(b.w->MSHFlexGridTrans->TextMatrix(b.w->StartRow, ColName), QString("Gas Co"));
        checkTheFile(b, "the new account deleted");
    }
};
ZF_TEST(SaveDecidedTest)
#include "tst_save_decided.moc"
