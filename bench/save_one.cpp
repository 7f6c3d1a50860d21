// Times saving one transaction into a bank of N: an entry dated after the bank's
// last row and one dated in the middle of the bank (the checks, the insert, "Record
// Saved", the running-balance pass and the register's update, until the register
// answers), each the median of several saves, against raw SQLite in the same run:
// an insert plus a one-row update, and a full pass of the bank's balances.
#include "BenchSupport.h"
#include "common/DateText.h"
#include "common/Money.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
    frmTransactions& w = app.forms().get<frmTransactions>();
    w.txtBankNum->setText(QStringLiteral("1"));
    w.load_TransFlex();

    // The bench bank holds twenty rows a day from 2000-01-01.
    const QDate middle = QDate(2000, 1, 1).addDays(n / 40);
    const QDate afterLast = QDate(2000, 1, 1).addDays(n / 20 + 1);
    std::vector<double> atEnd, inMiddle, rawInsert, endCalls, midCalls;
    double call = 0;
    for (int i = 0; i < reps; ++i) {
        atEnd.push_back(timeSave(qapp, w, afterLast, call));
        endCalls.push_back(call);
    }
    for (int i = 0; i < reps; ++i) {
        inMiddle.push_back(timeSave(qapp, w, middle, call));
        midCalls.push_back(call);
    }

    sqlite3* h = db.handle();
    QElapsedTimer t;
    // The raw insert with its record of who entered it, plus one-row update: what a save
    // must at least write.
    for (int i = 0; i < reps; ++i) {
        t.restart();
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                              " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                              " values ('2999-01-01', 'Payee 7', '9.99', ' ', ' ', 1, 1, 8, 'Payment', 'Cash',"
                              " 0, ' ', '1')", -1, &st, nullptr);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(h, "insert into EnteredBy values (last_insert_rowid(), 'bench')", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(h, "update Transactions set Balance = ?1 where TransNum = ?2", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "1.00", -1, SQLITE_STATIC);
        sqlite3_bind_int64(st, 2, sqlite3_last_insert_rowid(h));
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
        rawInsert.push_back(t.nsecsElapsed() / 1e6);
    }

    // The raw full pass: read the rows, compute, update each in one transaction.
    t.restart();
    struct Row { qint64 num; QString pay, dep; };
    std::vector<Row> rows;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "select TransNum, WithdrawalAmt, DepositAmt from Transactions where Bank = '1'"
                              " order by TransDate, TransNum", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(st, 0),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)))});
        sqlite3_finalize(st);
    }
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(h, "update Transactions set Balance = ?1 where TransNum = ?2", -1, &up, nullptr);
    Money bal;
    for (const Row& row : rows) {
        bal = row.pay.trimmed().isEmpty() ? bal + Money::parse(row.dep) : bal - Money::parse(row.pay);
        const QByteArray text = bal.balanceText().toUtf8();
        sqlite3_bind_text(up, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(up, 2, row.num);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_finalize(up);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    const double rawPassMs = t.nsecsElapsed() / 1e6;

    const double end = median(atEnd), mid = median(inMiddle), raw = median(rawInsert);
    std::printf("transactions: %d, saves: %d of each (medians)\n", n, reps);
    std::printf("save dated after the last row: %.1f ms (the call alone %.1f ms)\n", end, median(endCalls));
    std::printf("raw insert + one-row update: %.2f ms (ratio %.1f)\n", raw, end / raw);
    std::printf("save dated mid-bank: %.1f ms (the call alone %.1f ms)\n", mid, median(midCalls));
    std::printf("raw full pass: %.1f ms (mid-bank save / raw full pass %.2f)\n", rawPassMs, mid / rawPassMs);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
