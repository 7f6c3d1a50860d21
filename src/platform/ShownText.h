#pragma once
#include <QString>

class QAbstractItemView;

// How the program draws a stored text wherever it shows one: in the grids, lists, trees,
// combo box lists, labels, charts, printouts, message boxes and window titles, and in the
// register's export. A control character (C0 and C1, NUL, tab and line breaks among them,
// and DEL) and the line and paragraph separators are drawn as a blank, as Qt's own text
// boxes draw them: a text another program stored with a NUL in it is neither ended early
// nor broken across lines, and reads the same wherever it is shown. Every other character,
// a direction mark included, is drawn as it is.
QString shownText(const QString& text);

// A message box's text: the program's own words keep their line breaks (CR and LF), and a
// stored text set inside them, between U+2068 and its U+2069 (base/StoredText.h), is drawn
// as shownText draws it.
QString shownMessage(const QString& text);

// The items of a list or tree are drawn as shownText draws them; their texts stay as they are.
void drawItemsAsShown(QAbstractItemView* view);
