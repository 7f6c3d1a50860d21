#pragma once
#include <QString>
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
// Names are found without regard to case (fold); when several rows fold to the same
// name, the one spelled exactly as asked wins, then the oldest.
namespace Tree {

std::optional<int> headingNumber(Database& db, const QString& user, const QString& heading);
std::optional<int> categoryNumber(Database& db, const QString& user, int heading, const QString& category);
std::optional<int> accountNumber(Database& db, const QString& user, int heading, int category,
                                 const QString& account);
// The account of that name anywhere in the user's tree.
std::optional<AccountKey> findAccount(Database& db, const QString& user, const QString& account);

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
