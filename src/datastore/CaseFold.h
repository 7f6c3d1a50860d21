#pragma once

struct sqlite3;

// Names compare in any letter case, in every alphabet: "Café" and "CAFÉ", "Ωμέγα" and
// "ΩΜΈΓΑ" are one name. The columns' own NOCASE collation folds only A to Z, and it
// stays as it is so that the file and its indexes read the same in any SQLite tool;
// the program's statements compare names through the SQL function
//
//     fold(x)  the text x case-folded as Qt folds it (a NULL stays NULL)
//
// as in "fold(CatName) = fold(?1)" or "fold(Memo) like fold(?1) escape '\'". Plain
// English texts fold exactly as NOCASE compares them. A look-up that takes one row puts
// "CatName = ?1 desc" first in its order: a name an older file holds twice, as "Café"
// and "CAFÉ", then keeps finding the row it found before. Registered on each connection
// the program opens; returns false when SQLite refused it.
bool installCaseFold(sqlite3* db);
