/*
 * Checks how FlexGrid tells the user's actions apart from changes made in code, and how it keeps
 * cell contents, formatting and geometry. Most tests build a shown grid with makeGrid and attach a
 * Recorder, which logs each LeaveCell, EnterCell, Click and Scroll signal together with the
 * current cell at the moment it is raised. The grid is then driven by setters, or by simulated
 * clicks, keys, wheel turns and scroll-bar steps. The recorded list and the values read back are
 * compared with the expected ones. Sizes given to the grid are in twips, and twips() and toTwips()
 * convert between twips and pixels.
 */
#include "TestMain.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <memory>

namespace {

// A shown grid of rows x cols with 900-twip columns, small enough to scroll.
std::unique_ptr<FlexGrid> makeGrid(int rows = 40, int cols = 7)
{
    auto g = std::make_unique<FlexGrid>();
    // The bold default font matters later: cellFontsAndAlignment expects the header and
    // unformatted cells to report bold, MS Sans Serif and 8.25 points.
    g->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    g->setCols(cols);
    g->setRows(rows);
    // Every column is 900 twips wide, so widthsAndPositionsInTwips can expect ColPos(1) to be
    // exactly 900.
    for (int c = 0; c < cols; ++c) g->setColWidth(c, 900);
    // At 220 pixels high only some of the 40 rows fit, so the vertical scroll bar has a range for
    // the scrolling tests to use.
    g->resize(480, 220);
    g->show();
    // The wait lets cellRect and grab see a laid-out widget; a failure only warns, so the test
    // still runs.
    if (!QTest::qWaitForWindowExposed(g.get())) qWarning("grid not exposed");
    return g;
}

// Every event with the current cell at the moment it is raised.
struct Recorder {
    QStringList events;
    explicit Recorder(FlexGrid& g)
    {
        // Each signal is connected to a lambda that reads Row() and Col() when the signal is
        // emitted, not when it is connected. LeaveCell therefore logs the cell being left and
        // EnterCell the cell being entered.
        auto on = [this, &g](void (FlexGrid::*signal)(), const char* name) {
            QObject::connect(&g, signal, &g, [this, &g, name] {
                events << QStringLiteral("%1 %2,%3").arg(QLatin1String(name)).arg(g.Row()).arg(g.Col());
            });
        };
        on(&FlexGrid::LeaveCell, "LeaveCell");
        on(&FlexGrid::EnterCell, "EnterCell");
        on(&FlexGrid::Click, "Click");
        on(&FlexGrid::Scroll, "Scroll");
    }
};

void clickCell(FlexGrid& g, int r, int c)
{
    // cellRect is in the grid widget's coordinates, with the frame included, so the point is
    // shifted by the receiving widget's position.
    const QRect rect = g.cellRect(r, c);
    // Row 0 is the header, drawn by the horizontal header, so a click on it goes to the header's
    // viewport instead of the grid's.
    if (r == 0)
        QTest::mouseClick(g.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          rect.center() - g.horizontalHeader()->pos());
    else
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rect.center() - g.viewport()->pos());
}

