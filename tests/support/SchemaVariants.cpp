#include "SchemaVariants.h"

#include "datastore/Database.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>

namespace {

const QStringList kTables = {"Users",       "Banks",   "CurrentBank", "Transactions", "Category",
                             "SubCategory", "Account", "Remind",      "GraphData",    "Work"};

// Lays the table down again, empty, from its own definition as changed.
void redefine(Database& db, const QString& table, const std::function<QString(QString)>& change)
{
    const QString sql = db.scalarText("select sql from sqlite_master where type = 'table' and name = ?1", table);
    db.exec(qPrintable("drop table \"" + table + "\""));
    db.exec(qPrintable(change(sql)));
}

QString replaced(QString sql, const QString& from, const QString& to) { return sql.replace(from, to); }

// The definition with one more column before its closing parenthesis.
QString withColumn(const QString& sql, const QString& column)
{
    return sql.left(sql.lastIndexOf(')')) + ", " + column + ")";
}

void change(Database& db, const QString& name)
{
    if (name == "TransNum not numbered") {
        redefine(db, "Transactions", [](QString s) {
            return replaced(s, "TransNum integer primary key autoincrement", "TransNum integer");
        });
    } else if (name == "RemindNo a key without autoincrement") {
        redefine(db, "Remind", [](QString s) {
            return replaced(s, "RemindNo integer primary key autoincrement", "RemindNo integer primary key");
        });
    } else if (name == "Users a view") {
        db.exec("drop table Users");
        db.exec("create view Users as select 1 as UserNum, 'ann' as UserName, 'x' as UserPswd, 1 as Admin");
    } else if (name == "an extra NOT NULL column") {
        redefine(db, "Users", [](QString s) { return withColumn(s, "Email text not null"); });
    } else if (name == "every column blob") {
        for (const QString& table : kTables)
            redefine(db, table, [](QString s) {
                s.replace("integer primary key autoincrement", "blob primary key");
                return s.replace(QRegularExpression("\\b(integer|text)\\b"), "blob");
            });
    } else if (name == "Users without rowid") {
        redefine(db, "Users", [](QString s) {
            return replaced(s, "UserName text collate nocase", "UserName text collate nocase primary key") +
                   " without rowid";
        });
    } else if (name == "a column of ours made a key") {
        redefine(db, "Category", [](QString s) { return replaced(s, "CatNum integer", "CatNum integer primary key"); });
    } else if (name == "extra table, extra column that takes NULL") {
        db.exec("create table Notes (Body text not null)");
        db.exec("alter table Banks add column Branch text");
    } else if (name == "extra NOT NULL column with a default") {
        db.exec("alter table Users add column Theme text not null default 'plain'");
    } else if (name == "no NOCASE, no listing indexes") {
        for (const QString& table : kTables) redefine(db, table, [](QString s) { return s.remove(" collate nocase"); });
    } else if (name == "empty CurrentBank") {
        db.exec("delete from CurrentBank");
    } else {
        qFatal("no schema variant %s", qPrintable(name));
    }
}

// The program's own tables, written by SQLite into a new file of another text encoding.
void makeUtf16(const QString& folder, const QString& file)
{
    QStringList definitions;
    {
        QTemporaryDir scratch;
        Database ours(scratch.path());
        ours.OpenDB();
        Query q(ours, "select sql from sqlite_master where sql is not null and name not like 'sqlite%'"
                      " order by rowid");
        while (q.next()) definitions << q.text(0);
    }
    QDir().mkpath(folder);
    sqlite3* h = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &h);
    sqlite3_exec(h, "pragma encoding = 'UTF-16le'", nullptr, nullptr, nullptr);
    for (const QString& sql : definitions) sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(h, "insert into CurrentBank values (0)", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

}  // namespace

const std::vector<SchemaVariant>& schemaVariants()
{
    static const std::vector<SchemaVariant> all = {
        {"TransNum not numbered", "column Transactions.TransNum is not declared integer primary key autoincrement"},
        {"RemindNo a key without autoincrement",
         "column Remind.RemindNo is not declared integer primary key autoincrement"},
        {"Users a view", "Users is a view, not a table"},
        {"an extra NOT NULL column", "column Users.Email is NOT NULL without a default value"},
        {"every column blob", "column Users.UserNum is declared blob, not integer"},
        {"UTF-16", "the text encoding is UTF-16le, not UTF-8"},
        {"Users without rowid", "table Users has no rowid"},
        {"a column of ours made a key", "column Category.CatNum is part of a primary key"},
        {"extra table, extra column that takes NULL", {}},
        {"extra NOT NULL column with a default", {}},
        {"no NOCASE, no listing indexes", {}},
        {"empty CurrentBank", {}},
    };
    return all;
}

QString makeSchemaVariant(const QString& folder, const QString& name)
{
    Database db(folder);
    const QString file = QDir(db.atRestFolder()).filePath(Database::FileName);
    if (name == "UTF-16") {
        makeUtf16(db.atRestFolder(), file);
        return file;
    }
    db.OpenDB();
    change(db, name);
    db.CloseDB();
    return file;
}
