#pragma once
#include <QRect>
#include <utility>

class QGroupBox;
class QLabel;
class QWidget;

// The rows a frame's caption takes as the frame draws it: {first, last}, from the frame's top.
// Found as the pixels that change when the caption's colour changes, the frame drawn without
// its controls.
std::pair<int, int> captionRows(QGroupBox* frame);
// The top of the topmost control inside a frame.
int firstControlTop(const QGroupBox* frame);
// Where a widget draws its letters (in its WindowText colour), in its own coordinates: the
// pixels that change when that colour changes. Empty when it draws none.
QRect inkRect(QWidget* w);
// The row just below a one-line label's letters' baseline, in the label's coordinates: where
// the foot of a capital "H" ends when the label draws one instead of its text.
int baselineOf(QLabel* l);
