#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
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
// The reminders to move, each with its new date; nothing when the file no longer holds what
// the person saw.
using Moves = std::optional<std::vector<std::pair<qint64, QDate>>>;
// Moves reminders of the user on in one write transaction: plan gets the user's reminders as
// the file holds them, read under its write lock, and says which move where, or that none
// may. All of them move or none; false when plan refused.
bool moveOn(Database& db, const QString& user, const std::function<Moves(const std::vector<Reminder>&)>& plan);

}  // namespace Reminders
