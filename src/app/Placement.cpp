#include "app/Placement.h"

#include "app/App.h"
#include "app/Form.h"
#include "platform/Environment.h"
#include "platform/Twips.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

constexpr unsigned SF = CentreOnScreen | CentreFrame;
constexpr unsigned S = CentreOnScreen;
constexpr unsigned F = CentreFrame;
constexpr unsigned None = PlaceNothing;

// clang-format off
constexpr PlacementRow rows[] = {
    // window              load  resize width  height topOffset
    {"frmSplash",          None, S},     // its own frame keeps its designed place
    {"frmLogin",           None, SF},
    {"frmNewUser",         SF,   SF},
    {"frmUsers",           None, SF},
    {"frmChangePass",      None, SF},
    {"frmExit",            None, SF,   0,    2535},
    {"frmRestore",         S,    None},
    {"frmAbout",           None, S},     // its own frame keeps its designed place
    {"frmIcon",            None, S},
    // The normal-size main window is 10710 x 8655 twips, whatever size the desktop restores
    // it to, and sits 315 twips above the centred position.
    {"frmTransactions",    None, SF,   10710, 8655, -315},
    {"frmHold",            None, SF},
    {"frmBanks",           None, SF},
    {"frmAddBank",         None, S},     // its FrameMain keeps its designed place
    {"frmReconcile",       None, SF},
    // Cannot be moved once open: the load centres it, its resizes only centre the frame.
    {"frmCategories",      S,    F},
    {"frmAddCat",          None, SF},
    {"frmMove",            None, SF},
    {"frmHelpAddCat",      S,    S},
    {"frmHelpAddSubCat",   S,    S},
    {"frmHelpAddAcct",     S,    S},
    {"frmPickCheck",       S,    None},
    {"frmCheckWrite",      None, SF},
    {"frmBusCheckWrite",   None, SF,   8295},
    {"frmCheckSize",       S,    None},
    // Centred by its own size: centred by the main window's, a summary restored from
    // maximised while the main window is maximised came back in the screen's corner.
    {"frmSummary",         None, SF},
    {"frmGraph",           None, SF},
    {"FrmPrint",           None, SF},
    {"frmChkList",         None, SF},
};
// clang-format on

QSize sizeOf(const QMargins& m) { return {m.left() + m.right(), m.top() + m.bottom()}; }

// The frame as the window manager reports it now, asked of the window itself: the widget's own
// copy is taken at a move and can be left over from before the window was maximised, restored
// or shown again.
QMargins ownFrame(const QWidget& w)
{
    const QWindow* handle = w.windowHandle();
    return handle && handle->handle() && w.isVisible() ? handle->frameMargins() : QMargins();
}

// Sets the outer size: the decorations keep their size, and a fixed size follows the new one.
void setOuterSize(Form& w, const QSizeF& outerTwips)
{
    const QSize deco = WindowDecoration(w);
    const int innerW = twips(outerTwips.width()) - deco.width();
    const int innerH = twips(outerTwips.height()) - deco.height();
    if (innerW < 0 || innerH < 0) return;
    if (innerW != w.width() && w.minimumWidth() == w.maximumWidth()) w.setFixedWidth(innerW);
    if (innerH != w.height() && w.minimumHeight() == w.maximumHeight()) w.setFixedHeight(innerH);
    if (w.size() != QSize(innerW, innerH)) w.resize(innerW, innerH);
}

}  // namespace

std::span<const PlacementRow> PlacementRows() { return rows; }

void RememberDecoration(App& app, const QSize& decoration)
{
    // Side and bottom borders alike, the rest is the title bar.
    const int side = decoration.width() / 2;
    if (decoration.isEmpty())
        app.lastWindowFrame().reset();
    else
        app.lastWindowFrame() = QMargins(side, decoration.height() - side, decoration.width() - side, side);
}

QSize OwnDecoration(const QWidget& w) { return sizeOf(ownFrame(w)); }

QMargins WindowFrame(Form& w)
{
    std::optional<QMargins>& last = w.app().lastWindowFrame();
    const QMargins own = ownFrame(w);
    if (!sizeOf(own).isEmpty()) {
        last = own;
        return own;
    }
    if (w.windowFlags().testFlag(Qt::FramelessWindowHint) || w.isMaximized() || w.isFullScreen()) return own;
    return last.value_or(own);
}

QSize WindowDecoration(Form& w) { return sizeOf(WindowFrame(w)); }

const PlacementRow* FindPlacementRow(QStringView window)
{
    for (const PlacementRow& r : PlacementRows())
        if (window == QLatin1String(r.window)) return &r;
    return nullptr;
}

