#pragma once
#include <QString>

class Database;
class QDate;

// Whether every running balance of a bank stays within what Money holds once a new row of
// this date and these amount texts joins the bank (after the rows of its date, where its new
// number puts it). A row that fails this would make every later balance pass of the bank fail.
bool balancesFitWith(Database& db, const QString& bank, const QDate& date, const QString& payment,
                     const QString& deposit);
