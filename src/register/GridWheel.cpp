#include "register/GridWheel.h"

#include "app/App.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QWheelEvent>

GridWheelProc::GridWheelProc(App& app, QObject* parent) : QObject(parent), app_(app) {}

bool GridWheelProc::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Wheel) return QObject::eventFilter(watched, e);
    if (app_.state().WheelGridTag != QLatin1String("Trans")) return false;
    auto* we = static_cast<QWheelEvent*>(e);
    const int dy = we->angleDelta().y();
    // A notch is 120: touch pads send small deltas that add up to one.
    pending_ += dy;
    if (pending_ >= 120 || pending_ <= -120) {
        const bool up = pending_ > 0;
        pending_ %= 120;
        if (frmTransactions* main = app_.forms().loaded<frmTransactions>())
            main->guard([main, up] { main->WheelStep(up); });
    }
    return true;  // the register walks by rows: the grid's own scrolling stays out of it
}

void installGridWheel(App& app, FlexGrid* grid) { grid->viewport()->installEventFilter(new GridWheelProc(app, grid)); }
