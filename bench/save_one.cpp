// Times saving one transaction into a bank of N: an entry dated after the bank's
// last row, one dated in the middle of the bank, and one after the last row to a payee
// that has every row of the bank (the checks, the insert, "Record Saved", the
// running-balance pass and the register's update, until the register answers), each
// the median of several saves, against raw SQLite in the same run: the insert with its
// record, the balances it moves (the pass in integer cents with the program's statements)
// and the register's rows from its date on read again.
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

// The entry row as the editors leave it, then Save; returns the time of the save
// and, in callMs, the time until the save's call returned, before the events it
// left were handled.
double timeSave(QApplication& qapp, frmTransactions& w, const QDate& date, double& callMs)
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
    QElapsedTimer t;
    t.start();
    w.cmdTransSave_Click();
    callMs = t.nsecsElapsed() / 1e6;
    qapp.processEvents();
    return t.nsecsElapsed() / 1e6;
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
    std::vector<double> atEnd, inMiddle, rawInsert, rawMiddle, endCalls, midCalls, onePayee;
    double call = 0;
    for (int i = 0; i < reps; ++i) {
        atEnd.push_back(timeSave(qapp, w, afterLast, call));
        endCalls.push_back(call);
    }
    for (int i = 0; i < reps; ++i) {
        inMiddle.push_back(timeSave(qapp, w, middle, call));
        midCalls.push_back(call);
    }

    // The raw insert with its record of who entered it, plus the balances it moves, plus the
    // register's rows from its date on read again: what a save must at least do. At the end
    // that is one row's balance and a few rows; in the middle, the balances from the row's
    // date on (the raw pass writing the rows whose text differs) and half the bank read.
    QElapsedTimer t;
    const auto rawSave = [&](const QDate& date, std::vector<double>& times) {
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
        rawRegisterRowsFrom(h, date.toString(Qt::ISODate));
        times.push_back(t.nsecsElapsed() / 1e6);
    };
    for (int i = 0; i < reps; ++i) rawSave(afterLast, rawInsert);
    for (int i = 0; i < reps; ++i) rawSave(middle, rawMiddle);

    // Every row of the bank booked to the one payee the saves name: the save's look for a
    // waiting hold of that payee's account must not read them.
    sqlite3_exec(h, "update Transactions set Payor_Payee = 'Payee 7', AcctNum = 8 where Bank = '1'", nullptr, nullptr,
                 nullptr);
    w.load_TransFlex();
    for (int i = 0; i < reps; ++i) onePayee.push_back(timeSave(qapp, w, afterLast, call));

    const double end = medianOf(atEnd), mid = medianOf(inMiddle), raw = medianOf(rawInsert),
                 rawMid = medianOf(rawMiddle);
    std::printf("transactions: %d, saves: %d of each (medians)\n", n, reps);
    std::printf("save dated after the last row: %.1f ms (the call alone %.1f ms)\n", end, medianOf(endCalls));
    std::printf("raw insert + its balance + its rows read: %.2f ms (ratio %.1f)\n", raw, end / raw);
    std::printf("save after the last row to a payee of every row: %.1f ms (ratio %.1f)\n", medianOf(onePayee),
                medianOf(onePayee) / raw);
    std::printf("save dated mid-bank: %.1f ms (the call alone %.1f ms)\n", mid, medianOf(midCalls));
    std::printf("raw insert + the balances from its date on + those rows read: %.1f ms (ratio %.2f)\n", rawMid,
                mid / rawMid);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
