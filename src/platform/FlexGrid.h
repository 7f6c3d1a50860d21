#pragma once
#include <QTableView>
#include <QtGlobal>

#include <memory>

class FlexGridModel;
class FlexGridDelegate;
class FlexGridRows;

// A cell's format as the grid stores it: 12 bytes.
struct FlexCellFormat {
    static constexpr quint8 HasBack = 1;
    static constexpr quint8 HasFore = 2;
    static constexpr quint8 AlignUnset = 0xFF;
    quint32 back = 0;
    quint32 fore = 0;
    quint16 font = 0;  // 0: the grid's font; otherwise an index from FlexGrid::fontIndex
    quint8 align = AlignUnset;
    quint8 flags = 0;
};

// The flex grid of the windows: a table of texts indexed like the classic grid.
//
// Row 0 is the bold header row. It is drawn as the view's horizontal header, so it
// stays in place when the grid scrolls, but it is still addressed as row 0:
// TextMatrix(0, c) is a header text and row 1 is the first data row. There are no
// fixed columns.
//
// Cells live in flat vectors (a text and a small format record per cell), never
// in one object per cell, so that a grid of 100,000 rows fills in a fraction of a
// second. Colours are the windows' &HBBGGRR values and read back exactly as
// written, because windows keep row state in them; a value with the high bit set
// (&H800000xx) names a desktop colour.
//
// Moving the current cell or the top row from code raises nothing. EnterCell,
// LeaveCell, Click and Scroll come only from the user:
//   - a click on another cell: LeaveCell (the old cell still current), EnterCell
//     (the new cell current), Click; all three when the button goes down, so that a
//     message box shown by one handler cannot swallow the next;
//   - a click on the current cell: Click only (the second press of a double click on
//     the same cell raises nothing);
//   - a click on the header row or outside the cells: nothing (fixed rows never
//     become current), though MouseRow/MouseCol follow it;
//   - an arrow, page, Home or End key that moves the current cell: LeaveCell, then
//     Scroll when the move scrolled the grid, then EnterCell;
//   - the scroll bars and the wheel (unless an event filter takes the wheel): Scroll.
// A handler of LeaveCell may move the current cell; the user's target still
// becomes current before EnterCell, as with the classic grid.
//
// Index errors throw std::out_of_range, which the windows' error guard reports.
//
// A window that lists many rows may hand them to a row source (setRowSource): the
// grid then asks the source for a row's texts and formats when the row is drawn or
// read, and stores nothing for it. The first write to such a row stores the row as
// the source made it, then the write; from then on the row is an ordinary one.
class FlexGrid : public QTableView {
    Q_OBJECT
public:
    // The classic cell alignment codes.
    enum Alignment {
        AlignLeftTop = 0,
        AlignLeftCenter = 1,
        AlignLeftBottom = 2,
        AlignCenterTop = 3,
        AlignCenterCenter = 4,
        AlignCenterBottom = 5,
        AlignRightTop = 6,
        AlignRightCenter = 7,
        AlignRightBottom = 8,
        AlignGeneral = 9  // the default: numbers right, other texts left, centred vertically
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Both keep the contents of the cells that remain; at least one row
    // (the header) and one column.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);

    // Texts. Row 0 is the header row.
    QString TextMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const QString& text);
    // The text of the current cell.
    QString Text() const;
    void setText(const QString& text);

    // The current cell and the first data row shown. Setting them raises no event;
    // setting Row or Col does not scroll either. Row may be 0 (the header), so that
    // code can format the header cells through the current-cell accessors.
    int Row() const { return row_; }
    void setRow(int r);
    int Col() const { return col_; }
    void setCol(int c);
    int TopRow() const;
    void setTopRow(int r);
    // Scrolls the least that shows row r whole (a row below the view ends as its last row);
    // raises no event.
    void showRow(int r);
    // The cell under the mouse at its last event over the grid; -1 outside the cells.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Geometry, in twips (15 twips = 1 pixel). ColWidth reads back exactly what was
    // set; RowHeight reads back whole pixels (the default row is 240 twips for the
    // design's 8.25-point font; RowHeight(0) is the header's). RowPos and ColPos are
    // measured from the inside of the grid's one-pixel border and follow the
    // scrolling, so a cell's top-left corner is grid position + one pixel + (ColPos,
    // RowPos).
    int ColWidth(int c) const;
    void setColWidth(int c, int twips);
    int RowHeight(int r) const;
    void setRowHeight(int r, int twips);
    int RowPos(int r) const;
    int ColPos(int c) const;
    // The cell's rectangle in pixels, in the grid's own coordinates (for placing an
    // editor over it: translate by the grid's position in its parent).
    QRect cellRect(int r, int c) const;

