#pragma once
#include <QString>

struct sqlite3;

// Names compare as Unicode's NFKC case fold compares them: in any letter case, in every
// alphabet, however their letters are composed or written, and without the characters that
// draw nothing. "Café" and "CAFÉ", "Ωμέγα" and "ΩΜΈΓΑ" are one name; so are "café" typed
// with the letter é and typed as "e" followed by the combining accent (U+0301), "ﬁle" (the
// ligature) and "file", "ＡＢＣ" (full-width letters) and "abc", "Straße" and "STRASSE";
// and "alice" is also "ali" + U+200D + "ce" or "alice" + U+200B, whose zero-width joiner
// and space, like the direction marks, the variation selectors and the other default
// ignorable code points, are dropped. A name could otherwise pass for another user's, bank
// or account while it reads exactly alike. The columns' own NOCASE collation folds only A
// to Z, and it stays as it is so that the file and its indexes read the same in any SQLite
// tool; the program's statements compare names through the SQL function
//
//     fold(x)  the text x in Unicode's NFKC case fold (ICU's NFKC_Casefold); a NULL stays
//              NULL
//
// as in "trim(fold(CatName)) = trim(fold(?1))" or "fold(Payor_Payee) = fold(?1)". Plain
// English texts fold exactly as NOCASE compares them. Names are stored as typed: the
// comparison alone makes the spellings one. A look-up that takes one row puts
// "CatName = ?1 desc" first in its order: a name an older file holds twice, as "Café" and
// "CAFÉ" (or "ﬁle" and "file"), then keeps finding the row it found before.
// Registered on each connection the program opens; returns false when SQLite refused it.
bool installCaseFold(sqlite3* db);

// The same fold in the program: what fold(x) gives for the text.
QString foldedText(const QString& text);

// Whether a typed name is no name: nothing is left of it once folded and rid of the blanks
// around it, such as a name of blanks, or of zero-width spaces alone.
bool isNoName(const QString& typed);
