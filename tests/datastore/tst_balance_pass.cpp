// The balance pass reads amounts from SQLite's bytes and makes balance texts in place; what
// it stores must be what reading the amounts as texts and writing Money's text form stores.
#include "Fixtures.h"
#include "TestMain.h"
#include "base/AmountText.h"
#include "base/Money.h"
#include "datastore/BalancePass.h"
#include "datastore/Database.h"
#include "datastore/Entries.h"

#include <QFile>
#include <QRandomGenerator>
#include <optional>
#include <sqlite3.h>

namespace {

// Amount texts as rows of any age or any other program may hold them.
const QStringList& trickyAmounts()
{
    static const QStringList texts = {
        "",
        " ",
        "  ",
        "0",
        "12",
        "1.5",
        "12.34",
        "0.5",
        ".5",
        "5.",
        ".",
        "-3",
        "-0.25",
        "+4",
        "  12 ",
        "\t7\n",
        "00012.50",
        "1 2 3",
        "1,234.56",
        "abc",
        "12abc",
        "1e2",
        "1.5E-1",
        "2e",
        "0.00005",
        "0.00004",
        "12.34567",
        "-0.00005",
        "999999999.99",
        "922337203685000.00",
        "922337203685477.5807",
        "0e25",
        "0000000000000000000001",
        "1.2.3",
        "--5",
        "- 5",
        "\u0663\u0664",
        "\u0660e30",
        "12\u00a0",
        "9e30",
        "1e15",
        "99999999999999999999",
    };
    return texts;
}

// An amount as read, nullopt where it is beyond what Money holds.
template <class Read> std::optional<Money> orOverflow(Read read)
{
    try {
        return read();
    } catch (const AppError& e) {
        if (e.number() != Money::OverflowError) throw;
        return std::nullopt;
    }
}
// As the windows read a text, and as the pass reads SQLite's bytes.
std::optional<Money> asText(const QString& t)
{
    return orOverflow([&] { return Money::parse(t); });
}
std::optional<Money> asBytes(const QByteArray& b) { return Money::readUtf8(b); }

QString textOf(const Money& m) { return TwoDecimalText(m.toText(false)); }

}  // namespace

class BalancePassTest : public QObject {
    Q_OBJECT
private slots:
    // Reading the bytes gives the amount reading the text gives, overflow included; the
    // balance text made in place is Money's text form.
    void bytesReadAsTexts()
    {
        for (const QString& t : trickyAmounts()) {
            const std::optional<Money> text = asText(t), bytes = asBytes(t.toUtf8());
            QVERIFY2(text.has_value() == bytes.has_value(), qPrintable(t));
            if (text) QVERIFY2(text->units() == bytes->units(), qPrintable(t));
        }
        QList<qint64> units = {0,
                               1,
                               -1,
                               9,
                               10,
                               99,
                               100,
                               101,
                               1000,
                               5000,
                               9999,
                               10000,
                               10001,
                               12345,
                               -12345,
                               -5000,
                               1000000,
                               9223372036854775807LL,
                               -9223372036854775807LL};
        QRandomGenerator random(42);
        for (int i = 0; i < 2000; ++i) {
            const qint64 magnitude = qint64(random.generate64() >> (1 + random.bounded(63)));
            units << (random.bounded(2) ? magnitude : -magnitude);
        }
        for (const qint64 u : units) {
            const Money m = Money::fromUnits(u);
            QVERIFY2(m.balanceText() == textOf(m), qPrintable(QString::number(u)));
        }
    }

    // A pass over rows of every kind of amount stores, row by row, the text of the running
    // balance the amounts read as texts give (a payment wins over a deposit on its row); a
    // stored text that differs only by blanks is written again, one already right is not.
    void storesWhatTheTextsGive()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        QDate day(2026, 1, 1);
        // Every amount as a payment, then as a deposit, dated one a day; the two large ones
        // keep the balance near the limit without passing it.
        for (const bool payment : {true, false}) {
            for (const QString& a : trickyAmounts()) {
                if (!asText(a) || a.contains(QLatin1String("922337203685"))) continue;
                addTransaction(db, bank, {day = day.addDays(1), "Cash", "Shop", payment ? a : " ", payment ? " " : a});
            }
        }
        addTransaction(db, bank, {day = day.addDays(1), "Deposit", "Shop", " ", "922337203685000.00"});
        addTransaction(db, bank, {day = day.addDays(1), "Cash", "Shop", "5", "922337203685000.00"});
        db.exec("update Transactions set WithdrawalAmt = null where WithdrawalAmt = ''");
        addTransaction(db, bank, {day = day.addDays(1), "101", "Shop", "-1.5", " ", " 12.00 "});

