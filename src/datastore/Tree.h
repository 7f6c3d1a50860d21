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

// A category's place in a user's tree: its heading's number and its own.
struct CategoryKey {
    int cat = 0;
    int sub = 0;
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

// What a change that rests on rows the window picked did. A change reads what it decides
// from under the file's write lock, in its own transaction: the rows as picked, whether the
// name is taken, the next free number; another program may have changed any of them while
// the change waited for the lock.
enum class Outcome {
    Done,
    NameTaken,        // the name is one of the level's names of the user, or reads as one
    HeadingChanged,   // the heading it acts on or goes under is not as picked, or gone
    CategoryChanged,  // the same of the category
    AccountChanged,   // the same of the account
};
// The row as the change stored it (only when Done).
template <class Row> struct Stored {
    Outcome outcome = Outcome::Done;
    Row row{};
    explicit operator bool() const { return outcome == Outcome::Done; }
};
// Whether the file holds a row as the window picked it: asked inside the change's
// transaction with the row as it then is (not asked when the row is gone).
template <class Row> using AsPicked = std::function<bool(const Row&)>;

// Adds. Each takes the new row's number (the highest of its parent's plus one, Numbering)
// and refuses a name taken inside its transaction; a category or account goes only under
// parents the file holds as picked (heading and category numbers, each with its test).
Stored<Heading> addHeading(Database& db, const QString& user, const QString& name, const QString& desc);
Stored<Category> addCategory(Database& db, const QString& user, int heading, const AsPicked<Heading>& headingAsPicked,
                             const QString& name, const QString& desc);
// An account with the name, type, description and deductible mark given, under the heading
// and category of values.key (its account number is the one taken).
Stored<Account> addAccount(Database& db, const QString& user, const Account& values,
                           const AsPicked<Heading>& headingAsPicked, const AsPicked<Category>& categoryAsPicked);
// Each rename changes its row only while the file holds it as the window picked it, and
// only to a name no other row of its level has; otherwise nothing changes.
Stored<Heading> renameHeading(Database& db, const QString& user, int heading, const QString& name, const QString& desc,
                              const AsPicked<Heading>& asPicked);
Stored<Category> renameCategory(Database& db, const QString& user, int heading, int category, const QString& name,
                                const QString& desc, const AsPicked<Category>& asPicked);
// Gives the account at key the name, type, description and deductible mark given.
Stored<Account> updateAccount(Database& db, const QString& user, const AccountKey& key, const Account& values,
                              const AsPicked<Account>& asPicked);

// Deletes and moves, each in one transaction with the transactions they reach (see
// TreeChanges) and the balance pass of every bank whose rows changed. A delete returns those
// banks (as their Bank texts), or nothing when the row was not as picked and nothing changed.
//
// A heading with its categories, accounts and transactions.
std::optional<QSet<QString>> deleteHeading(Database& db, const QString& user, int heading,
                                           const AsPicked<Heading>& asPicked);
// A category with its accounts and transactions.
std::optional<QSet<QString>> deleteCategory(Database& db, const QString& user, int heading, int category,
                                            const AsPicked<Category>& asPicked);
// How many transactions deleting the account would take with it.
qint64 accountTransactionCount(Database& db, const QString& user, const AccountKey& key);
// An account and its transactions; given asShown, only while the file holds the account as
// the window found it. Without mayTakeTransactions (no question asked about them, since it
// had none when it was found) it deletes nothing when the account now has transactions.
std::optional<QSet<QString>> deleteAccount(Database& db, const QString& user, const AccountKey& key,
                                           const AsPicked<Account>& asShown = {}, bool mayTakeTransactions = true);
// Stores the category at moving anew under heading newHeading, as the next number there (so
// that it lists last there); its accounts and transactions follow. Only while the file holds
// the category and the heading as picked.
Stored<Category> moveCategory(Database& db, const QString& user, const CategoryKey& moving,
                              const AsPicked<Category>& asPicked, int newHeading,
                              const AsPicked<Heading>& headingAsPicked);
// Stores the account at moving anew under the category to, as the next number there; its
// transactions follow. Only while the file holds the account and the category as picked.
Stored<Account> moveAccount(Database& db, const QString& user, const AccountKey& moving,
                            const AsPicked<Account>& asPicked, const CategoryKey& to,
                            const AsPicked<Category>& categoryAsPicked);

}  // namespace Tree

// A heading, category or account of a user's tree: its number and its name.
struct TreeItem {
    int number = 0;
    QString name;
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
