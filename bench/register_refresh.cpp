// Times the register's Refresh and the main window's Exit (which passes the balances
// before the leave window shows) on a bank of N transactions, its register shown, with the
// memory they take, and both again after a graph was drawn (Graphs, a run, Exit), beside raw
// SQLite in the same run: the pass in integer cents that writes only the
// balances whose stored text differs (what a Refresh with nothing changed does), plus a
// read of the register's rows (what one after another program's change does too).
#include "BenchSupport.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "register/frmTransactions.h"
#include "signin/frmExit.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    BenchApp bench(n);
    App& app = bench.app;
    sqlite3* h = app.db().handle();
    frmTransactions& w = loadBenchRegister(app);
    w.show();
    settle(qapp);
    const long loadedRss = residentMb(), loadedPeak = peakRssMb();

    // Nothing to change: every stored balance is right.
    const double refresh = timed(qapp, [&] { w.cmdReCalc_Click(); });
    const long refreshPeak = peakRssMb(), refreshRss = residentMb();
    QElapsedTimer t;
    t.start();
    const long rawWritten = rawPassWritingChanges(h);
    const double rawPass = t.nsecsElapsed() / 1e6;
    const double rawLoad = rawRead(h, registerRowsSql());

    // One amount changed in the middle of the bank by another program, on a connection of its
    // own: the balances from there on differ.
    const QString middle = QDate(2000, 1, 1).addDays(n / 40).toString(Qt::ISODate);
    sqlite3* other = nullptr;
    sqlite3_open_v2(QFile::encodeName(app.db().databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(other, 2000);
    const auto changeOneAmount = [&](const char* amount) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other,
                           "update Transactions set WithdrawalAmt = ?1 where TransNum = (select TransNum"
                           " from Transactions where Bank = '1' and TransDate >= ?2 and DepositAmt = ' '"
                           " order by TransDate, TransNum limit 1)",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, amount, -1, SQLITE_STATIC);
        const QByteArray m = middle.toUtf8();
        sqlite3_bind_text(st, 2, m.constData(), int(m.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    };
    changeOneAmount("13.34");
    const double refreshChanged = timed(qapp, [&] { w.cmdReCalc_Click(); });
    changeOneAmount("12.34");
    sqlite3_close_v2(other);
    t.restart();
    const long rawChangedWritten = rawPassWritingChanges(h);
    const double rawChanged = t.nsecsElapsed() / 1e6;

    // Exit: the pass (nothing to change, the grid read from the file as it is), then the
    // leave window.
    w.cmdReCalc_Click();
    const double exitMs = timed(qapp, [&] { w.cmdTransExit->click(); });
    const bool leaveShown = app.forms().isLoaded<frmExit>();
    app.forms().unload<frmExit>();

    // After a graph: Graphs, "YTD Overall Net" of the bank's first year, Run, Exit; then
    // Refresh, and Refresh again; then a graph once more and the main window's Exit.
    const auto drawGraph = [&] {
        w.cmdGraph->click();
        frmGraph& gr = app.forms().get<frmGraph>();
        gr.cboGphType->setText(QStringLiteral("YTD Overall Net"));
        gr.cboGphType_Click();
        gr.cboGphYear->setText(QStringLiteral("2000"));
        gr.cmdRun->click();
        gr.cmdExit->click();
        settle(qapp);
    };
    drawGraph();
    const double refreshAfterGraph = timed(qapp, [&] { w.cmdReCalc_Click(); });
    const double refreshAgain = timed(qapp, [&] { w.cmdReCalc_Click(); });
    drawGraph();
    const double exitAfterGraph = timed(qapp, [&] { w.cmdTransExit->click(); });
    app.forms().unload<frmExit>();
    t.restart();
    rawPassWritingChanges(h);
    const double rawPassAgain = t.nsecsElapsed() / 1e6;

    std::printf("transactions: %d\n", n);
    std::printf("after the load: resident %ld MB, peak %ld MB\n", loadedRss, loadedPeak);
    std::printf("Refresh, nothing changed: %.1f ms; resident after %ld MB, peak %ld MB\n", refresh, refreshRss,
                refreshPeak);
    std::printf("raw pass writing changes only: %.1f ms (%ld written); ratio %.2f; raw read of the register"
                " %.1f ms\n",
                rawPass, rawWritten, refresh / rawPass, rawLoad);
    std::printf("Refresh after one mid-bank amount changed: %.1f ms; raw pass %.1f ms (%ld written) + read;"
                " ratio %.2f\n",
                refreshChanged, rawChanged, rawChangedWritten, refreshChanged / (rawChanged + rawLoad));
    std::printf("Exit until the leave window shows, nothing changed: %.1f ms%s\n", exitMs,
                leaveShown ? "" : " (not shown!)");
    std::printf("after a graph: Refresh %.1f ms, Refresh again %.1f ms; Exit until the leave window shows %.1f ms;"
                " raw pass writing changes only %.1f ms\n",
                refreshAfterGraph, refreshAgain, exitAfterGraph, rawPassAgain);
    std::printf("peak RSS: %ld MB, resident at the end %ld MB\n", peakRssMb(), residentMb());
    return 0;
}
