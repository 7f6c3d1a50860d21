#pragma once
#include <QString>

// A stored text (a user's, a bank's or an account's name, a payee, a memo) set inside one of
// the program's own sentences: a message, a window title, a chart title, a printed line. Its
// direction ends where it ends: it stands between U+2068 (first strong isolate) and U+2069
// (pop directional isolate), so a right-to-left override or embedding typed into a bank's
// name turns that name around and nothing of the sentence after it. The isolates the text
// opens itself are closed before the one that sets it apart, and a closing U+2069 of its own
// that closes nothing is left out: it would end the isolation early. Nothing else changes;
// how its control characters are drawn is the drawing's concern (platform/ShownText.h).
QString isolated(const QString& stored);

// The most characters (as a reader counts them: a letter with its accents is one) of a
// stored text a message shows. Forty of the widest letters still fit a message box beside
// the words around them; a longer name, or an amount another program stored, would widen the
// box past the screen's room and run off its edge mid-word.
constexpr int MaxShownInMessage = 40;

// The text as a message shows it: past MaxShownInMessage characters, its first ones and an
// ellipsis ("…"); whole otherwise.
QString shortenedForMessage(const QString& stored);

// A stored text set inside a message: shortened, then isolated.
QString inMessage(const QString& stored);
