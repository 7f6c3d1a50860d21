// Times fold(), the comparison of names, on 100,000 names (or the count given): the
// names compared with one typed name as a look-up compares them (fold on each side), once
// with names beyond ASCII and once with plain ASCII names; and the summary's memo search
// over the same rows. Each the median of seven runs, on a connection in memory.
#include "BenchSupport.h"
#include "datastore/CaseFold.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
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
    sqlite3_close(h);
    std::printf("names %d\n", n);
    std::printf("beyond ASCII, fold(x) = fold(?): %.1f ms (%lld found)\n", wideMs, found[0]);
    std::printf("ASCII, fold(x) = fold(?):        %.1f ms (%lld found)\n", plainMs, found[1]);
    std::printf("beyond ASCII, fold(x) like ?:    %.1f ms (%lld found)\n", memoMs, found[2]);
    return 0;
}
