// Every row of a bank has one place in the register's order, whatever another program stored as
// its date: the grid lists the rows in it, the check and every pass take them in it, and a pass
// from a date starts from the balance of the row before that date in it. Banks whose rows carry
// dates of every kind (dates, none, texts of other forms, blobs, numbers, the same date again),
// stored by another program with balances no pass wrote, are chosen, refreshed after another
// program changed them again, saved into and deleted from; after each step every stored balance
// and the grid are held against the order and the pass written out here.
#include "Fixtures.h"
#include "TestMain.h"
#include "common/RegisterGrid.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <algorithm>
#include <sqlite3.h>
#include <variant>

using namespace RegisterGrid;

namespace {

// A value as another program binds it into TransDate.
using DateValue = std::variant<std::monostate, QByteArray, std::pair<QByteArray, bool>, qint64, double>;

// The order of the rule: a row without a date first, then numbers, then texts by their bytes,
// then blobs by theirs; equal values in entry order. (The column keeps a number another program
// stores as its text.)
struct Stored {
    qint64 num = 0;
    int kind = 0;  // 0 NULL, 1 a number, 2 a text, 3 a blob
    double number = 0;
    QByteArray bytes, payment, deposit;
};

bool bytesBefore(const QByteArray& a, const QByteArray& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool before(const Stored& a, const Stored& b)
{
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind == 1 && a.number != b.number) return a.number < b.number;
    if (a.kind >= 2 && a.bytes != b.bytes) return bytesBefore(a.bytes, b.bytes);
    return a.num < b.num;
}

// An amount text as the program and this test write them ("12.34", " ", ""): cents.
qint64 cents(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty()) return 0;
    const int dot = int(t.indexOf('.'));
    return t.left(dot).toLongLong() * 100 + t.mid(dot + 1).toLongLong();
}

// The balance text a pass stores: two decimals, no zero before the point between -1 and 1.
QString balanceText(qint64 c)
{
    if (c == 0) return "0.00";
    const qint64 m = c < 0 ? -c : c;
    return QString(c < 0 ? "-" : "") + (m >= 100 ? QString::number(m / 100) : QString()) + "." +
           QString::number(m % 100).rightJustified(2, '0');
}

// The date the register shows: a text whose first ten characters are a yyyy-MM-dd date of the
// calendar, as M/D/YYYY; anything else shows none.
QString shownDate(const Stored& s)
{
    if (s.kind != 2 || s.bytes.size() < 10) return {};
    const QByteArray t = s.bytes.left(10);
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return {};
    if (t[4] != '-' || t[7] != '-') return {};
    const int y = t.left(4).toInt(), m = t.mid(5, 2).toInt(), d = t.mid(8, 2).toInt();
    if (!QDate::isValid(y, m, d) || y == 0) return {};
    return QString("%1/%2/%3").arg(m).arg(d).arg(QString::fromLatin1(t.left(4)));
}

// The bank's rows as the file holds them, read here without the program's reader.
std::vector<Stored> storedRows(Database& db, int bank)
{
    std::vector<Stored> rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "select TransNum, TransDate, WithdrawalAmt, DepositAmt from Transactions where Bank = ?1", -1,
                       &st, nullptr);
    const QByteArray b = QByteArray::number(bank);
    sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Stored s;
        s.num = sqlite3_column_int64(st, 0);
        switch (sqlite3_column_type(st, 1)) {
        case SQLITE_NULL: s.kind = 0; break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            s.kind = 1;
            s.number = sqlite3_column_double(st, 1);
            break;
        case SQLITE_TEXT:
            s.kind = 2;
            s.bytes =
                QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1));
            break;
        default:
            s.kind = 3;
            s.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
        }
        s.payment = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        s.deposit = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        rows.push_back(s);
    }
    sqlite3_finalize(st);
    std::sort(rows.begin(), rows.end(), before);
    return rows;
}

