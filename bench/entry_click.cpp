// Times the click on the register's entry row after another program committed, on a bank of
// N transactions, its register shown: the register looks at the file then and shows it as it
// is. Two kinds of commit: one that leaves every balance right (a memo changed) and one that
// leaves them wrong from the middle of the bank on (an amount changed). Meanwhile two other
// connections, each on a thread of its own, read a row and take the write lock again and
// again: the longest each waited is how long the click shut other programs out.
#include "BenchSupport.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <thread>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;

    BenchApp bench(n);
    App& app = bench.app;
    frmTransactions& w = loadBenchRegister(app);
    w.show();
    settle(qapp);
    FlexGrid& g = *w.MSHFlexGridTrans;
    const auto clickEntryRow = [&] {
        w.cmdCancel_Click();
        g.setTopRow(std::max(1, w.StartRow - 1));
        settle(qapp);
        const QRect rect = g.cellRect(w.StartRow, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rect.center() - g.viewport()->pos());
    };
    clickEntryRow();
    settle(qapp);

    sqlite3* other = nullptr;
    sqlite3_open_v2(QFile::encodeName(app.db().databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(other, 2000);
    const QByteArray middle = QDate(2000, 1, 1).addDays(n / 40).toString(Qt::ISODate).toUtf8();
    const auto commit = [&](const char* sql, const QByteArray& value) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, sql, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, middle.constData(), int(middle.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    };
    const char* memoSql = "update Transactions set Memo = ?1 where TransNum = (select TransNum from Transactions"
                          " where Bank = '1' and TransDate >= ?2 order by TransDate, TransNum limit 1)";
    const char* amountSql = "update Transactions set WithdrawalAmt = ?1 where TransNum = (select TransNum"
                            " from Transactions where Bank = '1' and TransDate >= ?2 and DepositAmt = ' '"
                            " order by TransDate, TransNum limit 1)";

    Prober reader(app.db().databaseFile(), false), writer(app.db().databaseFile(), true);
    struct Figures {
        std::vector<double> click, read, write;
    };
    const auto measure = [&](Figures& f) {
        reader.start();
        writer.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        f.click.push_back(timed(qapp, clickEntryRow));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reader.stop();
        writer.stop();
        f.read.push_back(reader.longest());
        f.write.push_back(writer.longest());
    };
    Figures memo, amount, nothing;
    for (int i = 0; i < runs; ++i) {
        measure(nothing);
        commit(memoSql, QByteArray("memo ") + QByteArray::number(i));
        measure(memo);
        commit(amountSql, i % 2 == 0 ? "13.34" : "12.34");
        measure(amount);
    }
    sqlite3_close_v2(other);

    const auto line = [](const char* what, const Figures& f) {
        std::printf("%s: click %.1f ms (%.1f to %.1f); another connection waited to read %.1f ms, to write %.1f ms"
                    " (longest of each run, median)\n",
                    what, medianOf(f.click), *std::min_element(f.click.begin(), f.click.end()),
                    *std::max_element(f.click.begin(), f.click.end()), medianOf(f.read), medianOf(f.write));
    };
    std::printf("transactions: %d, runs: %d\n", n, runs);
    line("nothing committed", nothing);
    line("another program changed a memo", memo);
    line("another program changed a mid-bank amount", amount);
    return 0;
}
