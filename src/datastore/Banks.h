#pragma once
#include <QtGlobal>

class Database;

// The banks (Banks) and the one CurrentBank row every user of the file shares.
// Which bank a user may see is BankAccess's business; these only read and write.
namespace Banks {

// The bank the CurrentBank row names, 0 when none.
qint64 currentBankRow(Database& db);
void setCurrentBankRow(Database& db, qint64 bank);
// Points the CurrentBank row at no bank.
void clearCurrentBankRow(Database& db);
// Points it at no bank when it names this bank.
void clearCurrentBankRowIf(Database& db, qint64 bank);

}  // namespace Banks
