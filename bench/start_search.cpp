// Times the start that must name the newest good backup: the database file lost a table
// while the program was not running, and the backup folder holds an older good backup of N
// transactions, and (in the first case) three newer copies of it whose tables are not the
// program's (a table dropped, a column renamed, a table made a view). From the start of the
// start-up window's load until the message that names the backup is asked for, and the
// longest time within it that the program answered no event (a timer ticking every 10 ms
// measures it: the window is neither drawn nor moved while it waits). Then the case of the
// good backup alone. Each with the files in the system's cache and with the backups' pages
// dropped from it before each start.
#include "BenchSupport.h"
#include "app/ErrorReport.h"
#include "signin/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <fcntl.h>
#include <vector>

namespace {

// Answers every box at once and keeps when the first was asked for, and its text.
class FirstBox : public BenchDialogs {
public:
    QElapsedTimer* clock = nullptr;
    double askedMs = -1;
    QString text;
    Answer msgBox(const QString& t, Buttons b, Icon, const QString&) override
    {
        if (askedMs < 0) {
            askedMs = clock->nsecsElapsed() / 1e6;
            text = t;
        }
        return b == Buttons::Ok || b == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
};

struct Search {
    double namedMs = -1;
    double longestWaitMs = 0;
    QString text;
};

Search startOnce(const QString& folder)
{
    BenchEnvironment env(folder);
    FirstBox dialogs;
    BenchDesktop desktop;
    BenchPrinters printers;
    QElapsedTimer clock;
    dialogs.clock = &clock;
    Search s;
    double lastTick = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (dialogs.askedMs < 0) s.longestWaitMs = std::max(s.longestWaitMs, now - lastTick);
        lastTick = now;
    });
    {
        App app(env, dialogs, desktop, printers);
        clock.start();
        ticks.start();
        guarded(app, Support::First, [&] { app.forms().show<frmSplash>(); });
        ticks.stop();
        app.forms().unloadAll();
        app.db().CloseDB();
    }
    // The wait that ended with the box.
    if (dialogs.askedMs >= 0) s.longestWaitMs = std::max(s.longestWaitMs, dialogs.askedMs - lastTick);
    s.namedMs = dialogs.askedMs;
    s.text = dialogs.text;
    return s;
}

// A copy of the good backup whose tables are not the program's, made with sqlite3's words.
void spoil(const QString& file, const char* sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "spoil: %s\n", sqlite3_errmsg(h));
    sqlite3_close_v2(h);
}

void setAge(const QString& file, int days)
{
    QFile f(file);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addDays(-days), QFileDevice::FileModificationTime);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;

    BenchApp bench(n);
    Database& db = bench.app.db();
    db.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'bench', 'x', 1)");
    const QDir backups(QDir(bench.dir.path()).filePath(QStringLiteral("Backup")));
    QDir().mkpath(backups.path());
    const QString good = backups.filePath(QStringLiteral("VORNAXL_01012026.jzd"));
    db.backupTo(good);
    db.CloseDB();
    const QString atRest = QDir(db.atRestFolder()).filePath(Database::FileName);
    spoil(atRest, "drop table Remind");
    setAge(good, 4);
    const std::vector<std::pair<QString, const char*>> wrong = {
        {"VORNAXL_01022026.jzd", "drop table Remind"},
        {"VORNAXL_01032026.jzd", "alter table Transactions rename column Memo to Note"},
        {"VORNAXL_01042026.jzd", "drop table GraphData; create view GraphData as select 'x' as ItemName"},
    };
    for (std::size_t i = 0; i < wrong.size(); ++i) {
        const QString file = backups.filePath(wrong[i].first);
        QFile::copy(good, file);
        spoil(file, wrong[i].second);
        setAge(file, 3 - int(i));
    }

    std::printf("transactions: %d, each backup %.1f MB\n", n, QFileInfo(good).size() / 1048576.0);
    for (const bool wrongShapes : {true, false}) {
        if (!wrongShapes)
            for (const auto& w : wrong) QFile::remove(backups.filePath(w.first));
        for (const bool cold : {false, true}) {
            std::vector<double> named, waits;
            QString text;
            for (int i = 0; i < runs; ++i) {
                if (cold) {
                    // The backups' pages leave the system's cache (on a disk, not in /dev/shm).
                    for (const QString& name : backups.entryList(QDir::Files)) {
                        QFile f(backups.filePath(name));
                        if (f.open(QIODevice::ReadOnly)) posix_fadvise(f.handle(), 0, 0, POSIX_FADV_DONTNEED);
                    }
                }
                const Search s = startOnce(bench.dir.path());
                named.push_back(s.namedMs);
                waits.push_back(s.longestWaitMs);
                text = s.text;
            }
            std::printf("%s, %s (median of %d): backup named after %.1f ms, longest wait for an event %.1f ms\n",
                        wrongShapes ? "three newer backups of the wrong shape, then the good one"
                                    : "the good backup alone",
                        cold ? "from the disk" : "cached", runs, medianOf(named), medianOf(waits));
            if (!text.contains(good))
                std::printf("  the message does not name the good backup: %s\n", qPrintable(text));
        }
    }
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
