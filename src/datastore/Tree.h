#pragma once
#include <QString>
#include <optional>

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
