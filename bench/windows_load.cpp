// Times the windows that read a whole bank, on a bank of N transactions, each
// beside a raw SQLite read of the rows it lists in the same run: the
// reconciliation's load, the summary's load (its lists and row count) and Show All,
// the graph window's load (its year and heading lists) and a graph run ("YTD Overall
// Net" of the bank's first year).
#include "BenchSupport.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    BenchApp bench(n);
    App& app = bench.app;
    sqlite3* h = app.db().handle();
    loadBenchRegister(app);

    QElapsedTimer t;
    t.start();
    app.forms().get<frmReconcile>();
    const double reconMs = t.nsecsElapsed() / 1e6;
    const double reconRaw = rawRead(h, "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                                       " Reconcile, TransNum from Transactions where Reconcile = 0 and Bank = '1'"
                                       " order by TransNum");
    t.restart();
    frmSummary& s = app.forms().get<frmSummary>();
    const double sumLoadMs = t.nsecsElapsed() / 1e6;
    // What the summary's load reads: the check numbers, the user's payees, the years
    // (one index step a year) and the row count.
    const double sumLoadRaw =
        rawRead(h, "select CheckNum from Transactions where CheckNum not in ('Deposit','Cash','Hold','Debit','Online')"
                   " and Bank = '1' order by TransDate, TransNum") +
        rawRead(h, "select distinct Payor_Payee from Transactions where Bank = '1' order by Payor_Payee") +
        rawYears(h) + rawRead(h, "select count(*) from Transactions where Bank = '1'");
    t.restart();
    s.cmdShowAll_Click();
    const double showAllMs = t.nsecsElapsed() / 1e6;
    const double sumRaw = rawRead(h, "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                                     " Reconcile, TransNum from Transactions where Bank = '1'"
                                     " order by TransDate, TransNum");

    t.restart();
    frmGraph& gr = app.forms().get<frmGraph>();
    const double graphLoadMs = t.nsecsElapsed() / 1e6;
    // What the graph window's load reads: the years and the user's headings the bank uses.
    const double graphLoadRaw =
        rawYears(h) + rawRead(h, "select CatName from Category c where UID = 'bench' and exists (select 1 from"
                                 " Transactions t where t.Bank = '1' and t.CatNum = c.CatNum and exists (select 1"
                                 " from EnteredBy e where e.TransNum = t.TransNum and e.UID = 'bench'))"
                                 " order by CatNum, rowid");
    gr.cboGphType->setText(QStringLiteral("YTD Overall Net"));
    gr.cboGphType_Click();
    gr.cboGphYear->setText(QStringLiteral("2000"));
    t.restart();
    gr.cmdRun_Click();
    const double graphMs = t.nsecsElapsed() / 1e6;
    const double graphRaw = rawRead(h, "select CatNum, WithdrawalAmt, DepositAmt from Transactions where Bank = '1'"
                                       " and TransDate >= '2000-01-01' and TransDate < '2001-01-01'");

    std::printf("transactions: %d\n", n);
    std::printf("reconciliation load: %.1f ms (raw read of its rows %.1f ms)\n", reconMs, reconRaw);
    std::printf("summary load: %.1f ms (raw reads of its lists %.1f ms), Show All: %.1f ms (raw read of the bank"
                " %.1f ms)\n",
                sumLoadMs, sumLoadRaw, showAllMs, sumRaw);
    std::printf("graph window load: %.1f ms (raw reads of its lists %.1f ms)\n", graphLoadMs, graphLoadRaw);
    std::printf("graph run (YTD Overall Net, 2000): %.1f ms (raw read of the year %.1f ms)\n", graphMs, graphRaw);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
