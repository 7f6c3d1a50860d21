#include "datastore/Tree.h"

#include "datastore/Database.h"

namespace Tree {

std::optional<int> headingNumber(Database& db, const QString& user, const QString& heading)
{
    Query q(db, "select CatNum from Category where fold(CatName) = fold(?1) and UID = ?2"
                " order by CatName = ?1 desc, rowid limit 1");
    q.bindAll(heading, user);
    if (!q.next()) return std::nullopt;
    return q.toInt(0);
}

std::optional<int> categoryNumber(Database& db, const QString& user, int heading, const QString& category)
{
    Query q(db, "select SubCatNum from SubCategory where CatNum = ?1 and fold(SubCatName) = fold(?2)"
                " and UID = ?3 order by SubCatName = ?2 desc, rowid limit 1");
    q.bindAll(heading, category, user);
    if (!q.next()) return std::nullopt;
    return q.toInt(0);
}

std::optional<int> accountNumber(Database& db, const QString& user, int heading, int category,
                                 const QString& account)
{
    Query q(db, "select AcctNum from Account where CatNum = ?1 and SubCatNum = ?2"
                " and fold(AcctName) = fold(?3) and UID = ?4 order by AcctName = ?3 desc, rowid limit 1");
    q.bindAll(heading, category, account, user);
    if (!q.next()) return std::nullopt;
    return q.toInt(0);
}

std::optional<AccountKey> findAccount(Database& db, const QString& user, const QString& account)
{
    Query q(db, "select CatNum, SubCatNum, AcctNum from Account where fold(AcctName) = fold(?1) and UID = ?2"
                " order by AcctName = ?1 desc, rowid limit 1");
    q.bindAll(account, user);
    if (!q.next()) return std::nullopt;
    return AccountKey{q.toInt(0), q.toInt(1), q.toInt(2)};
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
    Query q(db, "select CatNum, SubCatNum from SubCategory where fold(SubCatName) = fold(?1) and UID = ?2"
                " order by SubCatName = ?1 desc, rowid limit 1");
    q.bindAll(category, user);
    if (!q.next()) return std::nullopt;
    return CategoryKey{q.toInt(0), q.toInt(1)};
}

}  // namespace Tree
