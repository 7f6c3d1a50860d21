#pragma once
#include "base/Errors.h"

#include <QString>

class AmountTotal;
class Database;

// The refusal of an amount stored in Transactions that the program cannot count (another
// program may store any text), naming its entry as the database holds it.
namespace StoredAmounts {

// What the step that met the amount did.
enum class Done {
    Read,           // a reading: nothing was to be stored
    NothingStored,  // a change, stored not at all
    DeletedAlone,   // a delete that went ahead without the balances it moves
};

// The amount text of the row, beyond the range (sum false) or the largest of amounts that
// add up beyond it (sum true).
UncountableAmount uncountable(Database& db, qint64 row, const QString& amount, bool sum, Done done);
// The same where a total stopped.
UncountableAmount uncountable(Database& db, const AmountTotal& total, Done done);

}  // namespace StoredAmounts
