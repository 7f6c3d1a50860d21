#pragma once
#include "datastore/Database.h"
#include "datastore/Entries.h"
#include "datastore/Register.h"

// What a window hands the data layer of a row it shows, for the tests of that layer.

// A hold as the file holds it now, as a window that shows it would hand it to a change.
inline Register::Hold holdAsStored(Database& db, qint64 row)
{
    Query q(db, "select TransDate, Payor_Payee, WithdrawalAmt from Transactions where TransNum = ?1");
    q.bindAll(row);
    if (!q.next()) return {QDate(), QString(), QString(), row};
    return {q.date(0), q.text(1), q.text(2), row};
}

// The check a command makes that its row is as shown, for a test of the data layer that acts
// on a row whatever it holds.
inline bool anyValues(const Entries::RowValues&) { return true; }
