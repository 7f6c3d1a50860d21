#pragma once
#include <QObject>

class App;
class FlexGrid;

// The mouse wheel over a grid. While the register's wheel is active (the tag
// "Trans"), a wheel turn over any grid that has this filter walks the register's
// selection one row per notch and the event goes no further; otherwise the grid
// scrolls as usual.
class GridWheelProc : public QObject {
public:
    GridWheelProc(App& app, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    App& app_;
    int pending_ = 0;  // vertical delta not yet turned into a step
};

// Puts the wheel filter in front of a grid (its viewport receives the wheel).
void installGridWheel(App& app, FlexGrid* grid);
