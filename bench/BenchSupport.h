#pragma once
// Minimal stand-ins for the desktop, so a benchmark can run the real windows
// offscreen on a database in a temporary folder.
#include "app/App.h"
#include "base/Money.h"
#include "platform/Boxes.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/Printers.h"
#include "platform/QtDialogs.h"
#include "register/frmTransactions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <thread>
#include <vector>

class BenchEnvironment : public Environment {
public:
    explicit BenchEnvironment(QString f) : folder_(std::move(f)) {}
    QSize screenSize() const override { return {1280, 1024}; }
    bool anotherInstanceRunning() override { return false; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QString programFolder() const override { return folder_; }

private:
    QString folder_;
};

// Every message box is printed and answered Yes/OK: a benchmark has nobody to ask. While
// showBoxes is on, a box is the program's own, drawn on the screen and answered once it is
// there, and the times on clock when it was asked for and when it was drawn are kept: what a
// user waits for is the box.
class BenchDialogs : public Dialogs {
public:
    bool showBoxes = false;
    QElapsedTimer clock;
    double boxAskedMs = -1, boxShownMs = -1;

    Answer msgBox(const QString& text, Buttons b, Icon icon, const QString& title) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        if (showBoxes) {
            boxAskedMs = clock.nsecsElapsed() / 1e6;
            // Runs inside the box's own event loop, once the box is shown.
            QTimer::singleShot(0, [this] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                QApplication::processEvents();
                box->repaint();
                boxShownMs = clock.nsecsElapsed() / 1e6;
                QAbstractButton* answer =
                    box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
                if (answer) answer->click();
            });
            return real_.msgBox(text, b, icon, title);
        }
        return b == Buttons::Ok || b == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> saveFileName(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }

private:
    QtDialogs real_;
};

class BenchDesktop : public Desktop {
public:
    bool openDocument(const QString&) override { return true; }
    bool openWebPage(const QString&) override { return true; }
};

class BenchPrinters : public Printers {
public:
    QStringList printerNames() const override { return {}; }
    Printer& current() override { return printer_; }
    bool choose(const QString&) override { return false; }

private:
    // Nothing is printed in a benchmark.
    class NoPrinter : public Printer {
    public:
        QString deviceName() const override { return {}; }

    protected:
        void drawText(double, double, const QString&, const Font&) override {}
        void drawLine(double, double, double, double, DrawStyle, double) override {}
        void drawPicture(const QImage&, double, double, double, double) override {}
        void startNewPage() override {}
        void finishDocument() override {}
        void abandonDocument() override {}
        double pageWidthTwips() const override { return 11520; }
        double pageHeightTwips() const override { return 15120; }
    } printer_;
};

// A program folder, an App over it and a database with one bank (BankNum 1, user
// "bench") holding n transactions: twenty a day, every tenth a deposit, every third
// reconciled, payees "Payee 0" to "Payee 499" with an account each.
struct BenchApp {
    QTemporaryDir dir;
    BenchEnvironment env{dir.path()};
    BenchDialogs dialogs;
    BenchDesktop desktop;
    BenchPrinters printers;
    App app{env, dialogs, desktop, printers};

    explicit BenchApp(int n)
    {
        Database& db = app.db();
        db.OpenDB();
        Transaction tx(db);
        db.exec("insert into Banks (BankName, UID, UID2) values ('Bench', 'bench', ' ')");
        Query acct(db, "insert into Account values (1, 1, ?1, ?2, 'Standard', ' ', 0, 'bench')");
        for (int i = 0; i < 500; ++i) {
            acct.reset();
            acct.bindAll(i + 1, QString("Payee %1").arg(i));
            acct.exec();
        }
        Query ins(db, "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                      " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo,"
                      " Bank) values (?1, ?2, ?3, ?4, ?5, 1, 1, ?6, ?7, ?8, ?9, ' ', '1')");
        const QDate start(2000, 1, 1);
        // The stored balances are the running balance, as the program leaves them: a
        // pass over this bank finds nothing to change.
        Money balance;
        for (int i = 0; i < n; ++i) {
            const bool dep = i % 10 == 0;
            balance = dep ? balance + Money::parse(QStringLiteral("500.00"))
                          : balance - Money::parse(QStringLiteral("12.34"));
            ins.reset();
            ins.bindAll(start.addDays(i / 20), QString("Payee %1").arg(i % 500), QString(dep ? " " : "12.34"),
                        QString(dep ? "500.00" : " "), balance.balanceText(), i % 500 + 1,
                        QString(dep ? "Deposit" : "Payment"), dep ? QString("Deposit") : QString::number(1000 + i),
                        i % 3 == 0);
            ins.exec();
        }
        db.exec("insert into EnteredBy (TransNum, UID) select TransNum, 'bench' from Transactions");
        db.exec("update CurrentBank set BankNum = 1");
        tx.commit();
        app.state().CurrentUser = QStringLiteral("bench");
        app.state().CurrentBankNum = 1;
    }
};

