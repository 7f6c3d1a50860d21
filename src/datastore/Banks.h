#pragma once
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

class Database;

// The banks (Banks) and the one CurrentBank row every user of the file shares.
// Which bank a user may see is BankAccess's business; these only read and write.
namespace Banks {

// The bank the CurrentBank row names, 0 when none.
qint64 currentBankRow(Database& db);
void setCurrentBankRow(Database& db, qint64 bank);
// Points the CurrentBank row at no bank.
void clearCurrentBankRow(Database& db);
// Points it at no bank when it names this bank.
void clearCurrentBankRowIf(Database& db, qint64 bank);

// A bank as the bank list shows it.
struct Listed {
    qint64 num = 0;
    QString name, acctType, desc, owner;
};
// The banks the user owns or shares, by number.
std::vector<Listed> listFor(Database& db, const QString& user);
// The names of those banks by name; a name several banks carry comes as often.
QStringList namesFor(Database& db, const QString& user);
// The account types of the user's banks of that name (without regard to case and to the
// blanks around it).
QStringList acctTypesFor(Database& db, const QString& user, const QString& bankName);

// A bank's details as the bank window edits them; secondUser is UID2.
struct Details {
    QString name, addr1, addr2, city, state, zip, phone, fax, acctType, desc, contact, secondUser;
    friend bool operator==(const Details&, const Details&) = default;
};
std::optional<Details> details(Database& db, qint64 bank);
// Stores a new bank of the owner. The name is stored as nameAsStored stores it (CaseFold.h),
// without its direction controls and the blanks around it, here and by update.
void insert(Database& db, const QString& owner, const Details& d);
// Naming who else may see a bank, renaming it and deleting it with its rows are its
// owner's alone (UID): update and remove act only for the owner given, and change
// nothing and give false when the bank is not there or is another user's, whichever
// window asked.
//
// A second user the bank no longer names leaves the rows they entered in it to nobody
// (BankAccess::forgetAuthorIn), in the same transaction.
//
// Given asShown, each acts only while the file holds the bank as the window showed it, asked
// inside the transaction with the bank as it is; otherwise it changes nothing either.
//
// update gives the details then stored.
std::optional<Details> update(Database& db, qint64 bank, const QString& owner, const Details& d,
                              const std::function<bool(const Details&)>& asShown = {});
// Deletes the bank with its transactions in one transaction. The CurrentBank row is
// pointed at no bank when it names this bank, or always when clearCurrent.
bool remove(Database& db, qint64 bank, const QString& owner, bool clearCurrent,
            const std::function<bool(const Listed&)>& asShown = {});

}  // namespace Banks

namespace Banks {

// One bank as the bank list would show it, whoever may see it.
std::optional<Listed> listed(Database& db, qint64 bank);

}  // namespace Banks
