#include "datastore/Tree.h"

#include "base/Errors.h"
#include "datastore/BalancePass.h"
#include "datastore/CaseFold.h"
#include "datastore/Database.h"
#include "datastore/LookAlike.h"
#include "datastore/Numbering.h"
#include "datastore/TreeChanges.h"

namespace Tree {

// The number look-ups read the same rows as the row look-ups below.
std::optional<int> headingNumber(Database& db, const QString& user, const QString& heading)
{
    const auto row = headingNamed(db, user, heading);
    return row ? std::optional<int>(row->cat) : std::nullopt;
}

std::optional<int> categoryNumber(Database& db, const QString& user, int heading, const QString& category)
{
    const auto row = categoryNamed(db, user, heading, category);
    return row ? std::optional<int>(row->sub) : std::nullopt;
}

std::optional<int> accountNumber(Database& db, const QString& user, int heading, int category, const QString& account)
{
    const auto row = accountNamed(db, user, heading, category, account);
    return row ? std::optional<int>(row->key.acct) : std::nullopt;
}

std::optional<AccountKey> findAccount(Database& db, const QString& user, const QString& account)
{
    const auto row = findAccountRow(db, user, account);
    return row ? std::optional<AccountKey>(row->key) : std::nullopt;
}

namespace {

QStringList names(Query& q)
{
    QStringList out;
    while (q.next()) out << q.text(0);
    return out;
}

template <class... A> QStringList nameList(Database& db, const char* sql, const A&... args)
{
    Query q(db, sql);
    q.bindAll(args...);
    return names(q);
}

// Columns: rowid, CatNum, SubCatNum, SubCatName, SubCatDesc.
Category categoryOf(const Query& q) { return Category{q.integer(0), q.toInt(1), q.toInt(2), q.text(3), q.text(4)}; }

// Columns: rowid, CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed.
Account accountOf(const Query& q)
{
    return Account{q.integer(0), AccountKey{q.toInt(1), q.toInt(2), q.toInt(3)}, q.text(4), q.text(5), q.text(6),
                   q.boolean(7)};
}

}  // namespace

QStringList headingNames(Database& db, const QString& user)
{
    return nameList(db, "select CatName from Category where UID = ?1 order by CatName, rowid", user);
}

QStringList headingNamesBut(Database& db, const QString& user, int heading)
{
    return nameList(db, "select CatName from Category where CatNum <> ?1 and UID = ?2 order by CatName, rowid", heading,
                    user);
}

QStringList categoryNames(Database& db, const QString& user, int heading)
{
    return nameList(db, "select SubCatName from SubCategory where CatNum = ?1 and UID = ?2 order by SubCatName, rowid",
                    heading, user);
}

QStringList categoryNamesBut(Database& db, const QString& user, int heading, int category)
{
    return nameList(db,
                    "select SubCatName from SubCategory where not (CatNum = ?1 and SubCatNum = ?2)"
                    " and UID = ?3 order by SubCatName, rowid",
                    heading, category, user);
}

QStringList distinctCategoryNames(Database& db, const QString& user)
{
    return nameList(db, "select distinct SubCatName from SubCategory where UID = ?1 order by SubCatName", user);
}

QStringList distinctAccountNames(Database& db, const QString& user)
{
    return nameList(db, "select distinct AcctName from Account where UID = ?1 order by AcctName", user);
}

std::optional<Heading> headingNamed(Database& db, const QString& user, const QString& heading)
{
    Query q(db, "select CatNum, CatName, CatDesc from Category where trim(fold(CatName)) = trim(fold(?1)) and UID = ?2"
                " order by trim(CatName) = ?1 desc, rowid limit 1");
    q.bindAll(heading.trimmed(), user);
    if (!q.next()) return std::nullopt;
    return Heading{q.toInt(0), q.text(1), q.text(2)};
}

std::optional<Category> categoryNamed(Database& db, const QString& user, int heading, const QString& category)
{
    Query q(db, "select rowid, CatNum, SubCatNum, SubCatName, SubCatDesc from SubCategory"
                " where trim(fold(SubCatName)) = trim(fold(?1)) and CatNum = ?2 and UID = ?3"
                " order by trim(SubCatName) = ?1 desc, rowid limit 1");
    q.bindAll(category.trimmed(), heading, user);
    if (!q.next()) return std::nullopt;
    return categoryOf(q);
}

std::optional<Account> accountNamed(Database& db, const QString& user, int heading, int category,
                                    const QString& account)
{
    Query q(db, "select rowid, CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed from Account"
                " where trim(fold(AcctName)) = trim(fold(?1)) and SubCatNum = ?2 and CatNum = ?3 and UID = ?4"
                " order by trim(AcctName) = ?1 desc, rowid limit 1");
    q.bindAll(account.trimmed(), category, heading, user);
    if (!q.next()) return std::nullopt;
    return accountOf(q);
}

std::optional<Category> findCategoryRow(Database& db, const QString& user, const QString& category,
                                        std::optional<int> preferHeading)
{
    // Without a heading to prefer, ?3 is NULL and the first key ties for every row.
    Query q(db, "select rowid, CatNum, SubCatNum, SubCatName, SubCatDesc from SubCategory"
                " where trim(fold(SubCatName)) = trim(fold(?1)) and UID = ?2"
                " order by CatNum <> ?3, trim(SubCatName) = ?1 desc, rowid limit 1");
    q.bindAll(category.trimmed(), user, preferHeading);
    if (!q.next()) return std::nullopt;
    return categoryOf(q);
}

std::optional<Account> findAccountRow(Database& db, const QString& user, const QString& account)
{
    Query q(
        db,
        "select rowid, CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed from Account"
        " where trim(fold(AcctName)) = trim(fold(?1)) and UID = ?2 order by trim(AcctName) = ?1 desc, rowid limit 1");
    q.bindAll(account.trimmed(), user);
    if (!q.next()) return std::nullopt;
    return accountOf(q);
}

std::optional<Heading> headingAt(Database& db, const QString& user, int heading)
{
    Query q(db, "select CatNum, CatName, CatDesc from Category where CatNum = ?1 and UID = ?2 order by rowid limit 1");
    q.bindAll(heading, user);
    if (!q.next()) return std::nullopt;
    return Heading{q.toInt(0), q.text(1), q.text(2)};
}

std::optional<Category> categoryAt(Database& db, const QString& user, int heading, int category)
{
    Query q(db, "select rowid, CatNum, SubCatNum, SubCatName, SubCatDesc from SubCategory"
                " where CatNum = ?1 and SubCatNum = ?2 and UID = ?3 order by rowid limit 1");
    q.bindAll(heading, category, user);
    if (!q.next()) return std::nullopt;
    return categoryOf(q);
}

namespace {

// Whether a name of the rows the query lists (their names in its first column) is the typed
// one, or reads as it; the query's values are bound.
bool takenIn(Query& q, const QString& name)
{
    // The look-alike is asked only of the names that are not the same: the same name is
    // the statement's to find, and it finds it through the fold alone.
    std::optional<LookAlike> typed;
    while (q.next()) {
        if (q.boolean(1)) return true;
        if (!typed) typed.emplace(name);
        if (typed->readsLike(q.text(0))) return true;
    }
    return false;
}

}  // namespace

bool headingNameTaken(Database& db, const QString& user, const QString& name, std::optional<int> except)
{
    Query q(db, "select CatName, trim(fold(CatName)) = trim(fold(?1)) from Category where UID = ?2"
                " and (?3 is null or CatNum <> ?3) order by 2 desc");
    q.bindAll(name.trimmed(), user, except);
    return takenIn(q, name);
}

bool categoryNameTaken(Database& db, const QString& user, const QString& name,
                       std::optional<std::pair<int, int>> except)
{
    Query q(db, "select SubCatName, trim(fold(SubCatName)) = trim(fold(?1)) from SubCategory where UID = ?2"
                " and (?3 is null or not (CatNum = ?3 and SubCatNum = ?4)) order by 2 desc");
    q.bindAll(name.trimmed(), user);
    if (except)
        q.bind(3, except->first).bind(4, except->second);
    else
        q.bind(3, nullptr).bind(4, nullptr);
    return takenIn(q, name);
}

bool accountNameTaken(Database& db, const QString& user, const QString& name, std::optional<AccountKey> except)
{
    Query q(db, "select AcctName, trim(fold(AcctName)) = trim(fold(?1)) from Account where UID = ?2"
                " and (?3 is null or not (CatNum = ?3 and SubCatNum = ?4 and AcctNum = ?5)) order by 2 desc");
    q.bindAll(name.trimmed(), user);
    if (except)
        q.bind(3, except->cat).bind(4, except->sub).bind(5, except->acct);
    else
        q.bind(3, nullptr).bind(4, nullptr).bind(5, nullptr);
    return takenIn(q, name);
}

namespace {

// The plain inserts, inside the caller's transaction, of rows whose numbers the caller took.
void insertCategory(Database& db, const QString& user, int heading, int category, const QString& name,
                    const QString& desc)
{
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID) values (?1, ?2, ?3, ?4, ?5)",
            heading, category, nameAsStored(name), desc, user);
}

