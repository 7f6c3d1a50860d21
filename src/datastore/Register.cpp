#include "datastore/Register.h"

#include "datastore/BalancePass.h"
#include "datastore/BankAccess.h"
#include "datastore/Database.h"
#include "datastore/StoredAmounts.h"

namespace {

// The rows of the bank whose check number is a number, compared in the normal form of
// the index TransactionsCheckNumbers (laid down with the listing indexes): its terms are
// the index's own, so SQLite answers from the index alone.
const char* const kCheckNumberUsed =
    "select exists (select 1 from Transactions where Bank = ?1 and trim(CheckNum) <> ''"
    " and trim(CheckNum) not glob '*[^0-9]*' and ltrim(trim(CheckNum), '0') = ltrim(trim(?2), '0'))";

}  // namespace

namespace Register {

int rowCount(Database& db, const QString& bank)
{
    return int(db.scalarInt("select count(*) from Transactions where Bank = ?1", bank));
}
bool hasRows(Database& db, const QString& bank)
{
    return db.scalarInt("select exists (select 1 from Transactions where Bank = ?1)", bank) != 0;
}

QList<int> years(Database& db, const QString& bank)
{
    // Dates are stored as yyyy-MM-dd, so the first date of each year follows from the
    // last: one step of the index by bank and date a year, not a pass over every row.
    // A text that does not read as a date (another program's form, "05/12/2026") is in no
    // year: it is stepped over by itself. Each step starts past the text it found, so the
    // walk ends whatever the column holds; a blob sorts after every text and is never met.
    Query first(db, "select TransDate from Transactions where Bank = ?1 and TransDate > ?2"
                    " and typeof(TransDate) = 'text' order by TransDate limit 1");
    QList<int> out;
    QString from = QStringLiteral("");
    for (;;) {
        first.reset();
        first.bindAll(bank, from);
        if (!first.next()) break;
        const QString text = first.text(0);
        if (first.date(0).isValid()) {  // a yyyy-MM-dd text
            out << text.left(4).toInt();
            // Past every text of that year: "yyyy-" sorts before any "yyyy-MM-dd" and
            // "yyyy." after all of them.
            from = text.left(4) + QLatin1Char('.');
        } else {
            from = text;
        }
    }
    return out;
}

bool checkNumberUsed(Database& db, const QString& bank, const QString& number)
{
    return db.scalarInt(kCheckNumberUsed, bank, number) != 0;
}

QStringList checkNumberUsedPlan(Database& db)
{
    const QByteArray sql = QByteArray("explain query plan ") + kCheckNumberUsed;
    Query q(db, sql.constData());
    QStringList steps;
    while (q.next()) steps << q.text(3);
    return steps;
}

std::optional<QString> memo(Database& db, const QString& user, const QString& bank, qint64 row)
{
    static const QByteArray sql = "select Memo from Transactions where TransNum = ?1 and Bank = ?2 and " +
                                  BankAccess::inBankSeenBy("Transactions", 3);
    Query q(db, sql.constData());
    q.bindAll(row, bank, user);
    if (!q.next()) return std::nullopt;
    return q.text(0);
}

std::optional<Database::Change> updateMemo(Database& db, const QString& user, const QString& bank, qint64 row,
                                           const QString& memo, const Entries::AsShown& asShown)
{
    static const QByteArray sql = "update Transactions set Memo = ?1 where TransNum = ?2 and Bank = ?3 and " +
                                  BankAccess::inBankSeenBy("Transactions", 4);
    Transaction tx(db);
    Database::Change change;
    change.before = db.fileState();
    const std::optional<Entries::RowValues> now = Entries::rowValues(db, bank, row);
    if (!now || !asShown(*now)) return std::nullopt;
    db.exec(sql.constData(), memo, row, bank, user);
    if (db.changes() == 0) return std::nullopt;
    change.after = db.fileState();
    tx.commit();
    return change;
}

std::optional<Entries::Passed> deleteRow(Database& db, const QString& user, const QString& bank, qint64 row,
                                         const Entries::AsShown& asShown, const Entries::Known& known)
{
    static const QByteArray sql =
        "delete from Transactions where TransNum = ?1 and Bank = ?2 and " + BankAccess::inBankSeenBy("Transactions", 3);
    bool beyondEntry = false;  // the row's own amount is one no entry takes
    const auto change = [&]() -> std::optional<QDate> {
        static const QByteArray rowSql = QByteArray("select ") + Entries::RowValueColumns +
                                         ", TransDate from Transactions where TransNum = ?1 and Bank = ?2";
        QDate date;
        {
            // Under the write lock: the row the person saw, or nothing is deleted.
            Query q(db, rowSql.constData());
            q.bindAll(row, bank);
            if (!q.next() || !asShown(Entries::rowValuesOf(q))) return std::nullopt;
            date = q.date(Entries::RowValueColumnCount);
            beyondEntry = BalancePass::amountBeyondEntry(q.bytes(3), q.bytes(4));
        }
        db.exec(sql.constData(), row, bank, user);
        if (db.changes() == 0) return std::nullopt;
        return date;
    };
    try {
        return Entries::withPass(db, bank, known, change);
    } catch (const UncountableAmount& e) {
        // The pass met an amount it cannot count, alone or added up. A row whose own amount
        // no entry takes (another program stored it) is deleted all the same, without the
        // balances it moves, which no pass could count anyway: so each such row can go in
        // turn, as the message asks. Any other delete stores nothing.
        if (!beyondEntry) throw;
        Transaction tx(db);
        Entries::Passed p;
        p.before = db.fileState();
        if (!change()) return std::nullopt;
        p.notPassed = StoredAmounts::uncountable(db, e.row(), e.amount(), e.sum(), StoredAmounts::Done::DeletedAlone)
                          .description();
        p.after = db.fileState();
        tx.commit();
        return p;
    }
}

std::vector<Hold> holds(Database& db, const QString& user, const QString& bank, const QString& payee)
{
    static const QByteArray sql =
        "select TransDate, Payor_Payee, WithdrawalAmt, TransNum from Transactions"
        " where CheckNum = 'Hold' and trim(fold(Payor_Payee)) = trim(fold(?1)) and Bank = ?2 and " +
        BankAccess::countedFor("Transactions", 3) + " order by TransNum";
    Query q(db, sql.constData());
    q.bindAll(payee, bank, user);
    std::vector<Hold> rows;
    while (q.next()) rows.push_back({q.date(0), q.text(1), q.text(2), q.integer(3)});
    return rows;
}

namespace {

// A hold of the bank that the user entered; the statement binds the row to ?1, the bank to
// ?2 and the user to ?3.
const QByteArray& theUsersHold()
{
    static const QByteArray where =
        " where TransNum = ?1 and Bank = ?2 and CheckNum = 'Hold' and " + BankAccess::countedFor("Transactions", 3);
    return where;
}

// Changes a hold by the statement given (binding the new amount, if any, to ?4) with the
// pass from the hold's date on, while the hold is as shown.
template <class... A>
std::optional<Entries::Passed> changeHold(Database& db, const QString& user, const QString& bank, const Hold& shown,
                                          const Entries::Known& known, const QByteArray& sql, const A&... amount)
{
    return Entries::withPass(
        db, bank, known,
        [&]() -> std::optional<QDate> {
            static const QByteArray holdSql =
                "select TransDate, Payor_Payee, WithdrawalAmt from Transactions" + theUsersHold();
            QDate date;
            {
                Query q(db, holdSql.constData());
                q.bindAll(shown.row, bank, user);
                if (!q.next()) throw AppError(3021, QStringLiteral("There is no hold for this account."));
                // Under the write lock: the amount added to or taken from is the one shown.
                date = q.date(0);
                if (date != shown.date || q.text(1) != shown.payee || q.text(2) != shown.amount) return std::nullopt;
            }
            db.exec(sql.constData(), shown.row, bank, user, amount...);
            return date;
        },
        sizeof...(A) > 0);  // a new amount is the user's
}

}  // namespace

std::optional<Entries::Passed> setHoldAmount(Database& db, const QString& user, const QString& bank, const Hold& shown,
                                             const QString& amount, const Entries::Known& known)
{
    static const QByteArray sql = "update Transactions set WithdrawalAmt = ?4" + theUsersHold();
    return changeHold(db, user, bank, shown, known, sql, amount);
}

std::optional<Entries::Passed> deleteHold(Database& db, const QString& user, const QString& bank, const Hold& shown,
                                          const Entries::Known& known)
{
    static const QByteArray sql = "delete from Transactions" + theUsersHold();
    return changeHold(db, user, bank, shown, known, sql);
}

}  // namespace Register
