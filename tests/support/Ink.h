#pragma once
#include <utility>

class QGroupBox;

// The rows a frame's caption takes as the frame draws it: {first, last}, from the frame's top.
// Found as the pixels that change when the caption's colour changes, the frame drawn without
// its controls.
std::pair<int, int> captionRows(QGroupBox* frame);
// The top of the topmost control inside a frame.
int firstControlTop(const QGroupBox* frame);