// The rows in the rule's order, each with the balance the pass of the rule gives it: the
// running sum of the payments (a payment counts unless it is empty or a single blank) and else
// the deposits.
std::vector<std::pair<Stored, QString>> byTheRule(Database& db, int bank)
{
    std::vector<std::pair<Stored, QString>> out;
    qint64 sum = 0;
    for (const Stored& s : storedRows(db, bank)) {
        const bool pays = !s.payment.isEmpty() && s.payment != " ";
        sum += pays ? -cents(s.payment) : cents(s.deposit);
        out.emplace_back(s, balanceText(sum));
    }
    return out;
}

// Another program on a connection of its own.
class OtherProgram {
public:
    explicit OtherProgram(Database& db)
    {
        sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h_, 2000);
    }
    ~OtherProgram() { sqlite3_close_v2(h_); }
    void exec(const char* sql) { QCOMPARE(sqlite3_exec(h_, sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    // Runs sql with ?1 bound to the value given (and ?2.. to the texts).
    void run(const char* sql, const DateValue& v, const QList<QByteArray>& texts = {})
    {
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(h_, sql, -1, &st, nullptr), SQLITE_OK);
        if (const auto* t = std::get_if<QByteArray>(&v))
            sqlite3_bind_text(st, 1, t->constData(), int(t->size()), SQLITE_TRANSIENT);
        else if (const auto* b = std::get_if<std::pair<QByteArray, bool>>(&v))
            sqlite3_bind_blob(st, 1, b->first.constData(), int(b->first.size()), SQLITE_TRANSIENT);
        else if (const auto* i = std::get_if<qint64>(&v))
            sqlite3_bind_int64(st, 1, *i);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, 1, *d);
        else
            sqlite3_bind_null(st, 1);
        for (int i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(st, i + 2, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }

private:
    sqlite3* h_ = nullptr;
};

// Dates of every kind another program stores.
class Dates {
public:
    explicit Dates(QRandomGenerator& r) : r_(r) {}
    DateValue next()
    {
        const int k = int(r_.bounded(100));
        if (k < 40) return QByteArray(date(QDate(2026, 1, 1).addDays(r_.bounded(12))));
        if (k < 55) return std::monostate{};
        if (k < 75) return QByteArray(kForms[r_.bounded(int(std::size(kForms)))]);
        if (k < 80) {
            static const char chars[] = "0123456789-/ .:+aZ~";
            QByteArray t;
            for (int n = int(r_.bounded(13)); n > 0; --n) t += chars[r_.bounded(int(sizeof chars) - 1)];
            return t;
        }
        if (k < 92) {
            static const QByteArray blobs[] = {"2026-01-05", "", QByteArray(1, '\0'), "\xff", "05/12/2026", "0"};
            return std::pair(blobs[r_.bounded(int(std::size(blobs)))], true);
        }
        if (k < 96) {
            static const qint64 ints[] = {20260105, 0, -3, 2026};
            return ints[r_.bounded(int(std::size(ints)))];
        }
        static const double reals[] = {12.5, -0.25, 2026.0105};
        return reals[r_.bounded(int(std::size(reals)))];
    }
    static QByteArray date(const QDate& d) { return d.toString(Qt::ISODate).toLatin1(); }

private:
    QRandomGenerator& r_;
    static constexpr const char* kForms[] = {"",
                                             " ",
                                             "!",
                                             "05/12/2026",
                                             "20260105",
                                             "2026/01/05",
                                             " 2026-01-05",
                                             "2026-13-45",
                                             "2026-02-30",
                                             "2026-01- 5",
                                             "+026-01-05",
                                             "-026-01-05",
                                             "0000-01-01",
                                             "0001-01-01",
                                             "2026-01-05 10:00",
                                             "2026-01-05T08:00",
                                             "2026-01-10x",
                                             "2026-1-5",
                                             "9999-12-31",
                                             "a",
                                             "~",
                                             "\xc3\xa9",
                                             "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x96-01-05"};
};

// A payment or a deposit, now and then both (the payment counts) or neither.
std::pair<QByteArray, QByteArray> amounts(QRandomGenerator& r)
{
    const auto amount = [&] {
        return QByteArray::number(r.bounded(1, 5000)) + "." + QByteArray::number(r.bounded(10, 100));
    };
    switch (r.bounded(10)) {
    case 0: return {amount(), amount()};
    case 1: return {" ", " "};
    case 2:
    case 3:
    case 4: return {" ", amount()};
    default: return {amount(), " "};
    }
}

const char* const kInsert = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                            " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                            " values (?1, 'Elsewhere', ?2, ?3, ?4, 1, 1, 1, 'Payment', 'Cash', 0, ' ', ?5)";

QByteArray wrongBalance(QRandomGenerator& r)
{
    static const QByteArray texts[] = {"", " ", "0", "0.00", "-10.00", "abc", "12.5", "99999.99"};
    return texts[r.bounded(int(std::size(texts)))];
}

}  // namespace

class PassOrderTest : public QObject {
    Q_OBJECT
private slots:
    void everyRowHasOnePlaceInEveryPass()
    {
        const quint32 seed = qEnvironmentVariableIsSet("ZF_ORDER_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("ZF_ORDER_SEED"))
                                 : QRandomGenerator::global()->generate();
        const int banks =
            qEnvironmentVariableIsSet("ZF_ORDER_BANKS") ? qEnvironmentVariableIntValue("ZF_ORDER_BANKS") : 30;
        QRandomGenerator r(seed);
        Dates dates(r);
        TestApp t;
        Database& db = t.db();
        db.exec("insert into Category values (1, 'Home', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 1, 'Bills', ' ', 'ann')");
        addAccount(db, "Grocer", "ann", 1);
        frmTransactions& w = showRegister(t, "ann");
        FlexGrid& g = *w.MSHFlexGridTrans;
        OtherProgram other(db);

        for (int c = 0; c < banks; ++c) {
            const int bank = addBank(db, QString("Bank %1").arg(c), "ann");
            const QByteArray bankText = QByteArray::number(bank);
            QString story;
            const auto store = [&](const DateValue& d) {
                const auto [pay, dep] = amounts(r);
                other.run(kInsert, d, {pay, dep, wrongBalance(r), bankText});
            };
            const auto named = [](const DateValue& d) -> QString {
                if (std::holds_alternative<std::monostate>(d)) return "NULL";
                if (const auto* t = std::get_if<QByteArray>(&d)) return "'" + QString::fromUtf8(*t) + "'";
                if (const auto* b = std::get_if<std::pair<QByteArray, bool>>(&d)) return "x'" + b->first.toHex() + "'";
                if (const auto* i = std::get_if<qint64>(&d)) return QString::number(*i);
                return QString::number(std::get<double>(d));
            };
            other.exec("begin");
            for (int n = int(r.bounded(3, 16)); n > 0; --n) {
                const DateValue d = dates.next();
                story += named(d) + " ";
                store(d);
            }
            other.exec("commit");
            if (r.bounded(2)) {
                // Another program that passed the balances itself, then changed one amount: the
                // balances are right up to that row, rows without a date among them, and wrong
                // from there on.
                other.exec("begin");
                const std::vector<std::pair<Stored, QString>> passed = byTheRule(db, bank);
                for (const auto& [s, balance] : passed)
                    other.run("update Transactions set Balance = ?2 where TransNum = ?3", {},
                              {balance.toLatin1(), QByteArray::number(s.num)});
                const qint64 changed = passed[r.bounded(int(passed.size()))].first.num;
                story += QString("passed, then #%1 changed ").arg(changed);
                other.run("update Transactions set WithdrawalAmt = ?2, DepositAmt = ' ' where TransNum = ?3", {},
                          {QByteArray::number(r.bounded(1, 5000)) + ".00", QByteArray::number(changed)});
                other.exec("commit");
            }

            // After each step: the balances stored are the pass of the rule, the grid lists the
            // rows in its order with the dates and balances it shows, and nothing was said but
            // what the step says.
            const auto check = [&](const QString& step, const QStringList& said) {
                const std::vector<std::pair<Stored, QString>> rows = byTheRule(db, bank);
                const QString where = QString("seed %1 (ZF_ORDER_SEED), bank %2, after %3; dates stored: %4")
                                          .arg(seed)
                                          .arg(c)
                                          .arg(step, story);
                int place = 0;
                for (const auto& [s, passed] : rows) {
                    ++place;
                    const QString balance =
                        db.scalarText("select Balance from Transactions where TransNum = ?1", s.num);
                    QVERIFY2(balance == passed,
                             qPrintable(QString("%1\nrow #%2 (place %3): stored %4, the pass gives %5")
                                            .arg(where)
                                            .arg(s.num)
                                            .arg(place)
                                            .arg(balance, passed)));
                    QVERIFY2(g.RowData(place) == s.num && g.TextMatrix(place, ColDate) == shownDate(s) &&
                                 g.TextMatrix(place, ColBalance) == passed,
                             qPrintable(QString("%1\ngrid row %2 shows #%3 [%4] %5, the rule gives #%6 [%7] %8")
                                            .arg(where)
                                            .arg(place)
                                            .arg(g.RowData(place))
                                            .arg(g.TextMatrix(place, ColDate), g.TextMatrix(place, ColBalance))
                                            .arg(s.num)
                                            .arg(shownDate(s), passed)));
                }
                QVERIFY2(w.StartRow == int(rows.size()) + 1, qPrintable(where));
                QVERIFY2(t.dialogs.texts() == said, qPrintable(where + "\n" + t.dialogs.texts().join('\n')));
                t.dialogs.clear();
            };

            chooseBank(t, bank);
            check("the choice of the bank", {});
            if (QTest::currentTestFailed()) return;

            // Another program stores again, and changes a row's date or amount, its balances
            // left as they were; then Refresh.
            other.exec("begin");
            for (int n = int(r.bounded(1, 4)); n > 0; --n) {
                const DateValue d = r.bounded(2) ? DateValue(std::monostate{}) : dates.next();
                story += "+" + named(d) + " ";
                store(d);
            }
            const DateValue moved = dates.next();
            story += "moved to " + named(moved) + " ";
            other.run("update Transactions set TransDate = ?1 where TransNum = (select TransNum from Transactions"
                      " where Bank = ?2 order by random() limit 1)",
                      moved, {bankText});
            other.exec("commit");
            QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
            check("Refresh", {});
            if (QTest::currentTestFailed()) return;

            // A save at a date among the bank's, before them or after them: the pass from its date.
            const QDate on = QDate(2025, 12, 30).addDays(r.bounded(16));
            const bool deposit = r.bounded(3) == 0;
            const QString amount = QString("%1.%2").arg(r.bounded(1, 5000)).arg(r.bounded(10, 100));
            story += "saved at " + on.toString(Qt::ISODate) + " ";
            typeEntry(w, deposit ? "Deposit" : "Cash", "Grocer", amount, deposit, on);
            QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
            check("a save at " + on.toString(Qt::ISODate), {"Record Saved"});
            if (QTest::currentTestFailed()) return;

            // A delete of a row anywhere: the pass from its date, or over every row.
            const int place = int(r.bounded(1, w.StartRow));
            story += QString("deleted #%1 ").arg(g.RowData(place));
            clickCell(g, place, ColName);
            QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
            check(QString("the delete of the row in place %1").arg(place), {});
            if (QTest::currentTestFailed()) return;
        }
    }
};
ZF_TEST(PassOrderTest)
#include "tst_pass_order.moc"
