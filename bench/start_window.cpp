// Times the program's start on a database of N transactions, as a user sees it: from the
// start-up window's load until that window is first drawn, and until the sign-in window is
// drawn after the click that continues (the open of the file and its checks lie between).
// Each with the file in the system's cache and read from the disk, with the record of who
// entered each row and without it (a file of before, whose open records every row); the
// median of five starts each. Beside them SQLite's quick check of the file alone.
#include "BenchSupport.h"
#include "app/ErrorReport.h"
#include "signin/frmLogin.h"
#include "signin/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <vector>

namespace {

struct Start {
    double drawn = -1;   // the start-up window's first paint
    double signIn = -1;  // the sign-in window's first paint, after the click
};

// When the windows of one start are first painted.
class FirstPaints : public QObject {
public:
    explicit FirstPaints(const QElapsedTimer& clock) : clock_(clock) {}
    Start start;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A window's paint reaches each of its widgets; the sign-in window's frame covers it.
        const auto* w = qobject_cast<const QWidget*>(o);
        if (e->type() == QEvent::Paint && w) {
            const double ms = clock_.nsecsElapsed() / 1e6;
            const QString window = w->window()->objectName();
            if (window == QLatin1String("frmSplash") && start.drawn < 0) start.drawn = ms;
            if (window == QLatin1String("frmLogin") && start.signIn < 0) start.signIn = ms;
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
};

void runEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One start of the program on the folder's database, as main() runs it, then the click.
Start startOnce(const QString& folder)
{
    BenchEnvironment env(folder);
    BenchDialogs dialogs;
    BenchDesktop desktop;
    BenchPrinters printers;
    QElapsedTimer clock;
    FirstPaints paints(clock);
    qApp->installEventFilter(&paints);
    {
        App app(env, dialogs, desktop, printers);
        clock.start();
        guarded(app, Support::First, [&] { app.forms().show<frmSplash>(); });
        runEventsUntil([&] { return paints.start.drawn >= 0; });
        app.forms().get<frmSplash>().lblClick_Click();
        runEventsUntil([&] { return paints.start.signIn >= 0; });
        app.forms().unloadAll();
        app.db().CloseDB();
    }
    qApp->removeEventFilter(&paints);
    return paints.start;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    BenchApp bench(n);
    Database& db = bench.app.db();
    db.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (1, 'bench', 'x', 1)");
    db.CloseDB();
    const QString folder = bench.dir.path();
    const QString atRest = QDir(db.atRestFolder()).filePath(Database::FileName);

    std::printf("transactions: %d, file %.1f MB\n", n, QFileInfo(atRest).size() / 1048576.0);
    std::printf("%-36s %14s %14s\n", "start (median of 5)", "window drawn", "sign-in drawn");
    for (const bool record : {true, false}) {
        for (const bool cold : {false, true}) {
            std::vector<double> drawn, signIn;
            for (int i = 0; i < 5; ++i) {
                if (!record) {
                    // A file of before: its open records every row, once.
                    sqlite3* h = nullptr;
                    sqlite3_open_v2(QFile::encodeName(atRest).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
                    sqlite3_exec(h, "drop trigger if exists EnteredByGoesWithRow; drop table if exists EnteredBy",
                                 nullptr, nullptr, nullptr);
                    sqlite3_close_v2(h);
                }
                if (cold) {
                    // The file's pages leave the system's cache: the first start of the day.
                    QFile f(atRest);
                    if (f.open(QIODevice::ReadOnly)) posix_fadvise(f.handle(), 0, 0, POSIX_FADV_DONTNEED);
                }
                const Start s = startOnce(folder);
                drawn.push_back(s.drawn);
                signIn.push_back(s.signIn);
            }
            const QString label = QStringLiteral("%1, %2").arg(record ? "with the record" : "without the record",
                                                               cold ? "from the disk" : "cached");
            std::printf("%-36s %11.1f ms %11.1f ms\n", qPrintable(label), median(drawn), median(signIn));
        }
    }
    // SQLite's own speed beside it: the quick check alone on a raw connection, cached.
    std::vector<double> raw;
    for (int i = 0; i < 5; ++i) {
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(atRest).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
        QElapsedTimer t;
        t.start();
        Database::passesQuickCheck(h);
        raw.push_back(t.nsecsElapsed() / 1e6);
        sqlite3_close_v2(h);
    }
    std::printf("raw quick check, cached: %.1f ms\n", median(raw));
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
