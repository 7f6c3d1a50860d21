#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "datastore/BankAccess.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmAddBank.h"
#include "register/frmBanks.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>

namespace {

const QString kChoose = "Please choose a bank.";
const QString kDelete1 = "Delete selected bank?";
const QString kDelete2 = "Deleting this bank will delete all transactions assiciated with it. Continue?";

// A bank with every detail filled in; returns its BankNum.
int addFullBank(Database& db, const QString& name, const QString& type, const QString& uid, const QString& uid2 = " ")
{
    db.exec("insert into Banks (BankName, BankAddr1, BankAddr2, BankCity, BankState, BankZip,"
            " BankPhone, BankFax, AcctType, Desc, Contact, UID, UID2)"
            " values (?1, '1 Main St', 'Suite 4', 'Springfield', 'IL', '62701', '555-0100',"
            " '555-0101', ?2, 'Household', 'Pat', ?3, ?4)",
            name, type, uid, uid2);
    return int(db.lastInsertId());
}

void addTrans(Database& db, int bank, const QString& payee)
{
    addTransaction(db, bank, TransRow{QDate(2026, 1, 2), "101", payee, "1.00", " ", "-1.00"});
}

void clickBankCell(FlexGrid& g, int r, int c)
{
    const QRect rect = g.cellRect(r, c);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rect.center() - g.viewport()->pos());
}

bool rowIs(FlexGrid& g, int r, quint32 colour)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.CellBackColor(r, c) != colour) return false;
    return true;
}

QStringList rowTexts(FlexGrid& g, int r)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(r, c);
    return out;
}

// The grid row that lists the bank.
int rowOf(FlexGrid& g, int bank)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 0) == QString::number(bank)) return r;
    return -1;
}

frmBanks& openBanks(TestApp& t) { return t->forms().show<frmBanks>(); }

// Opens the bank window and selects the bank's row as a click does.
frmBanks& selectBank(TestApp& t, int bank)
{
    frmBanks& w = openBanks(t);
    const int r = rowOf(*w.MSHFlexGridBanks, bank);
    if (r > 0) clickBankCell(*w.MSHFlexGridBanks, r, 1);
    return w;
}

qint64 count(Database& db, const char* sql, int bank) { return db.scalarInt(sql, QString::number(bank)); }
qint64 transCount(Database& db, int bank)
{
    return count(db, "select count(*) from Transactions where Bank = ?1", bank);
}
bool bankExists(Database& db, int bank)
{
    return db.scalarInt("select count(*) from Banks where BankNum = ?1", bank) == 1;
}
qint64 currentBankRow(Database& db) { return db.scalarInt("select BankNum from CurrentBank"); }

QStringList listItems(const ComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->ListCount(); ++i) out << b->List(i);
    return out;
}

// The columns Save and Update write, in table order, for the bank.
QStringList bankColumns(Database& db, int bank)
{
    Query q(db, "select BankName, BankAddr1, BankAddr2, BankCity, BankState, BankZip, BankPhone,"
                " BankFax, AcctType, Desc, Contact, UID, UID2 from Banks where BankNum = ?1");
    q.bindAll(bank);
    QStringList out;
    if (q.next())
        for (int c = 0; c < q.columnCount(); ++c) out << q.text(c);
    return out;
}

}  // namespace

class BanksTest : public QObject {
    Q_OBJECT
private slots:
    void listsOwnAndSharedBanks()
    {
        TestApp t;
        Database& db = t.db();
        const int a = addBank(db, "First", "ann");
        const int other = addBank(db, "Hidden", "bob");
        const int shared = addBank(db, "Joint", "bob", "ann");
        const int b = addBank(db, "Second", "ANN");
        t->state().CurrentUser = "Ann";
        frmBanks& w = openBanks(t);
        FlexGrid& g = *w.MSHFlexGridBanks;
        QCOMPARE(w.windowTitle(), QString("Choose A Bank"));
        QCOMPARE(rowTexts(g, 0), (QStringList{" #", " Bank Name", " Account Type", " Description", " User"}));
        const int widths[] = {300, 1500, 1500, 3000, 1200};
        for (int c = 0; c < 5; ++c) QCOMPARE(g.ColWidth(c), widths[c]);
        QCOMPARE(g.GridColor(), quint32(0x808080));
        // Header, three banks in the database's order, nine empty rows.
        QCOMPARE(g.Rows(), 13);
        QCOMPARE(rowTexts(g, 1), (QStringList{QString::number(a), "First", "Checking", "Household", "ann"}));
        QCOMPARE(rowTexts(g, 2), (QStringList{QString::number(shared), "Joint", "Checking", "Household", "bob"}));
        QCOMPARE(rowTexts(g, 3), (QStringList{QString::number(b), "Second", "Checking", "Household", "ANN"}));
        QCOMPARE(rowOf(g, other), -1);
        for (int r = 4; r < 13; ++r) QCOMPARE(rowTexts(g, r), QStringList(5, QString()));
        for (int r = 1; r < 13; ++r)
            for (int c = 0; c < 5; ++c) QVERIFY(g.CellFontBold(r, c));
        // The load's one data row keeps its colour; the fill's rows take the grid's own.
        QVERIFY(rowIs(g, 1, frmBanks::LoadRow));
        for (int r = 2; r < 13; ++r) QVERIFY(rowIs(g, r, frmBanks::PlainRow));
        QCOMPARE(g.Row(), 12);
        QCOMPARE(g.Col(), 4);
        QVERIFY(t.dialogs.shown().empty());
    }

