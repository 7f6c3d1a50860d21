#pragma once
#include "common/Colours.h"
#include <QtGlobal>

class QWidget;

// The summary window's colours (&HBBGGRR). A box keeps the value last written on it
// (frmSummary::backColorOf / foreColorOf), so a greyed box reads back as Greyed.
namespace SummaryColours {

constexpr quint32 Window = Colours::Window;          // the window, its frames and labels
constexpr quint32 Box = Colours::Box;                // usable boxes and the detail labels
constexpr quint32 Greyed = 0x80000000;               // a greyed criterion: the desktop's scroll-bar colour
constexpr quint32 GreyedPaint = 0xC8C8C8;            // what Greyed is painted with
constexpr quint32 Highlight = Colours::SelectedRow;  // the row shown in the details

inline constexpr const char* BackProperty = "BackColor";
inline constexpr const char* ForeProperty = "ForeColor";

void paintBack(QWidget* w, quint32 colour);
void paintFore(QWidget* w, quint32 colour);

}  // namespace SummaryColours

#include "platform/FlexGrid.h"

// Batches a grid's changes for the length of a scope, and switches the redraw back
// on however the scope ends.
class GridBatch {
public:
    explicit GridBatch(FlexGrid& g) : g_(g), was_(g.Redraw()) { g_.setRedraw(false); }
    ~GridBatch() { g_.setRedraw(was_); }
    GridBatch(const GridBatch&) = delete;
    GridBatch& operator=(const GridBatch&) = delete;

private:
    FlexGrid& g_;
    bool was_;
};
