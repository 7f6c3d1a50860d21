#include "datastore/Banks.h"

#include "datastore/Database.h"

namespace Banks {

qint64 currentBankRow(Database& db) { return db.scalarInt("select BankNum from CurrentBank"); }

void setCurrentBankRow(Database& db, qint64 bank) { db.exec("update CurrentBank set BankNum = ?1", bank); }

void clearCurrentBankRow(Database& db) { db.exec("update CurrentBank set BankNum = 0"); }

void clearCurrentBankRowIf(Database& db, qint64 bank)
{
    db.exec("update CurrentBank set BankNum = 0 where BankNum = ?1", bank);
}

}  // namespace Banks
