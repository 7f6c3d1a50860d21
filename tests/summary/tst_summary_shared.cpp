// The summary of a bank two users share, and of a current bank the user may not see.
#include "SharedBanks.h"
#include "TestMain.h"

#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QTest>

using namespace RegisterGrid;

namespace {

struct Summary {
    SharedBanks f;
    frmSummary* w = nullptr;

    frmSummary& open(const QString& user, int bank)
    {
        showRegister(f.t, user);
        chooseBank(f.t, bank);
        w = &f.t->forms().show<frmSummary>();
        return *w;
    }
    QStringList listed() const
    {
        QStringList out;
        for (int r = 1; r <= w->SumCount; ++r) out << w->MSHFlexGridSum->TextMatrix(r, ColName);
        return out;
    }
    QStringList items(ComboBox* b) const
    {
        QStringList out;
        for (int i = 0; i < b->ListCount(); ++i) out << b->List(i);
        return out;
    }
    // The heading (and category) search as the user runs it.
    QStringList byHeading(const QString& heading, const QString& category = {})
    {
        w->cboCatSrch_GotFocus();
        w->cboCatSrch->setText(heading);
        w->cboSCatSrch_GotFocus();
        w->cboSCatSrch->setText(category);
        w->cmdCatSrch_Click();
        return listed();
    }
};

}  // namespace

class SummarySharedTest : public QObject {
    Q_OBJECT
private slots:
    // In the joint bank a search by heading or category counts the rows the signed-in user
    // entered only: their numbers name the user's own tree, and the two trees' numbers
    // collide. A payee's name is no number of a tree: the name search and the list it
    // offers are the bank's, whoever entered the rows, as the search by date and by check
    // number are.
    void searchesByTreeNumbersCountTheUsersRowsOnly()
    {
        Summary s;
        frmSummary& w = s.open("bob", s.f.joint);
        w.cboCatSrch_GotFocus();
        QCOMPARE(s.items(w.cboCatSrch), (QStringList{"Car", "Fun"}));
        QCOMPARE(s.byHeading("Fun"), QStringList{"Cinema"});
        QCOMPARE(w.txtPayTot->Text(), QString("12.00"));
        QCOMPARE(s.byHeading("Car", "Running"), (QStringList{"Grocer", "Garage"}));
        QCOMPARE(s.items(w.cboSrchName),
                 (QStringList{"Baker", "Cinema", "Doctor", "Garage", "Grocer", "Hold for Baker", "Hotel"}));
        w.cboSrchName->setText("Grocer");
        w.cmdSearch_Click();
        QCOMPARE(s.listed(), (QStringList{"Grocer", "Grocer"}));
        QCOMPARE(w.txtPayTot->Text(), QString("15.00"));
        // ann's rows by her payee's name, in any letter case.
        w.cboSrchName->setText("DOCTOR");
        w.cmdSearch_Click();
        QCOMPARE(s.listed(), QStringList{"Doctor"});
        QCOMPARE(w.txtPayTot->Text(), QString("20.00"));
        // The listing of the whole bank is the bank's too.
        w.cmdShowAll_Click();
        QCOMPARE(w.SumCount, 8);
        QVERIFY(s.f.t.logText().isEmpty());

        Summary a;
        frmSummary& wa = a.open("ann", a.f.joint);
        wa.cboCatSrch_GotFocus();
        QCOMPARE(a.items(wa.cboCatSrch), (QStringList{"Home", "Travel", "Health"}));
        QCOMPARE(a.byHeading("Travel"), QStringList{"Hotel"});
        QCOMPARE(a.byHeading("Home"), (QStringList{"Grocer", "Baker", "Hold for Baker"}));
        // bob's payee, found by ann as a date search finds it; bob's own bank's Cinema row
        // stays out.
        wa.cboSrchName->setText("cinema");
        wa.cmdSearch_Click();
        QCOMPARE(a.listed(), QStringList{"Cinema"});
        QCOMPARE(wa.txtPayTot->Text(), QString("12.00"));
        wa.SrchDTPicker->setValue(QDate(2026, 3, 10));
        wa.cmdSearch_Click();
        QCOMPARE(a.listed(), (QStringList{"Hotel", "Doctor", "Cinema"}));
    }

    // A bank of one user lists by numbers alone, whatever the payee says.
    void aBankOfOneUserCountsEveryRow()
    {
        Summary s;
        s.f.db().exec("update Transactions set Payor_Payee = 'Renamed' where TransNum = ?1", s.f.annPrivateHotel);
        s.open("ann", s.f.annsBank);
        QCOMPARE(s.byHeading("Travel"), QStringList{"Renamed"});
    }

    // The CurrentBank row is shared by every user of the file and comes back with a
    // restored copy: when it names a bank the user may not see, the summary lists,
    // finds and changes nothing of it.
    void anotherUsersCurrentBankIsNeverReached()
    {
        Summary s;
        frmSummary& w = s.open("bob", s.f.joint);
        const QStringList before = s.f.annsRows();
        s.f.db().exec("update CurrentBank set BankNum = ?1", s.f.annsBank);
        w.cmdShowAll_Click();
        QCOMPARE(w.SumCount, 0);
        QCOMPARE(s.f.t->state().CurrentBankNum, 0);
        w.txtDetailMemo->setText("private");
        w.cmdSrchMemo_Click();
        QCOMPARE(w.SumCount, 0);
        QVERIFY(s.listed().isEmpty());
        w.cboCatSrch_GotFocus();
        QVERIFY(s.items(w.cboCatSrch).isEmpty());
        w.txtDetailMemo->setText("rewritten");
        w.cmdUpdMemo_Click();
        QCOMPARE(s.f.t.dialogs.texts(), QStringList{"Please choose a transaction to update."});
        QCOMPARE(s.f.annsRows(), before);
    }
};
ZF_TEST(SummarySharedTest)

#include "tst_summary_shared.moc"
