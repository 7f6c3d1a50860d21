#pragma once

struct sqlite3;

// Names compare in any letter case, in every alphabet, however their letters are
// composed: "Café" and "CAFÉ", "Ωμέγα" and "ΩΜΈΓΑ" are one name, and so are "café" typed
// with the letter é and typed as "e" followed by the combining accent (U+0301). The
// columns' own NOCASE collation folds only A to Z, and it stays as it is so that the file
// and its indexes read the same in any SQLite tool; the program's statements compare
// names through the SQL function
//
//     fold(x)  the text x case-folded as Qt folds it, in Unicode's composed form (NFC);
//              a NULL stays NULL
//
// as in "fold(CatName) = fold(?1)" or "fold(Memo) like fold(?1) escape '\'". Plain
// English texts fold exactly as NOCASE compares them. Names are stored as typed, not
// composed: the comparison alone makes the two forms one. A look-up that takes one row
// puts "CatName = ?1 desc" first in its order: a name an older file holds twice, as
// "Café" and "CAFÉ" (or in both forms), then keeps finding the row it found before.
// Registered on each connection the program opens; returns false when SQLite refused it.
bool installCaseFold(sqlite3* db);
