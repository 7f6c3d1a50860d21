// Times the windows that list a whole bank on a bank of N transactions: the
// reconciliation's load and the summary's Show All.
#include "BenchSupport.h"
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
    frmTransactions& w = app.forms().get<frmTransactions>();
    w.txtBankNum->setText(QStringLiteral("1"));
    w.load_TransFlex();

    QElapsedTimer t;
    t.start();
    app.forms().get<frmReconcile>();
    const double reconMs = t.nsecsElapsed() / 1e6;
    t.restart();
    frmSummary& s = app.forms().get<frmSummary>();
    const double sumLoadMs = t.nsecsElapsed() / 1e6;
    t.restart();
    s.cmdShowAll_Click();
    const double showAllMs = t.nsecsElapsed() / 1e6;
    std::printf("transactions: %d\n", n);
    std::printf("reconciliation load: %.1f ms\n", reconMs);
    std::printf("summary load: %.1f ms, Show All: %.1f ms\n", sumLoadMs, showAllMs);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