    // Cell formats. A cell never coloured reads back as the grid's BackColor and
    // ForeColor (BackColorFixed and ForeColorFixed in the header row); a cell never
    // given a font reads back as the grid's font (bold in the header row).
    quint32 CellBackColor(int r, int c) const;
    void setCellBackColor(int r, int c, quint32 bgr);
    quint32 CellForeColor(int r, int c) const;
    void setCellForeColor(int r, int c, quint32 bgr);
    QString CellFontName(int r, int c) const;
    void setCellFontName(int r, int c, const QString& family);
    double CellFontSize(int r, int c) const;
    void setCellFontSize(int r, int c, double points);
    bool CellFontBold(int r, int c) const;
    void setCellFontBold(int r, int c, bool bold);
    int CellAlignment(int r, int c) const;
    void setCellAlignment(int r, int c, int alignment);
    // Every cell of row r gets the back colour (the windows paint whole rows).
    void setRowBackColor(int r, quint32 bgr);

    // The same for the current cell (Row, Col).
    quint32 CellBackColor() const { return CellBackColor(row_, col_); }
    void setCellBackColor(quint32 bgr) { setCellBackColor(row_, col_, bgr); }
    quint32 CellForeColor() const { return CellForeColor(row_, col_); }
    void setCellForeColor(quint32 bgr) { setCellForeColor(row_, col_, bgr); }
    QString CellFontName() const { return CellFontName(row_, col_); }
    void setCellFontName(const QString& family) { setCellFontName(row_, col_, family); }
    double CellFontSize() const { return CellFontSize(row_, col_); }
    void setCellFontSize(double points) { setCellFontSize(row_, col_, points); }
    bool CellFontBold() const { return CellFontBold(row_, col_); }
    void setCellFontBold(bool bold) { setCellFontBold(row_, col_, bold); }
    int CellAlignment() const { return CellAlignment(row_, col_); }
    void setCellAlignment(int alignment) { setCellAlignment(row_, col_, alignment); }

    // Grid-wide colours (&HBBGGRR). The cell defaults follow them; Clear keeps them.
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 bgr);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 bgr);
    quint32 BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(quint32 bgr);
    quint32 ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(quint32 bgr);
    quint32 GridColor() const { return gridColor_; }
    void setGridColor(quint32 bgr);

    // Hidden data per row: the number of the database row it shows.
    qint64 RowData(int r) const;
    void setRowData(int r, qint64 value);

    // The source of the rows that have no stored cells (the grid owns it); Clear
    // drops it, and rows cleared or cut off are forgotten by it.
    void setRowSource(std::unique_ptr<FlexGridRows> source);
    FlexGridRows* rowSource() const;
    // Whether row r is made by the row source (not stored).
    bool rowIsLazy(int r) const;
    // Whether row r has cells of its own (written since it was last cleared).
    bool rowIsStored(int r) const;
    // The index a row source gives a cell font (FlexCellFormat::font); valid until Clear.
    quint16 fontIndex(const QString& family, double points, bool bold);
    // The font spec a cell never given a font has in a data row.
    QString defaultFontName() const;
    double defaultFontSize() const;
    bool defaultFontBold() const;

    // Empties every text (the header's included) and drops every cell format and
    // row datum; the row and column counts, widths, heights and grid colours stay.
    void Clear();
    // The same for rows first..last only (a window that rewrites part of its rows).
    void ClearRows(int first, int last);

    // Redraw off batches every change until it is switched on again: no painting,
    // no model signal per cell, one structural update at the end.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Maps a colour value to what is painted: &HBBGGRR, or a desktop colour for
    // &H800000xx.
    QColor paintColor(quint32 bgr) const;

signals:
    void EnterCell();
    void LeaveCell();
    void Click();
    void Scroll();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyboardSearch(const QString&) override {}
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class FlexGridDelegate;

    void checkCell(int r, int c) const;
    void checkRow(int r) const;
    void checkCol(int c) const;
    void updateCell(int r, int c);
    void userMoveTo(int r, int c);  // the user's move: LeaveCell, (Scroll), EnterCell
    bool scrollIntoView(int r, int c);
    int defaultRowHeightPx() const;
    void applyDefaultRowHeight();
    void trackMouse(const QPoint& viewportPos);
    void onScrollAction(int action);
    void paintCell(QPainter* p, const QRect& rect, int r, int c) const;

    FlexGridModel* model_ = nullptr;
    FlexGridDelegate* delegate_ = nullptr;
    int row_ = 1;
    int col_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int pendingTopRow_ = 0;  // TopRow set while the redraw is off
    bool redraw_ = true;
    bool customHeaderHeight_ = false;
    bool userScroll_ = false;
    quint32 backColor_ = 0x80000005;       // window background
    quint32 foreColor_ = 0x80000008;       // window text
    quint32 backColorFixed_ = 0x8000000F;  // button face
    quint32 foreColorFixed_ = 0x80000012;  // button text
    quint32 gridColor_ = 0xC0C0C0;
};

// Makes the cells of rows that the grid does not store. Asked only for rows it has,
// and for columns below the grid's column count.
class FlexGridRows {
public:
    virtual ~FlexGridRows() = default;
    virtual bool has(int r) const = 0;
    virtual QString text(int r, int c) const = 0;
    virtual FlexCellFormat format(int r, int c) const = 0;
    // Rows first..last no longer come from the source.
    virtual void forget(int first, int last) = 0;
};