Placement ComputePlacement(const PlacementRow& row, PlaceOn on, const PlacementInput& in)
{
    Placement p;
    // A minimised window has nothing to place; restoring it places it again.
    if (in.minimised) return p;
    unsigned steps = PlaceNothing;
    switch (on) {
    case PlaceOn::Load: steps = row.onLoad; break;
    case PlaceOn::Resize: steps = row.onResize; break;
    case PlaceOn::Either: steps = row.onResize != PlaceNothing ? row.onResize : row.onLoad; break;
    }
    if (steps == PlaceNothing) return p;

    QSizeF size = in.window;
    // A maximised window is neither sized nor moved; only its frame is centred, in it.
    if (!in.maximised) {
        if (row.width > 0 || row.height > 0) {
            size = QSizeF(row.width > 0 ? row.width : size.width(), row.height > 0 ? row.height : size.height());
            p.windowSize = size;
        }
        if (steps & CentreOnScreen) {
            p.windowPos = QPointF((in.screen.width() - size.width()) / 2,
                                  (in.screen.height() - size.height()) / 2 + row.topOffset);
        }
    }
    if ((steps & CentreFrame) && in.frame) {
        p.framePos = QPointF((size.width() - in.frame->width()) / 2, (size.height() - in.frame->height()) / 2);
        if (in.content && in.area) {
            // Controls cut off at the far edge: the frame moves back until it ends there
            // (keeping its own margin), but never so far that controls are cut at the near edge.
            auto keepInside = [](double at, double first, double last, double size, double room) {
                if (at + last > room) at = std::min(at, room - size);
                return std::max(at, -first);
            };
            // The frame lies in the area the window has at the size set above: a window coming
            // back from maximised still has its maximised area while it is placed.
            const QSizeF area = *in.area + (size - in.window);
            const QRectF& c = *in.content;
            p.framePos = QPointF(keepInside(p.framePos->x(), c.left(), c.right(), in.frame->width(), area.width()),
                                 keepInside(p.framePos->y(), c.top(), c.bottom(), in.frame->height(), area.height()));
        }
    }
    return p;
}

void PlaceWindow(Form& w, PlaceOn on)
{
    int& depth = w.placingsUnderWay();
    if (depth > 2) return;
    struct Depth {
        int& d;
        explicit Depth(int& n) : d(n) { ++d; }
        ~Depth() { --d; }
    } nest(depth);

    try {
        const PlacementRow* row = FindPlacementRow(w.objectName());
        if (!row) {
            qWarning("PlaceWindow: no placement for window %s", qPrintable(w.objectName()));
            return;
        }
        PlacementInput in;
        const QSize screen = w.app().environment().screenSize();
        in.screen = QSizeF(toTwips(screen.width()), toTwips(screen.height()));
        // Not yet framed, the window would be centred on its inner size and its frame would
        // slip up under the title bar it is about to get.
        const QMargins decoration = WindowFrame(w);
        const QSize outer = w.size() + sizeOf(decoration);
        w.placedWith(OwnDecoration(w));
        in.window = QSizeF(toTwips(outer.width()), toTwips(outer.height()));
        in.maximised = w.isMaximized() || w.isFullScreen();
        in.minimised = w.isMinimized();
        QPointer<QWidget> frame;
        if ((row->onLoad | row->onResize) & CentreFrame) {
            frame = w.findChild<QWidget*>(QStringLiteral("FrameMain"));
            if (frame) {
                in.frame = QSizeF(toTwips(frame->width()), toTwips(frame->height()));
                const QRect shown = frame->childrenRect();
                if (!shown.isEmpty() && frame->parentWidget()) {
                    // The area as the window's layout gives it at the window's size now (a
                    // change of the menu bar or of the size may not have been laid out yet).
                    if (QLayout* l = w.layout()) l->activate();
                    in.content =
                        QRectF(toTwips(shown.x()), toTwips(shown.y()), toTwips(shown.width()), toTwips(shown.height()));
                    const QSize area = frame->parentWidget()->size();
                    in.area = QSizeF(toTwips(area.width()), toTwips(area.height()));
                }
            }
        }

        const Placement p = ComputePlacement(*row, on, in);
        if (p.windowSize) setOuterSize(w, *p.windowSize);
        // The inner area goes where the decoration puts it: a move by the outer corner would rest
        // on the widget's own idea of its frame, which can be left over from an earlier one.
        if (p.windowPos)
            w.setGeometry(QRect(QPoint(twips(p.windowPos->x()), twips(p.windowPos->y())) +
                                    QPoint(decoration.left(), decoration.top()),
                                w.size()));
        if (p.framePos && frame) frame->move(twips(p.framePos->x()), twips(p.framePos->y()));
    } catch (...) {
        // Placement is cosmetic: whatever fails here leaves the window where it is.
    }
}
