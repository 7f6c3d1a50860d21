// Users who share a bank: deleting one of them, and a restore made by the other.
#include "SharedBanks.h"
#include "TestMain.h"

#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmBanks.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "reminders/frmChkList.h"
#include "signin/BackupRestore.h"
#include "signin/frmRestore.h"
#include "signin/frmUsers.h"
#include "summary/frmSummary.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace {

QStringList banksOf(SharedBanks& f, const QString& user)
{
    QStringList out;
    Query q(f.db(), "select BankName from Banks where UID = ?1 or UID2 = ?1 order by BankNum");
    q.bindAll(user);
    while (q.next()) out << q.text(0);
    return out;
}

}  // namespace

class SharedBankUsersTest : public QObject {
    Q_OBJECT
private slots:
    // Deleting bob takes his own bank and tree; ann's bank that he shared no longer names
    // him, so a new user called bob starts with nothing of it.
    void deletedUsersShareEndsWithHim()
    {
        SharedBanks f;
        const QStringList before = f.annsRows();
        showRegister(f.t, "ann");
        chooseBank(f.t, f.joint);
        frmUsers& w = f.t->forms().show<frmUsers>();
        w.lstUsers->setCurrentItem(w.lstUsers->findItems("bob", Qt::MatchExactly).front());
        f.t.dialogs.answer(Answer::Ok);
        f.t.dialogs.answer(Answer::Yes);
        w.cmdDelete_Click();

        QCOMPARE(f.annsRows(), before);
        QCOMPARE(f.db().scalarText("select UID || '|' || UID2 from Banks where BankNum = ?1", f.joint),
                 QString("ann| "));
        QCOMPARE(banksOf(f, "bob"), QStringList());
        QCOMPARE(f.db().scalarInt("select count(*) from Transactions where Bank = ?1", QString::number(f.bobsBank)),
                 qint64(0));

        // A new bob, even one typed in other letter case, sees none of ann's banks.
        addUser(f.db(), "BOB", "new");
        QCOMPARE(banksOf(f, "BOB"), QStringList());
        f.t->state().CurrentUser = "BOB";
        frmBanks& banks = f.t->forms().show<frmBanks>();
        QVERIFY(banks.MSHFlexGridBanks->TextMatrix(1, 0).isEmpty());
        QVERIFY(f.t.logText().isEmpty());
    }

    // bob restores a copy taken while ann's private bank was chosen: the windows that showed
    // rows of the replaced file go, and nothing names ann's bank to him afterwards.
    void restoreUnloadsWindowsOfTheOldFile()
    {
        SharedBanks f;
        QDir(f.t.folder()).mkdir("Backup");
        showRegister(f.t, "ann");
        chooseBank(f.t, f.annsBank);
        BackupDatabase(*f.t);

        frmTransactions& main = showRegister(f.t, "bob", false);
        chooseBank(f.t, f.joint);
        main.cmdSummary_Click();
        f.t->forms().get<frmSummary>().cmdShowAll_Click();
        main.cmdReconcile_Click();
        f.t->forms().show<frmChkList>();
        f.t->forms().show<frmBanks>();
        main.cmdGraph_Click();
        QVERIFY(f.t->forms().isLoaded<frmSummary>() && f.t->forms().isLoaded<frmReconcile>());
        QVERIFY(!main.isVisible());  // the graph window hides the main window

        RestoreDatabase(*f.t);
        frmRestore& r = f.t->forms().get<frmRestore>();
        r.fileRestore->setCurrentItem(
            r.fileRestore->findItems(backupFileName(QDate(2026, 3, 14)), Qt::MatchExactly).front());
        r.cmdOK_Click();
        processDeferredDeletes();

        QCOMPARE(f.t.dialogs.texts(), (QStringList{"Database backup complete.", "Database restore complete."}));
        QCOMPARE(f.db().scalarInt("select BankNum from CurrentBank"), qint64(f.annsBank));
        for (const char* name :
             {"frmSummary", "frmReconcile", "frmHold", "frmGraph", "FrmPrint", "frmChkList", "frmBanks"})
            QVERIFY2(!f.t->forms().loadedNames().contains(name), name);
        QVERIFY(main.isVisible());
        // The register does not take ann's bank from the restored CurrentBank row.
        QVERIFY(main.txtBankNum->Text().isEmpty());
        QCOMPARE(f.t->state().CurrentBankNum, 0);
        QCOMPARE(main.MSHFlexGridTrans->TextMatrix(1, 2), QString());
        QVERIFY(f.t.logText().isEmpty());
    }