void insertAccount(Database& db, const QString& user, const Account& a)
{
    db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed, UID)"
            " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            a.key.cat, a.key.sub, a.key.acct, nameAsStored(a.name), a.type, a.desc, a.ded, user);
}

// Whether the file holds the row as picked; read under the caller's write lock.
template <class Row> bool holds(const std::optional<Row>& now, const AsPicked<Row>& asPicked)
{
    return now && asPicked(*now);
}

// A statement that was to change a row (store, rename or delete it) and changed none: the
// file did not take it, though the row was there as read under the write lock. The change is
// rolled back and reported, not said to be made.
void changedOne(Database& db, const char* what)
{
    if (db.changes() < 1)
        throw AppError(3021, QStringLiteral("The file did not take the change of the %1, so nothing was changed.")
                                 .arg(QLatin1String(what)));
}

}  // namespace

// Under the write lock from the first read: another program may have added the name or taken
// the next number while the window waited for the lock.
Stored<Heading> addHeading(Database& db, const QString& user, const QString& name, const QString& desc)
{
    Transaction tx(db);
    if (headingNameTaken(db, user, name)) return {Outcome::NameTaken};
    const int number = Numbering::next(db, Numbering::Kind::Heading, user);
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (?1, ?2, ?3, ?4)", number, nameAsStored(name),
            desc, user);
    changedOne(db, "heading");
    Stored<Heading> stored{Outcome::Done, *headingAt(db, user, number)};
    tx.commit();
    return stored;
}

