// The register's windows over the current bank, when the shared CurrentBank row names a
// bank of another user (as a restored copy can), and the bank details of a shared bank.
#include "Isolated.h"
#include "SharedBanks.h"
#include "TestMain.h"
#include "datastore/BankAccess.h"

#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "register/frmAddBank.h"
#include "register/frmBanks.h"
#include "register/frmHold.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"

#include <QPushButton>
#include <QTest>

namespace {

// Every row of the tables a change of a bank may touch.
QStringList fileRows(Database& db)
{
    return rowsOf(db, "select * from Banks order by BankNum") + rowsOf(db, "select * from CurrentBank") +
           rowsOf(db, "select * from Transactions order by TransNum") +
           rowsOf(db, "select * from EnteredBy order by TransNum");
}

}  // namespace

class RegisterSharedTest : public QObject {
    Q_OBJECT
private slots:
    void anotherUsersCurrentBankIsNeverReached()
    {
        SharedBanks f;
        const qint64 hold = addTransaction(f.db(), f.annsBank, {QDate(2026, 4, 1), "Hold", "Hold for Baker", "9.00"});
        f.annRows << hold;
        const QStringList before = f.annsRows();
        frmTransactions& main = showRegister(f.t, "bob", false);
        chooseBank(f.t, f.joint);
        f.db().exec("update CurrentBank set BankNum = ?1", f.annsBank);

        // Reconciliation lists and marks nothing of ann's bank.
        main.cmdReconcile_Click();
        frmReconcile& r = f.t->forms().get<frmReconcile>();
        QVERIFY(r.MSHFlexGridRecon->TextMatrix(1, 2).isEmpty());
        f.t.dialogs.answer(Answer::Yes);
        r.cmdReconcile_Click();

        // The holds window finds no hold of ann's, and releasing changes nothing.
        f.t->state().HoldPayee = "Baker";
        frmHold& h = f.t->forms().show<frmHold>();
        QVERIFY(h.MSHFlexHold->TextMatrix(1, 1).isEmpty());
        f.t.dialogs.answer(Answer::Yes);
        h.cmdRelease_Click();

        // The register itself shows no bank rather than ann's.
        main.assigndata();
        QVERIFY(main.txtBankNum->Text().isEmpty());
        QVERIFY(main.MSHFlexGridTrans->TextMatrix(1, 2).isEmpty());
        QCOMPARE(f.annsRows(), before);
    }

    // In a shared bank the holds window lists, and so lets the user change, only the user's
    // own holds of the payee: a hold booked to the other user's account of the same name
    // stays out of reach.
    void holdsOfTheUserOnly()
    {
        SharedBanks f;
        f.db().exec("insert into Account values (1, 1, 3, 'Baker', 'Standard', ' ', 0, 'bob')");
        const qint64 bobsHold = addTransaction(f.db(), f.joint, {QDate(2026, 2, 12), "Hold", "Hold for Baker", "4.00"});
        f.db().exec("update Transactions set CatNum = 1, SubCatNum = 1, AcctNum = 3 where TransNum = ?1", bobsHold);
        BankAccess::recordAuthor(f.db(), bobsHold, "bob");
        const QStringList before = f.annsRows();

        const auto listed = [&](const QString& user) {
            showRegister(f.t, user, false);
            chooseBank(f.t, f.joint);
            f.t->state().HoldPayee = "Baker";
            frmHold& h = f.t->forms().show<frmHold>();
            QStringList amounts;
            for (int r = 1; r < h.MSHFlexHold->Rows() && !h.MSHFlexHold->TextMatrix(r, 1).isEmpty(); ++r)
                amounts << h.MSHFlexHold->TextMatrix(r, 2);
            f.t->forms().unload<frmHold>();
            f.t->forms().unload<frmTransactions>();
            return amounts;
        };
        QCOMPARE(listed("bob"), QStringList{"4.00"});
        QCOMPARE(listed("ann"), QStringList{"2.00"});

        // Releasing bob's hold takes his row and nothing of ann's.
        showRegister(f.t, "bob", false);
        chooseBank(f.t, f.joint);
        f.t->state().HoldPayee = "Baker";
        frmHold& h = f.t->forms().show<frmHold>();
        f.t.dialogs.answer(Answer::Yes);
        h.cmdRelease_Click();
        QCOMPARE(f.db().scalarInt("select count(*) from Transactions where TransNum = ?1", bobsHold), 0);
        QCOMPARE(f.annsRows(), before);
    }

