#include "datastore/Numbering.h"

int nextNumber(Database& db, NumberKind kind, const QString& uid, int catNum, int subCatNum)
{
    qint64 highest = 0;
    switch (kind) {
    case NumberKind::Heading:
        highest = db.scalarInt("select coalesce(max(CatNum), 0) from Category where UID = ?1", uid);
        break;
    case NumberKind::Category:
        highest = db.scalarInt("select coalesce(max(SubCatNum), 0) from SubCategory where UID = ?1 and CatNum = ?2",
                               uid, catNum);
        break;
    case NumberKind::Account:
        highest = db.scalarInt("select coalesce(max(AcctNum), 0) from Account"
                               " where UID = ?1 and CatNum = ?2 and SubCatNum = ?3",
                               uid, catNum, subCatNum);
        break;
    }
    return static_cast<int>(highest) + 1;
}
