#pragma once
#include "datastore/Database.h"

// Headings, categories and accounts are numbered per user and per parent: the
// highest existing number plus one, or 1 when there is none.
namespace Numbering {

enum class Kind { Heading, Category, Account };

int next(Database& db, Kind kind, const QString& uid, int catNum = 0, int subCatNum = 0);

}  // namespace Numbering