    // Every write of the register's windows goes to the bank the register shows, and only
    // while the shared CurrentBank row names that bank and the user may see it: a row that
    // moved on without the register (a restored copy, another program) stores nothing.
    void writesGoOnlyToTheBankShown_data()
    {
        QTest::addColumn<QString>("write");
        for (const char* w : {"save", "memo", "delete", "hold add", "hold subtract", "hold release", "reconcile"})
            QTest::newRow(w) << QString(w);
    }
    void writesGoOnlyToTheBankShown()
    {
        QFETCH(QString, write);
        SharedBanks f;
        f.db().exec("insert into Account values (1, 1, 3, 'Baker', 'Standard', ' ', 0, 'bob')");
        const qint64 bobsHold = f.row(f.joint, 2, "Hold for Baker", 1, 1, 3, "4.00", " ", "bob");
        frmTransactions& main = showRegister(f.t, "bob", false);
        chooseBank(f.t, f.joint);
        FlexGrid& g = *main.MSHFlexGridTrans;
        int bobsRow = 1;
        while (g.RowData(bobsRow) != f.bobJointGrocer) ++bobsRow;
        frmHold* hold = nullptr;
        frmReconcile* recon = nullptr;
        if (write == "save") {
            typeEntry(main, "Cash", "Grocer", "3");
        } else if (write == "memo" || write == "delete") {
            clickCell(g, bobsRow, 2);
            main.txtDetailMemo->setText("changed");
        } else if (write.startsWith("hold")) {
            f.t->state().HoldPayee = "Baker";
            hold = &f.t->forms().show<frmHold>();
            hold->txtAmt->setText("1");
        } else {
            main.cmdReconcile_Click();
            recon = &f.t->forms().get<frmReconcile>();
            clickCell(*recon->MSHFlexGridRecon, 1, 0);
        }
        const auto everything = [&] { return rowsOf(f.db(), "select * from Transactions order by TransNum"); };
        const QStringList before = everything();
        QVERIFY(before.join('\n').contains(QString::number(bobsHold)));
        f.db().exec("update CurrentBank set BankNum = ?1", f.annsBank);
        f.t.dialogs.clear();

        if (write == "save") main.cmdTransSave_Click();
        if (write == "memo") main.cmdUpdMemo_Click();
        if (write == "delete") main.cmdDeleteTrans->click();
        if (write == "hold add") hold->cmdAdd_Click();
        if (write == "hold subtract") hold->cmdSubtract_Click();
        if (write == "hold release" || write == "reconcile") f.t.dialogs.answer(Answer::Yes);
        if (write == "hold release") hold->cmdRelease_Click();
        if (write == "reconcile") recon->cmdReconcile_Click();
        QCOMPARE(f.t.dialogs.texts().last(), QString("Please choose a bank."));
        QCOMPARE(everything(), before);
        QVERIFY(f.t.logText().isEmpty());
    }

