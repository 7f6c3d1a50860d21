// Times the check-number test on a bank of N transactions, through the real register and
// its keys: the advance key that leaves the check-number cell with a new number typed,
// beside the same key after "Cash" (which asks the database nothing), and after a number
// the bank already has (the refusal); then the save of a check beside the save of a Cash
// entry, both dated after the bank's last row (typed, then Save until the register
// answers, its "Record Saved" box drawn and answered on the way, and until that box is
// drawn). Each is the median of several. Beside them, in the same run: the test alone
// (Register::checkNumberUsed) and SQLite's own probe of an index on the bank and the
// number, and the one-time laying of that index on a file of before (an open without it
// against an open with it).
#include "BenchSupport.h"
#include "datastore/Register.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The entry row entered with a click on its date cell, the date set, the advance key to
// the check-number cell and `kind` typed there: the check-number editor waits for its key.
void typeKind(QApplication& qapp, frmTransactions& w, const QDate& date, const QString& kind)
{
    FlexGrid& g = *w.MSHFlexGridTrans;
    w.cmdCancel_Click();
    g.setTopRow(std::max(1, w.StartRow - 5));
    qapp.processEvents();
    const QRect cell = g.cellRect(w.StartRow, 0);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center() - g.viewport()->pos());
    w.flexDTPicker->setValue(date);
    QTest::keyClick(w.flexDTPicker, '`');
    QTest::keyClicks(w.cboFlexChkNo, kind);
}

// SQLite's own answer to "is this number used in the bank": one probe of an index on the
// bank and the number's normal form (no leading zeros).
double rawProbe(sqlite3* h, const QByteArray& number, int reps)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "select exists (select 1 from Transactions where Bank = ?1 and trim(CheckNum) <> ''"
                       " and trim(CheckNum) not glob '*[^0-9]*' and ltrim(trim(CheckNum), '0') = ?2)",
                       -1, &st, nullptr);
    std::vector<double> times;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, "1", 1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, number.constData(), int(number.size()), SQLITE_STATIC);
        sqlite3_step(st);
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    sqlite3_finalize(st);
    return medianOf(times);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int reps = argc > 2 ? std::atoi(argv[2]) : 9;

    BenchApp bench(n);
    App& app = bench.app;
    Database& db = app.db();
    sqlite3* h = db.handle();
    frmTransactions& w = loadBenchRegister(app);
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) std::fprintf(stderr, "the register did not become active\n");
    qapp.processEvents();

    // The bench bank's checks are numbered from 1000; the bank ends n / 20 days after 2000-01-01.
    const QDate afterLast = QDate(2000, 1, 1).addDays(n / 20 + 1);
    std::vector<double> cashKey, newKey, usedKey, cashSave, checkSave, test;
    int next = 5000000;
    for (int i = 0; i < reps; ++i) {
        typeKind(qapp, w, afterLast, QStringLiteral("Cash"));
        cashKey.push_back(timed(qapp, [&] { QTest::keyClick(w.cboFlexChkNo, '`'); }));
        typeKind(qapp, w, afterLast, QString::number(next++));
        newKey.push_back(timed(qapp, [&] { QTest::keyClick(w.cboFlexChkNo, '`'); }));
    }
    // A number of the bank's first rows, written with leading zeros.
    for (int i = 0; i < std::min(reps, 5); ++i) {
        typeKind(qapp, w, afterLast, QStringLiteral("0001003"));
        usedKey.push_back(timed(qapp, [&] { QTest::keyClick(w.cboFlexChkNo, '`'); }));
    }
    // A save until the register answers, its "Record Saved" box drawn and answered on the
    // way; box gets the time until that box was drawn, what the user waits for first.
    std::vector<double> cashBox, checkBox;
    const auto saveOf = [&](const QString& kind, std::vector<double>& box) {
        typeKind(qapp, w, afterLast, kind);
        QTest::keyClick(w.cboFlexChkNo, '`');
        QTest::keyClicks(w.cboFlexName, QStringLiteral("Payee 7"));
        QTest::keyClick(w.cboFlexName, '`');
        QTest::keyClicks(w.txtFlex, QStringLiteral("9.99"));
        QTest::keyClick(w.txtFlex, '`');
        bench.dialogs.showBoxes = true;
        bench.dialogs.clock.start();
        const double ms = timed(qapp, [&] { w.cmdTransSave_Click(); });
        bench.dialogs.showBoxes = false;
        box.push_back(bench.dialogs.boxShownMs);
        return ms;
    };
    const qint64 rowsBefore = Register::rowCount(db, QStringLiteral("1"));
    for (int i = 0; i < reps; ++i) {
        cashSave.push_back(saveOf(QStringLiteral("Cash"), cashBox));
        checkSave.push_back(saveOf(QString::number(next++), checkBox));
    }
    const qint64 saved = Register::rowCount(db, QStringLiteral("1")) - rowsBefore;
    for (int i = 0; i < reps; ++i) {
        QElapsedTimer t;
        t.start();
        Register::checkNumberUsed(db, QStringLiteral("1"), QString::number(next++));
        test.push_back(t.nsecsElapsed() / 1e6);
    }
    const double raw = rawProbe(h, QByteArray::number(next), reps);

    // The index laid on a file of before: an open of the file without it, beside an open
    // of the same file with it.
    const auto openMs = [&] {
        Database d(bench.dir.path());
        QElapsedTimer t;
        t.start();
        d.OpenDB();
        const double ms = t.nsecsElapsed() / 1e6;
        d.CloseDB();
        return ms;
    };
    w.hide();
    db.CloseDB();
    const double openWith = openMs();
    {
        Database d(bench.dir.path());
        d.OpenDB();
        d.exec("drop index if exists TransactionsCheckNumbers");
        d.CloseDB();
    }
    const double openWithout = openMs();

    std::printf("transactions: %d, %d of each (medians)\n", n, reps);
    std::printf("advance key after Cash: %.2f ms; after a new check number: %.2f ms (ratio %.2f);"
                " after a used one: %.2f ms\n",
                medianOf(cashKey), medianOf(newKey), medianOf(newKey) / medianOf(cashKey), medianOf(usedKey));
    std::printf("save of a Cash entry: %.2f ms; of a check: %.2f ms (ratio %.2f); %lld rows saved\n",
                medianOf(cashSave), medianOf(checkSave), medianOf(checkSave) / medianOf(cashSave), saved);
    std::printf("to the \"Record Saved\" box drawn: Cash %.2f ms; check %.2f ms (ratio %.2f)\n", medianOf(cashBox),
                medianOf(checkBox), medianOf(checkBox) / medianOf(cashBox));
    std::printf("Register::checkNumberUsed: %.3f ms; raw index probe: %.3f ms\n", medianOf(test), raw);
    std::printf("open of the file with the index: %.1f ms; without it (the index laid): %.1f ms\n", openWith,
                openWithout);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
