#pragma once
#include <QString>

struct sqlite3;

// Names compare as they read: in any letter case, in every alphabet, however their letters
// are composed or written, every character the program draws as a blank as one blank, and
// without the characters that draw nothing. "Café" and "CAFÉ", "Ωμέγα" and "ΩΜΈΓΑ" are one
// name; so are "café" typed with the letter é and typed as "e" followed by the combining
// accent (U+0301), "ﬁle" (the ligature) and "file", "ＡＢＣ" (full-width letters) and "abc",
// "Straße" and "STRASSE". What draws nothing is no part of a name: the zero-width joiner and
// space, the direction marks and controls, the variation selectors and the other default
// ignorable code points, every other format character but the few that draw a sign (the
// Arabic number signs and their kin), and the braille blank U+2800; so "ali" + U+200D +
// "ce", "alice" + U+200B, "ali" + U+FFF9 + "ce" and "alice" + U+2800 are all "alice". A
// control character (C0, DEL, C1) and every space, line and paragraph separator is drawn as
// a blank, and so is one: "alice" + U+001F is "alice" once trimmed, "ali" + U+0085 + "ce"
// is "ali ce". A name could otherwise pass for another user's, bank or account while it
// reads exactly alike. The columns' own NOCASE collation folds only A to Z, and it stays as
// it is so that the file and its indexes read the same in any SQLite tool; the program's
// statements compare names through the SQL function
//
//     fold(x)  the text x as names compare: every blank as U+0020, what draws nothing left
//              out, then Unicode's NFKC case fold (ICU's NFKC_Casefold); a NULL stays NULL
//
// as in "trim(fold(CatName)) = trim(fold(?1))" or "fold(Memo) like ?1". Plain
// English texts fold exactly as NOCASE compares them. A look-up that takes one row puts
// "CatName = ?1 desc" first in its order: a name an older file holds twice, as "Café" and
// "CAFÉ" (or "ﬁle" and "file"), then keeps finding the row it found before.
// Registered on each connection the program opens; returns false when SQLite refused it.
bool installCaseFold(sqlite3* db);

// The same fold in the program: what fold(x) gives for the text.
QString foldedText(const QString& text);

// Whether a typed name is no name: nothing is left of it once folded and rid of the blanks
// around it, such as a name of blanks, of control characters, or of zero-width spaces alone.
bool isNoName(const QString& typed);

// The name as it is drawn, in its own letter case: each character drawn as a blank a blank
// (U+0020), what draws nothing left out, and no blank around it.
QString drawnName(const QString& name);

// The explicit direction controls: the embeddings and overrides U+202A to U+202E and the
// isolates U+2066 to U+2069. Typed into a name they turn its letters round on the screen
// ("ecila" after U+202E reads "alice") while the letters stay in their order for every
// comparison, so a name holding one could read as another it is not.
bool isDirectionControl(char32_t c);

// A typed name as it is stored: without its direction controls, and without what draws as a
// blank or as nothing at either end; the rest as typed (a lone surrogate, which the file's
// UTF-8 cannot hold, as U+FFFD). A name stored so reads as its letters stand, and compares
// as it reads.
QString nameAsStored(const QString& typed);