Stored<Category> addCategory(Database& db, const QString& user, int heading, const AsPicked<Heading>& headingAsPicked,
                             const QString& name, const QString& desc)
{
    Transaction tx(db);
    if (!holds(headingAt(db, user, heading), headingAsPicked)) return {Outcome::HeadingChanged};
    if (categoryNameTaken(db, user, name)) return {Outcome::NameTaken};
    const int number = Numbering::next(db, Numbering::Kind::Category, user, heading);
    insertCategory(db, user, heading, number, name, desc);
    changedOne(db, "category");
    Stored<Category> stored{Outcome::Done, *categoryAt(db, user, heading, number)};
    tx.commit();
    return stored;
}

Stored<Account> addAccount(Database& db, const QString& user, const Account& values,
                           const AsPicked<Heading>& headingAsPicked, const AsPicked<Category>& categoryAsPicked)
{
    const int heading = values.key.cat, category = values.key.sub;
    Transaction tx(db);
    if (!holds(headingAt(db, user, heading), headingAsPicked)) return {Outcome::HeadingChanged};
    if (!holds(categoryAt(db, user, heading, category), categoryAsPicked)) return {Outcome::CategoryChanged};
    if (accountNameTaken(db, user, values.name)) return {Outcome::NameTaken};
    Account added = values;
    added.key.acct = Numbering::next(db, Numbering::Kind::Account, user, heading, category);
    insertAccount(db, user, added);
    changedOne(db, "account");
    Stored<Account> stored{Outcome::Done, *accountAt(db, user, added.key)};
    tx.commit();
    return stored;
}

// Under the write lock: a row another program renamed, described anew or deleted since the
// window picked it would be written over with the window's texts, and a name it gave another
// row meanwhile would be given twice.
Stored<Heading> renameHeading(Database& db, const QString& user, int heading, const QString& name, const QString& desc,
                              const AsPicked<Heading>& asPicked)
{
    Transaction tx(db);
    if (!holds(headingAt(db, user, heading), asPicked)) return {Outcome::HeadingChanged};
    if (headingNameTaken(db, user, name, heading)) return {Outcome::NameTaken};
    db.exec("update Category set CatName = ?1, CatDesc = ?2 where CatNum = ?3 and UID = ?4", nameAsStored(name), desc,
            heading, user);
    changedOne(db, "heading");
    Stored<Heading> stored{Outcome::Done, *headingAt(db, user, heading)};
    tx.commit();
    return stored;
}

Stored<Category> renameCategory(Database& db, const QString& user, int heading, int category, const QString& name,
                                const QString& desc, const AsPicked<Category>& asPicked)
{
    Transaction tx(db);
    if (!holds(categoryAt(db, user, heading, category), asPicked)) return {Outcome::CategoryChanged};
    if (categoryNameTaken(db, user, name, std::pair{heading, category})) return {Outcome::NameTaken};
    db.exec("update SubCategory set SubCatName = ?1, SubCatDesc = ?2 where SubCatNum = ?3 and CatNum = ?4"
            " and UID = ?5",
            nameAsStored(name), desc, category, heading, user);
    changedOne(db, "category");
    Stored<Category> stored{Outcome::Done, *categoryAt(db, user, heading, category)};
    tx.commit();
    return stored;
}

