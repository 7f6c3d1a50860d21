// Times fold(), the comparison of names, on 100,000 names (or the count given): the
// names compared with one typed name as a look-up compares them (fold on each side), once
// with names beyond ASCII and once with plain ASCII names; and the summary's memo search
// over the same rows. Then the look for a name that reads as a new one, as a new payee's
// account or a new tree name asks it of a user's accounts, over 5,000 accounts (or the
// second count given). Each the median of seven runs, on a connection in memory.
#include "BenchSupport.h"
#include "datastore/CaseFold.h"
#include "datastore/LookAlike.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

long long countOf(sqlite3* h, const char* sql, const QString& value)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    const QByteArray v = value.toUtf8();
    sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    long long n = -1;
    if (sqlite3_step(st) == SQLITE_ROW) n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    sqlite3* h = nullptr;
    sqlite3_open(":memory:", &h);
    if (!installCaseFold(h)) {
        std::fprintf(stderr, "fold() could not be registered\n");
        return 1;
    }
    sqlite3_exec(h, "create table Names (Plain text, Wide text)", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h, "insert into Names values (?1, ?2)", -1, &ins, nullptr);
    const QString wide[] = {QStringLiteral("Café Ñandú"), QStringLiteral("Οδός Ερμού"), QStringLiteral("Москва Сити"),
                            QStringLiteral("Straße am Hang"), QStringLiteral("Cafe\u0301 de la Gare")};
    for (int i = 0; i < n; ++i) {
        const QByteArray plain = QStringLiteral("Grocer Number %1").arg(i).toUtf8();
        const QByteArray other = (wide[i % 5] + QStringLiteral(" %1").arg(i)).toUtf8();
        sqlite3_bind_text(ins, 1, plain.constData(), int(plain.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, other.constData(), int(other.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);

    long long found[3] = {};
    const double wideMs = medianMs(7, [&] {
        found[0] = countOf(h, "select count(*) from Names where fold(Wide) = fold(?1)", QStringLiteral("CAFÉ ÑANDÚ 0"));
    });
    const double plainMs = medianMs(7, [&] {
        found[1] =
            countOf(h, "select count(*) from Names where fold(Plain) = fold(?1)", QStringLiteral("GROCER NUMBER 7"));
    });
    const double memoMs = medianMs(7, [&] {
        found[2] = countOf(h, "select count(*) from Names where fold(Wide) like fold(?1)", QStringLiteral("%ερμού 1%"));
    });

    // The user's accounts, and a new name looked for among them as Tree::accountNameTaken
    // looks: the names read with the fold's verdict, then each asked whether it reads alike.
    const int accounts = argc > 2 ? std::atoi(argv[2]) : 5000;
    sqlite3_exec(h, "create table Account (AcctName text, UID text)", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h, "insert into Account values (?1, 'ann')", -1, &ins, nullptr);
    for (int i = 0; i < accounts; ++i) {
        const QByteArray name =
            (i % 2 ? QStringLiteral("Grocer Number %1").arg(i) : wide[i % 5] + QString::number(i)).toUtf8();
        sqlite3_bind_text(ins, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    auto taken = [&](const QString& typed) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           "select AcctName, trim(fold(AcctName)) = trim(fold(?1)) from Account where UID = 'ann'"
                           " order by 2 desc",
                           -1, &st, nullptr);
        const QByteArray v = typed.toUtf8();
        sqlite3_bind_text(st, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        bool found = false;
        std::optional<LookAlike> alike;
        while (!found && sqlite3_step(st) == SQLITE_ROW) {
            if (sqlite3_column_int(st, 1)) {
                found = true;
                break;
            }
            if (!alike) alike.emplace(typed);
            found = alike->readsLike(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                                       sqlite3_column_bytes(st, 0)));
        }
        sqlite3_finalize(st);
        return found;
    };
    bool alikeFound[2] = {};
    const double newPlainMs = medianMs(7, [&] { alikeFound[0] = taken(QStringLiteral("Hardware Store")); });
    const double newWideMs = medianMs(7, [&] { alikeFound[1] = taken(QStringLiteral("Москва Сити Новая")); });

    sqlite3_close(h);
    std::printf("names %d\n", n);
    std::printf("beyond ASCII, fold(x) = fold(?): %.1f ms (%lld found)\n", wideMs, found[0]);
    std::printf("ASCII, fold(x) = fold(?):        %.1f ms (%lld found)\n", plainMs, found[1]);
    std::printf("beyond ASCII, fold(x) like ?:    %.1f ms (%lld found)\n", memoMs, found[2]);
    std::printf("accounts %d\n", accounts);
    std::printf("a new ASCII name, none alike:    %.1f ms (%s)\n", newPlainMs, alikeFound[0] ? "taken" : "free");
    std::printf("a new Cyrillic name, none alike: %.1f ms (%s)\n", newWideMs, alikeFound[1] ? "taken" : "free");
    return 0;
}
