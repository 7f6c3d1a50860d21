// Times the start's open of a database of N transactions: the whole OpenDB (the schema
// comparison, SQLite's quick check, the file's completion with the CurrentBank row and the
// record of who entered each row, and the listing indexes), with the file in the system's
// cache and read from the disk, and its two checks alone; each the median of five runs.
// Then the one open of a file of before, which records every row, and of a file without
// the triggers that keep the record beside the rows, which compares them key by key.
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    BenchApp bench(n);
    Database& db = bench.app.db();
    const QString file = db.databaseFile();
    db.CloseDB();
    const QString folder = bench.dir.path();
    const QString atRest = QDir(db.atRestFolder()).filePath(Database::FileName);

    bool opened = true;
    const double openMs = medianMs(5, [&] {
        Database d(folder);
        d.OpenDB();
        opened = opened && d.isOpen() && !d.damaged();
        d.CloseDB();
    });

    // The file's pages leave the system's cache before each run: the first start of the day.
    const double coldMs = medianMs(5, [&] {
        QFile f(atRest);
        if (f.open(QIODevice::ReadOnly)) posix_fadvise(f.handle(), 0, 0, POSIX_FADV_DONTNEED);
        f.close();
        Database d(folder);
        d.OpenDB();
        d.CloseDB();
    });

    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(atRest).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    bool ok = true;
    const double checkMs = medianMs(5, [&] { ok = ok && Database::passesQuickCheck(h); });
    const double schemaMs = medianMs(5, [&] { ok = ok && Database::schemaMismatch(h).isEmpty(); });
    sqlite3_close_v2(h);

    // A file of before: without the record, the open lays it down and records every row
    // (once: the open after it only reads).
    sqlite3_open_v2(QFile::encodeName(atRest).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "drop trigger EnteredByGoesWithRow; drop table EnteredBy", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    QElapsedTimer t;
    t.start();
    {
        Database d(folder);
        d.OpenDB();
        opened = opened && d.isOpen() && d.scalarInt("select count(*) from EnteredBy") == n;
        d.CloseDB();
    }
    const double beforeMs = t.nsecsElapsed() / 1e6;

    // A file whose record lacks the triggers that keep it beside rows stored under a number
    // (a file of the release before them): that open compares rows and records key by key,
    // once.
    sqlite3_open_v2(QFile::encodeName(atRest).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(h, "drop trigger EnteredByNotYet; drop trigger EnteredByRenumbered", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
    t.restart();
    {
        Database d(folder);
        d.OpenDB();
        opened = opened && d.isOpen();
        d.CloseDB();
    }
    const double unwatchedMs = t.nsecsElapsed() / 1e6;

    std::printf("transactions: %d, file %.1f MB\n", n, QFileInfo(atRest).size() / 1048576.0);
    std::printf("OpenDB: %.1f ms%s, file read from the disk %.1f ms\n", openMs, opened ? "" : " (did not open)",
                coldMs);
    std::printf("quick check alone: %.1f ms%s\n", checkMs, ok ? "" : " (failed)");
    std::printf("schema comparison alone: %.2f ms\n", schemaMs);
    std::printf("OpenDB of a file of before (records every row): %.1f ms%s\n", beforeMs,
                opened ? "" : " (did not open or record)");
    std::printf("OpenDB of a file without the record's insert triggers (compares keys): %.1f ms\n", unwatchedMs);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