    // Renaming a bank, naming who else may see it and deleting it with its rows are its
    // owner's alone. bob, the second user of ann's joint bank, may read its details and
    // keeps its register, but his Update and Delete are refused with a message naming ann
    // and leave the file as it was; so do the data layer's own statements when a window
    // asks them for him. ann's go ahead.
    void onlyTheOwnerChangesOrDeletesTheBank_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("step");
        for (const char* user : {"bob", "ann"})
            for (const char* step : {"Update", "Delete", "Banks::update", "Banks::remove"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(user, step))) << QString(user) << QString(step);
    }
    void onlyTheOwnerChangesOrDeletesTheBank()
    {
        QFETCH(QString, user);
        QFETCH(QString, step);
        SharedBanks f;
        Database& db = f.db();
        addUser(db, "carol", "c");
        frmTransactions& main = showRegister(f.t, user, false);
        chooseBank(f.t, f.joint);
        const QStringList before = fileRows(db);
        const QStringList annsBefore = f.annsRows();
        const auto pickJoint = [&]() -> frmBanks& {
            frmBanks& b = f.t->forms().show<frmBanks>();
            int r = 1;
            while (b.MSHFlexGridBanks->TextMatrix(r, 0) != QString::number(f.joint)) ++r;
            clickCell(*b.MSHFlexGridBanks, r, 1);
            return b;
        };
        const QString renamed = "Joint by " + user;
        bool done = true;
        if (step == "Update") {
            pickJoint().cmdAlterBank_Click();
            frmAddBank& w = f.t->forms().get<frmAddBank>();
            QCOMPARE(w.cboBankName->Text(), QString("Joint"));
            QCOMPARE(w.cboUsers->Text(), QString("bob"));
            w.cboBankName->setText(renamed);
            w.cboUsers->setText("carol");
            w.cmdUpdate_Click();
        } else if (step == "Delete") {
            f.t.dialogs.answer(Answer::Ok);
            f.t.dialogs.answer(Answer::Yes);
            pickJoint().cmdDelete_Click();
        } else if (step == "Banks::update") {
            Banks::Details d = *Banks::details(db, f.joint);
            d.name = renamed;
            d.secondUser = "carol";
            done = Banks::update(db, f.joint, user, d).has_value();
        } else {
            done = Banks::remove(db, f.joint, user, true);
        }
        QVERIFY(f.t.logText().isEmpty());
        QCOMPARE(done, user == "ann" || !step.startsWith("Banks::"));
        const QStringList carols = [&] {
            QStringList names;
            for (const Banks::Listed& b : Banks::listFor(db, "carol")) names << b.name;
            return names;
        }();

        if (user == "bob") {
            QCOMPARE(fileRows(db), before);
            QCOMPARE(carols, QStringList());
            QStringList said;
            if (step == "Update")
                said << "Only " + iso("ann") + ", who owns the bank " + iso("Joint") +
                            ", can change its details. Nothing was changed.";
            if (step == "Delete")
                said << "Only " + iso("ann") + ", who owns the bank " + iso("Joint") +
                            ", can delete it with its transactions. Nothing was deleted.";
            QCOMPARE(f.t.dialogs.texts(), said);
            // bob goes on using the bank's register.
            QCOMPARE(main.txtBankName->Text(), QString("Joint"));
            QCOMPARE(main.TransCount, 8);
            return;
        }
        if (step.contains("pdate")) {
            QCOMPARE(carols, QStringList{renamed});
            QCOMPARE(f.t.dialogs.texts(), step == "Update" ? QStringList{"Record updated."} : QStringList());
            // The rows stay: ann's as they were, bob's now nobody's.
            QCOMPARE(f.annsRows(), annsBefore);
            QCOMPARE(db.scalarInt("select count(*) from Transactions where Bank = ?1", QString::number(f.joint)),
                     qint64(8));
            QCOMPARE(db.scalarInt("select count(*) from EnteredBy where UID = 'bob' and TransNum in (?1, ?2, ?3)",
                                  f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema),
                     qint64(0));
        } else {
            QCOMPARE(db.scalarInt("select count(*) from Banks where BankNum = ?1", f.joint), qint64(0));
            QCOMPARE(db.scalarInt("select count(*) from Transactions where Bank = ?1", QString::number(f.joint)),
                     qint64(0));
            QCOMPARE(db.scalarInt("select BankNum from CurrentBank"), qint64(0));
        }
    }

    // Nobody changes a bank of another user that is not shared with them, even from a
    // window left open across a restore.
    void bankDetailsOfTheUsersBanksOnly()
    {
        SharedBanks f;
        showRegister(f.t, "bob", false);
        frmAddBank& w = f.t->forms().show<frmAddBank>();
        w.EditBank(f.annsBank);
        QVERIFY(w.cboBankName->Text().isEmpty());
        w.EditBank(f.joint);
        QCOMPARE(w.cboBankName->Text(), QString("Joint"));
        f.db().exec("update Banks set UID2 = ' ' where BankNum = ?1", f.joint);  // ann stops sharing
        w.EditBank(f.joint);
        w.cboBankName->setText("Taken");
        w.cmdUpdate_Click();
        QCOMPARE(f.db().scalarText("select BankName from Banks where BankNum = ?1", f.joint), QString("Joint"));
        QCOMPARE(f.t.dialogs.texts(), QStringList{"This bank no longer exists."});
    }
};
ZF_TEST(RegisterSharedTest)

#include "tst_shared_banks.moc"
