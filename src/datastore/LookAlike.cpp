#include "datastore/LookAlike.h"

#include "datastore/CaseFold.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <array>
#include <optional>

namespace {

// ICU's spoof checker with its confusables data, made once for the process.
const USpoofChecker* checker()
{
    static USpoofChecker* sc = [] {
        UErrorCode err = U_ZERO_ERROR;
        USpoofChecker* made = uspoof_open(&err);
        uspoof_setChecks(made, USPOOF_CONFUSABLE, &err);
        if (U_FAILURE(err)) {
            uspoof_close(made);
            return static_cast<USpoofChecker*>(nullptr);
        }
        return made;
    }();
    return sc;
}

// The characters Unicode recommends for identifiers: the letters, marks and digits of the
// scripts in general use today.
const icu::UnicodeSet* generalUse()
{
    static const icu::UnicodeSet* set = [] {
        UErrorCode err = U_ZERO_ERROR;
        const icu::UnicodeSet* s = uspoof_getRecommendedUnicodeSet(&err);
        return U_SUCCESS(err) ? s : nullptr;
    }();
    return set;
}

icu::UnicodeString unicode(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

icu::UnicodeString nfc(const icu::UnicodeString& s)
{
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(err);
    if (U_FAILURE(err)) return s;
    icu::UnicodeString out = n->normalize(s, err);
    return U_SUCCESS(err) ? out : s;
}

icu::UnicodeString skeleton(const icu::UnicodeString& s)
{
    icu::UnicodeString out;
    UErrorCode err = U_ZERO_ERROR;
    if (const USpoofChecker* sc = checker()) uspoof_getSkeletonUnicodeString(sc, 0, s, out, &err);
    return U_SUCCESS(err) ? out : s;
}

// Holds a letter, mark or digit outside general use.
bool holdsRareLetter(const icu::UnicodeString& s)
{
    const icu::UnicodeSet* common = generalUse();
    if (!common) return false;
    constexpr uint32_t kinds = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    for (int32_t i = 0; i < s.length();) {
        const UChar32 c = s.char32At(i);
        if ((U_GET_GC_MASK(c) & kinds) && !common->contains(c)) return true;
        i += U16_LENGTH(c);
    }
    return false;
}

enum Form { Folded, Capitals, Written, FormCount };

}  // namespace

// A name in the three forms it is compared in, each with its skeleton, made when first asked.
struct LookAlike::Forms {
    QString name;
    std::array<std::optional<icu::UnicodeString>, FormCount> form;
    std::array<std::optional<icu::UnicodeString>, FormCount> skel;

    explicit Forms(const QString& n) : name(n) {}

    const icu::UnicodeString& in(int f)
    {
        if (!form[f]) {
            switch (f) {
            case Folded: form[f] = unicode(foldedText(name).trimmed()); break;
            case Capitals: form[f] = icu::UnicodeString(in(Folded)).toUpper(icu::Locale::getRoot()); break;
            default: form[f] = nfc(unicode(drawnName(name))); break;
            }
        }
        return *form[f];
    }
    const icu::UnicodeString& skeletonIn(int f)
    {
        if (!skel[f]) {
            // A name often reads the same in two forms (written in small letters, it is its
            // fold): one skeleton serves both.
            for (int g = 0; g < f && !skel[f]; ++g)
                if (skel[g] && in(g) == in(f)) skel[f] = skel[g];
            if (!skel[f]) skel[f] = skeleton(in(f));
        }
        return *skel[f];
    }
};

LookAlike::LookAlike(const QString& name) : mine_(std::make_unique<Forms>(name))
{
    for (int f = 0; f < FormCount; ++f) mine_->skeletonIn(f);
}

LookAlike::~LookAlike() = default;

bool LookAlike::readsLike(const QString& other) const
{
    Forms& mine = *mine_;
    if (mine.in(Folded).isEmpty()) return false;
    Forms theirs(other);
    if (theirs.in(Folded) == mine.in(Folded)) return true;
    const USpoofChecker* sc = checker();
    if (!sc) return false;
    for (int f = 0; f < FormCount; ++f) {
        if (theirs.skeletonIn(f) != mine.skeletonIn(f)) continue;
        UErrorCode err = U_ZERO_ERROR;
        const int32_t kind = uspoof_areConfusableUnicodeString(sc, mine.in(f), theirs.in(f), &err);
        if (U_FAILURE(err)) continue;
        if (kind & (USPOOF_MIXED_SCRIPT_CONFUSABLE | USPOOF_WHOLE_SCRIPT_CONFUSABLE)) return true;
        if (holdsRareLetter(mine.in(f)) || holdsRareLetter(theirs.in(f))) return true;
    }
    return false;
}

bool readAlike(const QString& a, const QString& b) { return LookAlike(a).readsLike(b); }
