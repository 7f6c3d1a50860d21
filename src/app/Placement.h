#pragma once
#include <QMargins>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QStringView>

#include <optional>
#include <span>

class App;
class Form;
class QWidget;

// Every window places itself: it centres itself on the screen and, in most windows, centres its
// borderless frame `FrameMain` (which holds all its controls) inside itself, so the layout stays
// in the middle of the window at any size. Each window names its row in one table; the rows
// differ in what they centre, when, and in a few fixed sizes and offsets.
//
// All sizes and positions here are in twips and may be fractional or negative.

// What a placement centres.
enum PlaceStep : unsigned {
    PlaceNothing = 0,
    // window left := (screen width − window width) / 2, top likewise (outer size, whole screen)
    CentreOnScreen = 1,
    // FrameMain left := (window width − frame width) / 2, top likewise; by the window's OUTER
    // size, so the frame sits right of and below the middle of the inner area by half of
    // what the borders and the title bar take
    CentreFrame = 2,
};

// Which handler is placing the window.
enum class PlaceOn {
    Either,  // the resize placement when the row has one, otherwise the load placement
    Load,
    Resize,
};

// One window's placement.
struct PlacementRow {
    const char* window;    // the window's class name, its objectName
    unsigned onLoad;       // PlaceStep flags the load runs
    unsigned onResize;     // PlaceStep flags the resize handler runs
    double width = 0;      // outer width set before centring; 0 keeps the window's own
    double height = 0;     // outer height set before centring; 0 keeps the window's own
    double topOffset = 0;  // added to the centred top
};

// Every window's row.
std::span<const PlacementRow> PlacementRows();
// The row of a window by its class name (exact letter case), or null.
const PlacementRow* FindPlacementRow(QStringView window);

// What the placement starts from.
struct PlacementInput {
    QSizeF screen;                  // the whole screen
    QSizeF window;                  // the window's outer size
    bool maximised = false;         // a maximised (or full-screen) window cannot be moved or sized
    bool minimised = false;         // a minimised window is not placed at all
    std::optional<QSizeF> frame;    // FrameMain's size, when the window has one
    std::optional<QRectF> content;  // where FrameMain's shown controls lie in it
    std::optional<QSizeF> area;     // the size of what FrameMain lies in (the inner area), at the
                                    // window's size now
};

// What the placement changes; an empty member is left as it is.
struct Placement {
    std::optional<QSizeF> windowSize;  // outer size, when the row sets one
    std::optional<QPointF> windowPos;  // outer left and top on the screen
    std::optional<QPointF> framePos;   // FrameMain's left and top in the window's inner area
};

// The placement from numbers alone. A size the row sets comes first and the centring uses it,
// which is where the window would end after the size change placed it again. A frame centred
// by the outer size sits low by half the title bar (and a menu bar): when that would cut its
// controls off at the bottom or the right of the area, it moves up or left until it ends
// there, never so far that they are cut at the top or the left.
Placement ComputePlacement(const PlacementRow& row, PlaceOn on, const PlacementInput& in);

// The title bar and borders the window manager puts around a window, in pixels: the window's
// own once it is framed; before that (a window is framed only after it is first shown) those of
// the last framed window, as a window manager frames its windows alike; none for a window
// without a title bar or where nothing was framed yet.
QMargins WindowFrame(Form& w);
// Their width and height.
QSize WindowDecoration(Form& w);
// The width and height of the frame the window manager has put around the shown window, as
// it reports it now; none before the window is framed.
QSize OwnDecoration(const QWidget& w);
// What a framed window showed of its decoration: the guess for windows not framed yet.
void RememberDecoration(App& app, const QSize& decoration);

// Places a window by its row: call it from the window's load and/or its Form_Resize, as the
// row says. A window whose load and resize placements differ passes PlaceOn::Load from its load.
// Never fails: a step that cannot be done is skipped. The window is placed by its outer size
// with the decoration above, and placed again once the window manager has framed it.
void PlaceWindow(Form& w, PlaceOn on = PlaceOn::Either);
