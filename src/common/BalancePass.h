#pragma once
#include <QString>

class Database;

// Recomputes and stores the running balance of every transaction of one bank, in
// date order then entry order, in one database transaction: all balances change
// or none. Returns the last balance text, or an empty text when the bank has no
// transactions.
QString balancePass(Database& db, const QString& bank);