    void noBanksAndNothingSelected()
    {
        TestApp t;
        t.db();
        t->state().CurrentUser = "ann";
        frmBanks& w = openBanks(t);
        FlexGrid& g = *w.MSHFlexGridBanks;
        QCOMPARE(g.Rows(), 2);
        QVERIFY(rowIs(g, 1, frmBanks::LoadRow));
        QVERIFY(g.CellFontBold(1, 0));
        w.cmdOK_Click();
        clickBankCell(g, 1, 2);
        QCOMPARE(t.dialogs.texts(), (QStringList{kChoose, kChoose}));
        // Leaving the cell returns the row to the grid's colour; the empty row entered
        // is not marked.
        QVERIFY(rowIs(g, 1, frmBanks::PlainRow));
        QCOMPARE(g.Col(), 0);
        QVERIFY(t->forms().isLoaded<frmBanks>());
    }

    // OK, Edit Bank and Delete act only on a selected row.
    void refusedWithoutSelection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("leaveRow");
        for (const char* b : {"cmdOK", "cmdAlterBank", "cmdDelete"}) {
            QTest::addRow("%s at open", b) << b << false;
            QTest::addRow("%s after an empty row", b) << b << true;
        }
    }
    void refusedWithoutSelection()
    {
        QFETCH(QString, button);
        QFETCH(bool, leaveRow);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTrans(db, bank, "Grocer");
        frmTransactions& main = showRegister(t, "ann");
        frmBanks& w = openBanks(t);
        FlexGrid& g = *w.MSHFlexGridBanks;
        QStringList expected{kChoose};
        if (leaveRow) {
            clickBankCell(g, 1, 0);
            QVERIFY(rowIs(g, 1, frmBanks::SelectedRow));
            clickBankCell(g, 3, 3);
            QVERIFY(rowIs(g, 1, frmBanks::PlainRow));
            expected << kChoose;
        }
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), expected);
        QVERIFY(t->forms().isLoaded<frmBanks>());
        QVERIFY(!t->forms().isLoaded<frmAddBank>());
        QVERIFY(bankExists(db, bank));
        QCOMPARE(transCount(db, bank), 1);
        QCOMPARE(t->state().CurrentBankNum, 0);
        QCOMPARE(main.txtBankNum->Text(), QString());
    }

    void selectionColours()
    {
        TestApp t;
        Database& db = t.db();
        for (const char* n : {"One", "Two", "Three"}) addBank(db, n, "ann");
        t->state().CurrentUser = "ann";
        frmBanks& w = openBanks(t);
        FlexGrid& g = *w.MSHFlexGridBanks;
        clickBankCell(g, 2, 1);
        QVERIFY(rowIs(g, 2, frmBanks::SelectedRow));
        QVERIFY(rowIs(g, 1, frmBanks::LoadRow));
        QCOMPARE(w.SelectedBankRow, 2);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 4);
        // Another cell of the same row keeps it selected.
        clickBankCell(g, 2, 0);
        QVERIFY(rowIs(g, 2, frmBanks::SelectedRow));
        clickBankCell(g, 1, 3);
        QVERIFY(rowIs(g, 2, frmBanks::PlainRow));
        QVERIFY(rowIs(g, 1, frmBanks::SelectedRow));
        QCOMPARE(w.SelectedBankRow, 1);
        // The keyboard moves the selection too.
        QTest::keyClick(&g, Qt::Key_Down);
        QVERIFY(rowIs(g, 1, frmBanks::PlainRow));
        QVERIFY(rowIs(g, 2, frmBanks::SelectedRow));
        QVERIFY(t.dialogs.shown().empty());
    }

    void okMakesTheBankCurrent()
    {
        TestApp t;
        Database& db = t.db();
        const int first = addBank(db, "First", "ann");
        const int second = addFullBank(db, "Second", "Savings", "ann");
        addTrans(db, first, "Elsewhere");
        addTrans(db, second, "Grocer");
        addTrans(db, second, "Baker");
        frmTransactions& main = showRegister(t, "ann");
        frmBanks& w = selectBank(t, second);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        QVERIFY(t.dialogs.shown().empty());
        QVERIFY(!t->forms().isLoaded<frmBanks>());
        QCOMPARE(t->state().CurrentBankNum, second);
        QCOMPARE(currentBankRow(db), second);
        QCOMPARE(main.txtBankNum->Text(), QString::number(second));
        QCOMPARE(main.txtBankName->Text(), QString("Second"));
        QCOMPARE(main.txtBankAcctType->Text(), QString("Savings"));
        QCOMPARE(main.txtBankAcctDesc->Text(), QString("Household"));
        FlexGrid& reg = *main.MSHFlexGridTrans;
        QCOMPARE(main.TransCount, 2);
        QCOMPARE(reg.TextMatrix(1, RegisterGrid::ColName), QString("Grocer"));
        QCOMPARE(reg.TextMatrix(2, RegisterGrid::ColName), QString("Baker"));
        QCOMPARE(reg.TextMatrix(3, RegisterGrid::ColName), QString());
        for (QPushButton* b : main.bankButtons())
            QVERIFY2(b->isEnabled() == (b != main.cmdCheck), qPrintable(b->objectName()));
    }

    // Leaving the bank window by Exit, or opening the details of another bank, does not
    // change the bank the register works on.
    void exitAndEditKeepTheRegistersBank()
    {
        TestApp t;
        Database& db = t.db();
        const int first = addBank(db, "First", "ann");
        const int second = addBank(db, "Second", "ann");
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, first);

        frmBanks& w = selectBank(t, second);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmBanks>());
        QVERIFY(main.isVisible());
        QCOMPARE(t->state().CurrentBankNum, first);
        QCOMPARE(currentBankRow(db), first);
        QCOMPARE(main.txtBankName->Text(), QString("First"));

        frmBanks& w2 = selectBank(t, second);
        QTest::mouseClick(w2.cmdAlterBank, Qt::LeftButton);
        frmAddBank& edit = *t->forms().loaded<frmAddBank>();
        QCOMPARE(edit.EditBankNum(), second);
        QCOMPARE(t->state().CurrentBankNum, first);
        QTest::mouseClick(edit.cmdUpdate, Qt::LeftButton);
        QCOMPARE(t->state().CurrentBankNum, first);
        QTest::mouseClick(edit.cmdExit, Qt::LeftButton);
        QVERIFY(t->forms().isLoaded<frmBanks>());
        QCOMPARE(t->state().CurrentBankNum, first);
        QCOMPARE(currentBankRow(db), first);
        QCOMPARE(main.txtBankNum->Text(), QString::number(first));
    }

    void deleteAsksTwice_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("cancel") << QList<Answer>{Answer::Cancel} << false;
        QTest::newRow("no") << QList<Answer>{Answer::Ok, Answer::No} << false;
        QTest::newRow("yes") << QList<Answer>{Answer::Ok, Answer::Yes} << true;
    }
    void deleteAsksTwice()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, deleted);
        TestApp t;
        Database& db = t.db();
        const int keep = addBank(db, "Keep", "ann");
        const int gone = addBank(db, "Gone", "ann");
        addTrans(db, keep, "Grocer");
        addTrans(db, gone, "Baker");
        addTrans(db, gone, "Butcher");
        t->state().CurrentUser = "ann";
        frmBanks& w = selectBank(t, gone);
        for (Answer a : answers) t.dialogs.answer(a);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);

        const auto& shown = t.dialogs.shown();
        QCOMPARE(int(shown.size()), int(answers.size()));
        QCOMPARE(shown[0].text, kDelete1);
        QCOMPARE(shown[0].buttons, Buttons::OkCancel);
        QCOMPARE(shown[0].icon, Icon::None);
        if (shown.size() > 1) {
            QCOMPARE(shown[1].text, kDelete2);
            QCOMPARE(shown[1].buttons, Buttons::YesNo);
            QCOMPARE(shown[1].icon, Icon::Exclamation);
        }
        QCOMPARE(bankExists(db, gone), !deleted);
        QCOMPARE(transCount(db, gone), deleted ? 0 : 2);
        QVERIFY(bankExists(db, keep));
        QCOMPARE(transCount(db, keep), 1);

        FlexGrid& g = *w.MSHFlexGridBanks;
        QVERIFY(t->forms().isLoaded<frmBanks>());
        if (deleted) {
            QCOMPARE(g.Rows(), 11);
            QCOMPARE(rowOf(g, gone), -1);
            QCOMPARE(rowOf(g, keep), 1);
            // Nothing stays selected.
            for (int r = 1; r < g.Rows(); ++r) QVERIFY(rowIs(g, r, frmBanks::PlainRow));
            t.dialogs.clear();
            w.cmdOK_Click();
            QCOMPARE(t.dialogs.texts(), QStringList{kChoose});
        } else {
            QVERIFY(rowIs(g, rowOf(g, gone), frmBanks::SelectedRow));
        }
    }

    // Deleting the bank the register shows leaves the register with no bank; deleting
    // another bank leaves the register as it is.
    void deleteShownOrOtherBank_data()
    {
        QTest::addColumn<bool>("deleteShown");
        QTest::newRow("the shown bank") << true;
        QTest::newRow("another bank") << false;
    }
    void deleteShownOrOtherBank()
    {
        QFETCH(bool, deleteShown);
        TestApp t;
        Database& db = t.db();
        const int shown = addBank(db, "Shown", "ann");
        const int other = addBank(db, "Other", "ann");
        addTrans(db, shown, "Grocer");
        addTrans(db, other, "Baker");
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, shown);
        main.FrameTransDetail->show();
        const int target = deleteShown ? shown : other;
        frmBanks& w = selectBank(t, target);
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QVERIFY(!bankExists(db, target));
        QCOMPARE(transCount(db, target), 0);
        FlexGrid& reg = *main.MSHFlexGridTrans;
        if (deleteShown) {
            QCOMPARE(t->state().CurrentBankNum, 0);
            QCOMPARE(currentBankRow(db), 0);
            for (TextBox* b : {main.txtBankNum, main.txtBankName, main.txtBankAcctType, main.txtBankAcctDesc})
                QCOMPARE(b->Text(), QString());
            QVERIFY(main.FrameTransDetail->isHidden());
            for (QPushButton* b : main.bankButtons()) QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            QCOMPARE(reg.TextMatrix(1, RegisterGrid::ColName), QString());
            QVERIFY(rowIs(reg, 1, RegisterGrid::LoadRow));
            QCOMPARE(transCount(db, other), 1);
        } else {
            QCOMPARE(t->state().CurrentBankNum, shown);
            QCOMPARE(currentBankRow(db), shown);
            QCOMPARE(main.txtBankNum->Text(), QString::number(shown));
            QCOMPARE(main.txtBankName->Text(), QString("Shown"));
            QVERIFY(!main.FrameTransDetail->isHidden());
            for (QPushButton* b : main.bankButtons())
                QVERIFY2(b->isEnabled() == (b != main.cmdCheck), qPrintable(b->objectName()));
            QCOMPARE(reg.TextMatrix(1, RegisterGrid::ColName), QString("Grocer"));
            QCOMPARE(transCount(db, shown), 1);
        }
    }

    // While Delete's questions wait, another program renames the bank, changes another value its
    // row shows, or deletes it: nothing is deleted, a message says so and the list shows the
    // file. A change of what the row does not show deletes the bank with its rows as before.
    void deletesOnlyTheBankAsListed_data()
    {
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<bool>("acts");
        QTest::newRow("renamed") << QByteArray("update Banks set BankName = 'First Savings' where BankName = 'First'")
                                 << false;
        QTest::newRow("renamed in letter case")
            << QByteArray("update Banks set BankName = 'FIRST' where BankName = 'First'") << false;
        QTest::newRow("account type") << QByteArray("update Banks set AcctType = 'Loan' where BankName = 'First'")
                                      << false;
        QTest::newRow("description") << QByteArray("update Banks set Desc = 'Business' where BankName = 'First'")
                                     << false;
        QTest::newRow("deleted") << QByteArray("delete from Banks where BankName = 'First'") << false;
        QTest::newRow("address") << QByteArray("update Banks set BankAddr1 = '2 Elm St' where BankName = 'First'")
                                 << true;
        QTest::newRow("second user") << QByteArray("update Banks set UID2 = 'bob' where BankName = 'First'") << true;
        QTest::newRow("another bank renamed")
            << QByteArray("update Banks set BankName = 'Second Savings' where BankName = 'Second'") << true;
    }
    void deletesOnlyTheBankAsListed()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, acts);
        TestApp t;
        Database& db = t.db();
        const int bank = addFullBank(db, "First", "Checking", "ann");
        addFullBank(db, "Second", "Savings", "ann");
        addTrans(db, bank, "Grocer");
        t->state().CurrentUser = "ann";
        frmBanks& w = selectBank(t, bank);
        t.dialogs.whileNextBoxOpen([&] { asAnotherProgram(db, meanwhile); });
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        const QStringList texts = t.dialogs.texts();
        QCOMPARE(texts.mid(0, 2), (QStringList{kDelete1, kDelete2}));
        if (acts) {
            QCOMPARE(texts.size(), 2);
            QVERIFY(!bankExists(db, bank));
            QCOMPARE(transCount(db, bank), 0);
        } else {
            QCOMPARE(texts.mid(2), QStringList{"This bank was changed or deleted elsewhere since it was listed, so "
                                               "nothing was deleted. The list now shows the banks as they are."});
            QCOMPARE(transCount(db, bank), 1);
        }
        // The list shows the file's banks.
        QStringList listed, stored;
        FlexGrid& g = *w.MSHFlexGridBanks;
        for (int r = 1; !g.TextMatrix(r, 0).isEmpty(); ++r) listed << rowTexts(g, r).join('|');
        for (const QString& row : rowsOf(db, "select BankNum, BankName, AcctType, Desc, UID from Banks"
                                             " order by BankNum"))
            stored << row;
        QCOMPARE(listed, stored);
    }

    void deletingTheLastBankKeepsTheRows()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "Only", "ann");
        t->state().CurrentUser = "ann";
        frmBanks& w = selectBank(t, bank);
        FlexGrid& g = *w.MSHFlexGridBanks;
        QCOMPARE(g.Rows(), 11);
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        w.cmdDelete_Click();
        QVERIFY(!bankExists(db, bank));
        QCOMPARE(g.Rows(), 11);
        for (int r = 1; r < 11; ++r) {
            QCOMPARE(rowTexts(g, r), QStringList(5, QString()));
            QVERIFY(rowIs(g, r, frmBanks::PlainRow));
        }
        QCOMPARE(rowTexts(g, 0).first(), QString(" #"));
    }

    // A failure part way leaves the bank and all its transactions in place.
    void deleteIsAllOrNothing()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTrans(db, bank, "Grocer");
        addTrans(db, bank, "Baker");
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, bank);
        db.exec("create trigger keepBanks before delete on Banks begin select raise(abort, 'bank locked'); end");
        frmBanks& w = selectBank(t, bank);
        t.dialogs.answer(Answer::Ok);
        t.dialogs.answer(Answer::Yes);
        QTest::mouseClick(w.cmdDelete, Qt::LeftButton);
        QCOMPARE(t.dialogs.shown().size(), size_t(3));
        QVERIFY(t.dialogs.shown()[2].text.contains("bank locked"));
        QVERIFY(bankExists(db, bank));
        QCOMPARE(transCount(db, bank), 2);
        QCOMPARE(currentBankRow(db), bank);
        QCOMPARE(t->state().CurrentBankNum, bank);
        QCOMPARE(main.txtBankName->Text(), QString("First"));
    }
};
ZF_TEST(BanksTest)

