#include "datastore/Summary.h"

#include "datastore/BankAccess.h"
#include "datastore/CaseFold.h"
#include "datastore/Database.h"

struct TransactionListingSql {
    static TransactionListing make(QByteArray where, QVariantList values, QByteArray order)
    {
        TransactionListing l;
        l.where_ = std::move(where);
        l.values_ = std::move(values);
        l.order_ = std::move(order);
        return l;
    }
    static QByteArray select(const TransactionListing& l)
    {
        return "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile,"
               " TransNum from Transactions where " +
               l.where_ + " order by " + l.order_;
    }
    static QByteArray count(const TransactionListing& l)
    {
        return "select count(*) from Transactions where " + l.where_;
    }
    static void bind(const TransactionListing& l, Query& q)
    {
        int i = 1;
        for (const QVariant& v : l.values_) {
            if (!v.isValid()) {
                q.bind(i++, nullptr);
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::QDate: q.bind(i, v.toDate()); break;
            case QMetaType::Int:
            case QMetaType::LongLong: q.bind(i, v.toLongLong()); break;
            default: q.bind(i, v.toString()); break;
            }
            ++i;
        }
    }
};

namespace Summary {

using ListingSql = TransactionListingSql;

namespace {

const QByteArray ByDate = "TransDate, TransNum";

// Transactions.Bank is a text column: the bank is compared as the text it stores.
QString bankKey(int bank) { return QString::number(bank); }

// The text as a LIKE pattern that finds it anywhere, its own % and _ meant literally.
QString containsPattern(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QStringList texts(Query& q)
{
    QStringList out;
    while (q.next()) out << q.text(0);
    return out;
}

}  // namespace

Listing wholeBank(int bank) { return ListingSql::make("Bank = ?1", {bankKey(bank)}, "TransNum"); }

Listing wholeBankByDate(int bank) { return ListingSql::make("Bank = ?1", {bankKey(bank)}, ByDate); }

Listing onDate(int bank, const QDate& date)
{
    return ListingSql::make("TransDate = ?1 and Bank = ?2", {date, bankKey(bank)}, ByDate);
}

Listing payee(int bank, const QString& name)
{
    return ListingSql::make("trim(fold(Payor_Payee)) = trim(fold(?1)) and Bank = ?2", {name, bankKey(bank)}, ByDate);
}

Listing payments(int bank) { return ListingSql::make("TransType = 'Payment' and Bank = ?1", {bankKey(bank)}, ByDate); }

Listing checkNumber(int bank, const QString& checkNo)
{
    return ListingSql::make("CheckNum = ?1 and Bank = ?2", {checkNo, bankKey(bank)}, ByDate);
}

Listing heading(const QString& user, int bank, int heading)
{
    return ListingSql::make("CatNum = ?1 and Bank = ?2 and " + BankAccess::countedFor("Transactions", 3),
                            {heading, bankKey(bank), user}, ByDate);
}

Listing category(const QString& user, int bank, int heading, int category)
{
    return ListingSql::make("CatNum = ?1 and SubCatNum = ?2 and Bank = ?3 and " +
                                BankAccess::countedFor("Transactions", 4),
                            {heading, category, bankKey(bank), user}, ByDate);
}

Listing period(int bank, const QDate& first, const QDate& last, Kind kind)
{
    switch (kind) {
    case Kind::Payments:
        return ListingSql::make("TransDate between ?1 and ?2 and TransType = 'Payment' and Bank = ?3",
                                {first, last, bankKey(bank)}, ByDate);
    case Kind::Deposits:
        return ListingSql::make("TransDate between ?1 and ?2 and TransType = 'Deposit' and Bank = ?3",
                                {first, last, bankKey(bank)}, ByDate);
    case Kind::Any: break;
    }
    return ListingSql::make("TransDate between ?1 and ?2 and Bank = ?3", {first, last, bankKey(bank)}, ByDate);
}

Listing memoContaining(int bank, const QString& text)
{
    // The typed text is folded before its wildcards are escaped: a full-width "％" folds to
    // "%", which must stay a percent sign.
    return ListingSql::make("fold(Memo) like ?1 escape '\\' and Bank = ?2",
                            {containsPattern(foldedText(text)), bankKey(bank)}, "TransNum");
}

int count(Database& db, const Listing& listing)
{
    Query q(db, ListingSql::count(listing).constData());
    ListingSql::bind(listing, q);
    return q.next() ? int(q.integer(0)) : 0;
}

void read(Database& db, const Listing& listing, const std::function<void(Query& rows)>& take)
{
    Query q(db, ListingSql::select(listing).constData());
    ListingSql::bind(listing, q);
    take(q);
}

RowReader::RowReader(Database& db, const Listing& listing)
{
    q_ = std::make_unique<Query>(db, ListingSql::select(listing).constData());
    ListingSql::bind(listing, *q_);
}

RowReader::~RowReader() = default;

bool RowReader::next(Row& row)
{
    Query& q = *q_;
    if (!q.next()) return false;
    row = Row{q.date(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.boolean(6), q.integer(7)};
    return true;
}

void checkNumbers(Database& db, int bank, const std::function<void(QByteArrayView)>& take)
{
    Query q(db, "select CheckNum from Transactions"
                " where CheckNum not in ('Deposit','Cash','Hold','Debit','Online') and Bank = ?1"
                " order by TransDate, TransNum");
    q.bindAll(bankKey(bank));
    while (q.next()) take(q.bytes(0));
}

QStringList payees(Database& db, int bank)
{
    Query q(db, "select distinct Payor_Payee from Transactions where Bank = ?1 order by Payor_Payee");
    q.bindAll(bankKey(bank));
    return texts(q);
}

QStringList headingsUsed(Database& db, const QString& user, int bank)
{
    static const QByteArray sql = "select CatName from Category c where UID = ?1 and exists"
                                  " (select 1 from Transactions t where t.CatNum = c.CatNum and t.Bank = ?2"
                                  " and " +
                                  BankAccess::countedFor("t", 3) + ") order by rowid";
    Query q(db, sql.constData());
    q.bindAll(user, bankKey(bank), user);
    return texts(q);
}

QStringList categoriesUsed(Database& db, const QString& user, int bank, int heading)
{
    static const QByteArray sql = "select SubCatName from SubCategory s where CatNum = ?1 and UID = ?2 and exists"
                                  " (select 1 from Transactions t where t.CatNum = s.CatNum"
                                  " and t.SubCatNum = s.SubCatNum and t.Bank = ?3 and " +
                                  BankAccess::countedFor("t", 4) + ") order by rowid";
    Query q(db, sql.constData());
    q.bindAll(heading, user, bankKey(bank), user);
    return texts(q);
}

std::optional<QString> memo(Database& db, const QString& user, qint64 transNum)
{
    // By its number: never the memo of a look-alike (same check number, payee and
    // amount) in this or another bank.
    static const QByteArray sql =
        "select Memo from Transactions where TransNum = ?1 and " + BankAccess::inBankSeenBy("Transactions", 2);
    Query q(db, sql.constData());
    q.bindAll(transNum, user);
    if (!q.next()) return std::nullopt;
    return q.text(0);
}

bool setMemo(Database& db, const QString& user, qint64 transNum, const QString& memo, const Entries::AsShown& asShown)
{
    static const QByteArray values = QByteArray("select ") + Entries::RowValueColumns +
                                     " from Transactions where TransNum = ?1 and " +
                                     BankAccess::inBankSeenBy("Transactions", 2);
    static const QByteArray sql =
        "update Transactions set Memo = ?1 where TransNum = ?2 and " + BankAccess::inBankSeenBy("Transactions", 3);
    Transaction tx(db);
    {
        // Under the write lock: the row another program changed or deleted since it was listed
        // is not the one the person chose.
        Query q(db, values.constData());
        q.bindAll(transNum, user);
        if (!q.next() || !asShown(Entries::rowValuesOf(q))) return false;
    }
    db.exec(sql.constData(), memo, transNum, user);
    if (db.changes() == 0) return false;
    tx.commit();
    return true;
}

}  // namespace Summary
