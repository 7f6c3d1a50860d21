#pragma once
#include <QString>

#include <memory>

// Whether a new name reads like a name already there, though its letters are others: a name
// made of letters of another script that draw the same ("аlice" with the Cyrillic а U+0430,
// "Αlice" with the Greek capital alpha, "grоcer" with the Cyrillic о), or of a letter outside
// general use that draws as a common one ("ɑlice" with the Latin alpha U+0251, a letter of
// the phonetic alphabet). Such a name is refused as the duplicate of the name it reads as.
//
// Two names read alike when ICU's spoof checker (Unicode's confusables data) gives them one
// skeleton, as they are written, as they fold (CaseFold.h), or as the fold reads in capitals
// ("НOME" with the Cyrillic Н reads as "HOME", so as "home"), and when either
//  - they are not written in one script: the one is mixed-script, or each is of another script
//    (ICU's mixed-script and whole-script confusables), or
//  - one of them holds a letter, mark or digit outside the characters Unicode recommends for
//    identifiers in general use (ICU's recommended set), such as ɑ.
// Names of one script in letters of general use that only look much alike stay apart: "rn"
// and "m", "aIice" (a capital I) and "alice", "B0B" and "BOB". A person may mean those as
// different names, and each of them is typed as it reads.
//
// Blanks and what draws nothing compare as in CaseFold.h; the direction controls draw
// nothing there, and a stored name holds none (nameAsStored).
class LookAlike {
public:
    // The name a user typed; its skeletons are made once.
    explicit LookAlike(const QString& name);
    ~LookAlike();
    LookAlike(const LookAlike&) = delete;
    LookAlike& operator=(const LookAlike&) = delete;

    // Whether the other name reads as the typed one: it is the same name (CaseFold.h), or one
    // of the look-alikes above.
    bool readsLike(const QString& other) const;

private:
    struct Forms;
    std::unique_ptr<Forms> mine_;
};

// Whether two names read alike, as above.
bool readAlike(const QString& a, const QString& b);
