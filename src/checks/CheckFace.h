#pragma once
#include "common/Colours.h"
#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// The pieces of the check previews' face, shared by the personal and the business preview.
namespace CheckFace {

constexpr quint32 WindowColour = Colours::Window;
constexpr quint32 FaceColour = 0xC0FFC0;
constexpr quint32 TitleColour = 0x80FFFF;

// The check face: a picture box with the face colour.
QFrame* face(QFrame* f, const QRect& r);
// The title strip in the face's upper left corner: Picture2 holding the picture Picture3.
void title(QFrame* picture2, QLabel* picture3, const QRect& r);
// A caption printed on the face.
void caption(QLabel* l, const QString& text, const QRect& r, quint32 back = 0, bool transparent = true);
// A value label: plain text (whatever the register holds is shown as it stands), face colour.
void value(QLabel* l, const QRect& r, bool wrap = false);

}  // namespace CheckFace
