#include "datastore/CaseFold.h"

#include <sqlite3.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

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

bool isAsciiBlank(char c) { return (c >= 0 && c < 0x20) || c == 0x7F; }

enum class Drawn { AsItIs, Blank, Nothing };

// How the program draws the character: as a blank (a control character, as Qt's text boxes
// draw each, and every space, line and paragraph separator, U+0020 among them), as nothing
// (every format character but those that draw a sign of their own, the prepended
// concatenation marks such as the Arabic number sign U+0600; the braille blank, a pattern of
// no dots; the other default ignorable code points), or as it is. The default ignorables are
// asked after only when askIgnorable: the fold leaves them out itself.
Drawn drawnAs(UChar32 c, bool askIgnorable = true)
{
    if (c < 0x80) return (c <= 0x20 || c == 0x7F) ? Drawn::Blank : Drawn::AsItIs;
    if (c == 0x2800) return Drawn::Nothing;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return Drawn::Blank;
    case U_FORMAT_CHAR:
        return u_hasBinaryProperty(c, UCHAR_PREPENDED_CONCATENATION_MARK) ? Drawn::AsItIs : Drawn::Nothing;
    default:
        return askIgnorable && u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ? Drawn::Nothing
                                                                                          : Drawn::AsItIs;
    }
}

// The UTF-8 text with each blank a U+0020 and what draws nothing left out (but for the
// default ignorables, which the fold that follows leaves out), into out; false when that
// changes nothing (out is then left alone). Bytes that are no UTF-8 stay as they are.
bool drawnUtf8(const char* p, int32_t n, std::string& out)
{
    bool changed = false;
    int32_t i = 0;
    while (i < n) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(p, i, n, c);
        const Drawn d = (c < 0 || c == 0x20) ? Drawn::AsItIs : drawnAs(c, false);
        const bool blank = d == Drawn::Blank;
        const bool nothing = d == Drawn::Nothing;
        if (!blank && !nothing) {
            if (changed) out.append(p + start, size_t(i - start));
            continue;
        }
        if (!changed) {
            changed = true;
            out.assign(p, size_t(start));
        }
        if (blank) out.push_back(' ');
    }
    return changed;
}

// The same on a text of the program. A lone surrogate, half of a character, is stored (as
// UTF-8) and drawn as the replacement character U+FFFD, and reads as one here.
QString drawnUtf16(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const int32_t n = int32_t(text.size());
    int32_t i = 0;
    while (i < n) {
        const int32_t start = i;
        UChar32 c = 0;
        U16_NEXT(s, i, n, c);
        const Drawn d = c == 0x20 ? Drawn::AsItIs : drawnAs(c);
        if (U_IS_SURROGATE(c))
            out += QChar(QChar::ReplacementCharacter);
        else if (d == Drawn::Blank)
            out += QLatin1Char(' ');
        else if (d == Drawn::AsItIs)
            out.append(QStringView(s + start, i - start));
    }
    return out;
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
    // character the fold drops or changes but A to Z, and the controls, which are blanks.
    if (isAscii(p, n)) {
        char* out = static_cast<char*>(sqlite3_malloc(n + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        for (int i = 0; i < n; ++i) {
            const char c = p[i];
            out[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : isAsciiBlank(c) ? ' ' : c;
        }
        out[n] = '\0';
        sqlite3_result_text(ctx, out, n, sqlite3_free);
        return;
    }
    std::string drawn;
    const bool changed = drawnUtf8(p, n, drawn);
    std::string folded;
    if (!(changed ? foldUtf8(drawn.data(), int(drawn.size()), folded) : foldUtf8(p, n, folded))) {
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
    const QString drawn = drawnUtf16(text);
    const icu::Normalizer2* fold = nfkcCasefold();
    if (!fold) return drawn.toCaseFolded();
    UErrorCode err = U_ZERO_ERROR;
    const icu::UnicodeString src(false, reinterpret_cast<const char16_t*>(drawn.utf16()), int32_t(drawn.size()));
    const icu::UnicodeString out = fold->normalize(src, err);
    if (U_FAILURE(err)) return drawn.toCaseFolded();
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

bool isNoName(const QString& typed) { return foldedText(typed).trimmed().isEmpty(); }

QString drawnName(const QString& name) { return drawnUtf16(name).trimmed(); }

bool isDirectionControl(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

QString nameAsStored(const QString& typed)
{
    QString kept;
    kept.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += typed.at(++i);
        } else if (c.isSurrogate()) {
            kept += QChar(QChar::ReplacementCharacter);
        } else if (!isDirectionControl(c.unicode())) {
            kept += c;
        }
    }
    const auto* s = reinterpret_cast<const char16_t*>(kept.utf16());
    const int32_t n = int32_t(kept.size());
    auto edge = [](UChar32 c) { return drawnAs(c) != Drawn::AsItIs; };
    int32_t from = 0;
    while (from < n) {
        int32_t next = from;
        UChar32 c = 0;
        U16_NEXT(s, next, n, c);
        if (!edge(c)) break;
        from = next;
    }
    int32_t to = n;
    while (to > from) {
        int32_t before = to;
        UChar32 c = 0;
        U16_PREV(s, 0, before, c);
        if (!edge(c)) break;
        to = before;
    }
    return kept.mid(from, to - from);
}
