#pragma once
// How names compare, written out here from Unicode's own definitions, for the tests to hold
// the program against: which characters draw as a blank or as nothing, what a name is
// stored as, when a name is no name, and when two names read alike. Unicode's data come from
// ICU (the NFKC case fold, the confusables' skeletons, the scripts of each character, the
// characters recommended for identifiers); the rules that put them together are this file's.
#include <QString>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>

#include <bitset>
#include <utility>

namespace namerule {

inline bool inRanges(char32_t u, std::initializer_list<std::pair<char32_t, char32_t>> ranges)
{
    for (const auto& [first, last] : ranges)
        if (u >= first && u <= last) return true;
    return false;
}

// Unicode's default ignorable code points (DerivedCoreProperties.txt).
inline bool defaultIgnorable(char32_t u)
{
    return inRanges(u, {{0x00AD, 0x00AD},
                        {0x034F, 0x034F},
                        {0x061C, 0x061C},
                        {0x115F, 0x1160},
                        {0x17B4, 0x17B5},
                        {0x180B, 0x180F},
                        {0x200B, 0x200F},
                        {0x202A, 0x202E},
                        {0x2060, 0x206F},
                        {0x3164, 0x3164},
                        {0xFE00, 0xFE0F},
                        {0xFEFF, 0xFEFF},
                        {0xFFA0, 0xFFA0},
                        {0xFFF0, 0xFFF8},
                        {0x1BCA0, 0x1BCA3},
                        {0x1D173, 0x1D17A},
                        {0xE0000, 0xE0FFF}});
}

// The explicit direction controls: embeddings, overrides, isolates.
inline bool directionControl(char32_t u) { return inRanges(u, {{0x202A, 0x202E}, {0x2066, 0x2069}}); }

// Drawn as a blank: the controls (Cc) and the separators (Zs, Zl, Zp).
inline bool drawnAsBlank(char32_t u)
{
    return inRanges(u, {{0x0000, 0x0020},
                        {0x007F, 0x00A0},
                        {0x1680, 0x1680},
                        {0x2000, 0x200A},
                        {0x2028, 0x2029},
                        {0x202F, 0x202F},
                        {0x205F, 0x205F},
                        {0x3000, 0x3000}});
}

// Drawn as nothing: the default ignorables, the format characters (Cf) that are not
// prepended concatenation marks (those draw their sign: U+0600 to U+0605, U+06DD, U+070F,
// U+0890, U+0891, U+08E2, U+110BD, U+110CD) and are not default ignorable already (the
// interlinear annotation marks, the Egyptian hieroglyph format controls), and the braille
// blank.
inline bool drawnAsNothing(char32_t u)
{
    return defaultIgnorable(u) || inRanges(u, {{0xFFF9, 0xFFFB}, {0x13430, 0x1343F}, {0x2800, 0x2800}});
}

// The code points of a text; half a character (a lone surrogate) is stored and drawn as
// U+FFFD.
inline std::u32string codePoints(const QString& s)
{
    std::u32string out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += QChar::surrogateToUcs4(c, s.at(i + 1));
            ++i;
        } else {
            out += c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode());
        }
    }
    return out;
}

inline QString text(const std::u32string& u) { return QString::fromUcs4(u.data(), qsizetype(u.size())); }

inline QString fromIcu(const icu::UnicodeString& u)
{
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}
inline icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

// The name as drawn: each blank a U+0020, nothing for what draws nothing.
inline QString drawn(const QString& s)
{
    std::u32string out;
    for (const char32_t u : codePoints(s))
        if (drawnAsBlank(u))
            out += U' ';
        else if (!drawnAsNothing(u))
            out += u;
    return text(out);
}

inline QString trimmedBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' ')) --to;
    return s.mid(from, to - from);
}

// The name as names compare: drawn, then Unicode's NFKC case fold, trimmed.
inline QString key(const QString& s)
{
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(err);
    return trimmedBlanks(fromIcu(fold->normalize(toIcu(drawn(s)), err)));
}

inline bool noName(const QString& s) { return key(s).isEmpty(); }