// The register with the bench bank loaded and its buttons enabled, as choosing the bank in
// the bank list does.
inline frmTransactions& loadBenchRegister(App& app)
{
    frmTransactions& w = app.forms().get<frmTransactions>();
    w.showChosenBank(QStringLiteral("1"), QStringLiteral("Bench"), QStringLiteral(" "), QStringLiteral(" "));
    return w;
}

// The middle of the figures of several runs.
inline double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time in ms of that many runs of step.
inline double medianMs(int runs, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    return medianOf(times);
}

// Handles the events a step left (windows shown, laid out and painted, deferred deletes)
// until none is left: the program is idle, as a user sees it.
inline void settle(QApplication& qapp)
{
    for (int i = 0; i < 3; ++i) {
        qapp.processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The time in ms of a step of the windows and the events it left.
inline double timed(QApplication& qapp, const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    settle(qapp);
    return t.nsecsElapsed() / 1e6;
}

// Steps sql to the end reading every column as text, as a window's read must, its
// parameters (if any) bound to the texts of args in order; returns the time in ms and, in
// rows, how many rows it read.
inline double rawRead(sqlite3* h, const char* sql, long* rows = nullptr, const QList<QByteArray>& args = {})
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    for (int i = 0; i < args.size(); ++i)
        sqlite3_bind_text(st, i + 1, args[i].constData(), int(args[i].size()), SQLITE_STATIC);
    long bytes = 0, n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
        ++n;
    }
    sqlite3_finalize(st);
    if (rows) *rows = n;
    return t.nsecsElapsed() / 1e6;
}

// The years of the bench bank as the year lists read them: one index step a year.
inline double rawYears(sqlite3* h)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "select min(TransDate) from Transactions where Bank = '1' and TransDate > ?1", -1, &st,
                       nullptr);
    QByteArray from = "";
    for (;;) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW || sqlite3_column_type(st, 0) == SQLITE_NULL) break;
        from = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).left(4) + '.';
    }
    sqlite3_finalize(st);
    return t.nsecsElapsed() / 1e6;
}

// A figure of /proc/self/status in MB: "VmHWM" the peak resident memory, "VmRSS" the
// resident memory now.
inline long statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray k = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(k)) return line.mid(k.size()).trimmed().split(' ').first().toLong() / 1024;
    return -1;
}

inline long peakRssMb() { return statusMb("VmHWM"); }
inline long residentMb() { return statusMb("VmRSS"); }

// SQLite's own speed for the running-balance pass: the program's statements, the
// amounts as integer cents and the balance texts made in a buffer, nothing else. The
// bench bank's amounts are plain ("12.34", "500.00", " "), so cents read them exactly.
inline long long rawCents(const unsigned char* p)
{
    if (!p) return 0;
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    long long v = 0;
    while (*p >= '0' && *p <= '9') v = v * 10 + (*p++ - '0');
    int decimals = 0;
    if (*p == '.')
        for (++p; decimals < 2 && *p >= '0' && *p <= '9'; ++decimals) v = v * 10 + (*p++ - '0');
    for (; decimals < 2; ++decimals) v *= 10;
    return negative ? -v : v;
}

// The running-balance text of cents as the program stores it ("-.50", "0.00", "12.34");
// returns its length.
inline int rawBalanceText(long long cents, char* out)
{
    char digits[24];
    unsigned long long m = cents < 0 ? 0ULL - (unsigned long long)cents : (unsigned long long)cents;
    int n = 0;
    digits[n++] = char('0' + m % 10);
    m /= 10;
    digits[n++] = char('0' + m % 10);
    m /= 10;
    if (m != 0 || cents == 0) do {
            digits[n++] = char('0' + m % 10);
            m /= 10;
        } while (m != 0);
    int len = 0;
    if (cents < 0) out[len++] = '-';
    while (n > 2) out[len++] = digits[--n];
    out[len++] = '.';
    out[len++] = digits[1];
    out[len++] = digits[0];
    return len;
}

