#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Database;

// An account's place in a user's tree: heading, category and account numbers.
struct AccountKey {
    int cat = 0;
    int sub = 0;
    int acct = 0;
    friend bool operator==(const AccountKey&, const AccountKey&) = default;
};

// A user's tree of headings (Category), categories (SubCategory) and accounts (Account).
// Names are found without regard to case (fold) and to the blanks around them, on both
// sides: the register trims the payee it looks up, and an older file may hold a padded
// name. When several rows match, the one spelled exactly as asked wins, then the oldest.
// Adds and renames store a name as nameAsStored stores it (CaseFold.h): without its direction
// controls and without the blanks around it.
namespace Tree {

std::optional<int> headingNumber(Database& db, const QString& user, const QString& heading);
std::optional<int> categoryNumber(Database& db, const QString& user, int heading, const QString& category);
std::optional<int> accountNumber(Database& db, const QString& user, int heading, int category, const QString& account);
// The account of that name anywhere in the user's tree.
std::optional<AccountKey> findAccount(Database& db, const QString& user, const QString& account);

// One row of each level, as stored. row is its rowid, so that a move takes that very row.
struct Heading {
    int cat = 0;
    QString name;
    QString desc;
};
struct Category {
    qint64 row = 0;
    int cat = 0;
    int sub = 0;
    QString name;
    QString desc;
};
struct Account {
    qint64 row = 0;
    AccountKey key;
    QString name;
    QString type;
    QString desc;
    bool ded = false;
};

// The lists the name boxes offer.
// Headings by name.
QStringList headingNames(Database& db, const QString& user);
// Headings by name, but for one.
QStringList headingNamesBut(Database& db, const QString& user, int heading);
// The categories of a heading, by name.
QStringList categoryNames(Database& db, const QString& user, int heading);
// Every category of the user by name, but for one.
QStringList categoryNamesBut(Database& db, const QString& user, int heading, int category);
// Every distinct category or account name of the user, in name order.
QStringList distinctCategoryNames(Database& db, const QString& user);
QStringList distinctAccountNames(Database& db, const QString& user);

// Rows by name, found as the number look-ups above find them.
std::optional<Heading> headingNamed(Database& db, const QString& user, const QString& heading);
std::optional<Category> categoryNamed(Database& db, const QString& user, int heading, const QString& category);
std::optional<Account> accountNamed(Database& db, const QString& user, int heading, int category,
                                    const QString& account);
// The category of that name anywhere in the user's tree; with preferHeading, one under
// that heading comes first.
std::optional<Category> findCategoryRow(Database& db, const QString& user, const QString& category,
                                        std::optional<int> preferHeading = std::nullopt);
// The account of that name anywhere in the user's tree, with all it carries.
std::optional<Account> findAccountRow(Database& db, const QString& user, const QString& account);

// Rows by number (the oldest when numbers repeat).
std::optional<Heading> headingAt(Database& db, const QString& user, int heading);
std::optional<Category> categoryAt(Database& db, const QString& user, int heading, int category);
bool headingExists(Database& db, const QString& user, int heading);
bool categoryExists(Database& db, const QString& user, int heading, int category);
bool accountExists(Database& db, const QString& user, const AccountKey& key);
// The account at key, with all it carries (the oldest when keys repeat).
std::optional<Account> accountAt(Database& db, const QString& user, const AccountKey& key);

// Whether a name is taken in the user's tree (names are unique per user at each level,
// across all parents), leaving out the row being renamed when one is given. A name that
// reads as one of the level's names, in letters of another script, is taken (LookAlike.h).
bool headingNameTaken(Database& db, const QString& user, const QString& name, std::optional<int> except = std::nullopt);
bool categoryNameTaken(Database& db, const QString& user, const QString& name,
                       std::optional<std::pair<int, int>> except = std::nullopt);
bool accountNameTaken(Database& db, const QString& user, const QString& name,
                      std::optional<AccountKey> except = std::nullopt);

// Adds and renames: one row each.
void addHeading(Database& db, const QString& user, int heading, const QString& name, const QString& desc);
void addCategory(Database& db, const QString& user, int heading, int category, const QString& name,
                 const QString& desc);
// An account with the key, name, type, description and deductible mark given.
void addAccount(Database& db, const QString& user, const Account& account);
// Each rename changes its row only while the file holds it as the window picked it: asPicked
// is asked inside the rename's transaction with the row as it is (not asked when the row is
// gone); nothing is changed when it refuses or the row is gone. Each gives the row as it then
// stores it, or nothing when it changed nothing.
std::optional<Heading> renameHeading(Database& db, const QString& user, int heading, const QString& name,
                                     const QString& desc, const std::function<bool(const Heading&)>& asPicked);
std::optional<Category> renameCategory(Database& db, const QString& user, int heading, int category,
                                       const QString& name, const QString& desc,
                                       const std::function<bool(const Category&)>& asPicked);
// Gives the account at key the name, type, description and deductible mark given.
std::optional<Account> updateAccount(Database& db, const QString& user, const AccountKey& key, const Account& values,
                                     const std::function<bool(const Account&)>& asPicked);

// Deletes and moves, each in one transaction with the transactions they reach (see
// TreeChanges) and the balance pass of every bank whose rows changed. Each returns those
// banks (as their Bank texts).
//
// A heading with its categories and accounts; its transactions only when the heading
// exists, since old rows may carry the number a missing name would get.
QSet<QString> deleteHeading(Database& db, const QString& user, int heading);
// A category with its accounts; its transactions only when the category exists.
QSet<QString> deleteCategory(Database& db, const QString& user, int heading, int category);
// How many transactions deleting the account would take with it.
qint64 accountTransactionCount(Database& db, const QString& user, const AccountKey& key);
// An account and its transactions; given asShown, only while the file holds the account as
// the window found it (asked inside the transaction; nothing deleted and nullopt otherwise).
std::optional<QSet<QString>> deleteAccount(Database& db, const QString& user, const AccountKey& key,
                                           const std::function<bool(const Account&)>& asShown = {});
// Stores the category anew under heading newHeading as number newCategory (so that it
// lists last there); its accounts and transactions follow.
QSet<QString> moveCategory(Database& db, const QString& user, const Category& moving, int newHeading, int newCategory);
// Stores the account anew at key to; its transactions follow.
QSet<QString> moveAccount(Database& db, const QString& user, const Account& moving, const AccountKey& to);

}  // namespace Tree

// A heading, category or account of a user's tree: its number and its name.
struct TreeItem {
    int number = 0;
    QString name;
};

// A category's place in a user's tree: its heading's number and its own.
struct CategoryKey {
    int cat = 0;
    int sub = 0;
};

namespace Tree {

// The user's headings, the categories of one of their headings, the accounts of one of
// their categories: each in the order they were entered.
std::vector<TreeItem> headings(Database& db, const QString& user);
std::vector<TreeItem> categories(Database& db, const QString& user, int heading);
std::vector<TreeItem> accounts(Database& db, const QString& user, int heading, int category);
// The name of the user's account with those numbers.
std::optional<QString> accountName(Database& db, const QString& user, const AccountKey& account);
// The category of that name under any of the user's headings (a user names a category
// once over all their headings).
std::optional<CategoryKey> findCategory(Database& db, const QString& user, const QString& category);

}  // namespace Tree
