#include "Fixtures.h"
#include "TestMain.h"
#include "categories/frmAddCat.h"
#include "categories/frmCategories.h"
#include "checks/frmBusCheckWrite.h"
#include "checks/frmCheckSize.h"
#include "checks/frmCheckWrite.h"
#include "checks/frmPickCheck.h"
#include "common/RegisterGrid.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmBanks.h"
#include "register/frmHold.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "reminders/frmChkList.h"
#include "signin/frmAbout.h"
#include "signin/frmChangePass.h"
#include "signin/frmExit.h"
#include "signin/frmUsers.h"
#include "summary/frmSummary.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <sqlite3.h>

using namespace RegisterGrid;

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void withoutABank()
    {
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        // the buttons are disabled until a bank is chosen; their handlers still refuse
        w.cmdSummary_Click();
        w.cmdGraph_Click();
        w.cmdReconcile_Click();
        QCOMPARE(t.dialogs.texts(),
                 (QStringList{"Please choose a bank.", "Please choose a bank.", "Please choose a bank."}));
        QVERIFY(!t->forms().isLoaded<frmSummary>());
        QVERIFY(!t->forms().isLoaded<frmGraph>());
        QVERIFY(!t->forms().isLoaded<frmReconcile>());
        QVERIFY(w.isVisible());
        w.cmdToDo_Click();
        QVERIFY(t->forms().get<frmChkList>().isVisible());
        QTest::mouseClick(w.cmdChooseBnk, Qt::LeftButton);
        QVERIFY(t->forms().get<frmBanks>().isVisible());
        QTest::mouseClick(w.cmdNewAcct, Qt::LeftButton);
        QVERIFY(t->forms().get<frmCategories>().isVisible());
    }

    void withABank()
    {
        TestApp t;
        const int bank = addBank(t.db(), "First", "ann");
        addTransaction(t.db(), bank, {QDate(2026, 1, 1), "101", "Grocer", "5.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        // an entry begun is cleared by Summary
        clickCell(*w.MSHFlexGridTrans, w.StartRow, ColDate);
        QTest::mouseClick(w.cmdSummary, Qt::LeftButton);
        QVERIFY(w.MSHFlexGridTrans->TextMatrix(w.StartRow, ColDate).isEmpty());
        frmSummary& s = t->forms().get<frmSummary>();
        QVERIFY(s.isVisible());
        QCOMPARE(t->state().WheelGridTag, QString("Summ"));
        QTest::mouseClick(s.cmdExit, Qt::LeftButton);
        QVERIFY(!t->forms().isLoaded<frmSummary>());
        QTest::mouseClick(w.cmdGraph, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        frmGraph& g = t->forms().get<frmGraph>();
        QCOMPARE(t->state().WheelGridTag, QString("Graph"));
        QTest::mouseClick(g.cmdExit, Qt::LeftButton);
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.cmdReconcile, Qt::LeftButton);
        QVERIFY(t->forms().get<frmReconcile>().isVisible());
        QVERIFY(t.dialogs.shown().empty());
    }

    void printableKinds_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("opens");
        QTest::newRow("cash entry") << "Cash" << "" << true;
        QTest::newRow("online entry") << "Online" << "" << false;
        QTest::newRow("check entry") << "104" << "Deposit" << true;
        QTest::newRow("deposit detail") << "" << "Deposit" << false;
        QTest::newRow("hold detail") << "" << "Hold" << false;
        QTest::newRow("debit detail") << " " << "Debit" << false;
        QTest::newRow("check detail") << "" << "101" << true;
        QTest::newRow("nothing") << "" << "" << true;
        QTest::newRow("case counts") << "online" << "" << true;
        // clang-format on
    }
    void printableKinds()
    {
        QFETCH(QString, entry);
        QFETCH(QString, detail);
        QFETCH(bool, opens);
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        w.cboFlexChkNo->setText(entry);
        w.lblDetailChkNo->setText(detail);
        w.cmdCheck_Click();
        QCOMPARE(t->forms().isLoaded<frmPickCheck>(), opens);
        QCOMPARE(t.dialogs.texts(), opens ? QStringList() : QStringList{"This is not a printable transaction."});
    }

    void exitButtonStoresBalancesMenuExitDoesNot()
    {
        TestApp t;
        const int bank = addBank(t.db(), "First", "ann");
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        // Stored without its balance once the bank is shown: choosing the bank would pass it.
        const int n = addTransaction(t.db(), bank, {QDate(2026, 1, 1), "101", "Grocer", "5.00"});
        w.mnuFileExit->trigger();
        QVERIFY(t->forms().get<frmExit>().isVisible());
        QCOMPARE(t->db().scalarText("select Balance from Transactions where TransNum = ?1", n), QString(" "));
        t->forms().unload<frmExit>();
        QTest::mouseClick(w.cmdTransExit, Qt::LeftButton);
        QCOMPARE(t->db().scalarText("select Balance from Transactions where TransNum = ?1", n), QString("-5.00"));
        QVERIFY(t->forms().get<frmExit>().isVisible());
    }

    // The windows the register opens for the row at hand stay in front of it: the window
    // manager keeps a window transient for the main window above it; none of them is modal.
    void rowWindowsStayAboveTheRegister()
    {
        TestApp t;
        frmTransactions& w = showRegister(t, "ann");
        Forms& forms = t->forms();
        const QList<Form*> rowWindows{&forms.show<frmPickCheck>(),     &forms.show<frmCheckWrite>(),
                                      &forms.show<frmBusCheckWrite>(), &forms.show<frmCheckSize>(),
                                      &forms.show<frmHold>(),          &forms.show<frmAddCat>()};
        for (Form* f : rowWindows) {
            QVERIFY2(f->windowHandle(), qPrintable(f->objectName()));
            QCOMPARE(f->windowHandle()->transientParent(), w.windowHandle());
            QCOMPARE(f->windowModality(), Qt::NonModal);
        }
        // Other windows keep to themselves.
        QVERIFY(!forms.show<frmChkList>().windowHandle()->transientParent());
    }

    void menus()
    {
        TestApp t;
        addUser(t.db(), "ann", "pw", true);
        frmTransactions& w = showRegister(t, "ann", true);
        w.Help->trigger();
        QCOMPARE(t.desktop.documents, QStringList{t.path("ZentaroFundlore.rtf")});
        w.SendError->trigger();
        QCOMPARE(t.desktop.pages.size(), 1);
        w.About->trigger();
        QVERIFY(t->forms().get<frmAbout>().isVisible());
        w.mnuChangePass->trigger();
        QVERIFY(t->forms().get<frmChangePass>().isVisible());
        w.mnuNewUser->trigger();
        QVERIFY(t->forms().get<frmUsers>().isVisible());
        QVERIFY(t.dialogs.shown().empty());
        // a user who is not the administrator: the window refuses, nothing else is shown
        t->forms().unload<frmUsers>();
        t->state().IsAdmin = false;
        w.mnuNewUser_Click();
        QCOMPARE(t.dialogs.texts(), QStringList{"Only the administrator can maintain users."});
    }

    // While another program holds the file in a transaction of its own, one press names it
    // once: the step that met the lock is reported (one box, one log line) and nothing after
    // it in the same press asks the file again. Refresh went on to open the next entry's date,
    // which asked again and said it twice.
    void aHeldFileIsNamedOncePerPress_data()
    {
        QTest::addColumn<QString>("press");
        for (const char* press : {"Refresh", "Exit", "the bank chosen", "Update Memo"})
            QTest::newRow(press) << QString(press);
    }
    void aHeldFileIsNamedOncePerPress()
    {
        QFETCH(QString, press);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        addTransaction(db, bank, {QDate(2026, 1, 1), "101", "Grocer", "5.00"});
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        if (press == "Update Memo") {
            clickCell(*w.MSHFlexGridTrans, 1, ColName);
            w.txtDetailMemo->setText("paid in coins");
        }
        frmBanks* banks = press == "the bank chosen" ? &t->forms().show<frmBanks>() : nullptr;
        if (banks) clickCell(*banks->MSHFlexGridBanks, 1, 1);
        t.dialogs.clear();
        sqlite3* other = nullptr;
        QCOMPARE(
            sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        if (press == "Refresh") QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
        if (press == "Exit") QTest::mouseClick(w.cmdTransExit, Qt::LeftButton);
        if (press == "the bank chosen") QTest::mouseClick(banks->cmdOK, Qt::LeftButton);
        if (press == "Update Memo") QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        sqlite3_close_v2(other);
        QCOMPARE(t.dialogs.texts(), QStringList{"Another program is using the database file " + db.databaseFile() +
                                                ", so nothing was stored. Close that program, or wait until it has "
                                                "finished, and try again."});
        QCOMPARE(t.logText().count("database is locked"), 1);
        // Exit goes on to the leave window, which asks the file nothing.
        QCOMPARE(t->forms().isLoaded<frmExit>(), press == "Exit");
        if (press == "Exit") t->forms().unload<frmExit>();
        // The next press asks the file again.
        t.dialogs.clear();
        QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
        QCOMPARE(t.dialogs.texts(), QStringList());
        QCOMPARE(w.MSHFlexGridTrans->TextMatrix(1, ColBalance), QString("-5.00"));
    }
};
ZF_TEST(CommandsTest)
#include "tst_commands.moc"
