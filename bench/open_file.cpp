// Times the opening of a database file of N transactions: once as this program leaves
// it (every row has its record of who entered it, so the open only reads), and once as
// a file of before (no record table: the open lays it down and records every row).
#include "BenchSupport.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    BenchApp bench(n);
    Database& db = bench.app.db();

    const auto timeOpen = [&db] {
        db.CloseDB();
        QElapsedTimer t;
        t.start();
        db.OpenDB();
        return t.nsecsElapsed() / 1e6;
    };
    // The first open after the build reads the file into the system's cache.
    timeOpen();
    const double kept = timeOpen();
    db.exec("drop trigger EnteredByGoesWithRow");
    db.exec("drop table EnteredBy");
    const double before = timeOpen();
    const double again = timeOpen();

    std::printf("transactions: %d\n", n);
    std::printf("open, every row recorded: %.1f ms\n", kept);
    std::printf("open of a file of before (records every row): %.1f ms, the open after it: %.1f ms\n", before,
                again);
    std::printf("rows recorded: %lld\n", db.scalarInt("select count(*) from EnteredBy"));
    return 0;
}
