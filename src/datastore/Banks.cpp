#include "datastore/Banks.h"

#include "datastore/BankAccess.h"
#include "datastore/CaseFold.h"
#include "datastore/Database.h"

namespace Banks {

qint64 currentBankRow(Database& db) { return db.scalarInt("select BankNum from CurrentBank"); }

void setCurrentBankRow(Database& db, qint64 bank) { db.exec("update CurrentBank set BankNum = ?1", bank); }

void clearCurrentBankRow(Database& db) { db.exec("update CurrentBank set BankNum = 0"); }

void clearCurrentBankRowIf(Database& db, qint64 bank)
{
    db.exec("update CurrentBank set BankNum = 0 where BankNum = ?1", bank);
}

std::vector<Listed> listFor(Database& db, const QString& user)
{
    Query q(db,
            "select BankNum, BankName, AcctType, Desc, UID from Banks where UID = ?1 or UID2 = ?1 order by BankNum");
    q.bindAll(user);
    std::vector<Listed> banks;
    while (q.next()) banks.push_back({q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    return banks;
}

QStringList namesFor(Database& db, const QString& user)
{
    Query q(db, "select BankName from Banks where UID = ?1 or UID2 = ?1 order by BankName, BankNum");
    q.bindAll(user);
    QStringList names;
    while (q.next()) names << q.text(0);
    return names;
}

QStringList acctTypesFor(Database& db, const QString& user, const QString& bankName)
{
    Query q(db, "select distinct AcctType from Banks where trim(fold(BankName)) = trim(fold(?1))"
                " and (UID = ?2 or UID2 = ?2) order by AcctType");
    q.bindAll(bankName.trimmed(), user);
    QStringList types;
    while (q.next()) types << q.text(0);
    return types;
}

std::optional<Details> details(Database& db, qint64 bank)
{
    Query q(db, "select BankName, BankAddr1, BankAddr2, BankCity, BankState, BankZip,"
                " BankPhone, BankFax, AcctType, Desc, Contact, UID2 from Banks where BankNum = ?1");
    q.bindAll(bank);
    if (!q.next()) return std::nullopt;
    return Details{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4),  q.text(5),
                   q.text(6), q.text(7), q.text(8), q.text(9), q.text(10), q.text(11)};
}

void insert(Database& db, const QString& owner, const Details& d)
{
    db.exec("insert into Banks (BankName, BankAddr1, BankAddr2, BankCity, BankState, BankZip,"
            " BankPhone, BankFax, AcctType, Desc, Contact, UID, UID2)"
            " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
            nameAsStored(d.name), d.addr1, d.addr2, d.city, d.state, d.zip, d.phone, d.fax, d.acctType, d.desc,
            d.contact, owner, d.secondUser);
}

std::optional<Details> update(Database& db, qint64 bank, const QString& owner, const Details& d,
                              const std::function<bool(const Details&)>& asShown)
{
    Transaction t(db);
    if (asShown) {
        // Under the write lock: details another program changed since the window showed them
        // would be written over with what the window still shows.
        const std::optional<Details> now = details(db, bank);
        if (!now || !asShown(*now)) return std::nullopt;
    }
    // Rows another program stored have their authors by the first statement in here (every
    // statement looks at the file first), while the bank still names its second user.
    // The second user the bank loses: someone other than its owner, and not named again.
    std::optional<QString> leaving;
    {
        Query q(db, "select UID2, trim(coalesce(UID2, '')) <> '' and UID2 <> UID and UID2 <> ?2"
                    " from Banks where BankNum = ?1 and UID = ?3");
        q.bindAll(bank, d.secondUser, owner);
        if (!q.next()) return std::nullopt;
        if (q.boolean(1)) leaving = q.text(0);
    }
    db.exec("update Banks set BankName = ?1, BankAddr1 = ?2, BankAddr2 = ?3, BankCity = ?4,"
            " BankState = ?5, BankZip = ?6, BankPhone = ?7, BankFax = ?8, AcctType = ?9,"
            " Desc = ?10, Contact = ?11, UID2 = ?12 where BankNum = ?13 and UID = ?14",
            nameAsStored(d.name), d.addr1, d.addr2, d.city, d.state, d.zip, d.phone, d.fax, d.acctType, d.desc,
            d.contact, d.secondUser, bank, owner);
    // Their rows stay, since the bank's balance needs them, and become nobody's, as a
    // deleted user's do: they count for nobody, neither for the user if the bank names
    // them again nor for the next second user.
    if (leaving) BankAccess::forgetAuthorIn(db, *leaving, bank);
    std::optional<Details> stored = details(db, bank);
    t.commit();
    return stored;
}

bool remove(Database& db, qint64 bank, const QString& owner, bool clearCurrent,
            const std::function<bool(const Listed&)>& asShown)
{
    Transaction t(db);
    if (asShown) {
        // Under the write lock: a bank another program renamed since it was listed is not the
        // one the person chose to delete.
        const std::optional<Listed> now = listed(db, bank);
        if (!now || !asShown(*now)) return false;
    }
    // The bank goes first, and only the owner's: its rows follow only when it went.
    db.exec("delete from Banks where BankNum = ?1 and UID = ?2", bank, owner);
    if (db.changes() == 0) return false;
    db.exec("delete from Transactions where Bank = ?1", QString::number(bank));
    if (clearCurrent)
        clearCurrentBankRow(db);
    else
        clearCurrentBankRowIf(db, bank);
    t.commit();
    return true;
}

}  // namespace Banks

namespace Banks {

std::optional<Listed> listed(Database& db, qint64 bank)
{
    Query q(db, "select BankNum, BankName, AcctType, Desc, UID from Banks where BankNum = ?1");
    q.bindAll(bank);
    if (!q.next()) return std::nullopt;
    return Listed{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4)};
}

}  // namespace Banks