// The running-balance pass in raw SQLite, in one transaction: read the bank's rows from
// `from` on in date order (from the start for an empty text) with the program's
// statements, compute each balance from the one before in integer cents, and update only
// the rows whose stored text differs; returns how many it wrote.
inline long rawPassWritingChanges(sqlite3* h, const QString& from = {})
{
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    long long bal = 0;
    const QByteArray f = from.toUtf8();
    if (!from.isEmpty()) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "select Balance from Transactions where Bank = ?1 and TransDate < ?2"
                           " order by TransDate desc, TransNum desc limit 1",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "1", 1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, f.constData(), int(f.size()), SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            bal = rawCents(sqlite3_column_text(st, 0));
        } else {
            // No text before the date: the last row without a date, which comes first.
            sqlite3_finalize(st);
            sqlite3_prepare_v2(h,
                               "select Balance from Transactions where Bank = ?1 and TransDate is null"
                               " order by TransNum desc limit 1",
                               -1, &st, nullptr);
            sqlite3_bind_text(st, 1, "1", 1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) bal = rawCents(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_stmt* rows = nullptr;
    if (from.isEmpty()) {
        sqlite3_prepare_v2(h,
                           "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                           " where Bank = ?1 order by TransDate, TransNum",
                           -1, &rows, nullptr);
    } else {
        sqlite3_prepare_v2(h,
                           "select TransNum, WithdrawalAmt, DepositAmt, Balance from Transactions"
                           " where Bank = ?1 and TransDate >= ?2 order by TransDate, TransNum",
                           -1, &rows, nullptr);
        sqlite3_bind_text(rows, 2, f.constData(), int(f.size()), SQLITE_STATIC);
    }
    sqlite3_bind_text(rows, 1, "1", 1, SQLITE_STATIC);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update Transactions set Balance = ?1 where TransNum = ?2", -1, &up, nullptr);
    long written = 0;
    char text[32];
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const unsigned char* pay = sqlite3_column_text(rows, 1);
        const bool paid = pay && pay[0] && !(pay[0] == ' ' && !pay[1]);
        bal = paid ? bal - rawCents(pay) : bal + rawCents(sqlite3_column_text(rows, 2));
        const int len = rawBalanceText(bal, text);
        const unsigned char* stored = sqlite3_column_text(rows, 3);
        if (stored && sqlite3_column_bytes(rows, 3) == len && std::memcmp(stored, text, size_t(len)) == 0) continue;
        sqlite3_bind_text(up, 1, text, len, SQLITE_TRANSIENT);
        sqlite3_bind_int64(up, 2, sqlite3_column_int64(rows, 0));
        sqlite3_step(up);
        sqlite3_reset(up);
        ++written;
    }
    sqlite3_finalize(up);
    sqlite3_finalize(rows);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    return written;
}

// The register's listing of the bench bank, as the register reads it.
inline const char* registerRowsSql()
{
    return "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile, TransNum"
           " from Transactions where Bank = '1' order by TransDate, TransNum";
}

// The register's rows of the bench bank from a date on, read as the register reads them
// again after a change of that date; returns the time in ms.
inline double rawRegisterRowsFrom(sqlite3* h, const QString& from)
{
    return rawRead(h,
                   "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile,"
                   " TransNum from Transactions where Bank = '1' and TransDate >= ?1 order by TransDate, TransNum",
                   nullptr, {from.toUtf8()});
}

// Another program: a connection of its own that reads (begin, one row, commit) or takes the
// write lock and lets it go (begin immediate, rollback) in a loop, keeping the longest wait.
class Prober {
public:
    Prober(const QString& file, bool write) : write_(write)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h_, 60000);
    }
    ~Prober()
    {
        stop();
        sqlite3_close_v2(h_);
    }
    void start()
    {
        longest_ = 0;
        tries_ = 0;
        running_ = true;
        thread_ = std::thread([this] {
            while (running_) {
                QElapsedTimer t;
                t.start();
                if (write_) {
                    sqlite3_exec(h_, "begin immediate", nullptr, nullptr, nullptr);
                    sqlite3_exec(h_, "rollback", nullptr, nullptr, nullptr);
                } else {
                    sqlite3_exec(h_, "begin", nullptr, nullptr, nullptr);
                    sqlite3_exec(h_, "select Balance from Transactions where TransNum = 1", nullptr, nullptr, nullptr);
                    sqlite3_exec(h_, "commit", nullptr, nullptr, nullptr);
                }
                longest_ = std::max(longest_.load(), t.nsecsElapsed() / 1e6);
                ++tries_;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    void stop()
    {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    double longest() const { return longest_; }
    long tries() const { return tries_; }

private:
    sqlite3* h_ = nullptr;
    bool write_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<double> longest_{0};
    std::atomic<long> tries_{0};
};
