// Times the restore of a backup of N transactions through the open connection (the copy
// read into the working copy, its checks, its completion and indexes, the copy into the
// database), and beside it SQLite's two checks of the backup alone: the quick check the
// start runs and the whole integrity check the restore runs on its working copy, through a
// map of the file, which also compares every index with its table; and the same check
// through SQLite's page cache, as the start checks a backup where it lies. Medians of three
// runs, the files in the system's cache.
#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    BenchApp bench(n);
    Database& db = bench.app.db();
    QDir(bench.dir.path()).mkdir(QStringLiteral("Backup"));
    const QString backup = QDir(bench.dir.path()).filePath(QStringLiteral("Backup/VORNAXL_01012026.jzd"));
    db.backupTo(backup);

    bool ok = true;
    const double restoreMs = medianMs(3, [&] {
        db.restoreFrom(backup);
        ok = ok && db.scalarInt("select count(*) from Transactions") == n;
    });

    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(backup).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    const double quickMs = medianMs(3, [&] { ok = ok && Database::passesQuickCheck(h); });
    const double wholeMs = medianMs(3, [&] { ok = ok && Database::passesIntegrityCheck(h, true); });
    // The same check read through SQLite's own page cache alone, without the map of the file.
    const double unmappedMs = medianMs(3, [&] { ok = ok && Database::passesIntegrityCheck(h); });
    sqlite3_close_v2(h);

    std::printf("transactions: %d, backup %.1f MB\n", n, QFileInfo(backup).size() / 1048576.0);
    std::printf("restore through the open connection: %.1f ms%s\n", restoreMs, ok ? "" : " (failed)");
    std::printf("quick check alone: %.1f ms\n", quickMs);
    std::printf("integrity check alone, through a map of the file: %.1f ms (%.1f ms more than the quick check)\n",
                wholeMs, wholeMs - quickMs);
    std::printf("integrity check through SQLite's page cache alone (a backup where it lies): %.1f ms\n", unmappedMs);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
