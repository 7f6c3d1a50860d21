#include "datastore/Numbering.h"

namespace Numbering {

int next(Database& db, Kind kind, const QString& uid, int catNum, int subCatNum)
{
    qint64 highest = 0;
    switch (kind) {
    case Kind::Heading:
        highest = db.scalarInt("select coalesce(max(CatNum), 0) from Category where UID = ?1", uid);
        break;
    case Kind::Category:
        highest = db.scalarInt("select coalesce(max(SubCatNum), 0) from SubCategory where UID = ?1 and CatNum = ?2",
                               uid, catNum);
        break;
    case Kind::Account:
        highest = db.scalarInt("select coalesce(max(AcctNum), 0) from Account"
                               " where UID = ?1 and CatNum = ?2 and SubCatNum = ?3",
                               uid, catNum, subCatNum);
        break;
    }
    return static_cast<int>(highest) + 1;
}

}  // namespace Numbering
