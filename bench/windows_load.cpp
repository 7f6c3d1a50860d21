// Times the windows that read a whole bank, on a bank of N transactions, each beside a raw
// SQLite read of the rows it lists in the same run. The register is loaded and shown first.
// The reconciliation and the summary are timed as a user waits for them: from the main
// window's button until the window is shown and drawn, the program idle again; the summary's
// Show All likewise, with the memory the summary holds beside the register's own, and the
// first opening of its check-number list, which reads the numbers then. Then the
// graph window's load (its year and heading lists) and a graph run ("YTD Overall Net" of the
// bank's first year).
#include "BenchSupport.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    BenchApp bench(n);
    App& app = bench.app;
    sqlite3* h = app.db().handle();
    settle(qapp);
    const long beforeRegister = residentMb();
    frmTransactions& w = loadBenchRegister(app);
    w.show();
    settle(qapp);
    const long registerOwn = residentMb() - beforeRegister;

    // Read once untimed, so that the window and its raw read both find the rows in SQLite's
    // cache.
    const char* reconSql = "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                           " Reconcile, TransNum from Transactions where Reconcile = 0 and Bank = '1'"
                           " order by TransNum";
    rawRead(h, reconSql);
    const double reconMs = timed(qapp, [&] { w.cmdReconcile->click(); });
    const double reconRaw = rawRead(h, reconSql);
    app.forms().get<frmReconcile>().cmdCancel->click();
    settle(qapp);

    // What the summary's load reads: the user's payees, the years (one index step a year) and
    // the row count; its check numbers are read when their list is first needed.
    const auto summaryRaw = [&] {
        return rawRead(h, "select distinct Payor_Payee from Transactions where Bank = '1' order by Payor_Payee") +
               rawYears(h) + rawRead(h, "select count(*) from Transactions where Bank = '1'");
    };
    const char* checkNumbersSql = "select CheckNum from Transactions where CheckNum not in"
                                  " ('Deposit','Cash','Hold','Debit','Online') and Bank = '1'"
                                  " order by TransDate, TransNum";
    summaryRaw();
    rawRead(h, checkNumbersSql);
    const long beforeSummary = residentMb();
    const double sumOpenMs = timed(qapp, [&] { w.cmdSummary->click(); });
    const double sumOpenRaw = summaryRaw();
    const long summaryOpenOwn = residentMb() - beforeSummary;
    frmSummary& s = app.forms().get<frmSummary>();
    const double showAllMs = timed(qapp, [&] { s.cmdShowAll->click(); });
    const double showAllRaw = rawRead(h, "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                                         " Reconcile, TransNum from Transactions where Bank = '1'"
                                         " order by TransDate, TransNum");
    const long summaryOwn = residentMb() - beforeSummary;
    // The check-number list opened, then closed.
    const double checkListMs = timed(qapp, [&] { s.cboSrchChkNo->showPopup(); });
    const double checkListRaw = rawRead(h, checkNumbersSql);
    s.cboSrchChkNo->hidePopup();
    settle(qapp);
    const long withCheckList = residentMb() - beforeSummary;
    s.cmdExit->click();
    settle(qapp);

    QElapsedTimer t;
    t.start();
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
    std::printf("the register's own resident memory (load, shown): %ld MB\n", registerOwn);
    std::printf("reconciliation open, button to drawn: %.1f ms (raw read of its rows %.1f ms; ratio %.2f)\n", reconMs,
                reconRaw, reconMs / reconRaw);
    std::printf("summary open, button to drawn: %.1f ms (raw reads of its lists %.1f ms; ratio %.2f); resident"
                " %ld MB more\n",
                sumOpenMs, sumOpenRaw, sumOpenMs / sumOpenRaw, summaryOpenOwn);
    std::printf("Show All: %.1f ms (raw read of the bank %.1f ms; ratio %.2f); the summary's resident memory after"
                " it %ld MB (the register's own %ld MB)\n",
                showAllMs, showAllRaw, showAllMs / showAllRaw, summaryOwn, registerOwn);
    std::printf("the check-number list first opened: %.1f ms (raw read of its numbers %.1f ms; ratio %.2f); the"
                " summary's resident memory then %ld MB\n",
                checkListMs, checkListRaw, checkListMs / checkListRaw, withCheckList);
    std::printf("graph window load: %.1f ms (raw reads of its lists %.1f ms)\n", graphLoadMs, graphLoadRaw);
    std::printf("graph run (YTD Overall Net, 2000): %.1f ms (raw read of the year %.1f ms)\n", graphMs, graphRaw);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
