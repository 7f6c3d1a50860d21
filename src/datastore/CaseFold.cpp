#include "datastore/CaseFold.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace {

void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (!p) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Most names are plain ASCII, and a search runs this once a row: fold those
    // without the round trip through UTF-16.
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(p[i]) < 0x80;
    if (ascii) {
        char* out = static_cast<char*>(sqlite3_malloc(n + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < n; ++i) out[i] = (p[i] >= 'A' && p[i] <= 'Z') ? char(p[i] + ('a' - 'A')) : p[i];
        out[n] = '\0';
        sqlite3_result_text(ctx, out, n, sqlite3_free);
        return;
    }
    // One name however its letters are composed: "é" typed as one letter or as "e" and its
    // accent. Decomposed, folded and composed again (Unicode's canonical caseless match),
    // so that a letter whose capital has no composed form ("İ") folds as its parts do.
    const QByteArray folded = QString::fromUtf8(p, n)
                                  .normalized(QString::NormalizationForm_D)
                                  .toCaseFolded()
                                  .normalized(QString::NormalizationForm_C)
                                  .toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool installCaseFold(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      foldFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}
