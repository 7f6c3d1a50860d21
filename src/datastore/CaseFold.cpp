#include "datastore/CaseFold.h"

#include <sqlite3.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <string>

namespace {

// ICU's NFKC_Casefold: NFKC, full case folding and the removal of the default ignorable
// code points, in one pass. The instance is ICU's own and lives as long as the process.
const icu::Normalizer2* nfkcCasefold()
{
    static const icu::Normalizer2* n = [] {
        UErrorCode err = U_ZERO_ERROR;
        const icu::Normalizer2* made = icu::Normalizer2::getNFKCCasefoldInstance(err);
        return U_SUCCESS(err) ? made : nullptr;
    }();
    return n;
}

bool isAscii(const char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// The folded UTF-8 text, or false when ICU could not fold it.
bool foldUtf8(const char* p, int n, std::string& out)
{
    const icu::Normalizer2* fold = nfkcCasefold();
    if (!fold) return false;
    UErrorCode err = U_ZERO_ERROR;
    icu::StringByteSink<std::string> sink(&out, n + n / 4 + 8);
    fold->normalizeUTF8(0, icu::StringPiece(p, n), sink, nullptr, err);
    return U_SUCCESS(err);
}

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
    // Most names are plain ASCII, and a search runs this once a row: ASCII holds no
    // character the fold drops or changes but A to Z.
    if (isAscii(p, n)) {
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
    std::string folded;
    if (!foldUtf8(p, n, folded)) {
        sqlite3_result_error(ctx, "fold(): the text could not be folded", -1);
        return;
    }
    sqlite3_result_text(ctx, folded.data(), int(folded.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool installCaseFold(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                      foldFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString foldedText(const QString& text)
{
    const icu::Normalizer2* fold = nfkcCasefold();
    if (!fold) return text.toCaseFolded();
    UErrorCode err = U_ZERO_ERROR;
    const icu::UnicodeString src(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    const icu::UnicodeString out = fold->normalize(src, err);
    if (U_FAILURE(err)) return text.toCaseFolded();
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

bool isNoName(const QString& typed) { return foldedText(typed).trimmed().isEmpty(); }
