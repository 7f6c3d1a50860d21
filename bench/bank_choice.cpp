// Times the choice of a bank of N transactions whose balances another program left wrong, while
// the register shows another bank: the choice reads the bank, finds the balances wrong and
// passes them at once, under the write lock. Two kinds of commit: a row stored before the bank's
// first (every balance of the bank moves) and an amount changed in the middle of the bank (half
// of them move). Meanwhile two other connections, each on a thread
// of its own, read a row and take the write lock again and again: the longest each waited is
// how long the choice shut other programs out. Beside them, what the choice cost in memory:
// SQLite's page cache as the pass commits (the pages it changed are all there then), SQLite's
// largest heap and the process's peak resident memory.
#include "BenchSupport.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QFile>
#include <thread>

namespace {

// SQLite's page cache of the connection as its transaction commits, the largest of a run.
struct CacheAtCommit {
    sqlite3* h;
    long long largest = 0;
    static int onCommit(void* self)
    {
        auto* c = static_cast<CacheAtCommit*>(self);
        int used = 0, unused = 0;
        sqlite3_db_status(c->h, SQLITE_DBSTATUS_CACHE_USED, &used, &unused, 0);
        c->largest = std::max<long long>(c->largest, used);
        return 0;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;

    BenchApp bench(n);
    App& app = bench.app;
    Database& db = app.db();
    db.exec("insert into Banks (BankName, UID, UID2) values ('Other', 'bench', ' ')");
    db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
            " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2000-01-01', 'Payee 0',"
            " ' ', '10.00', '10.00', 1, 1, 1, 'Deposit', 'Deposit', 0, ' ', '2')");
    frmTransactions& w = loadBenchRegister(app);
    w.show();
    settle(qapp);
    const auto choose = [&](const char* bank, const char* name) {
        db.exec("update CurrentBank set BankNum = ?1", QString(bank).toInt());
        app.state().CurrentBankNum = QString(bank).toInt();
        w.showChosenBank(QString(bank), QString(name), QStringLiteral(" "), QStringLiteral(" "));
    };

    sqlite3* other = nullptr;
    sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(other, 2000);
    const auto commit = [&](const QByteArray& sql) {
        if (sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "other program: %s\n", sqlite3_errmsg(other));
    };
    const QByteArray middle = QDate(2000, 1, 1).addDays(n / 40).toString(Qt::ISODate).toUtf8();
    commit("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
           " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('1999-12-31', 'Early', '1.00',"
           " ' ', '-1.00', 1, 1, 1, 'Payment', 'Cash', 0, ' ', '1')");
    const auto early = [&](int i) {
        return QByteArray("update Transactions set WithdrawalAmt = '") + (i % 2 == 0 ? "2.00" : "1.00") +
               "' where Payor_Payee = 'Early'";
    };
    const auto midBank = [&](int i) {
        return QByteArray("update Transactions set WithdrawalAmt = '") + (i % 2 == 0 ? "13.34" : "12.34") +
               "' where TransNum = (select TransNum from Transactions where Bank = '1' and TransDate >= '" + middle +
               "' and DepositAmt = ' ' order by TransDate, TransNum limit 1)";
    };

    Prober reader(db.databaseFile(), false), writer(db.databaseFile(), true);
    CacheAtCommit cache{db.handle()};
    sqlite3_commit_hook(db.handle(), &CacheAtCommit::onCommit, &cache);
    struct Figures {
        std::vector<double> choice, read, write, cacheMb, heapMb;
    };
    const auto measure = [&](Figures& f, const QByteArray& sql) {
        choose("2", "Other");
        settle(qapp);
        commit(sql);
        cache.largest = 0;
        sqlite3_memory_highwater(1);
        const long long heapBefore = sqlite3_memory_used();
        reader.start();
        writer.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        f.choice.push_back(timed(qapp, [&] { choose("1", "Bench"); }));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reader.stop();
        writer.stop();
        f.read.push_back(reader.longest());
        f.write.push_back(writer.longest());
        f.cacheMb.push_back(cache.largest / 1048576.0);
        f.heapMb.push_back((sqlite3_memory_highwater(0) - heapBefore) / 1048576.0);
    };
    Figures whole, half;
    for (int i = 0; i < runs; ++i) {
        measure(whole, early(i));
        measure(half, midBank(i));
    }
    sqlite3_commit_hook(db.handle(), nullptr, nullptr);
    sqlite3_close_v2(other);

    const auto line = [](const char* what, const Figures& f) {
        std::printf("%s: choice %.1f ms (%.1f to %.1f); another connection waited to read %.1f ms, to write %.1f ms;"
                    " SQLite's page cache at the commit %.1f MB, its heap above the start %.1f MB (medians)\n",
                    what, medianOf(f.choice), *std::min_element(f.choice.begin(), f.choice.end()),
                    *std::max_element(f.choice.begin(), f.choice.end()), medianOf(f.read), medianOf(f.write),
                    medianOf(f.cacheMb), medianOf(f.heapMb));
    };
    std::printf("transactions: %d, runs: %d, peak resident %ld MB\n", n, runs, peakRssMb());
    line("a row stored elsewhere before the first (every balance moves)", whole);
    line("a mid-bank amount changed elsewhere (half of them move)", half);
    return 0;
}