void wheel(QWidget* target, int angle)
{
    // The wheel is turned at the middle of the target. An angle of -120 is one notch toward the
    // user, which scrolls down.
    const QPointF pos(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent e(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // sendEvent delivers the event at once and passes it through installed event filters, so a
    // filter can swallow it before the viewport sees it.
    QApplication::sendEvent(target, &e);
}

}  // namespace

class FlexGridTest : public QObject {
    Q_OBJECT
private slots:
    // Every change made in code must raise none of the four recorded events: moves of the current
    // cell, top-row changes, formatting through the current cell, a new row count and Clear.
    void codeMovesRaiseNothing()
    {
        auto g = makeGrid();
        Recorder rec(*g);
        g->setRow(5);
        g->setCol(3);
        g->setTopRow(10);
        g->setRow(0);  // the header, for formatting it through the current-cell accessors
        // With row 0 current this makes header cell (0,3) bold, since Col is still 3.
        g->setCellFontBold(true);
        g->setRow(25);
        g->setText(QStringLiteral("x"));
        g->setCellBackColor(0xFF80FF);
        // Growing the row count leaves the current cell at 25,3 and the top row in place, as the
        // checks below require.
        g->setRows(60);
        g->setTopRow(3);
        // Clear keeps the current cell and top row; only contents and formatting go.
        g->Clear();
        QCOMPARE(rec.events, QStringList());
        QCOMPARE(g->Row(), 25);
        QCOMPARE(g->Col(), 3);
        QCOMPARE(g->TopRow(), 3);
        // Setting Row does not scroll to it.
        g->setRow(50);
        QCOMPARE(g->TopRow(), 3);
    }

    // Each action is one of "click r,c", "dclick r,c" or "key Name"; userEventOrder splits it at
    // the blank and then at the comma.
    void userEventOrder_data()
    {
        QTest::addColumn<QPoint>("start");  // (row, col) made current from code
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QPoint>("end");
        // A move raises LeaveCell with the old cell, then EnterCell with the new one, then Click
        // with the new one.
        QTest::newRow("click on another cell")
            << QPoint(1, 0) << "click 3,2" << QStringList{"LeaveCell 1,0", "EnterCell 3,2", "Click 3,2"}
            << QPoint(3, 2);
        QTest::newRow("click on another column of the row")
            << QPoint(3, 0) << "click 3,4" << QStringList{"LeaveCell 3,0", "EnterCell 3,4", "Click 3,4"}
            << QPoint(3, 4);
        // A click on the current cell raises Click but no LeaveCell or EnterCell.
        QTest::newRow("click on the current cell")
            << QPoint(3, 2) << "click 3,2" << QStringList{"Click 3,2"} << QPoint(3, 2);
        // The double-click event stands for the second press of a double click.
        QTest::newRow("second press of a double click on the current cell")
            << QPoint(3, 2) << "dclick 3,2" << QStringList() << QPoint(3, 2);
        // When the second press of a double click lands on another cell, the grid reports it as a
        // full move plus Click. On the current cell, in the row above, the same press raises
        // nothing.
        QTest::newRow("second press of a double click on another cell")
            << QPoint(1, 0) << "dclick 3,2" << QStringList{"LeaveCell 1,0", "EnterCell 3,2", "Click 3,2"}
            << QPoint(3, 2);
        // A click on the header row neither moves the current cell nor raises Click.
        QTest::newRow("click on the header row") << QPoint(3, 2) << "click 0,4" << QStringList() << QPoint(3, 2);
        QTest::newRow("arrow down") << QPoint(2, 1) << "key Down" << QStringList{"LeaveCell 2,1", "EnterCell 3,1"}
                                    << QPoint(3, 1);
        QTest::newRow("arrow right") << QPoint(2, 1) << "key Right" << QStringList{"LeaveCell 2,1", "EnterCell 2,2"}
                                     << QPoint(2, 2);
        // Up from row 1 does not go into header row 0. The cell does not change, so no event is
        // raised.
        QTest::newRow("arrow up stops at row 1") << QPoint(1, 1) << "key Up" << QStringList() << QPoint(1, 1);
        QTest::newRow("arrow left stops at column 0") << QPoint(4, 0) << "key Left" << QStringList() << QPoint(4, 0);
        // The header can only become current from code; Down leaves it like any other row.
        QTest::newRow("arrow down from the header enters row 1")
            << QPoint(0, 2) << "key Down" << QStringList{"LeaveCell 0,2", "EnterCell 1,2"} << QPoint(1, 2);
        // Keys other than arrows do not move the cell and raise no event.
        QTest::newRow("other keys belong to the window") << QPoint(2, 2) << "key A" << QStringList() << QPoint(2, 2);
    }
    void userEventOrder()
    {
        QFETCH(QPoint, start);
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        QFETCH(QPoint, end);
        auto g = makeGrid();
        // The starting cell is set before the Recorder exists, so these moves are never in the
        // list.
        g->setRow(start.x());
        g->setCol(start.y());
        Recorder rec(*g);
        const QStringList words = action.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click")) {
            const QStringList rc = words[1].split(QLatin1Char(','));
            clickCell(*g, rc[0].toInt(), rc[1].toInt());
        } else if (words[0] == QLatin1String("dclick")) {
            const QStringList rc = words[1].split(QLatin1Char(','));
            const QRect rect = g->cellRect(rc[0].toInt(), rc[1].toInt());
            // Double clicks always go to the grid's viewport; no data row double-clicks the
            // header.
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, rect.center() - g->viewport()->pos());
        } else {
            const QMap<QString, Qt::Key> keys{{"Down", Qt::Key_Down},
                                              {"Up", Qt::Key_Up},
                                              {"Left", Qt::Key_Left},
                                              {"Right", Qt::Key_Right},
                                              {"A", Qt::Key_A}};
            // keys.value gives Qt::Key(0) for a name not in the map; every data row uses a listed
            // name.
            QTest::keyClick(g.get(), keys.value(words[1]));
        }
        QCOMPARE(rec.events, events);
        QCOMPARE(QPoint(g->Row(), g->Col()), end);
    }

    void userTargetWinsOverLeaveCellMoves()
    {
        // A LeaveCell handler that walks the old row to repaint it leaves the current
        // cell elsewhere; the clicked cell still becomes current for EnterCell.
        auto g = makeGrid();
        g->setRow(2);
        g->setCol(1);
        // This handler is connected before the Recorder, so it runs first on LeaveCell and leaves
        // Col at Cols()-1, which is 6.
        connect(g.get(), &FlexGrid::LeaveCell, g.get(), [&g] {
            for (int c = 0; c < g->Cols(); ++c) {
                g->setCol(c);
                g->setCellBackColor(0xC0C0FF);
            }
        });
        Recorder rec(*g);
        clickCell(*g, 5, 3);
        // LeaveCell therefore logs 2,6, not 2,1. EnterCell logs 5,3, so the clicked target is
        // applied after the LeaveCell handlers return and wins over their moves.
        QCOMPARE(rec.events, (QStringList{"LeaveCell 2,6", "EnterCell 5,3", "Click 5,3"}));
        // The last cell of row 2 got the colour, which shows the handler ran to its end.
        QCOMPARE(g->CellBackColor(2, 6), quint32(0xC0C0FF));
    }

    void scrollComesFromTheUserOnly()
    {
        auto g = makeGrid();
        Recorder rec(*g);
        // A top row set from code raises no Scroll.
        g->setTopRow(5);
        QCOMPARE(rec.events, QStringList());

        // triggerAction acts like a press on the scroll bar's down arrow: one step moves the top
        // row from 5 to 6. The grid reports it with the current cell, still the starting 1,0.
        g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(g->TopRow(), 6);
        QCOMPARE(rec.events, QStringList{"Scroll 1,0"});

        rec.events.clear();
        // One wheel notch scrolls more than one row, yet it is reported by a single Scroll event.
        wheel(g->viewport(), -120);
        QVERIFY(g->TopRow() > 6);
        QCOMPARE(rec.events, QStringList{"Scroll 1,0"});

        // At the top the scroll bar does not move: nothing to report.
        g->setTopRow(1);
        rec.events.clear();
        // Row 1 is already the top row, so the scroll bar's value does not change.
        g->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(rec.events, QStringList());

        // A wheel taken by an event filter (the register's wheel handler) scrolls nothing.
        struct Eat : QObject {
            // Returning true for wheel events consumes them before they reach the viewport; other
            // events pass through.
            bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Wheel; }
        } eat;
        // The filter sits on the viewport, the same object wheel() sends to.
        g->viewport()->installEventFilter(&eat);
        wheel(g->viewport(), -120);
        QCOMPARE(g->TopRow(), 1);
        QCOMPARE(rec.events, QStringList());
    }

    void arrowKeyBelowTheViewScrollsBeforeEnterCell()
    {
        auto g = makeGrid();
        g->setTopRow(1);
        // setRow does not scroll, so row 30 stays below the rows shown while row 1 is the top row.
        g->setRow(30);  // below the visible rows
        g->setCol(2);
        Recorder rec(*g);
        QTest::keyClick(g.get(), Qt::Key_Down);
        // Scroll comes between LeaveCell and EnterCell and already shows 31,2. The grid makes the
        // new cell current, scrolls it into view and only then raises EnterCell.
        QCOMPARE(rec.events, (QStringList{"LeaveCell 30,2", "Scroll 31,2", "EnterCell 31,2"}));
        // The exact new top row depends on how many rows fit, so it is only bounded.
        QVERIFY(g->TopRow() > 1 && g->TopRow() <= 31);
        // Moved into viewport coordinates, the new cell's rectangle must lie wholly inside the
        // viewport.
        QVERIFY(g->viewport()->rect().contains(g->cellRect(31, 2).translated(-g->viewport()->pos())));
    }

    // Each value must read back unchanged, including the one with its high bit set.
    void coloursAndFontsReadBackExactly_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::newRow("saved row") << quint32(0xC0C0FF);
        QTest::newRow("hold row") << quint32(0xFFFF);
        QTest::newRow("selected hold") << quint32(0x8080);
        QTest::newRow("black") << quint32(0);
        QTest::newRow("white") << quint32(0xFFFFFF);
        QTest::newRow("desktop colour") << quint32(0x80000003);
    }
    void coloursAndFontsReadBackExactly()
    {
        QFETCH(quint32, value);
        auto g = makeGrid(5, 3);
        // The header cell (0,2) takes a colour like any data cell.
        g->setCellBackColor(2, 1, value);
        g->setCellForeColor(2, 1, value);
        g->setCellBackColor(0, 2, value);
        QCOMPARE(g->CellBackColor(2, 1), value);
        QCOMPARE(g->CellForeColor(2, 1), value);
        QCOMPARE(g->CellBackColor(0, 2), value);
        // Neighbours keep the grid's defaults, and follow them.
        QCOMPARE(g->CellBackColor(2, 0), g->BackColor());
        g->setBackColor(0xC0E0FF);
        // Changing the grid default shows through in unformatted cells, while cell (2,1) keeps its
        // own value.
        QCOMPARE(g->CellBackColor(2, 0), quint32(0xC0E0FF));
        QCOMPARE(g->CellBackColor(2, 1), value);
        // setRowBackColor colours every column of row 3.
        g->setRowBackColor(3, value);
        for (int c = 0; c < 3; ++c) QCOMPARE(g->CellBackColor(3, c), value);
    }

    void cellFontsAndAlignment()
    {
        auto g = makeGrid(5, 3);
        QCOMPARE(g->CellFontBold(0, 0), true);  // the header row is bold
        QCOMPARE(g->CellFontName(1, 0), QStringLiteral("MS Sans Serif"));
        QCOMPARE(g->CellFontSize(1, 0), 8.25);
        // Name and size are set on (1,2) and bold only on (2,2). Each property is kept on its own,
        // and an unset one falls back to the grid's font.
        g->setCellFontName(1, 2, QStringLiteral("WingDings"));
        g->setCellFontSize(1, 2, 12);
        g->setCellFontBold(2, 2, false);
        QCOMPARE(g->CellFontName(1, 2), QStringLiteral("WingDings"));
        QCOMPARE(g->CellFontSize(1, 2), 12.0);
        QCOMPARE(g->CellFontBold(1, 2), true);  // kept from the grid's bold font
        QCOMPARE(g->CellFontBold(2, 2), false);
        QCOMPARE(g->CellFontName(2, 2), QStringLiteral("MS Sans Serif"));
        // A cell with no alignment of its own reports AlignGeneral.
        QCOMPARE(g->CellAlignment(1, 1), int(FlexGrid::AlignGeneral));
        g->setCellAlignment(1, 1, FlexGrid::AlignLeftTop);
        QCOMPARE(g->CellAlignment(1, 1), int(FlexGrid::AlignLeftTop));
        // An alignment value of 10 is rejected with std::out_of_range, and nothing is stored.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->setCellAlignment(1, 1, 10));
    }

    void wingDingsKeepTheirCharacterAndDrawASymbol()
    {
        auto g = makeGrid(4, 2);
        for (int r = 1; r <= 2; ++r) {
            // White behind black text lets the count of dark pixels below measure the glyph's ink.
            g->setCellBackColor(r, 1, 0xFFFFFF);
            g->setCellForeColor(r, 1, 0);
            g->setCellFontName(r, 1, QStringLiteral("WingDings"));
        }
        // The character codes are stored as given; only the drawing changes with the font.
        g->setTextMatrix(1, 1, QString(QChar(252)));
        g->setTextMatrix(2, 1, QString(QChar(114)));
        QCOMPARE(g->TextMatrix(1, 1), QString(QChar(252)));
        QCOMPARE(g->TextMatrix(2, 1), QString(QChar(114)));
        // grab() draws the whole widget, so cellRect's widget coordinates index the image
        // directly.
        const QImage symbols = g->grab().toImage();
        for (int r = 1; r <= 2; ++r) {
            // The rectangle is shrunk by one or two pixels so the cell's edges and grid lines are
            // not counted as ink.
            const QRect cell = g->cellRect(r, 1).adjusted(1, 1, -2, -2);
            int dark = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) dark += qGray(symbols.pixel(x, y)) < 128;
            // More than 3 dark pixels means the cell draws something.
            QVERIFY2(dark > 3, qPrintable(QStringLiteral("row %1 draws nothing").arg(r)));
        }
        // In any other font the same characters are letters, drawn differently.
        for (int r = 1; r <= 2; ++r) g->setCellFontName(r, 1, QStringLiteral("MS Sans Serif"));
        const QImage letters = g->grab().toImage();
        for (int r = 1; r <= 2; ++r) {
            const QRect cell = g->cellRect(r, 1);
            // The same characters in another font must draw different pixels in each cell.
            QVERIFY(symbols.copy(cell) != letters.copy(cell));
        }
    }

    void currentCellKeepsItsBackColour()
    {
        auto g = makeGrid(6, 3);
        g->setRowBackColor(2, 0xFF80FF);
        // Focus lets the current cell be drawn as it would be in use. The check below requires the
        // row's own back colour both in the clicked cell and in its neighbour.
        g->setFocus();
        clickCell(*g, 2, 1);
        QCOMPARE(g->Row(), 2);
        const QImage img = g->grab().toImage();
        const QRect cell = g->cellRect(2, 1);
        // toBgr turns the drawn QColor into the grid's colour number, so it can be compared with
        // the value set.
        QCOMPARE(toBgr(QColor(img.pixel(cell.center()))), quint32(0xFF80FF));
        QCOMPARE(toBgr(QColor(img.pixel(g->cellRect(2, 2).center()))), quint32(0xFF80FF));
    }

    void hiddenRowData()
    {
        auto g = makeGrid(5, 2);
        // 1234567890123 does not fit in 32 bits, so the grid must keep a 64-bit value per row.
        g->setRowData(3, 1234567890123LL);
        QCOMPARE(g->RowData(3), 1234567890123LL);
        // A row given no data reports 0.
        QCOMPARE(g->RowData(2), 0LL);
        g->setRows(50);
        g->setCols(4);
        QCOMPARE(g->RowData(3), 1234567890123LL);
        // After setRows(50) the rows are 0 to 49, so row 50 throws.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->RowData(50));
    }

    void clearKeepsShapeAndDropsCells()
    {
        auto g = makeGrid(10, 3);
        // Column width, grid colour and BackColor belong to the grid's shape and must outlive
        // Clear.
        g->setColWidth(1, 3620);
        g->setGridColor(0x808080);
        g->setBackColor(0xC0E0FF);
        g->setTextMatrix(0, 1, QStringLiteral("Name"));
        g->setTextMatrix(4, 2, QStringLiteral("12.50"));
        g->setCellBackColor(4, 2, 0xC0C0FF);
        g->setCellForeColor(4, 2, 0xFF);
        g->setCellFontName(4, 2, QStringLiteral("WingDings"));
        g->setCellAlignment(4, 2, FlexGrid::AlignLeftTop);
        g->setRowData(4, 7);
        g->Clear();
        QCOMPARE(g->Rows(), 10);
        QCOMPARE(g->Cols(), 3);
        QCOMPARE(g->ColWidth(1), 3620);
        QCOMPARE(g->GridColor(), quint32(0x808080));
        // Clear empties the header text too, not only data rows.
        QCOMPARE(g->TextMatrix(0, 1), QString());
        QCOMPARE(g->TextMatrix(4, 2), QString());
        // The cell's own colour is dropped, so it shows the grid's BackColor of 0xC0E0FF, not
        // 0xC0C0FF.
        QCOMPARE(g->CellBackColor(4, 2), quint32(0xC0E0FF));
        QCOMPARE(g->CellForeColor(4, 2), g->ForeColor());
        QCOMPARE(g->CellFontName(4, 2), QStringLiteral("MS Sans Serif"));
        QCOMPARE(g->CellAlignment(4, 2), int(FlexGrid::AlignGeneral));
        QCOMPARE(g->RowData(4), 0LL);
    }

    void clearRowsDropsOnlyThoseRows()
    {
        auto g = makeGrid(10, 3);
        for (int r : {3, 4, 5}) {
            g->setTextMatrix(r, 2, QStringLiteral("12.50"));
            g->setCellForeColor(r, 2, 0xFF);
            g->setCellFontName(r, 2, QStringLiteral("WingDings"));
            g->setRowData(r, r);
        }
        // The range is inclusive: rows 4 to 9 are cleared, and row 9 is the last of the 10 rows.
        g->ClearRows(4, 9);
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("12.50"));
        QCOMPARE(g->CellForeColor(3, 2), quint32(0xFF));
        QCOMPARE(g->CellFontName(3, 2), QStringLiteral("WingDings"));
        QCOMPARE(g->RowData(3), 3LL);
        for (int r : {4, 5}) {
            QCOMPARE(g->TextMatrix(r, 2), QString());
            QCOMPARE(g->CellForeColor(r, 2), g->ForeColor());
            QCOMPARE(g->CellFontName(r, 2), QStringLiteral("MS Sans Serif"));
            QCOMPARE(g->RowData(r), 0LL);
        }
        // Row 10 does not exist, so the range throws instead of being clipped.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->ClearRows(4, 10));
    }

    void shapeChangesKeepContents()
    {
        auto g = makeGrid(5, 3);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) g->setTextMatrix(r, c, QStringLiteral("%1:%2").arg(r).arg(c));
        g->setCellBackColor(4, 2, 0xFFFF);
        g->setRow(4);
        g->setRows(100);
        g->setCols(5);
        QCOMPARE(g->TextMatrix(4, 2), QStringLiteral("4:2"));
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("0:1"));
        QCOMPARE(g->CellBackColor(4, 2), quint32(0xFFFF));
        QCOMPARE(g->TextMatrix(99, 4), QString());
        g->setTextMatrix(99, 4, QStringLiteral("last"));
        // The model holds the data rows without header row 0, so 100 rows give 99 model rows.
        QCOMPARE(g->model()->rowCount(), 99);
        g->setCols(2);
        g->setRows(3);
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("2:1"));
        // Shrinking to 3 rows moves the current row from 4 to the new last row, 2.
        QCOMPARE(g->Row(), 2);  // the current row follows the shrink
        QCOMPARE(g->model()->rowCount(), 2);
        QCOMPARE(g->model()->columnCount(), 2);
        // After the shrink both row 3 and column 2 are out of range, for reading and for writing.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->TextMatrix(3, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g->setTextMatrix(0, 2, QString()));
        g->setRows(8);
        // Rows dropped by a shrink are discarded, not kept for a later grow.
        QCOMPARE(g->TextMatrix(3, 1), QString());  // rows dropped by the shrink come back empty
    }

    void widthsAndPositionsInTwips_data()
    {
        QTest::addColumn<int>("width");
        // The widths include very small and zero widths along with ordinary ones.
        for (int w : {1300, 1200, 3620, 1250, 350, 15, 0}) QTest::newRow(qPrintable(QString::number(w))) << w;
    }
    void widthsAndPositionsInTwips()
    {
        QFETCH(int, width);
        auto g = makeGrid(30, 3);
        g->setColWidth(1, width);
        // ColWidth returns the twips that were set, while the view's columnWidth holds their pixel
        // conversion.
        QCOMPARE(g->ColWidth(1), width);
        QCOMPARE(g->columnWidth(1), twips(width));
        QCOMPARE(g->ColPos(0), 0);
        QCOMPARE(g->ColPos(1), 900);
        // Positions come from the pixel width converted back to twips. ColPos(2) is therefore 900
        // plus the rounded width, not 900 plus the width set.
        QCOMPARE(g->ColPos(2), 900 + int(toTwips(twips(width))));
    }

    void cellRectsMatchRowAndColumnPositions()
    {
        auto g = makeGrid(30, 3);
        g->setRowHeight(3, 480);
        QCOMPARE(g->RowHeight(3), 480);
        QCOMPARE(g->RowPos(0), 0);
        QCOMPARE(g->RowPos(1), g->RowHeight(0));
        // RowPos adds up the heights of the rows above, starting from the header.
        QCOMPARE(g->RowPos(4), g->RowHeight(0) + g->RowHeight(1) + g->RowHeight(2) + 480);
        g->setTopRow(3);
        // With row 3 on top, row 3 sits right below the fixed header. Scrolled-away rows 1 and 2
        // no longer count.
        QCOMPARE(g->RowPos(3), g->RowHeight(0));  // positions follow the scrolling
        // The header cell (0,1) is checked along with two data cells.
        for (auto [r, c] : {std::pair{3, 1}, std::pair{5, 2}, std::pair{0, 1}}) {
            const QRect rect = g->cellRect(r, c);
            // A cell's rectangle is the frame width plus its row and column positions converted to
            // pixels.
            QCOMPARE(rect.topLeft(),
                     QPoint(g->frameWidth() + twips(g->ColPos(c)), g->frameWidth() + twips(g->RowPos(r))));
            QCOMPARE(rect.width(), twips(g->ColWidth(c)));
            QCOMPARE(rect.height(), twips(g->RowHeight(r)));
        }
        // A click at a cell's rectangle lands in that cell.
        clickCell(*g, 5, 2);
        QCOMPARE(QPoint(g->Row(), g->Col()), QPoint(5, 2));
        // MouseRow and MouseCol report the cell under the last mouse press.
        QCOMPARE(QPoint(g->MouseRow(), g->MouseCol()), QPoint(5, 2));
    }

    void redrawOffBatchesTheFill()
    {
        auto g = makeGrid(20, 7);
        QSignalSpy changed(g->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(g->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(g->model(), &QAbstractItemModel::modelReset);
        // With Redraw off, the new shape, widths and 40,000 cell writes must reach the model
        // without any per-cell notification.
        g->setRedraw(false);
        g->setRows(5017);
        g->setCols(8);
        g->setColWidth(7, 600);
        for (int r = 1; r <= 5000; ++r)
            for (int c = 0; c < 8; ++c) {
                g->setTextMatrix(r, c, QString::number(r * 10 + c));
                g->setCellBackColor(r, c, 0xC0C0FF);
            }
        g->setTopRow(4990);
        QCOMPARE(g->TopRow(), 4990);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(inserted.count(), 0);
        g->setRedraw(true);
        // Turning Redraw on sends one rowsInserted for the whole growth, at most one dataChanged,
        // and no model reset.
        QCOMPARE(inserted.count(), 1);
        QVERIFY(changed.count() <= 1);
        QCOMPARE(reset.count(), 0);
        // 5017 grid rows less the header row give 5016 model rows.
        QCOMPARE(g->model()->rowCount(), 5016);
        QCOMPARE(g->ColWidth(7), 600);
        // The 600-twip width reaches the view as 40 pixels once redrawing is back on.
        QCOMPARE(g->columnWidth(7), 40);
        // A top row set while Redraw was off is kept when it is turned back on.
        QCOMPARE(g->TopRow(), 4990);
        QCOMPARE(g->TextMatrix(5000, 7), QStringLiteral("50007"));
    }

    void topRowOfAHiddenGrid()
    {
        // Windows load hidden and set the top row before they are shown.
        FlexGrid g;
        g.setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
        g.setCols(7);
        // The size is given in twips and converted to pixels, as a window built from its design
        // sizes would be.
        g.resize(twips(10440), twips(3840));
        g.setRows(47);
        // The top row is set while the grid is hidden and must hold once it is shown.
        g.setTopRow(30);
        QCOMPARE(g.TopRow(), 30);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.TopRow(), 30);
    }
};

ZF_TEST(FlexGridTest)
#include "tst_flexgrid.moc"
