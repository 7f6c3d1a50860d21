#pragma once
#include <QRect>
#include <QString>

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
class QLabel;
// A label of the design on the window's green: its place, text, font and alignment,
// the font shrunk until the text fits.
QLabel* designLabel(QLabel* l, const QRect& place, const QString& text, const QFont& font,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// Shrinks a label's font until its (wrapped) text fits the label's design size:
// substitute fonts run wider than the ones the layout was drawn with.
void fitLabelText(QLabel* l);
