#pragma once
#include <QRect>
#include <QString>
#include <initializer_list>

class QAbstractButton;
class QFont;
class QWidget;

// Colours and buttons of the design on Qt widgets.
void setBackColor(QWidget* w, quint32 bgr);
void setForeColor(QWidget* w, quint32 bgr);
// Enter presses this button anywhere in the window.
void setDefaultButton(QWidget* window, QAbstractButton* b);
// Escape presses this button anywhere in the window.
void setCancelButton(QWidget* window, QAbstractButton* b);
// Draws a check box's box, or an option button's ring, white with a black tick or dot,
// whatever ground it stands on: on the window's green an unticked box or an unchosen option
// would be a dark outline on dark green.
void drawBoxWhite(QAbstractButton* b);
class QLabel;
// A disabled box keeps its own back colour and letters: it shows a value (a bank's, the user's
// name) or a criterion greyed for a while, and either must still read. Every box the layout
// builder makes is so.
void keepReadableWhenDisabled(QWidget* w);
// A label of the design on the window's green: its place, text, font and alignment,
// the font shrunk until the text fits.
QLabel* designLabel(QLabel* l, const QRect& place, const QString& text, const QFont& font,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Shrinks a label's font until its (wrapped) text fits the label's design size:
// substitute fonts run wider than the ones the layout was drawn with. A one-line caption
// also keeps clear of the control that stands beside it, over the end of its box (fit it
// once that control is made).
void fitLabelText(QLabel* l);
// Fits each label of a group, then gives them all the smallest size any of them needed, so
// the labels of one group read alike.
void fitLabelGroup(std::initializer_list<QLabel*> labels);
// Captions of one row, in one font, with their tops alike but boxes of different heights:
// each draws its line where the shortest box would, so they share their baseline as captions
// drawn from their tops do.
void shareBaseline(std::initializer_list<QLabel*> row);
class QGroupBox;
// Fits the captions of frames so that each one's letters stay inside its frame and stand clear
// of the topmost control inside it: drawn higher than the style would draw them where that
// keeps them at their type size, and shrunk only where even that does not. All of them end at
// the smallest size any of them needed and are drawn alike.
void fitGroupCaptions(std::initializer_list<QGroupBox*> boxes);
class QLineEdit;
// A password box: it shows this character for each one typed.
void setPasswordChar(QLineEdit* e, char c);
