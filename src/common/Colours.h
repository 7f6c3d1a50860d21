#pragma once
#include <QtGlobal>

// The colours the windows share, as &HBBGGRR values. Values from 0x80000000 up name a
// desktop colour rather than a fixed one; the grids and boxes read them back as written.
namespace Colours {

constexpr quint32 Window = 0x8000;         // the windows' green: forms, frames and their labels
constexpr quint32 Box = 0xC0E0FF;          // the orange of boxes, lists and buttons the user works with
constexpr quint32 White = 0xFFFFFF;        // boxes that stand apart from the window's green
constexpr quint32 Black = 0x000000;        // plain text
constexpr quint32 Red = 0xFF;              // a negative figure and the payment column
constexpr quint32 Blue = 0xFF0000;         // the deposit column; the new user window's prompts
constexpr quint32 SavedRow = 0xC0C0FF;     // a saved register row; the new user window's notes
constexpr quint32 SelectedRow = 0xFF80FF;  // the selected row; the new user window's welcome
constexpr quint32 LoadRow = 0xC0FFFF;      // a grid row as the load lays it out
constexpr quint32 PaleYellow = 0xFFFFC0;   // the row being edited or chosen
constexpr quint32 DueRow = 0x8080FF;       // a reminder or category alarm that is due
constexpr quint32 Navy = 0x800000;         // a grid's header row and column; the about window's web address
constexpr quint32 GridLines = 0x808080;    // the lines between a grid's cells
constexpr quint32 Yellow = 0xFFFF;         // a saved 'Hold' entry
constexpr quint32 Orange = 0x80C0FF;       // the about and splash windows' links and notes

// Desktop colours.
constexpr quint32 DesktopHighlightText = 0x8000000E;  // text on the desktop's highlight
constexpr quint32 DesktopActiveBorder = 0x8000000A;   // a box that is switched off

}  // namespace Colours
