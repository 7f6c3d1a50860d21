// Times the register load of a bank with N transactions against a raw SQLite
// read of the same rows in the same run.
#include "BenchSupport.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    BenchApp bench(n);
    App& app = bench.app;
    Database& db = app.db();
    frmTransactions& w = app.forms().get<frmTransactions>();
    w.txtBankNum->setText(QStringLiteral("1"));

    // Both the load and the raw read below find the rows in SQLite's cache: read
    // them once first, untimed, so that neither pays the first read from the file.
    sqlite3* h = db.handle();
    const char* rowsSql = "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                          " Reconcile, TransNum from Transactions where Bank = '1' order by TransDate, TransNum";
    rawRead(h, rowsSql);

    QElapsedTimer t;
    t.start();
    w.load_TransFlex();
    const double loadMs = t.nsecsElapsed() / 1e6;

    // The raw read: the same statement, every column read as text, nothing else.
    long rows = 0;
    const double rawMs = rawRead(h, rowsSql, &rows);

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
