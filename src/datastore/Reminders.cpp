#include "datastore/Reminders.h"

#include "datastore/Database.h"

namespace Reminders {

int count(Database& db, const QString& user)
{
    return int(db.scalarInt("select count(*) from Remind where UID = ?1", user));
}
qint64 dueCount(Database& db, const QString& user, const QDate& day)
{
    // Only a date that reads as one is due, as the reminder list highlights them: a date
    // another program stored in another form ("05/12/2026") sorts before every stored
    // date, yet falls on no day.
    Query q(db, "select RemindDate from Remind where RemindDate < ?1 and UID = ?2");
    q.bindAll(day.addDays(1), user);
    qint64 due = 0;
    while (q.next())
        if (q.date(0).isValid()) ++due;
    return due;
}

std::vector<Reminder> listFor(Database& db, const QString& user)
{
    Query q(db, "select RemindNo, RemindDate, RemindDesc, Recur, RecurInt from Remind"
                " where UID = ?1 order by RemindDate, RemindNo");
    q.bindAll(user);
    std::vector<Reminder> out;
    while (q.next()) out.push_back({q.integer(0), q.date(1), q.text(2), q.text(3), q.text(4)});
    return out;
}

void add(Database& db, const QString& user, const QDate& date, const QString& desc, const QString& recur,
         const QString& interval)
{
    db.exec("insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID) values (?1, ?2, ?3, ?4, ?5)", date, desc,
            recur, interval, user);
}

bool remove(Database& db, const QString& user, qint64 num, const std::function<bool(const Reminder&)>& asShown)
{
    Transaction tx(db);
    {
        // Under the write lock: the reminder another program renamed or moved since it was
        // listed is not the one the person chose.
        Query q(db, "select RemindNo, RemindDate, RemindDesc, Recur, RecurInt from Remind"
                    " where RemindNo = ?1 and UID = ?2");
        q.bindAll(num, user);
        if (!q.next() || !asShown({q.integer(0), q.date(1), q.text(2), q.text(3), q.text(4)})) return false;
    }
    db.exec("delete from Remind where RemindNo = ?1 and UID = ?2", num, user);
    tx.commit();
    return true;
}

bool moveOn(Database& db, const QString& user, const std::function<Moves(const std::vector<Reminder>&)>& plan)
{
    Transaction tx(db);
    // Read and moved under one write lock: no other program's change comes between.
    const Moves moves = plan(listFor(db, user));
    if (!moves) return false;
    Query up(db, "update Remind set RemindDate = ?1 where RemindNo = ?2 and UID = ?3");
    for (const auto& [num, date] : *moves) {
        up.reset();
        up.bindAll(date, num, user);
        up.exec();
    }
    tx.commit();
    return true;
}

}  // namespace Reminders
