// Times saving one transaction into a bank of N, its register shown: an entry dated after
// the bank's last row, one dated in the middle of the bank, and one after the last row to a
// payee that has every row of the bank (the checks, the insert and the running-balance pass,
// the "Record Saved" box drawn and answered, the register's update, until the register
// answers), each the median of several saves, against raw SQLite in the same run: the insert
// with its record, the balances it moves (the pass in integer cents with the program's
// statements) and the register's rows from its date on read again. Beside the whole save,
// the time until its box is drawn, which is what the user waits for first.
#include "BenchSupport.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace {

// The times of one save, from the click on Save: until the "Record Saved" box is asked for
// (the checks, the insert and the balances stored), until that box is drawn (what the user
// waits for before anything else), until the save's call returns after the box is answered,
// and until the register answers (the events it left handled).
struct SaveTimes {
    double asked = 0, box = 0, call = 0, whole = 0;
};

// The entry row as the editors leave it, then Save.
SaveTimes timeSave(QApplication& qapp, BenchDialogs& dialogs, frmTransactions& w, const QDate& date)
{
    FlexGrid& g = *w.MSHFlexGridTrans;
    const int r = w.StartRow;
    g.setRow(r);
    g.setTextMatrix(r, 0, shortDateText(date));
    w.flexDTPicker->setValue(date);
    w.cboFlexChkNo->setText(QStringLiteral("Cash"));
    g.setTextMatrix(r, 1, QStringLiteral("Cash"));
    w.cboFlexName->setText(QStringLiteral("Payee 7"));
    g.setTextMatrix(r, 2, QStringLiteral("Payee 7"));
    w.txtFlex->setText(QStringLiteral("9.99"));
    g.setTextMatrix(r, 3, QStringLiteral("9.99"));
    SaveTimes times;
    dialogs.showBoxes = true;
    dialogs.clock.start();
    w.cmdTransSave_Click();
    times.call = dialogs.clock.nsecsElapsed() / 1e6;
    settle(qapp);
    times.whole = dialogs.clock.nsecsElapsed() / 1e6;
    dialogs.showBoxes = false;
    times.asked = dialogs.boxAskedMs;
    times.box = dialogs.boxShownMs;
    return times;
}

// The median of one of the times of several saves.
double medianTime(const std::vector<SaveTimes>& saves, double SaveTimes::*field)
{
    std::vector<double> v;
    for (const SaveTimes& s : saves) v.push_back(s.*field);
    return medianOf(v);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int reps = argc > 2 ? std::atoi(argv[2]) : 5;

    BenchApp bench(n);
    App& app = bench.app;
    Database& db = app.db();
    sqlite3* h = db.handle();
    frmTransactions& w = loadBenchRegister(app);

    // The bench bank holds twenty rows a day from 2000-01-01.
    const QDate middle = QDate(2000, 1, 1).addDays(n / 40);
    const QDate afterLast = QDate(2000, 1, 1).addDays(n / 20 + 1);
    w.show();
    settle(qapp);
    std::vector<SaveTimes> atEnd, inMiddle, onePayee;
    std::vector<double> rawInsert, rawMiddle;
    for (int i = 0; i < reps; ++i) atEnd.push_back(timeSave(qapp, bench.dialogs, w, afterLast));
    for (int i = 0; i < reps; ++i) inMiddle.push_back(timeSave(qapp, bench.dialogs, w, middle));

    // The raw insert with its record of who entered it, plus the balances it moves, plus the
    // register's rows from its date on read again: what a save must at least do. At the end
    // that is one row's balance and a few rows; in the middle, the balances from the row's
    // date on (the raw pass writing the rows whose text differs) and half the bank read.
    QElapsedTimer t;
    // times gets the raw insert and balances, rows the read of the rows again.
    const auto rawSave = [&](const QDate& date, std::vector<double>& times, std::vector<double>& rows) {
        t.restart();
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                           " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                           " values (?1, 'Payee 7', '9.99', ' ', ' ', 1, 1, 8, 'Payment', 'Cash', 0, ' ', '1')",
                           -1, &st, nullptr);
        const QByteArray d = date.toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(h, "insert into EnteredBy values (last_insert_rowid(), 'bench')", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        rawPassWritingChanges(h, date.toString(Qt::ISODate));
        times.push_back(t.nsecsElapsed() / 1e6);
        rows.push_back(rawRegisterRowsFrom(h, date.toString(Qt::ISODate)));
    };
    std::vector<double> rawEndRows, rawMiddleRows;
    for (int i = 0; i < reps; ++i) rawSave(afterLast, rawInsert, rawEndRows);
    for (int i = 0; i < reps; ++i) rawSave(middle, rawMiddle, rawMiddleRows);

    // Every row of the bank booked to the one payee the saves name: the save's look for a
    // waiting hold of that payee's account must not read them.
    sqlite3_exec(h, "update Transactions set Payor_Payee = 'Payee 7', AcctNum = 8 where Bank = '1'", nullptr, nullptr,
                 nullptr);
    w.load_TransFlex();
    for (int i = 0; i < reps; ++i) onePayee.push_back(timeSave(qapp, bench.dialogs, w, afterLast));

    // The save's data is its work until it asks for its box (the checks, the insert and the
    // balances it moves), beside the raw insert and balances; the whole save, until the
    // register is drawn again, beside those and the raw read of the rows shown again.
    const auto report = [](const char* what, const std::vector<SaveTimes>& saves, const std::vector<double>& raw,
                           const std::vector<double>& rows) {
        const double asked = medianTime(saves, &SaveTimes::asked), rawData = medianOf(raw), rawRows = medianOf(rows);
        std::printf("%s: to the \"Record Saved\" box drawn %.1f ms; the save's data until it asks for the box"
                    " %.2f ms (raw insert + balances %.2f ms, ratio %.2f); the whole save %.1f ms (the call alone"
                    " %.1f ms; raw with the rows read again %.2f ms)\n",
                    what, medianTime(saves, &SaveTimes::box), asked, rawData, asked / rawData,
                    medianTime(saves, &SaveTimes::whole), medianTime(saves, &SaveTimes::call), rawData + rawRows);
    };
    std::printf("transactions: %d, saves: %d of each (medians)\n", n, reps);
    report("save dated after the last row", atEnd, rawInsert, rawEndRows);
    report("save after the last row to a payee of every row", onePayee, rawInsert, rawEndRows);
    report("save dated mid-bank", inMiddle, rawMiddle, rawMiddleRows);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