// A typed name as stored: no direction control in it, nothing drawn as a blank or as nothing
// at either end.
inline QString stored(const QString& typed)
{
    std::u32string u;
    for (const char32_t c : codePoints(typed))
        if (!directionControl(c)) u += c;
    auto edge = [](char32_t c) { return drawnAsBlank(c) || drawnAsNothing(c); };
    size_t from = 0, to = u.size();
    while (from < to && edge(u[from])) ++from;
    while (to > from && edge(u[to - 1])) --to;
    return text(u.substr(from, to - from));
}

// ---- names that read alike ----

inline const USpoofChecker* spoof()
{
    static USpoofChecker* sc = [] {
        UErrorCode err = U_ZERO_ERROR;
        USpoofChecker* c = uspoof_open(&err);
        uspoof_setChecks(c, USPOOF_CONFUSABLE, &err);
        return c;
    }();
    return sc;
}

inline QString skeleton(const QString& s)
{
    icu::UnicodeString out;
    UErrorCode err = U_ZERO_ERROR;
    uspoof_getSkeletonUnicodeString(spoof(), 0, toIcu(s), out, &err);
    return fromIcu(out);
}

using Scripts = std::bitset<USCRIPT_CODE_LIMIT>;

// A character's scripts as UTS 39 (section 5.1) augments them: its script extensions, Han
// also Han with Bopomofo, Japanese and Korean, Hiragana and Katakana also Japanese, Hangul
// also Korean, Bopomofo also Han with Bopomofo; Common and Inherited are every script.
inline Scripts augmentedScripts(char32_t c)
{
    UScriptCode codes[USCRIPT_CODE_LIMIT];
    UErrorCode err = U_ZERO_ERROR;
    const int n = uscript_getScriptExtensions(UChar32(c), codes, USCRIPT_CODE_LIMIT, &err);
    Scripts s;
    for (int i = 0; i < n; ++i) s.set(size_t(codes[i]));
    if (s[USCRIPT_COMMON] || s[USCRIPT_INHERITED]) return Scripts().set();
    if (s[USCRIPT_HAN]) s.set(USCRIPT_HAN_WITH_BOPOMOFO).set(USCRIPT_JAPANESE).set(USCRIPT_KOREAN);
    if (s[USCRIPT_HIRAGANA] || s[USCRIPT_KATAKANA]) s.set(USCRIPT_JAPANESE);
    if (s[USCRIPT_HANGUL]) s.set(USCRIPT_KOREAN);
    if (s[USCRIPT_BOPOMOFO]) s.set(USCRIPT_HAN_WITH_BOPOMOFO);
    return s;
}

// The scripts every character of the text is of (its resolved script set).
inline Scripts resolvedScripts(const QString& s)
{
    Scripts all = Scripts().set();
    for (const char32_t c : codePoints(s)) all &= augmentedScripts(c);
    return all;
}

// A letter, mark or number that Unicode does not recommend for identifiers in general use.
inline bool holdsRareLetter(const QString& s)
{
    UErrorCode err = U_ZERO_ERROR;
    const icu::UnicodeSet* common = uspoof_getRecommendedUnicodeSet(&err);
    for (const char32_t c : codePoints(s)) {
        const int8_t t = u_charType(UChar32(c));
        const bool letterMarkNumber = (t >= U_UPPERCASE_LETTER && t <= U_OTHER_NUMBER);
        if (letterMarkNumber && !common->contains(UChar32(c))) return true;
    }
    return false;
}

// The three forms two names are held side by side in: as they fold, the fold in capitals,
// and as written (drawn, in their own letter case, composed).
inline QString folded(const QString& s) { return key(s); }
inline QString capitals(const QString& s) { return fromIcu(toIcu(key(s)).toUpper(icu::Locale::getRoot())); }
inline QString written(const QString& s) { return trimmedBlanks(drawn(s)).normalized(QString::NormalizationForm_C); }

// A new name reads as a stored one: the same name, or in some form one skeleton while the
// two are no names of one script or one of them needs a letter outside general use.
inline bool readAlike(const QString& typed, const QString& other)
{
    if (noName(typed)) return false;
    if (key(typed) == key(other)) return true;
    for (auto form : {&folded, &capitals, &written}) {
        const QString a = form(typed), b = form(other);
        if (skeleton(a) != skeleton(b)) continue;
        if ((resolvedScripts(a) & resolvedScripts(b)).none()) return true;
        if (holdsRareLetter(a) || holdsRareLetter(b)) return true;
    }
    return false;
}

}  // namespace namerule