class AddBankTest : public QObject {
    Q_OBJECT
private slots:
    void addOpensEmptyAndEditOpensFilled()
    {
        TestApp t;
        Database& db = t.db();
        const int first = addFullBank(db, "Zenith", "Savings", "ann");
        addBank(db, "Acme", "ann");
        addBank(db, "Acme", "ann");
        addBank(db, "Mine Only", "bob");
        addBank(db, "Joint", "bob", "ann");
        frmTransactions& main = showRegister(t, "ann");
        chooseBank(t, first);

        // Add, with a bank current: empty boxes, Save and Clear shown.
        QTest::mouseClick(openBanks(t).cmdAddBank, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmBanks>());
        frmAddBank& add = *t->forms().loaded<frmAddBank>();
        QCOMPARE(add.windowTitle(), QString("Add New Bank"));
        QCOMPARE(add.EditBankNum(), 0);
        for (ComboBox* b : {add.cboBankName, add.cboAcctType, add.cboUsers}) QCOMPARE(b->Text(), QString());
        for (TextBox* b : add.findChildren<TextBox*>()) QCOMPARE(b->Text(), QString());
        QVERIFY(add.cmdSave->isVisible() && add.cmdSave->isEnabled());
        QVERIFY(add.cmdClear->isVisible() && add.cmdClear->isEnabled());
        QVERIFY(!add.cmdUpdate->isVisible() && !add.cmdUpdate->isEnabled());
        // Only the names of this user's own and shared banks, sorted, repeats kept.
        QCOMPARE(listItems(add.cboBankName), (QStringList{"Acme", "Acme", "Joint", "Zenith"}));
        QCOMPARE(add.cboAcctType->ListCount(), 0);
        QCOMPARE(t->state().CurrentBankNum, first);

        // Edit: the selected bank's details, Update shown.
        QTest::mouseClick(add.cmdExit, Qt::LeftButton);
        frmBanks& banks = *t->forms().loaded<frmBanks>();
        clickBankCell(*banks.MSHFlexGridBanks, rowOf(*banks.MSHFlexGridBanks, first), 2);
        QTest::mouseClick(banks.cmdAlterBank, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmBanks>());
        frmAddBank& edit = *t->forms().loaded<frmAddBank>();
        QCOMPARE(edit.EditBankNum(), first);
        QCOMPARE(edit.cboBankName->Text(), QString("Zenith"));
        QCOMPARE(edit.txtAddrOne->Text(), QString("1 Main St"));
        QCOMPARE(edit.txtAddrTwo->Text(), QString("Suite 4"));
        QCOMPARE(edit.txtCity->Text(), QString("Springfield"));
        QCOMPARE(edit.txtState->Text(), QString("IL"));
        QCOMPARE(edit.txtZip->Text(), QString("62701"));
        QCOMPARE(edit.txtPhone->Text(), QString("555-0100"));
        QCOMPARE(edit.txtFax->Text(), QString("555-0101"));
        QCOMPARE(edit.cboAcctType->Text(), QString("Savings"));
        QCOMPARE(edit.txtDesc->Text(), QString("Household"));
        QCOMPARE(edit.txtContact->Text(), QString("Pat"));
        QCOMPARE(edit.cboUsers->Text(), QString(" "));
        QVERIFY(edit.cmdUpdate->isVisible() && edit.cmdUpdate->isEnabled());
        QVERIFY(!edit.cmdSave->isVisible() && !edit.cmdSave->isEnabled());
        QVERIFY(!edit.cmdClear->isVisible() && !edit.cmdClear->isEnabled());
        QCOMPARE(t->state().CurrentBankNum, first);

        // The register's own Bank button opens the list while the details are still open:
        // Add New Bank then still opens empty.
        QTest::mouseClick(openBanks(t).cmdAddBank, Qt::LeftButton);
        frmAddBank& again = *t->forms().loaded<frmAddBank>();
        QCOMPARE(again.EditBankNum(), 0);
        QCOMPARE(again.cboBankName->Text(), QString());
        QCOMPARE(again.txtAddrOne->Text(), QString());
        QVERIFY(again.cmdSave->isVisible());
        QCOMPARE(main.txtBankNum->Text(), QString::number(first));
    }