        qint64 written = -1;
        const QString last = passBalances(db, QString::number(bank), {}, &written);
        Money balance;
        QString expected;
        qint64 rows = 0;
        Query q(db, "select WithdrawalAmt, DepositAmt, Balance from Transactions order by TransDate, TransNum");
        while (q.next()) {
            const QString pay = q.text(0);
            balance = !pay.isEmpty() && pay != " " ? balance - Money::parse(pay) : balance + Money::parse(q.text(1));
            expected = textOf(balance);
            QCOMPARE(q.text(2), expected);
            ++rows;
        }
        QCOMPARE(written, rows);
        QCOMPARE(last, expected);
        // Right as stored: nothing written again, so the file's state (which tells a window
        // whether what it read is current) stays as it was through a Refresh.
        const Database::FileState state = db.fileState();
        QCOMPARE(passBalances(db, QString::number(bank), {}, &written), last);
        QCOMPARE(written, qint64(0));
        QCOMPARE(Entries::passBank(db, QString::number(bank)), last);
        QVERIFY(db.fileState() == state);
        // A balance padded by another program is written again, as the pass always did.
        db.exec("update Transactions set Balance = ' ' || Balance where TransNum = 3");
        passBalances(db, QString::number(bank), {}, &written);
        QCOMPARE(written, qint64(1));
    }

    // A pass from a date goes on from the balance stored before it only when that is a
    // balance a pass writes; rows another program stored with no balance, or another
    // text, make it pass the bank from its first row, so no balance after is wrong.
    void passFromADateStartsOnlyFromABalanceItWrites_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("passedFromTheStart");
        QTest::newRow("as a pass writes it") << QVariant("1000.00") << false;
        QTest::newRow("none") << QVariant() << true;
        QTest::newRow("empty") << QVariant("") << true;
        QTest::newRow("a blank") << QVariant(" ") << true;
        QTest::newRow("letters") << QVariant("abc") << true;
        QTest::newRow("padded") << QVariant(" 1000.00") << true;
        QTest::newRow("beyond the range") << QVariant("1e300") << true;
    }
    void passFromADateStartsOnlyFromABalanceItWrites()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, passedFromTheStart);
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const int salary = addTransaction(db, bank, {QDate(2026, 12, 1), "Deposit", "Salary", " ", "1000"});
        addTransaction(db, bank, {QDate(2026, 12, 2), "101", "Grocer", "25.50", " "});
        addTransaction(db, bank, {QDate(2026, 12, 3), "Cash", "Grocer", "40", " "});
        const std::optional<QString> text = stored.isValid() ? std::optional(stored.toString()) : std::nullopt;
        db.exec("update Transactions set Balance = ?1 where TransNum = ?2", text, salary);

        qint64 written = -1;
        QCOMPARE(passBalances(db, QString::number(bank), QDate(2026, 12, 2), &written), QString("934.50"));
        QCOMPARE(written, passedFromTheStart ? qint64(3) : qint64(2));
        Query q(db, "select Balance from Transactions order by TransNum");
        QStringList balances;
        while (q.next()) balances << q.text(0);
        QCOMPARE(balances, (QStringList{"1000.00", "974.50", "934.50"}));
    }

    // A pass whose changed pages outgrow SQLite's own cache keeps them in memory until its
    // commit: another program reads the file all through it, and the room goes as it ends.
    void othersReadAllThroughALongPass()
    {
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        // 40,000 rows, every balance left wrong: the pass rewrites some 4 MB of pages.
        db.exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40000)"
                " insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                " select date('2026-01-01', '+' || (i / 20) || ' days'), 'Payee', '12.34', ' ', '0', 1, 1, 1,"
                " 'Payment', 'Cash', 0, ' ', ?1 from n",
                QString::number(bank));
        struct Reader {
            sqlite3* h = nullptr;
            int reads = 0, refused = 0;
            static int onProgress(void* self)
            {
                auto* r = static_cast<Reader*>(self);
                ++r->reads;
                if (sqlite3_exec(r->h, "select Balance from Transactions where TransNum = 1", nullptr, nullptr,
                                 nullptr) != SQLITE_OK)
                    ++r->refused;
                return 0;
            }
        } reader;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.databaseFile()).constData(), &reader.h), SQLITE_OK);
        sqlite3_progress_handler(db.handle(), 50000, &Reader::onProgress, &reader);
        const QString last = Entries::passBank(db, QString::number(bank));
        sqlite3_progress_handler(db.handle(), 0, nullptr, nullptr);
        sqlite3_close(reader.h);
        QCOMPARE(last, QString("-493600.00"));
        QVERIFY2(reader.reads > 20, qPrintable(QString::number(reader.reads)));
        QCOMPARE(reader.refused, 0);
        int used = 0, highest = 0;
        sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
        QVERIFY2(used <= 3 * 1024 * 1024, qPrintable(QString::number(used)));
    }
};
ZF_TEST(BalancePassTest)
#include "tst_balance_pass.moc"
