#pragma once
#include <QDate>
#include <QString>

// The short date every window shows and prints: month/day/year without leading zeros,
// "1/5/2004". A null date gives the empty text.
QString shortDateText(const QDate& d);

// Reads "M/d/yyyy" (leading zeros allowed, blanks around ignored); a null date for anything
// else, an impossible day such as 2/30/2004 included.
QDate parseShortDate(const QString& text);
