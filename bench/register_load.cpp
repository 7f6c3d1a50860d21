// Times the register load of a bank with N transactions against a raw SQLite
// read of the same rows in the same run.
#include "BenchSupport.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    QTemporaryDir dir;
    BenchEnvironment env(dir.path());
    BenchDialogs dialogs;
    BenchDesktop desktop;
    BenchPrinters printers;
    App app(env, dialogs, desktop, printers);
    Database& db = app.db();
    db.OpenDB();
    {
        Transaction tx(db);
        db.exec("insert into Banks (BankName, UID, UID2) values ('Bench', 'bench', ' ')");
        Query ins(db, "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                      " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo,"
                      " Bank) values (?1, ?2, ?3, ?4, ?5, 1, 1, 1, ?6, ?7, ?8, ' ', '1')");
        const QDate start(2000, 1, 1);
        for (int i = 0; i < n; ++i) {
            const bool dep = i % 10 == 0;
            ins.reset();
            ins.bindAll(start.addDays(i / 20), QString("Payee %1").arg(i % 500),
                        QString(dep ? " " : "12.34"), QString(dep ? "500.00" : " "),
                        QString::number(1000 + i) + ".00", QString(dep ? "Deposit" : "Payment"),
                        dep ? QString("Deposit") : QString::number(1000 + i), i % 3 == 0);
            ins.exec();
        }
        db.exec("update CurrentBank set BankNum = 1");
        tx.commit();
    }
    app.state().CurrentUser = QStringLiteral("bench");
    app.state().CurrentBankNum = 1;
    frmTransactions& w = app.forms().get<frmTransactions>();
    w.txtBankNum->setText(QStringLiteral("1"));

    QElapsedTimer t;
    t.start();
    w.load_TransFlex();
    const double loadMs = t.nsecsElapsed() / 1e6;

    // The raw read: the same statement, every column read as text, nothing else.
    t.restart();
    sqlite3* h = db.handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                       " Reconcile, TransNum from Transactions where Bank = '1'"
                       " order by TransDate, TransNum",
                       -1, &st, nullptr);
    long bytes = 0, rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 8; ++c) bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        ++rows;
    }
    sqlite3_finalize(st);
    const double rawMs = t.nsecsElapsed() / 1e6;

    // Its steps one by one, to see where the time goes.
    {
        QElapsedTimer s;
        s.start();
        w.get_StartRow();
        const double a = s.nsecsElapsed() / 1e6;
        s.restart();
        w.assigndata();
        const double b = s.nsecsElapsed() / 1e6;
        s.restart();
        w.ColorPopRows();
        const double c = s.nsecsElapsed() / 1e6;
        std::printf("steps: get_StartRow %.1f ms, assigndata %.1f ms, ColorPopRows %.1f ms\n", a, b, c);
    }
    std::printf("transactions: %d (grid rows %d)\n", n, w.MSHFlexGridTrans->Rows());
    std::printf("load_TransFlex: %.1f ms\n", loadMs);
    std::printf("raw SQLite read: %.1f ms (%ld rows)\n", rawMs, rows);
    std::printf("ratio: %.1f\n", loadMs / rawMs);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
