// Deletes and moves of a user's tree in a bank two users share: the other user's rows,
// which carry colliding numbers and may carry the same account name, stay as they are.
#include "SharedBanks.h"
#include "TestMain.h"

#include "categories/frmCategories.h"
#include "categories/frmMove.h"
#include "platform/Boxes.h"
#include "register/frmTransactions.h"

#include <functional>

namespace {

struct Step {
    const char* name;
    const char* user;
    std::function<void(SharedBanks&)> act;
    QStringList jointAfter, ownBankAfter;  // the bank the two share; the acting user's own bank
};

frmCategories& categories(SharedBanks& f) { return f.t->forms().show<frmCategories>(); }

void pickHeading(frmCategories& w, const QString& name)
{
    w.cboCatName->setText(name);
    w.cboCatName_Click();
}

void deleteAccount(SharedBanks& f, const QString& name)
{
    frmCategories& w = categories(f);
    w.cboAcctName->setText(name);
    f.t.dialogs.answer(Answer::Yes);
    w.cmdDelAcct_Click();
}

enum class Move { Account, Category };

void move(SharedBanks& f, Move what, const QString& name, const QString& target)
{
    frmMove& w = f.t->forms().show<frmMove>();
    if (what == Move::Account) {
        w.cboMoveAcct->setText(name);
        w.cboNewCat->setText(target);
        w.cmdMoveAcct_Click();
    } else {
        w.cboMoveCat->setText(name);
        w.cboNewHead->setText(target);
        w.cmdMoveCat_Click();
    }
}

const QStringList kJoint{"Grocer|1|1|1", "Baker|1|1|2", "Hold for Baker|1|1|2", "Hotel|2|1|1", "Doctor|3|1|1",
                         "Grocer|1|1|1", "Garage|1|1|2", "Cinema|2|1|1"};

// The joint bank after bob's Garage moved: ann's rows and the Grocer rows as they were.
QStringList jointWithGarageAt(const QString& numbers)
{
    QStringList rows = kJoint;
    rows[6] = "Garage|" + numbers;
    return rows;
}

// bob's heading Car or category Running gone: his Garage row with them, both Grocer rows
// kept since either could be ann's.
const QStringList kJointWithoutGarage{"Grocer|1|1|1", "Baker|1|1|2", "Hold for Baker|1|1|2", "Hotel|2|1|1",
                                      "Doctor|3|1|1", "Grocer|1|1|1", "Cinema|2|1|1"};

}  // namespace

class SharedBankTreeTest : public QObject {
    Q_OBJECT
private slots:
    void changesReachOnlyTheUsersRows()
    {
        const QList<Step> steps{
            // bob's Grocer has ann's name and numbers: in the joint bank neither row can be
            // told apart, so both stay; in bob's own bank his row goes.
            {"bob deletes his account Grocer", "bob", [](SharedBanks& f) { deleteAccount(f, "Grocer"); }, kJoint,
             {"Cinema|2|1|1"}},
            {"bob deletes his heading Car", "bob",
             [](SharedBanks& f) {
                 frmCategories& w = categories(f);
                 pickHeading(w, "Car");
                 f.t.dialogs.answer(Answer::Yes);
                 w.cmdDelCat_Click();
             },
             kJointWithoutGarage, {"Cinema|2|1|1"}},
            {"bob deletes his category Running", "bob",
             [](SharedBanks& f) {
                 frmCategories& w = categories(f);
                 pickHeading(w, "Car");
                 w.cboSubCatName->setText("Running");
                 w.cboSubCatName_Click();
                 f.t.dialogs.answer(Answer::Yes);
                 w.cmdDelSubCat_Click();
             },
             kJointWithoutGarage, {"Cinema|2|1|1"}},
            {"bob moves his account Garage to Shows", "bob",
             [](SharedBanks& f) { move(f, Move::Account, "Garage", "Shows"); }, jointWithGarageAt("2|1|2"),
             {"Grocer|1|1|1", "Cinema|2|1|1"}},
            {"bob moves his category Running to Fun", "bob",
             [](SharedBanks& f) { move(f, Move::Category, "Running", "Fun"); }, jointWithGarageAt("2|2|2"),
             {"Grocer|2|2|1", "Cinema|2|1|1"}},
            // The other way round: ann's Baker goes with its hold in both her banks, while
            // bob's Garage with the same numbers stays.
            {"ann deletes her account Baker", "ann", [](SharedBanks& f) { deleteAccount(f, "Baker"); },
             {"Grocer|1|1|1", "Hotel|2|1|1", "Doctor|3|1|1", "Grocer|1|1|1", "Garage|1|1|2", "Cinema|2|1|1"},
             {"Grocer|1|1|1", "Hotel|2|1|1"}},
        };
        for (const Step& s : steps) {
            SharedBanks f;
            const bool bob = QString(s.user) == "bob";
            const QList<qint64> othersRows =
                bob ? f.annRows
                    : QList<qint64>{f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema, f.bobOwnGrocer,
                                    f.bobOwnCinema};
            const QStringList before = f.rows(othersRows);
            showRegister(f.t, s.user);
            chooseBank(f.t, f.joint);
            s.act(f);
            QVERIFY2(f.t.logText().isEmpty(), s.name);
            QCOMPARE(f.rows(othersRows), before);
            QCOMPARE(f.bankRows(f.joint), s.jointAfter);
            QCOMPARE(f.bankRows(bob ? f.bobsBank : f.annsBank), s.ownBankAfter);
        }
    }
};
ZF_TEST(SharedBankTreeTest)

#include "tst_shared_banks.moc"
