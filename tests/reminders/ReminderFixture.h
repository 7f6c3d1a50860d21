#pragma once
#include "Fixtures.h"
#include "platform/FlexGrid.h"
#include "reminders/frmChkList.h"

#include <QTest>

// Today in every reminder test (a Saturday).
inline QDate today() { return QDate(2026, 3, 14); }

// Stores a reminder as the window stores one; returns its RemindNo.
inline qint64 addReminder(Database& db, const QString& uid, const QDate& date, const QString& desc,
                          const QString& recur = "No", const QString& interval = " ")
{
    db.exec("insert into Remind (RemindDate, RemindDesc, Recur, RecurInt, UID)"
            " values (?1, ?2, ?3, ?4, ?5)",
            date, desc, recur, interval, uid);
    return db.lastInsertId();
}

// Signs the user in and opens the reminder list as the main window's button does.
inline frmChkList& openReminders(TestApp& t, const QString& user = "ann")
{
    t.db();
    t.env.clock = QDateTime(today(), QTime(9, 5));
    t->state().CurrentUser = user;
    return t->forms().show<frmChkList>();
}

inline bool rowIs(FlexGrid& g, int r, quint32 colour)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (g.CellBackColor(r, c) != colour) return false;
    return true;
}

inline bool rowBold(FlexGrid& g, int r)
{
    for (int c = 0; c < g.Cols(); ++c)
        if (!g.CellFontBold(r, c)) return false;
    return true;
}

inline QStringList rowTexts(FlexGrid& g, int r)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(r, c);
    return out;
}

// The user's reminders as "date|desc|recur|interval", by date.
inline QStringList storedReminders(Database& db, const QString& uid)
{
    Query q(db, "select RemindDate, RemindDesc, Recur, RecurInt from Remind where UID = ?1"
                " order by RemindDate, RemindNo");
    q.bindAll(uid);
    QStringList out;
    while (q.next()) out << QStringList{q.text(0), q.text(1), q.text(2), q.text(3)}.join('|');
    return out;
}
