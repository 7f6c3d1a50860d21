#pragma once
#include <QString>
#include <QStringList>

class QComboBox;

// Type-ahead for combo boxes: each typed character drops the list down, the first entry
// (in list order, letter case ignored) that begins with the text typed so far becomes the
// box's text, and its not-yet-typed tail is selected so that typing on replaces it.

// What a combo box shows: its edit text and selection (start and length, in characters).
struct ComboEdit {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// What to do with the box after a key.
struct AutoCompleteResult {
    int key = 0;            // the key the box goes on to handle; 0 drops it
    ComboEdit edit;         // the text and selection to apply
    bool dropDown = false;  // open the list
    int match = -1;         // the entry now chosen in the list, or -1 for none found
};

// One key press (a character code: printable, or 8 Backspace, 13 Enter, other control codes)
// against the box's text, selection and list. Holds no state between calls.
AutoCompleteResult AutoCompleteKeyPress(const ComboEdit& box, const QStringList& list, int key);

// The same key press applied to a real combo box: reads its text, selection and list, applies
// the result and returns the key for the box to handle. A box without an edit text (list-only)
// is left alone and gets the key unchanged.
int AutoCompleteKeyPress(QComboBox& box, int key);

// Routes every key typed into the box (the open list's included) through the type-ahead, after
// any KeyPress handler of the box.
void installAutoComplete(QComboBox* box);