Stored<Account> updateAccount(Database& db, const QString& user, const AccountKey& key, const Account& v,
                              const AsPicked<Account>& asPicked)
{
    Transaction tx(db);
    if (!holds(accountAt(db, user, key), asPicked)) return {Outcome::AccountChanged};
    if (accountNameTaken(db, user, v.name, key)) return {Outcome::NameTaken};
    db.exec("update Account set AcctName = ?1, AcctType = ?2, AcctDesc = ?3, AcctDed = ?4"
            " where AcctNum = ?5 and CatNum = ?6 and SubCatNum = ?7 and UID = ?8",
            nameAsStored(v.name), v.type, v.desc, v.ded, key.acct, key.cat, key.sub, user);
    changedOne(db, "account");
    Stored<Account> stored{Outcome::Done, *accountAt(db, user, key)};
    tx.commit();
    return stored;
}

std::optional<Account> accountAt(Database& db, const QString& user, const AccountKey& key)
{
    Query q(db, "select rowid, CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed from Account"
                " where AcctNum = ?1 and SubCatNum = ?2 and CatNum = ?3 and UID = ?4 order by rowid limit 1");
    q.bindAll(key.acct, key.sub, key.cat, user);
    if (!q.next()) return std::nullopt;
    return accountOf(q);
}

namespace {

// The balance pass of every bank a change to the tree touched, inside the change's own
// transaction: the rows and the balances they move land together.
QSet<QString> passed(Database& db, const QSet<QString>& banks)
{
    for (const QString& bank : banks) BalancePass::passInside(db, bank, QDate());
    return banks;
}

}  // namespace

// Each delete and move compares, under the write lock, the rows it rests on with the rows as
// picked: another program may have renamed, swapped, moved or deleted them while the question
// waited, or while the change waited for the lock, and the number picked would then name
// another row or none.
std::optional<QSet<QString>> deleteHeading(Database& db, const QString& user, int heading,
                                           const AsPicked<Heading>& asPicked)
{
    Transaction tx(db);
    if (!holds(headingAt(db, user, heading), asPicked)) return std::nullopt;
    const QSet<QString> banks = TreeChanges::deleteRows(db, TreeChanges::scope(db, user, heading));
    db.exec("delete from Category where CatNum = ?1 and UID = ?2", heading, user);
    changedOne(db, "heading");
    db.exec("delete from SubCategory where CatNum = ?1 and UID = ?2", heading, user);
    db.exec("delete from Account where CatNum = ?1 and UID = ?2", heading, user);
    passed(db, banks);
    tx.commit();
    return banks;
}

std::optional<QSet<QString>> deleteCategory(Database& db, const QString& user, int heading, int category,
                                            const AsPicked<Category>& asPicked)
{
    Transaction tx(db);
    if (!holds(categoryAt(db, user, heading, category), asPicked)) return std::nullopt;
    const QSet<QString> banks = TreeChanges::deleteRows(db, TreeChanges::scope(db, user, heading, category));
    db.exec("delete from SubCategory where CatNum = ?1 and SubCatNum = ?2 and UID = ?3", heading, category, user);
    changedOne(db, "category");
    db.exec("delete from Account where CatNum = ?1 and SubCatNum = ?2 and UID = ?3", heading, category, user);
    passed(db, banks);
    tx.commit();
    return banks;
}

qint64 accountTransactionCount(Database& db, const QString& user, const AccountKey& key)
{
    return TreeChanges::count(TreeChanges::scope(db, user, key.cat, key.sub, key.acct));
}

std::optional<QSet<QString>> deleteAccount(Database& db, const QString& user, const AccountKey& key,
                                           const AsPicked<Account>& asShown, bool mayTakeTransactions)
{
    Transaction tx(db);
    // Under the write lock: the account another program renamed or deleted while the
    // question waited is not the one the person chose.
    if (asShown && !holds(accountAt(db, user, key), asShown)) return std::nullopt;
    const TreeChanges::Scope scope = TreeChanges::scope(db, user, key.cat, key.sub, key.acct);
    // Rows stored under it since it was found were never asked about.
    if (!mayTakeTransactions && TreeChanges::count(scope) > 0) return std::nullopt;
    const QSet<QString> banks = passed(db, TreeChanges::deleteRows(db, scope));
    db.exec("delete from Account where AcctNum = ?1 and SubCatNum = ?2 and CatNum = ?3 and UID = ?4", key.acct, key.sub,
            key.cat, user);
    if (asShown) changedOne(db, "account");
    tx.commit();
    return banks;
}

