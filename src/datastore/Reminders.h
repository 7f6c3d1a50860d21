#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Database;

// A user's dated reminders (Remind). Each is reached by its number and its user together,
// so no user reads, moves or deletes another's.
namespace Reminders {

struct Reminder {
    qint64 num = 0;
    QDate date;  // invalid when the stored date does not read as one
    QString desc;
    QString recur;     // "Yes" or "No"
    QString interval;  // "7", "Mthly", another number of days, or " " for none
};

int count(Database& db, const QString& user);
// How many of the user's reminders are due on or before the day; a stored date that does
// not read as one is never due.
qint64 dueCount(Database& db, const QString& user, const QDate& day);
// The user's reminders by date, then in the order they were added.
std::vector<Reminder> listFor(Database& db, const QString& user);
void add(Database& db, const QString& user, const QDate& date, const QString& desc, const QString& recur,
         const QString& interval);
// Deletes that reminder of the user while the file still holds it as it was listed (asShown,
// asked inside the transaction); false, nothing deleted, when it is gone or no longer so.
bool remove(Database& db, const QString& user, qint64 num, const std::function<bool(const Reminder&)>& asShown);
// Gives each listed reminder of the user its new date: all of them or none.
void setDates(Database& db, const QString& user, const std::vector<std::pair<qint64, QDate>>& dates);

}  // namespace Reminders