    // bob shows a bank of his that the backup he restores does not hold. The register then
    // shows what the restored file holds for him: the bank its CurrentBank row names when
    // bob may see it (frame, rows and the save all of that bank), else no bank. A save
    // stores the typed entry there or nothing, and the bank ann adds next, which takes the
    // number bob's bank had, starts empty.
    void restoreOfAFileWithoutTheBankShown_data()
    {
        QTest::addColumn<QString>("current");  // the CurrentBank row of the backup
        QTest::newRow("no bank chosen") << "none";
        QTest::newRow("the shared bank chosen") << "joint";
        QTest::newRow("ann's own bank chosen") << "ann's";
    }
    void restoreOfAFileWithoutTheBankShown()
    {
        QFETCH(QString, current);
        SharedBanks f;
        QDir(f.t.folder()).mkdir("Backup");
        f.db().exec("insert into Account values (1, 1, 3, 'Butcher', 'Standard', ' ', 0, 'bob')");
        const int chosen = current == "joint" ? f.joint : current == "ann's" ? f.annsBank : 0;
        f.db().exec("update CurrentBank set BankNum = ?1", chosen);
        BackupDatabase(*f.t);
        const QStringList jointRows = f.bankRows(f.joint);

        const int bobsNew = addBank(f.db(), "Bob Private", "bob");
        frmTransactions& main = showRegister(f.t, "bob", false);
        chooseBank(f.t, bobsNew);
        QCOMPARE(main.txtBankName->Text(), QString("Bob Private"));
        RestoreDatabase(*f.t);
        frmRestore& r = f.t->forms().get<frmRestore>();
        r.fileRestore->setCurrentItem(
            r.fileRestore->findItems(backupFileName(QDate(2026, 3, 14)), Qt::MatchExactly).front());
        r.cmdOK_Click();
        processDeferredDeletes();
        f.t.dialogs.clear();

        FlexGrid& g = *main.MSHFlexGridTrans;
        QStringList listed;
        for (int row = 1; row < g.Rows() && !g.TextMatrix(row, 2).isEmpty(); ++row) listed << g.TextMatrix(row, 2);
        const qint64 rows = f.db().scalarInt("select count(*) from Transactions");
        if (current == "joint") {
            QCOMPARE(main.txtBankNum->Text(), QString::number(f.joint));
            QCOMPARE(main.txtBankName->Text(), QString("Joint"));
            QCOMPARE(listed.size(), jointRows.size());
            QVERIFY(main.cmdTransSave->isEnabled());
            typeEntry(main, "Cash", "Butcher", "7.77");
            main.cmdTransSave_Click();
            QCOMPARE(f.t.dialogs.texts(), QStringList{"Record Saved"});
            QCOMPARE(f.db().scalarText("select Bank || '|' || WithdrawalAmt || '|' || Payor_Payee from Transactions"
                                       " where TransNum = (select max(TransNum) from Transactions)"),
                     QString("%1|7.77|Butcher").arg(f.joint));
        } else {
            QVERIFY(main.txtBankNum->Text().isEmpty() && main.txtBankName->Text().isEmpty());
            QVERIFY(listed.isEmpty());
            QVERIFY(!main.cmdTransSave->isEnabled());
            main.cmdTransSave_Click();
            QCOMPARE(f.t.dialogs.texts(), QStringList{"Please choose a bank."});
            QCOMPARE(f.db().scalarInt("select count(*) from Transactions"), rows);
        }

        // ann's new bank takes the number bob's had; nothing of bob's is in it.
        const int annsNew = addBank(f.db(), "Alice New", "ann");
        QCOMPARE(annsNew, bobsNew);
        showRegister(f.t, "ann");
        chooseBank(f.t, annsNew);
        QCOMPARE(main.txtBankName->Text(), QString("Alice New"));
        QVERIFY(g.TextMatrix(1, 2).isEmpty());
        QCOMPARE(f.db().scalarInt("select count(*) from Transactions where Bank = ?1", QString::number(annsNew)),
                 qint64(0));
        QVERIFY(f.t.logText().isEmpty());
    }
};
ZF_TEST(SharedBankUsersTest)

#include "tst_shared_banks.moc"
