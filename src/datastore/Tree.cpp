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
