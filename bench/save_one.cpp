// Times saving one transaction into a bank of N (insert, running-balance pass,
// register reload) against a raw SQLite pass of the same updates in one
// transaction, in the same run.
#include "BenchSupport.h"
#include "common/DateText.h"
#include "common/Money.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;

    BenchApp bench(n);
    App& app = bench.app;
    Database& db = app.db();
    frmTransactions& w = app.forms().get<frmTransactions>();
    w.txtBankNum->setText(QStringLiteral("1"));
    w.load_TransFlex();

    // The entry row as the editors leave it.
    FlexGrid& g = *w.MSHFlexGridTrans;
    const int r = w.StartRow;
    g.setRow(r);
    g.setTextMatrix(r, 0, shortDateText(QDate(2030, 1, 1)));
    w.flexDTPicker->setValue(QDate(2030, 1, 1));
    w.cboFlexChkNo->setText(QStringLiteral("Cash"));
    g.setTextMatrix(r, 1, QStringLiteral("Cash"));
    w.cboFlexName->setText(QStringLiteral("Payee 7"));
    g.setTextMatrix(r, 2, QStringLiteral("Payee 7"));
    w.txtFlex->setText(QStringLiteral("9.99"));
    g.setTextMatrix(r, 3, QStringLiteral("9.99"));

    QElapsedTimer t;
    t.start();
    w.cmdTransSave_Click();
    const double saveMs = t.nsecsElapsed() / 1e6;

    // The raw pass: read the same rows, compute, update each in one transaction.
    t.restart();
    sqlite3* h = db.handle();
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
    const double rawMs = t.nsecsElapsed() / 1e6;

    std::printf("transactions: %d, stored: %lld\n", n,
                db.scalarInt("select count(*) from Transactions"));
    std::printf("save (insert, pass, reload): %.1f ms\n", saveMs);
    std::printf("raw SQLite pass: %.1f ms\n", rawMs);
    std::printf("ratio: %.1f\n", saveMs / rawMs);
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