    void saveChecksAndBlanks()
    {
        TestApp t;
        Database& db = t.db();
        t->state().CurrentUser = "ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        t.dialogs.answer(Answer::Cancel);
        w.cboBankName->setText("Acme");
        w.cmdSave_Click();
        t.dialogs.answer(Answer::Ok);
        w.cboBankName->setText(QString());
        w.cmdSave_Click();
        t.dialogs.answer(Answer::Ok);
        w.cboBankName->setText("   ");
        w.cmdSave_Click();
        QCOMPARE(t.dialogs.texts(), (QStringList{"Save this bank?", "Save this bank?", "A bank name is required.",
                                                 "Save this bank?", "A bank name is required."}));
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::OkCancel);
        QCOMPARE(db.scalarInt("select count(*) from Banks"), 0);

        t.dialogs.answer(Answer::Ok);
        w.cboBankName->setText(" Acme  ");  // stored without the blanks around it
        w.txtCity->setText("Springfield");
        w.cmdSave_Click();
        const int bank = int(db.scalarInt("select max(BankNum) from Banks"));
        QCOMPARE(bankColumns(db, bank),
                 (QStringList{"Acme", " ", " ", "Springfield", " ", " ", " ", " ", " ", " ", " ", "ann", " "}));
        // The boxes show what was stored; the window stays open.
        for (TextBox* b : {w.txtAddrOne, w.txtState, w.txtDesc, w.txtContact}) QCOMPARE(b->Text(), QString(" "));
        QCOMPARE(w.cboAcctType->Text(), QString(" "));
        QCOMPARE(w.cboBankName->Text(), QString("Acme"));
        QVERIFY(t->forms().isLoaded<frmAddBank>());
        // Save pressed again on the same texts stores no second bank; changed texts are
        // another bank.
        t.dialogs.answer(Answer::Ok);
        w.cmdSave_Click();
        QCOMPARE(db.scalarInt("select count(*) from Banks"), 1);
        t.dialogs.answer(Answer::Ok);
        w.cboBankName->setText("Acme Savings");
        w.cmdSave_Click();
        QCOMPARE(db.scalarInt("select count(*) from Banks"), 2);
    }

    // The second user is a user of the file other than the owner, stored by their own
    // name, or none; a name that is no user's is refused, nothing stored.
    void saveSecondUser_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("none") << "" << " ";
        QTest::newRow("blanks") << "   " << " ";
        QTest::newRow("own name") << "Ann" << " ";
        QTest::newRow("own name in other case") << "ann" << " ";
        QTest::newRow("another user") << "bob" << "bob";
        QTest::newRow("another user, other case, padded") << " BOB " << "bob";
        QTest::newRow("other case beyond A-Z") << "ÉMILE" << "émile";
        QTest::newRow("apostrophe") << "o'neil" << "o'neil";
        QTest::newRow("no such user") << "dave" << "";
        QTest::newRow("a pattern is no user") << "b_b" << "";
        // clang-format on
    }
    void saveSecondUser()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestApp t;
        Database& db = t.db();
        for (const char* u : {"Ann", "bob", "émile", "o'neil"}) addUser(db, u, "pw");
        t->state().CurrentUser = "Ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.cboBankName->setText("Acme");
        w.cboUsers->setText(typed);
        t.dialogs.answer(Answer::Ok);
        w.cmdSave_Click();
        if (stored.isEmpty()) {
            QCOMPARE(t.dialogs.texts(),
                     (QStringList{"Save this bank?",
                                  "There is no user by that name. Please choose the second user from the list."}));
            QCOMPARE(db.scalarInt("select count(*) from Banks"), 0);
            QCOMPARE(w.cboUsers->Text(), typed);
            QCOMPARE(w.txtAddrOne->Text(), QString());  // the boxes as they were
            // A user who later takes the name finds no bank waiting.
            addUser(db, typed, "pw");
            QVERIFY(Banks::listFor(db, typed).empty());
            return;
        }
        QCOMPARE(t.dialogs.texts(), QStringList{"Save this bank?"});
        QCOMPARE(db.scalarText("select UID2 from Banks"), stored);
        QCOMPARE(db.scalarText("select UID from Banks"), QString("Ann"));
        QCOMPARE(w.cboUsers->Text(), stored);
    }

    // Update holds the bank's owner to the same rule.
    void updateSecondUser_data()
    {
        // one table row a line
        // clang-format off
        // bob's bank, its second user before, the name bob types; what is stored (empty:
        // refused) and whose the rows the second user before entered are then. A second
        // user the bank no longer names leaves their rows to nobody, as a deleted user
        // does; the owner's own rows stay his even where an older program named him as his
        // bank's second user.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("theirRows");
        QTest::newRow("the second user named again") << "ann" << "ann" << "ann" << "ann";
        QTest::newRow("in another letter case") << "ann" << "ANN" << "ann" << "ann";
        QTest::newRow("the owner") << "ann" << "BOB" << " " << "nobody";
        QTest::newRow("another user") << "ann" << "Cy" << "cy" << "nobody";
        QTest::newRow("removed by the owner") << "ann" << "" << " " << "nobody";
        QTest::newRow("no such user") << "ann" << "dave" << "" << "ann";
        QTest::newRow("the owner was the second user") << "bob" << "" << " " << "bob";
        // clang-format on
    }
    void updateSecondUser()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, theirRows);
        TestApp t;
        Database& db = t.db();
        for (const char* u : {"ann", "bob", "cy"}) addUser(db, u, "pw");
        const int bank = addFullBank(db, "Joint", "Savings", "bob", before);
        const int own = addFullBank(db, "Own", "Savings", before);
        QList<qint64> theirs, bobs;
        for (int i = 0; i < 2; ++i) {
            theirs << addTransaction(db, bank, {QDate(2026, 1, 2), "101", "Grocer", "1.00"})
                   << addTransaction(db, own, {QDate(2026, 1, 2), "101", "Grocer", "1.00"});
            bobs << addTransaction(db, bank, {QDate(2026, 1, 3), "102", "Garage", "2.00"});
            BankAccess::recordAuthor(db, theirs[i * 2], before);
        }
        const auto records = [&db](const QList<qint64>& rows) {
            QStringList out;
            for (qint64 n : rows)
                out << db.scalarText("select coalesce(UID, 'nobody') from EnteredBy where TransNum = ?1", n);
            return out;
        };
        t->state().CurrentUser = "bob";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.EditBank(bank);
        w.txtCity->setText("Shelbyville");
        w.cboUsers->setText(typed);
        w.cmdUpdate_Click();
        const QStringList columns = bankColumns(db, bank);
        // Only the rows entered in the bank whose second user changed.
        QCOMPARE(records(theirs), (QStringList{theirRows, before, theirRows, before}));
        QCOMPARE(records(bobs), QStringList(2, "bob"));
        if (stored.isEmpty()) {
            QCOMPARE(t.dialogs.texts(),
                     QStringList{"There is no user by that name. Please choose the second user from the list."});
            QCOMPARE(columns[3], QString("Springfield"));
            QCOMPARE(columns[12], before);
            return;
        }
        QCOMPARE(t.dialogs.texts(), QStringList{"Record updated."});
        QCOMPARE(columns[3], QString("Shelbyville"));
        QCOMPARE(columns[11], QString("bob"));
        QCOMPARE(columns[12], stored);
    }

    // While the bank's details are open, another program changes one of them or deletes the
    // bank: Update writes nothing, says so, and the window shows the bank as the file holds
    // it. A second Update after a stored one compares with what the first stored.
    void updatesOnlyTheBankAsOpened_data()
    {
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<QString>("message");
        const QString changed = "This bank was changed elsewhere since it was opened, so nothing was updated. The "
                                "window now shows the bank as it is.";
        const QList<std::pair<const char*, const char*>> columns{
            {"name", "BankName = 'First Savings'"}, {"address", "BankAddr1 = '2 Elm St'"},
            {"suite", "BankAddr2 = 'Suite 9'"},     {"city", "BankCity = 'Shelbyville'"},
            {"state", "BankState = 'WI'"},          {"zip", "BankZip = '53001'"},
            {"phone", "BankPhone = '555-0199'"},    {"fax", "BankFax = '555-0198'"},
            {"account type", "AcctType = 'Loan'"},  {"description", "Desc = 'Business'"},
            {"contact", "Contact = 'Lee'"},         {"second user", "UID2 = 'bob'"},
        };
        for (const auto& [name, set] : columns)
            QTest::newRow(name) << QByteArray("update Banks set ").append(set).append(" where BankName = 'First'")
                                << changed;
        QTest::newRow("deleted") << QByteArray("delete from Banks where BankName = 'First'")
                                 << QString("This bank no longer exists.");
        QTest::newRow("another bank changed")
            << QByteArray("update Banks set BankCity = 'Shelbyville' where BankName = 'Second'")
            << QString("Record updated.");
    }
    void updatesOnlyTheBankAsOpened()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(QString, message);
        TestApp t;
        Database& db = t.db();
        addUser(db, "bob", "b");
        const int bank = addFullBank(db, "First", "Checking", "ann");
        addFullBank(db, "Second", "Savings", "ann");
        t->state().CurrentUser = "ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.EditBank(bank);
        w.txtPhone->setText("555-0123");
        asAnotherProgram(db, meanwhile);
        const QStringList afterOther = bankColumns(db, bank);
        w.cmdUpdate_Click();
        QCOMPARE(t.dialogs.texts(), QStringList{message});
        if (message == "Record updated.") {
            QCOMPARE(bankColumns(db, bank)[6], QString("555-0123"));
            // The next Update compares with what this one stored.
            w.txtPhone->setText("555-0124");
            w.cmdUpdate_Click();
            QCOMPARE(bankColumns(db, bank)[6], QString("555-0124"));
            QCOMPARE(t.dialogs.texts().last(), QString("Record updated."));
            return;
        }
        QCOMPARE(bankColumns(db, bank), afterOther);
        if (afterOther.isEmpty()) return;
        // The window shows the bank as it is; an Update from there goes ahead.
        const QStringList shown{w.cboBankName->Text(), w.txtAddrOne->Text(), w.txtAddrTwo->Text(), w.txtCity->Text(),
                                w.txtState->Text(),    w.txtZip->Text(),     w.txtPhone->Text(),   w.txtFax->Text(),
                                w.cboAcctType->Text(), w.txtDesc->Text(),    w.txtContact->Text()};
        QCOMPARE(shown, afterOther.mid(0, 11));
        QCOMPARE(w.cboUsers->Text(), afterOther[12]);
        w.txtPhone->setText("555-0123");
        w.cmdUpdate_Click();
        QCOMPARE(t.dialogs.texts().last(), QString("Record updated."));
        QStringList expected = afterOther;
        expected[6] = "555-0123";
        QCOMPARE(bankColumns(db, bank), expected);
    }

    void removeThenSaveOrUpdate()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "Joint", "ann", "bob");
        t->state().CurrentUser = "ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.EditBank(bank);
        QCOMPARE(w.cboUsers->Text(), QString("bob"));
        QTest::mouseClick(w.cmdClrUser, Qt::LeftButton);
        QCOMPARE(w.cboUsers->Text(), QString());
        w.cmdUpdate_Click();
        // No second user reads " " whichever button stored it.
        QCOMPARE(db.scalarText("select UID2 from Banks where BankNum = ?1", bank), QString(" "));

        t->forms().unload<frmAddBank>();
        frmAddBank& add = t->forms().show<frmAddBank>();
        QCOMPARE(add.EditBankNum(), 0);
        add.cboUsers->setText("bob");
        add.cmdClrUser_Click();
        add.cboBankName->setText("New");
        t.dialogs.answer(Answer::Ok);
        add.cmdSave_Click();
        QCOMPARE(db.scalarText("select UID2 from Banks where BankName = 'New'"), QString(" "));
    }

    void updateWritesTextsAsTheyAre()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addFullBank(db, "Zenith", "Savings", "ann", "bob");
        const int other = addFullBank(db, "Other", "Savings", "ann");
        addUser(db, "bob", "pw");
        t->state().CurrentUser = "ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.EditBank(bank);
        w.cboBankName->setText("O'Brien's Bank");
        w.txtDesc->setText(QString());
        w.txtContact->setText("Pat 'the' teller");
        w.cboAcctType->setText("Money Market");
        QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList{"Record updated."});
        QCOMPARE(t.dialogs.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(bankColumns(db, bank),
                 (QStringList{"O'Brien's Bank", "1 Main St", "Suite 4", "Springfield", "IL", "62701", "555-0100",
                              "555-0101", "Money Market", "", "Pat 'the' teller", "ann", "bob"}));
        QCOMPARE(bankColumns(db, other).first(), QString("Other"));
        // A second Update rewrites the same bank; once it is gone, the window says so.
        w.txtCity->setText("Shelbyville");
        w.cmdUpdate_Click();
        QCOMPARE(db.scalarText("select BankCity from Banks where BankNum = ?1", bank), QString("Shelbyville"));
        db.exec("delete from Banks where BankNum = ?1", bank);
        w.cmdUpdate_Click();
        QCOMPARE(t.dialogs.texts(), (QStringList{"Record updated.", "Record updated.", "This bank no longer exists."}));
        QCOMPARE(db.scalarInt("select count(*) from Banks"), 1);
        QCOMPARE(t->state().CurrentBankNum, 0);
    }

    void accountTypesOfTheChosenName()
    {
        TestApp t;
        Database& db = t.db();
        addFullBank(db, "First", "Savings", "ann");
        addFullBank(db, "first", "Checking", "ann");
        addFullBank(db, "FIRST", "checking", "bob", "ann");
        addFullBank(db, "First", "Secret", "bob");
        addFullBank(db, "F%", "Wildcard", "ann");
        addFullBank(db, "Bob's", "Trust", "ann");
        t->state().CurrentUser = "ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        auto pick = [&](const QString& name) {
            const int i = listItems(w.cboBankName).indexOf(name);
            QVERIFY(i >= 0);
            w.cboBankName->setListIndex(i);
        };
        w.cboAcctType->setText("typed");
        pick("First");
        QCOMPARE(w.cboAcctType->Text(), QString());
        QCOMPARE(listItems(w.cboAcctType).size(), 2);
        QCOMPARE(listItems(w.cboAcctType).at(0).toLower(), QString("checking"));
        QCOMPARE(listItems(w.cboAcctType).at(1), QString("Savings"));
        pick("F%");
        QCOMPARE(listItems(w.cboAcctType), QStringList{"Wildcard"});
        pick("Bob's");
        QCOMPARE(listItems(w.cboAcctType), QStringList{"Trust"});
        QVERIFY(t.dialogs.shown().empty());
        // Typing a name is no pick.
        w.cboBankName->setText("First");
        QCOMPARE(listItems(w.cboAcctType), QStringList{"Trust"});
    }

    void stateUpperCasedAndUsersListedOnce()
    {
        TestApp t;
        Database& db = t.db();
        addUser(db, "Ann", "pw", true);
        addUser(db, "bob", "pw");
        addUser(db, "carol", "pw");
        const int bank = addBank(db, "Joint", "Ann", "carol");
        t->state().CurrentUser = "Ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.EditBank(bank);
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.txtState->setFocus(Qt::TabFocusReason);
        w.txtState->setText(QString());
        QTest::keyClicks(w.txtState, "ny");
        w.cboUsers->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.txtState->Text(), QString("NY"));
        w.txtDesc->setFocus(Qt::TabFocusReason);
        w.cboUsers->setFocus(Qt::TabFocusReason);
        QCOMPARE(listItems(w.cboUsers), (QStringList{"Ann", "bob", "carol"}));
        QCOMPARE(w.cboUsers->Text(), QString("carol"));
    }

    // Enter presses the focused Save, as Space and a click do.
    void enterPressesTheFocusedSave()
    {
        TestApp t;
        Database& db = t.db();
        showRegister(t, "ann");
        QTest::mouseClick(openBanks(t).cmdAddBank, Qt::LeftButton);
        frmAddBank& w = *t->forms().loaded<frmAddBank>();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.cboBankName->setText("Acme");
        w.cmdSave->setFocus(Qt::TabFocusReason);
        t.dialogs.answer(Answer::Ok);
        QTest::keyClick(w.cmdSave, Qt::Key_Return);
        QCOMPARE(t.dialogs.texts(), QStringList{"Save this bank?"});
        QCOMPARE(db.scalarText("select BankName from Banks"), QString("Acme"));
    }

    void clearKeepsTheSecondUser()
    {
        TestApp t;
        t.db();
        t->state().CurrentUser = "ann";
        frmAddBank& w = t->forms().show<frmAddBank>();
        w.cboBankName->setText("Acme");
        w.cboAcctType->setText("Savings");
        for (TextBox* b : w.findChildren<TextBox*>()) b->setText("x");
        w.cboUsers->setText("bob");
        QTest::mouseClick(w.cmdClear, Qt::LeftButton);
        QCOMPARE(w.cboBankName->Text(), QString());
        QCOMPARE(w.cboAcctType->Text(), QString());
        for (TextBox* b : w.findChildren<TextBox*>()) QCOMPARE(b->Text(), QString());
        QCOMPARE(w.cboUsers->Text(), QString("bob"));
    }

    // Exit returns to a freshly loaded bank list that shows the new bank.
    void exitListsTheResult()
    {
        TestApp t;
        Database& db = t.db();
        t->state().CurrentUser = "ann";
        t->state().CurrentBankNum = 7;
        QTest::mouseClick(openBanks(t).cmdAddBank, Qt::LeftButton);
        frmAddBank& w = *t->forms().loaded<frmAddBank>();
        w.cboBankName->setText("Acme");
        t.dialogs.answer(Answer::Ok);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QTest::mouseClick(w.cmdExit, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmAddBank>());
        frmBanks& banks = *t->forms().loaded<frmBanks>();
        QVERIFY(banks.isVisible());
        const int bank = int(db.scalarInt("select BankNum from Banks"));
        QCOMPARE(rowOf(*banks.MSHFlexGridBanks, bank), 1);
        QCOMPARE(banks.MSHFlexGridBanks->TextMatrix(1, 1), QString("Acme"));
        QCOMPARE(t->state().CurrentBankNum, 7);
    }
};
ZF_TEST(AddBankTest)

#include "tst_banks.moc"
