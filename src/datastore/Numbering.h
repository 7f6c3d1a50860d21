#pragma once
#include "datastore/Database.h"

// Headings, categories and accounts are numbered per user and per parent: the
// highest existing number plus one, or 1 when there is none.
enum class NumberKind { Heading, Category, Account };

int nextNumber(Database& db, NumberKind kind, const QString& uid, int catNum = 0, int subCatNum = 0);