Stored<Category> moveCategory(Database& db, const QString& user, const CategoryKey& moving,
                              const AsPicked<Category>& asPicked, int newHeading,
                              const AsPicked<Heading>& headingAsPicked)
{
    Transaction tx(db);
    const std::optional<Category> now = categoryAt(db, user, moving.cat, moving.sub);
    if (!holds(now, asPicked)) return {Outcome::CategoryChanged};
    if (!holds(headingAt(db, user, newHeading), headingAsPicked)) return {Outcome::HeadingChanged};
    const int newCategory = Numbering::next(db, Numbering::Kind::Category, user, newHeading);
    // The transactions are chosen by the accounts as they are before they follow.
    const TreeChanges::Scope scope = TreeChanges::scope(db, user, moving.cat, moving.sub);
    db.exec("delete from SubCategory where rowid = ?1", now->row);
    changedOne(db, "category");
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID) values (?1, ?2, ?3, ?4, ?5)",
            newHeading, newCategory, now->name, now->desc, user);
    changedOne(db, "category");
    db.exec("update Account set CatNum = ?1, SubCatNum = ?2 where CatNum = ?3 and SubCatNum = ?4 and UID = ?5",
            newHeading, newCategory, moving.cat, moving.sub, user);
    passed(db, TreeChanges::renumber(db, scope, newHeading, newCategory, 0));
    Stored<Category> stored{Outcome::Done, *categoryAt(db, user, newHeading, newCategory)};
    tx.commit();
    return stored;
}

Stored<Account> moveAccount(Database& db, const QString& user, const AccountKey& moving,
                            const AsPicked<Account>& asPicked, const CategoryKey& to,
                            const AsPicked<Category>& categoryAsPicked)
{
    Transaction tx(db);
    const std::optional<Account> now = accountAt(db, user, moving);
    if (!holds(now, asPicked)) return {Outcome::AccountChanged};
    if (!holds(categoryAt(db, user, to.cat, to.sub), categoryAsPicked)) return {Outcome::CategoryChanged};
    Account moved = *now;
    moved.key = {to.cat, to.sub, Numbering::next(db, Numbering::Kind::Account, user, to.cat, to.sub)};
    const TreeChanges::Scope scope = TreeChanges::scope(db, user, moving.cat, moving.sub, moving.acct);
    db.exec("delete from Account where rowid = ?1", now->row);
    changedOne(db, "account");
    insertAccount(db, user, moved);
    changedOne(db, "account");
    passed(db, TreeChanges::renumber(db, scope, moved.key.cat, moved.key.sub, moved.key.acct));
    Stored<Account> stored{Outcome::Done, *accountAt(db, user, moved.key)};
    tx.commit();
    return stored;
}

}  // namespace Tree

namespace Tree {

namespace {

std::vector<TreeItem> items(Query& q)
{
    std::vector<TreeItem> list;
    while (q.next()) list.push_back({q.toInt(0), q.text(1)});
    return list;
}

}  // namespace

std::vector<TreeItem> headings(Database& db, const QString& user)
{
    Query q(db, "select CatNum, CatName from Category where UID = ?1 order by rowid");
    q.bindAll(user);
    return items(q);
}

std::vector<TreeItem> categories(Database& db, const QString& user, int heading)
{
    Query q(db, "select SubCatNum, SubCatName from SubCategory where CatNum = ?1 and UID = ?2 order by rowid");
    q.bindAll(heading, user);
    return items(q);
}

std::vector<TreeItem> accounts(Database& db, const QString& user, int heading, int category)
{
    Query q(db, "select AcctNum, AcctName from Account where CatNum = ?1 and SubCatNum = ?2 and UID = ?3"
                " order by rowid");
    q.bindAll(heading, category, user);
    return items(q);
}

std::optional<QString> accountName(Database& db, const QString& user, const AccountKey& account)
{
    Query q(db, "select AcctName from Account where CatNum = ?1 and SubCatNum = ?2 and AcctNum = ?3 and UID = ?4");
    q.bindAll(account.cat, account.sub, account.acct, user);
    if (!q.next()) return std::nullopt;
    return q.text(0);
}

std::optional<CategoryKey> findCategory(Database& db, const QString& user, const QString& category)
{
    const auto row = findCategoryRow(db, user, category);
    if (!row) return std::nullopt;
    return CategoryKey{row->cat, row->sub};
}

}  // namespace Tree
