// Deletes and moves of a user's tree in a bank two users share reach the rows that user
// entered: the other user's rows, which carry colliding numbers and may carry the same
// account name, stay as they are.
#include "SharedBanks.h"
#include "TestMain.h"

#include "categories/frmCategories.h"
#include "categories/frmMove.h"
#include "datastore/Database.h"
#include "platform/Boxes.h"
#include "register/frmAddBank.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <sqlite3.h>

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

// Picks the account under its heading and category, types the new name and updates it.
void renameAccount(SharedBanks& f, const QString& heading, const QString& category, const QString& from,
                   const QString& to)
{
    frmCategories& w = categories(f);
    pickHeading(w, heading);
    w.cboSubCatName->setText(category);
    w.cboSubCatName_Click();
    w.cboAcctName->setText(from);
    w.cboAcctName_Click();
    w.cboAcctName->setText(to);
    w.cmdUpdAcct_Click();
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

const QStringList kJoint{"Grocer|1|1|1", "Baker|1|1|2",  "Hold for Baker|1|1|2", "Hotel|2|1|1",
                         "Doctor|3|1|1", "Grocer|1|1|1", "Garage|1|1|2",         "Cinema|2|1|1"};

// The joint bank with bob's two rows of heading Car (his Grocer and Garage) at the
// numbers given, or gone when empty.
QStringList jointWithBobsCarRows(const QString& grocer, const QString& garage)
{
    QStringList rows = kJoint;
    if (garage.isEmpty())
        rows.removeAt(6);
    else
        rows[6] = "Garage|" + garage;
    if (grocer.isEmpty())
        rows.removeAt(5);
    else
        rows[5] = "Grocer|" + grocer;
    return rows;
}

// The rows each user entered in the joint bank and in their own, with the record of
// who entered them.
QStringList authored(SharedBanks& f, const QList<qint64>& rows)
{
    QStringList out = f.rows(rows);
    for (qint64 n : rows)
        out << QString::number(n) + " by " + f.db().scalarText("select UID from EnteredBy where TransNum = ?1", n);
    return out;
}

// Runs the statements through a connection of another program while the program keeps
// its own open.
void otherProgram(SharedBanks& f, const QByteArray& sql)
{
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(f.db().databaseFile()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

// Who entered each of the rows, "nobody" for a row of nobody's, "none" for a row without
// a record.
QStringList recordsOf(SharedBanks& f, const QList<qint64>& rows)
{
    QStringList out;
    for (qint64 n : rows)
        out << f.db().scalarText("select coalesce((select coalesce(UID, 'nobody') from EnteredBy where TransNum = ?1),"
                                 " 'none')",
                                 n);
    return out;
}

// The bank details' Update of the joint bank by ann, with the second user typed (empty:
// Remove).
void setSecondUser(SharedBanks& f, const QString& user)
{
    f.t->state().CurrentUser = "ann";
    frmAddBank& w = f.t->forms().show<frmAddBank>();
    w.EditBank(f.joint);
    if (user.isEmpty())
        QTest::mouseClick(w.cmdClrUser, Qt::LeftButton);
    else
        w.cboUsers->setText(user);
    w.cmdUpdate_Click();
    QCOMPARE(f.t.dialogs.texts().last(), QString("Record updated."));
    f.t->forms().unload<frmAddBank>();
}

}  // namespace

class SharedBankTreeTest : public QObject {
    Q_OBJECT
private slots:
    void changesReachOnlyTheUsersRows()
    {
        const QList<Step> steps{
            // bob's Grocer has ann's name and numbers: only the rows bob entered go, in the
            // joint bank and in his own.
            {"bob deletes his account Grocer",
             "bob",
             [](SharedBanks& f) { deleteAccount(f, "Grocer"); },
             jointWithBobsCarRows("", "1|1|2"),
             {"Cinema|2|1|1"}},
            {"bob deletes his heading Car",
             "bob",
             [](SharedBanks& f) {
                 frmCategories& w = categories(f);
                 pickHeading(w, "Car");
                 f.t.dialogs.answer(Answer::Yes);
                 w.cmdDelCat_Click();
             },
             jointWithBobsCarRows("", ""),
             {"Cinema|2|1|1"}},
            {"bob deletes his category Running",
             "bob",
             [](SharedBanks& f) {
                 frmCategories& w = categories(f);
                 pickHeading(w, "Car");
                 w.cboSubCatName->setText("Running");
                 w.cboSubCatName_Click();
                 f.t.dialogs.answer(Answer::Yes);
                 w.cmdDelSubCat_Click();
             },
             jointWithBobsCarRows("", ""),
             {"Cinema|2|1|1"}},
            {"bob moves his account Garage to Shows",
             "bob",
             [](SharedBanks& f) { move(f, Move::Account, "Garage", "Shows"); },
             jointWithBobsCarRows("1|1|1", "2|1|2"),
             {"Grocer|1|1|1", "Cinema|2|1|1"}},
            {"bob moves his category Running to Fun",
             "bob",
             [](SharedBanks& f) { move(f, Move::Category, "Running", "Fun"); },
             jointWithBobsCarRows("2|2|1", "2|2|2"),
             {"Grocer|2|2|1", "Cinema|2|1|1"}},
            // The other way round: ann's Baker goes with its hold in both her banks, while
            // bob's Garage with the same numbers stays.
            {"ann deletes her account Baker",
             "ann",
             [](SharedBanks& f) { deleteAccount(f, "Baker"); },
             {"Grocer|1|1|1", "Hotel|2|1|1", "Doctor|3|1|1", "Grocer|1|1|1", "Garage|1|1|2", "Cinema|2|1|1"},
             {"Grocer|1|1|1", "Hotel|2|1|1"}},
        };
        for (const Step& s : steps) {
            SharedBanks f;
            const bool bob = QString(s.user) == "bob";
            const QList<qint64> othersRows = bob ? f.annRows
                                                 : QList<qint64>{f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema,
                                                                 f.bobOwnGrocer, f.bobOwnCinema};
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

    // One user moves or renames an account (or its category), then the other deletes
    // theirs of the same name and numbers: the first user's rows are those they entered,
    // whatever their payee and numbers now say, and the other's delete never takes them.
    void aMoveOrRenameThenTheOthersDelete()
    {
        struct Sequence {
            const char* name;
            const char* first;  // who moves or renames
            std::function<void(SharedBanks&)> change;
            const char* deletedAccount;  // the other user's account of the same name and numbers
        };
        const QList<Sequence> sequences{
            {"ann moves Grocer", "ann", [](SharedBanks& f) { move(f, Move::Account, "Grocer", "Trips"); }, "Grocer"},
            {"bob moves Grocer", "bob", [](SharedBanks& f) { move(f, Move::Account, "Grocer", "Shows"); }, "Grocer"},
            {"ann moves Food", "ann", [](SharedBanks& f) { move(f, Move::Category, "Food", "Travel"); }, "Grocer"},
            {"bob moves Running", "bob", [](SharedBanks& f) { move(f, Move::Category, "Running", "Fun"); }, "Grocer"},
            {"ann renames Grocer", "ann",
             [](SharedBanks& f) { renameAccount(f, "Home", "Food", "Grocer", "Grocery Mart"); }, "Grocer"},
            {"bob renames Grocer", "bob",
             [](SharedBanks& f) { renameAccount(f, "Car", "Running", "Grocer", "Grocery Mart"); }, "Grocer"},
            {"ann moves Café", "ann", [](SharedBanks& f) { move(f, Move::Account, "Café", "Trips"); }, "CAFÉ"},
            {"bob moves CAFÉ", "bob", [](SharedBanks& f) { move(f, Move::Account, "CAFÉ", "Shows"); }, "Café"},
        };
        for (const Sequence& q : sequences) {
            SharedBanks f;
            // Names that differ only in letter case, with the same numbers in both trees.
            f.db().exec("insert into Account values (1, 1, 3, 'Café', 'Standard', ' ', 0, 'ann')");
            f.db().exec("insert into Account values (1, 1, 3, 'CAFÉ', 'Standard', ' ', 0, 'bob')");
            const QList<qint64> annCafe{f.row(f.annsBank, 4, "Café", 1, 1, 3, "1.00"),
                                        f.row(f.joint, 4, "Café", 1, 1, 3, "2.00", " ", "ann")};
            const QList<qint64> bobCafe{f.row(f.joint, 4, "CAFÉ", 1, 1, 3, "3.00", " ", "bob"),
                                        f.row(f.bobsBank, 4, "CAFÉ", 1, 1, 3, "4.00", " ", "bob")};
            const bool annFirst = QString(q.first) == "ann";
            const QList<qint64> firstRows = annFirst ? f.annRows + annCafe
                                                     : QList<qint64>{f.bobJointGrocer, f.bobJointGarage,
                                                                     f.bobJointCinema, f.bobOwnGrocer, f.bobOwnCinema} +
                                                           bobCafe;

            showRegister(f.t, q.first);
            chooseBank(f.t, f.joint);
            q.change(f);
            const QStringList before = authored(f, firstRows);
            QVERIFY2(before.filter(" by " + QString(q.first)).size() == firstRows.size(), q.name);
            f.t->forms().unload<frmCategories>();
            f.t->forms().unload<frmMove>();

            const QString other = annFirst ? "bob" : "ann";
            showRegister(f.t, other);
            chooseBank(f.t, f.joint);
            deleteAccount(f, q.deletedAccount);
            QVERIFY2(f.t.logText().isEmpty(), q.name);
            QCOMPARE(authored(f, firstRows), before);
            // The other user's own rows of that account went, in both their banks.
            QVERIFY2(f.db().scalarInt("select count(*) from Transactions t join EnteredBy e using (TransNum)"
                                      " where e.UID = ?1 and fold(t.Payor_Payee) = fold(?2)",
                                      other, QString(q.deletedAccount)) == 0,
                     q.name);
        }
    }

    // A renamed account keeps its rows' payee; deleting it then takes every row of it, in
    // the shared bank too, and none of the other user's.
    void aRenameThenTheSameUsersDelete()
    {
        SharedBanks f;
        const QList<qint64> bobs{f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema, f.bobOwnGrocer, f.bobOwnCinema};
        const QStringList bobsBefore = authored(f, bobs);
        showRegister(f.t, "ann");
        chooseBank(f.t, f.joint);
        renameAccount(f, "Home", "Food", "Grocer", "Grocery Mart");
        deleteAccount(f, "Grocery Mart");
        QCOMPARE(f.t.dialogs.texts().last(),
                 QString("This will delete all transactions associated with this account. Proceed?"));
        QCOMPARE(f.db().scalarInt("select count(*) from Transactions t join EnteredBy e using (TransNum)"
                                  " where e.UID = 'ann' and t.Payor_Payee = 'Grocer'"),
                 qint64(0));
        QCOMPARE(f.rows({f.annJointGrocer}), QStringList{QString("%1 gone").arg(f.annJointGrocer)});
        QCOMPARE(authored(f, bobs), bobsBefore);
    }

    // Another program stores rows while bob is signed in: a new row that names his Garage
    // (1/1/2, ann's Baker's numbers), and, by insert or replace, a row of his Garage in the
    // place of ann's Baker row. Both are bob's before his move asks who entered them: his
    // move takes them along, and ann's delete of Baker then takes none of them.
    void rowsAnotherProgramStoresDuringTheSession()
    {
        SharedBanks f;
        showRegister(f.t, "bob");
        chooseBank(f.t, f.joint);
        const QByteArray joint = QByteArray::number(f.joint);
        const QByteArray columns = "(TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum, SubCatNum,"
                                   " AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)";
        otherProgram(f,
                     "insert into Transactions " + columns +
                         " values ('2026-06-10', 'Garage', '30.00', ' ', ' ', 1, 1, 2, 'Payment', 'Cash', 0,"
                         " 'inserted', '" +
                         joint +
                         "');"
                         "insert or replace into Transactions (TransNum, " +
                         columns.mid(1) + " values (" + QByteArray::number(f.annJointBaker) +
                         ", '2026-06-11', 'Garage', '31.00', ' ', ' ', 1, 1, 2, 'Payment', 'Cash', 0, 'replaced', '" +
                         joint + "')");
        const qint64 inserted = f.db().scalarInt("select TransNum from Transactions where Memo = 'inserted'");
        const QList<qint64> bobs{f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema, inserted, f.annJointBaker};

        move(f, Move::Account, "Garage", "Shows");
        QVERIFY(f.t.logText().isEmpty());
        QCOMPARE(recordsOf(f, bobs), QStringList(5, "bob"));
        QCOMPARE(f.bankRows(f.joint),
                 (QStringList{"Grocer|1|1|1", "Garage|2|1|2", "Hold for Baker|1|1|2", "Hotel|2|1|1", "Doctor|3|1|1",
                              "Grocer|1|1|1", "Garage|2|1|2", "Cinema|2|1|1", "Garage|2|1|2"}));
        const QStringList bobsBefore = f.rows(bobs);
        // A row stored after the move counts in bob's summary at once.
        otherProgram(f,
                     "insert into Transactions " + columns +
                         " values ('2026-06-12', 'Garage', '32.00', ' ', ' ', 2, 1, 2, 'Payment', 'Cash', 0, ' ', '" +
                         joint + "')");
        frmSummary& w = f.t->forms().show<frmSummary>();
        w.cboCatSrch->setText("Fun");
        w.cmdCatSrch_Click();
        QCOMPARE(w.SumCount, 5);
        QCOMPARE(w.txtPayTot->Text(), QString("145.00"));
        f.t->forms().unload<frmSummary>();

        f.t->forms().unload<frmMove>();
        showRegister(f.t, "ann");
        chooseBank(f.t, f.joint);
        deleteAccount(f, "Baker");
        QVERIFY(f.t.logText().isEmpty());
        QCOMPARE(f.rows(bobs), bobsBefore);
        QCOMPARE(recordsOf(f, bobs), QStringList(5, "bob"));
        QCOMPARE(f.rows({f.annJointHold}), QStringList{QString("%1 gone").arg(f.annJointHold)});
    }

    // A bank that stops naming its second user leaves the rows that user entered there to
    // nobody: their later tree delete passes them by and the owner's rows stay hers; named
    // again, the user counts none of them under a new account of the same numbers.
    void aSecondUserRemovedThenTheirDelete()
    {
        SharedBanks f;
        const QList<qint64> bobsJoint{f.bobJointGrocer, f.bobJointGarage, f.bobJointCinema};
        const QStringList jointBefore = f.rows(bobsJoint);
        const QStringList annsBefore = authored(f, f.annRows);
        setSecondUser(f, "");
        QCOMPARE(recordsOf(f, bobsJoint), QStringList(3, "nobody"));

        showRegister(f.t, "bob");
        chooseBank(f.t, f.bobsBank);
        deleteAccount(f, "Garage");
        QVERIFY(f.t.logText().isEmpty());
        QCOMPARE(f.rows(bobsJoint), jointBefore);
        QCOMPARE(authored(f, f.annRows), annsBefore);

        setSecondUser(f, "bob");
        f.db().exec("insert into Account values (1, 1, 2, 'Florist', 'Standard', ' ', 0, 'bob')");
        showRegister(f.t, "bob");
        chooseBank(f.t, f.joint);
        frmSummary& w = f.t->forms().show<frmSummary>();
        w.cboCatSrch->setText("Car");
        w.cmdCatSrch_Click();
        QCOMPARE(w.SumCount, 0);
        QCOMPARE(w.txtPayTot->Text(), QString("0.00"));
        QVERIFY(f.t.logText().isEmpty());
        QCOMPARE(authored(f, f.annRows), annsBefore);
    }
};
ZF_TEST(SharedBankTreeTest)

#include "tst_shared_banks.moc"
