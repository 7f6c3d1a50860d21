/*
 * Backs FlexGrid, a QTableView whose grid row 0 is the view's horizontal header and whose grid row
 * r is view row r - 1. FlexGridModel holds texts, formats, row data and interned fonts in
 * row-major vectors. A row may instead come from a FlexGridRows source until it is written, and is
 * then copied into storage. FlexGridDelegate hands every body cell to FlexGrid::paintCell. While
 * the redraw is off, the model sends no change notices and the view's row and column counts lag
 * behind. setRedraw(true) then announces the shape, refreshes everything, applies stored column
 * widths and the pending top row. Bad indices and values throw std::out_of_range.
 */
#include "platform/FlexGrid.h"

#include "platform/ShownText.h"
#include "platform/Twips.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

namespace {

// Short names for the format's flag bits and its "no alignment set" value, so the code reads the
// same as the format struct.
constexpr quint8 kHasBack = FlexCellFormat::HasBack;
constexpr quint8 kHasFore = FlexCellFormat::HasFore;
constexpr quint8 kAlignUnset = FlexCellFormat::AlignUnset;
using CellFormat = FlexCellFormat;

// A stored cell: its text and its format.
struct Cell {
    QString text;
    CellFormat format;
};

// The identity of a cell font. Equality lets intern hand out one index per distinct family, size
// and boldness.
struct FontSpec {
    QString family;
    double points = 0;
    bool bold = false;
    bool operator==(const FontSpec&) const = default;
};

// Design fonts may be sized in pixels (see designFont); cells keep sizes in points.
double pointsOf(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0; }

// Only this exact family name, in any letter case, turns the tick and box characters into symbols.
bool isWingDings(const QString& family) { return family.compare(QLatin1String("WingDings"), Qt::CaseInsensitive) == 0; }

// Codes 0 to 8 pick a horizontal place by code / 3 and a vertical one by code % 3. Code 4 gives
// h[1] and v[1], centred both ways; code 7 gives h[2] and v[1], right and vertically centred.
Qt::Alignment qtAlignment(int code, const QString& text)
{
    if (code < 0 || code > 8) {  // general: numbers right, other texts left
        bool number = false;
        // The text is trimmed before it is parsed, so " 12.5 " counts as a number and goes right.
        // An empty text does not parse and goes left.
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[code / 3] | v[code % 3];
}

}  // namespace

// The cells, in flat row-major vectors. Row 0 (the header) is the view's horizontal
// header; view row i is grid row i + 1. The counts the view has been told about
// (shownRows_, shownCols_) lag behind the real ones while the redraw is off.
class FlexGridModel : public QAbstractTableModel {
public:
    // Starts as a header plus one body row in two columns. The shown counts are set to match
    // before setModel, so the view never needs an insertion for this first shape.
    explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid)
    {
        resize(2, 2);
        shownRows_ = 1;
        shownCols_ = 2;
    }

    // A flat table: no index has children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownCols_; }
    // Cells are enabled but neither selectable nor editable; the view paints its own focus outline
    // instead.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        // Model rows skip the header, so view row 0 is grid row 1.
        return cellData(index.row() + 1, index.column(), role);
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // The vertical header is hidden, but it still numbers rows from 1.
        if (o == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
        // Display text and alignment must change together: the trimmed text is only centred when
        // the blanks that placed it are gone.
        if ((role == Qt::DisplayRole || role == Qt::TextAlignmentRole) && headerCrowded(section)) {
            // The blanks around a header text place it for the design's font; where they would
            // push the words out of the column they give way and the words stand centred.
            if (role == Qt::DisplayRole) return text(0, section).trimmed();
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        if (role == Qt::FontRole) {
            // Words wider than their column even so: the whole header row takes a smaller size.
            QFont f = fontOf(0, section);
            // Only ever shrinks the header font. A px of 0 means every text already fits at its
            // own size.
            const int px = headerPixelSize();
            if (px > 0 && px < QFontInfo(f).pixelSize()) f.setPixelSize(px);
            return f;
        }
        // Every other header role reads grid row 0 like an ordinary cell.
        return cellData(0, section, role);
    }

    // Twice the style's header margin plus two pixels. headerCrowded and headerPixelSize both use
    // it, so they agree on what fits.
    int headerMargin() const
    {
        const QHeaderView* h = grid_->horizontalHeader();
        return 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2;
    }

    // Whether a header text with its blanks is wider than its column.
    bool headerCrowded(int c) const
    {
        // Out-of-range columns, or a grid with no rows, are never crowded.
        if (c < 0 || c >= cols_ || rows_ < 1) return false;
        const QString text = this->text(0, c);
        // Only a text with leading or trailing blanks can be crowded. Example: "  Name" is 6
        // characters but 4 trimmed, so it qualifies; "Name" never does.
        if (text.isEmpty() || text.trimmed().size() == text.size()) return false;
        const QHeaderView* h = grid_->horizontalHeader();
        // Measured with its blanks in the header font, against the section's current width.
        return QFontMetrics(fontOf(0, c)).horizontalAdvance(text) + headerMargin() > h->sectionSize(c);
    }

    // The pixel size at which every header text without its blanks fits its column; 0 when
    // all fit at their own size.
    int headerPixelSize() const
    {
        // With no rows there is no header text to fit.
        if (rows_ < 1) return 0;
        const QHeaderView* h = grid_->horizontalHeader();
        int smallest = 0;
        for (int c = 0; c < cols_; ++c) {
            const QString text = this->text(0, c).trimmed();
            if (text.isEmpty() || h->sectionSize(c) <= 0) continue;
            QFont f = fontOf(0, c);
            // Steps down one pixel at a time from the font's own size. The loop stops at the first
            // size that fits and never goes below 6. Example: own 11 px, text fits at 9 px, so px
            // is 9.
            const int own = QFontInfo(f).pixelSize();
            int px = own;
            for (; px > 6; --px) {
                f.setPixelSize(px);
                if (QFontMetrics(f).horizontalAdvance(text) + headerMargin() <= h->sectionSize(c)) break;
            }
            // The smallest size any column needs wins, so one crowded column shrinks the whole
            // header row alike.
            if (px < own && (smallest == 0 || px < smallest)) smallest = px;
        }
        return smallest;
    }

    QVariant cellData(int r, int c, int role) const
    {
        // Indices outside the stored shape give an empty QVariant, which the view treats as no
        // data.
        if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return {};
        const CellFormat f = format(r, c);
        switch (role) {
        case Qt::DisplayRole: return text(r, c);
        case Qt::FontRole: return fontOf(f, r);
        // An unset alignment goes to qtAlignment as -1, the general rule that depends on the text.
        case Qt::TextAlignmentRole: return int(qtAlignment(f.align == kAlignUnset ? -1 : f.align, text(r, c)));
        case Qt::BackgroundRole:
            // The header keeps the style's look unless a colour was asked for.
            if (r == 0 && !(f.flags & kHasBack) && grid_->BackColorFixed() == 0x8000000F) return {};
            return QBrush(grid_->paintColor(grid_->CellBackColor(r, c)));
        case Qt::ForegroundRole:
            // Likewise the header keeps the style's text colour only while the fixed fore colour
            // is paintColor's desktop entry 0x12 (button text).
            if (r == 0 && !(f.flags & kHasFore) && grid_->ForeColorFixed() == 0x80000012) return {};
            return QBrush(grid_->paintColor(grid_->CellForeColor(r, c)));
        default: return {};
        }
    }

    // A row is lazy when it has no stored cells and the source says it can make it. Reading a lazy
    // row never stores it.
    bool lazy(int r) const { return !cells_[size_t(r)] && source_ && source_->has(r); }

    QString text(int r, int c) const
    {
        // A stored row always wins over the source.
        if (const Cell* row = cells_[size_t(r)].get()) return row[c].text;
        // A row that is neither stored nor made by the source reads as empty text.
        return lazy(r) ? source_->text(r, c) : QString();
    }

    CellFormat format(int r, int c) const
    {
        if (const Cell* row = cells_[size_t(r)].get()) return row[c].format;
        return lazy(r) ? source_->format(r, c) : CellFormat();
    }

    // The cell to write: a row not stored yet is stored first, as the source made it.
    Cell& cell(int r, int c)
    {
        std::unique_ptr<Cell[]>& row = cells_[size_t(r)];
        if (!row) {
            // The row is created with cols_ default cells, then filled from the source if it makes
            // this row. The source forgets the row only after every column has been copied, so no
            // cell is lost.
            row.reset(new Cell[size_t(cols_)]);
            if (source_ && source_->has(r)) {
                for (int k = 0; k < cols_; ++k) {
                    row[k].text = source_->text(r, k);
                    row[k].format = source_->format(r, k);
                }
                source_->forget(r, r);
            }
        }
        return row[c];
    }

    void resize(int rows, int cols)
    {
        // A column change widens or narrows every stored row. A source would still make rows of
        // the old width, so it cannot outlive the change.
        if (cols != cols_) {
            // The source makes the columns it was given: its rows are stored first.
            if (source_) {
                // Each lazy row is stored at the old width before the source is dropped; cell(r,
                // 0) copies the whole row.
                for (int r = 0; r < rows_; ++r)
                    if (lazy(r)) cell(r, 0);
                source_.reset();
            }
            // Rows that the new count cuts off are skipped; they are discarded below.
            for (int r = 0; r < std::min(rows, rows_); ++r) {
                std::unique_ptr<Cell[]>& row = cells_[size_t(r)];
                if (!row) continue;
                std::unique_ptr<Cell[]> wider(new Cell[size_t(cols)]);
                // Cells move to the new row up to the narrower width. New columns start as default
                // cells, and extra old ones are dropped.
                for (int c = 0; c < std::min(cols, cols_); ++c) wider[c] = std::move(row[c]);
                row = std::move(wider);
            }
        }
        // On a shrink the source forgets the rows that are cut off. Example: rows_ 10 to 6 forgets
        // rows 6 to 9.
        if (rows < rows_ && source_) source_->forget(rows, rows_ - 1);
        // New rows start with no stored cells and row data 0.
        cells_.resize(size_t(rows));
        rowData_.resize(size_t(rows));
        rows_ = rows;
        cols_ = cols;
    }

    // Tells the view about the current shape, as one insertion or removal each way.
    void announceShape()
    {
        // The view shows every grid row except the header. Example: rows_ 5 and shownRows_ 1
        // inserts view rows 1 to 3, leaving shownRows_ at 4.
        const int wantRows = rows_ - 1;
        if (wantRows > shownRows_) {
            // The shown count changes between begin and end, so rowCount already gives the new
            // number when the view asks at endInsertRows.
            beginInsertRows({}, shownRows_, wantRows - 1);
            shownRows_ = wantRows;
            endInsertRows();
        } else if (wantRows < shownRows_) {
            beginRemoveRows({}, wantRows, shownRows_ - 1);
            shownRows_ = wantRows;
            endRemoveRows();
        }
        if (cols_ > shownCols_) {
            beginInsertColumns({}, shownCols_, cols_ - 1);
            shownCols_ = cols_;
            endInsertColumns();
        } else if (cols_ < shownCols_) {
            beginRemoveColumns({}, cols_, shownCols_ - 1);
            shownCols_ = cols_;
            endRemoveColumns();
        }
    }

    void cellChanged(int r, int c)
    {
        // While batching, no notices are sent; setRedraw(true) refreshes everything at once.
        if (batching_) return;
        // A header cell is reported as header data, because row 0 lives in the horizontal header,
        // not among the model's rows.
        if (r == 0)
            emit headerDataChanged(Qt::Horizontal, c, c);
        else
            emit dataChanged(index(r - 1, c), index(r - 1, c));
    }

    void rowChanged(int r)
    {
        // Same rule as cellChanged, for a whole row at once.
        if (batching_) return;
        if (r == 0)
            emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        else
            emit dataChanged(index(r - 1, 0), index(r - 1, cols_ - 1));
    }

    void allChanged()
    {
        if (batching_) return;
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        // Uses the rows the view knows. With no body rows shown, only the header is refreshed.
        if (shownRows_ > 0) emit dataChanged(index(0, 0), index(shownRows_ - 1, cols_ - 1));
    }

    FontSpec fontSpec(int r, int c) const
    {
        const CellFormat f = format(r, c);
        // A non-zero font index names an interned spec.
        if (f.font) return fonts_[f.font];
        const QFont g = grid_->font();
        // With no font of its own, a cell takes the grid's current font. The header row always
        // counts as bold.
        return {g.family(), pointsOf(g), r == 0 || g.bold()};
    }

    QFont fontOf(int r, int c) const { return fontOf(format(r, c), r); }

    QFont fontOf(const CellFormat& f, int r) const
    {
        // qfonts_ runs parallel to fonts_, so the same index gives the QFont built for that spec.
        if (f.font) return qfonts_[f.font];
        QFont g = grid_->font();
        // Header cells without their own font are shown bold.
        if (r == 0) g.setBold(true);
        return g;
    }

    quint16 intern(const FontSpec& s)
    {
        // A linear search from index 1, since entry 0 stands for the grid's font. An equal spec
        // reuses its index, so equal fonts always share one entry.
        for (size_t i = 1; i < fonts_.size(); ++i)
            if (fonts_[i] == s) return quint16(i);
        // A font index must fit the format's 16-bit field, so 65535 entries is the limit.
        if (fonts_.size() >= 0xFFFF) throw std::runtime_error("Too many different cell fonts");
        fonts_.push_back(s);
        // The QFont is built once, when the spec is first seen, and reused for every cell that
        // names it.
        qfonts_.push_back(designFont(s.family, s.points, s.bold));
        return quint16(fonts_.size() - 1);
    }

    void clearRows(int first, int last)
    {
        // The rows lose their stored cells and the source forgets them, so they read empty rather
        // than lazy. Their row data returns to 0.
        for (int r = first; r <= last; ++r) cells_[size_t(r)].reset();
        if (source_) source_->forget(first, last);
        // The fill end is last + 1 because the range is inclusive.
        std::fill(rowData_.begin() + first, rowData_.begin() + last + 1, 0);
    }

    void clearCells()
    {
        // Every row and the source go. The font table is cut back to entry 0, which is safe only
        // because no stored cell remains to name a dropped index. The row and column counts and
        // the column widths stay.
        for (auto& row : cells_) row.reset();
        source_.reset();
        std::fill(rowData_.begin(), rowData_.end(), 0);
        fonts_.resize(1);
        qfonts_.resize(1);
    }

    FlexGrid* grid_;
    int rows_ = 0;
    int cols_ = 0;
    int shownRows_ = 0;
    int shownCols_ = 0;
    bool batching_ = false;
    // One entry per row: its stored cells, or none for an empty row or one the
    // source makes.
    std::vector<std::unique_ptr<Cell[]>> cells_;
    std::unique_ptr<FlexGridRows> source_;
    std::vector<qint64> rowData_;
    std::vector<FontSpec> fonts_{FontSpec()};  // entry 0 stands for the grid's font
    // Entry 0 is never drawn from: fontOf checks for a zero font index first and uses the grid's
    // font.
    std::vector<QFont> qfonts_{QFont()};
    std::vector<int> colWidthTwips_;  // as set, so that ColWidth reads back exactly; -1 unset
};

// Paints every cell itself: the back colour always shows (no selection colouring),
// the grid lines in the grid's colour, and the two "WingDings" marks as symbols.
class FlexGridDelegate : public QAbstractItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QAbstractItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // View rows map to grid rows, and paintCell ignores row 0, which QHeaderView paints.
        grid_->paintCell(p, option.rect, index.row() + 1, index.column());
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The hint is the cell's current geometry, so the view never resizes to its contents.
        return QSize(grid_->columnWidth(index.column()), grid_->rowHeight(index.row()));
    }

private:
    FlexGrid* grid_;
};

namespace {

// The tick (character 252) and the empty box (character 114) of the "WingDings"
// font, drawn with a font this machine has, or with lines when none has the glyphs.
void drawWingDing(QPainter* p, const QRect& r, QChar ch, double points, const QColor& colour, Qt::Alignment align)
{
    // The family is chosen once per process: the first one in the list whose metrics hold both
    // code points drawn for the tick and the box.
    static const QString family = [] {
        for (const char* f : {"DejaVu Sans", "Noto Sans Symbols2", "Symbola", "FreeSerif"}) {
            QFontMetrics fm{QFont(QString::fromLatin1(f))};
            if (fm.inFontUcs4(0x2714) && fm.inFontUcs4(0x2610)) return QString::fromLatin1(f);
        }
        // An empty family makes every later call draw the marks with lines.
        return QString();
    }();
    // Any character other than 252 is drawn as the box; paintCell passes only 252 and 114.
    const bool tick = ch.unicode() == 252;
    p->save();
    p->setPen(colour);
    if (!family.isEmpty()) {
        // A cell font of no size falls back to 10 points.
        p->setFont(designFont(family, points > 0 ? points : 10));
        p->drawText(r, int(align), QString(QChar(tick ? 0x2714 : 0x2610)));
    } else {
        // The side is at most the rectangle's height less 4 and the font's height less 2, and at
        // least 6. Example: a 16-pixel cell with a 13-pixel font gives min(12, 11) = 11.
        const int side = std::max(6, std::min(r.height() - 4, QFontMetrics(p->font()).height() - 2));
        QRect box(0, 0, side, side);
        box.moveCenter(r.center());
        // Horizontally the box follows the cell's alignment; vertically it stays centred.
        if (align & Qt::AlignLeft)
            box.moveLeft(r.left());
        else if (align & Qt::AlignRight)
            box.moveRight(r.right());
        p->setRenderHint(QPainter::Antialiasing);
        if (tick) {
            // The stroke is a sixth of the side, at least 1.5. The three points are fixed
            // fractions of the box, so the tick scales with it.
            QPen pen(colour, std::max(1.5, side / 6.0));
            p->setPen(pen);
            const QPointF a(box.left() + side * 0.1, box.top() + side * 0.55);
            const QPointF b(box.left() + side * 0.4, box.bottom() - side * 0.1);
            const QPointF c(box.right() - side * 0.05, box.top() + side * 0.1);
            p->drawPolyline(QPolygonF({a, b, c}));
        } else {
            // Shrunk by one pixel, so the outline drawn with a one-pixel pen stays inside the box.
            p->drawRect(box.adjusted(0, 0, -1, -1));
        }
    }
    p->restore();
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent)
{
    model_ = new FlexGridModel(this);
    delegate_ = new FlexGridDelegate(this);
    // One unset width per column. It must match cols_ before any ColWidth call, and setCols keeps
    // it in step.
    model_->colWidthTwips_.assign(size_t(model_->cols_), -1);
    setModel(model_);
    setItemDelegate(delegate_);

    setShowGrid(false);  // the delegate draws the lines in the grid's colour
    // With selection off, the only marked cell is the outline paintCell draws.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus out of the grid instead of walking its cells.
    setTabKeyNavigation(false);
    setAutoScroll(false);  // setting Row from code must not scroll
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);  // the scroll value is TopRow - 1
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Tracking without a pressed button keeps the mouse row and column current on every move.
    viewport()->setMouseTracking(true);

    // Rows are shown without numbers. Fixed sizes mean only code sets heights; a minimum of 0 lets
    // a row or column shrink to nothing.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(0);
    QHeaderView* h = horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setMinimumSectionSize(0);
    h->setDefaultSectionSize(64);
    // Header presses neither sort nor select. The event filter still records them as row 0.
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setTextElideMode(Qt::ElideNone);  // header texts carry their own blanks
    h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header viewport gets its own mouse events, so the filter is needed for presses over row
    // 0.
    h->viewport()->installEventFilter(this);
    // Runs after the header is set up, so the body rows and the header both take the font's
    // height.
    applyDefaultRowHeight();

    // The scroll bars report a user's action before they move; Scroll follows the move.
    for (QScrollBar* sb : {verticalScrollBar(), horizontalScrollBar()}) {
        // actionTriggered comes before the slider moves. A position that differs from the value
        // then means this action will move it, so the move is the user's.
        connect(sb, &QAbstractSlider::actionTriggered, this, [this, sb](int) {
            if (sb->sliderPosition() != sb->value()) userScroll_ = true;
        });
        // Only a move flagged as the user's raises Scroll. setValue from code triggers no action,
        // so moves from code stay silent.
        connect(sb, &QAbstractSlider::valueChanged, this, [this] {
            if (userScroll_) {
                userScroll_ = false;
                emit Scroll();
            }
        });
    }
}

FlexGrid::~FlexGrid() = default;

// --- checks -------------------------------------------------------------------------

void FlexGrid::checkRow(int r) const
{
    // Row 0, the header, is a valid row for every check.
    if (r < 0 || r >= model_->rows_) throw std::out_of_range("Invalid Row value");
}

void FlexGrid::checkCol(int c) const
{
    if (c < 0 || c >= model_->cols_) throw std::out_of_range("Invalid Col value");
}

void FlexGrid::checkCell(int r, int c) const
{
    if (r < 0 || r >= model_->rows_ || c < 0 || c >= model_->cols_) throw std::out_of_range("Subscript out of range");
}

// --- shape ----------------------------------------------------------------------------

int FlexGrid::Rows() const { return model_->rows_; }

void FlexGrid::setRows(int rows)
{
    // At least one row, the header, must remain.
    if (rows < 1) throw std::out_of_range("Invalid Rows value");
    model_->resize(rows, model_->cols_);
    // The current row is clamped into the new range and may become the header row.
    row_ = std::min(row_, rows - 1);
    // With the redraw off, the view learns the shape later, in setRedraw.
    if (redraw_) model_->announceShape();
}

int FlexGrid::Cols() const { return model_->cols_; }

void FlexGrid::setCols(int cols)
{
    if (cols < 1) throw std::out_of_range("Invalid Cols value");
    model_->resize(model_->rows_, cols);
    // New columns get unset widths; the widths of dropped columns are lost.
    model_->colWidthTwips_.resize(size_t(cols), -1);
    col_ = std::min(col_, cols - 1);
    if (redraw_) model_->announceShape();
}

// --- texts ----------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int r, int c) const
{
    checkCell(r, c);
    return model_->text(r, c);
}

void FlexGrid::setTextMatrix(int r, int c, const QString& text)
{
    checkCell(r, c);
    // Writing through cell() first stores a lazy row, so the source's other cells in that row
    // survive.
    model_->cell(r, c).text = text;
    model_->cellChanged(r, c);
}

// row_ and col_ stay inside the shape because every resize clamps them.
QString FlexGrid::Text() const { return TextMatrix(row_, col_); }
void FlexGrid::setText(const QString& text) { setTextMatrix(row_, col_, text); }

// --- current cell and scrolling -------------------------------------------------------------

void FlexGrid::updateCell(int r, int c)
{
    // Only body cells the view already knows can be repainted. The header and rows added while the
    // redraw is off are skipped.
    if (r >= 1 && r - 1 < model_->shownRows_ && c < model_->shownCols_)
        viewport()->update(visualRect(model_->index(r - 1, c)));
}

// A move from code raises no LeaveCell, EnterCell or Scroll and does not scroll; it only repaints
// the two cells for the focus outline.
void FlexGrid::setRow(int r)
{
    checkRow(r);
    if (r == row_) return;
    const int old = row_;
    row_ = r;
    updateCell(old, col_);
    updateCell(row_, col_);
}

void FlexGrid::setCol(int c)
{
    checkCol(c);
    if (c == col_) return;
    const int old = col_;
    col_ = c;
    updateCell(row_, old);
    updateCell(row_, col_);
}

int FlexGrid::TopRow() const
{
    // While the redraw is off, the pending top row stands in for the scroll bar, which has not
    // followed yet.
    if (!redraw_ && pendingTopRow_ > 0) return pendingTopRow_;
    // Clamped: the scroll range follows a shrink of the rows only at the next layout.
    return std::min(verticalScrollBar()->value() + 1, std::max(1, model_->rows_ - 1));
}

void FlexGrid::setTopRow(int r)
{
    // Kept between the first body row and the last row. A grid with only its header gives 1.
    r = std::clamp(r, 1, std::max(1, model_->rows_ - 1));
    if (!redraw_) {  // the view does not know the new rows yet
        pendingTopRow_ = r;
        return;
    }
    updateGeometries();  // the scroll range may lag behind a change of rows or size
    // Scrolling is per row, so value r - 1 puts grid row r at the top.
    verticalScrollBar()->setValue(r - 1);
}

void FlexGrid::showRow(int r)
{
    // The header and rows outside the grid are ignored.
    if (r < 1 || r >= model_->rows_) return;
    if (!redraw_) {
        // Without a layout the height is unknown, so the pending top only moves up to the row,
        // never down. Example: pending 10 and r = 4 gives top 4; r = 20 leaves 10.
        if (pendingTopRow_ == 0 || r < pendingTopRow_) setTopRow(r);
        return;
    }
    updateGeometries();
    if (r < TopRow()) {
        setTopRow(r);
        return;
    }
    // Move the top down until the row's bottom edge lies inside the view.
    const int height = viewport()->height();
    // Each step scrolls one row and measures again. The loop stops once the row's bottom fits or
    // the row itself is on top, so a row taller than the view ends up as the top row.
    for (int top = TopRow(); top < r; ++top) {
        const int bottom = rowViewportPosition(r - 1) + rowHeight(r - 1);
        if (bottom <= height) break;
        verticalScrollBar()->setValue(top);  // the next top row
    }
}

bool FlexGrid::scrollIntoView(int r, int c)
{
    // Only cells the view shows can be scrolled to. The result tells whether either scroll bar
    // moved, so the caller knows to raise Scroll.
    if (r < 1 || r - 1 >= model_->shownRows_ || c >= model_->shownCols_) return false;
    const int v = verticalScrollBar()->value();
    const int h = horizontalScrollBar()->value();
    scrollTo(model_->index(r - 1, c), QAbstractItemView::EnsureVisible);
    return v != verticalScrollBar()->value() || h != horizontalScrollBar()->value();
}

// The order of a user's move: LeaveCell, the new current cell, repaint, Scroll if the view moved,
// EnterCell. Callers skip it when the target is already current.
void FlexGrid::userMoveTo(int r, int c)
{
    emit LeaveCell();
    // A LeaveCell handler may have changed the shape; the user's target still wins.
    r = std::min(r, model_->rows_ - 1);
    c = std::min(c, model_->cols_ - 1);
    const int oldRow = row_, oldCol = col_;
    row_ = r;
    col_ = c;
    updateCell(oldRow, oldCol);
    updateCell(row_, col_);
    if (scrollIntoView(r, c)) emit Scroll();
    emit EnterCell();
}

void FlexGrid::trackMouse(const QPoint& pos)
{
    const int r = rowAt(pos.y());
    const int c = columnAt(pos.x());
    // Grid row numbers, with -1 below the last row. columnAt gives -1 outside the columns.
    mouseRow_ = r < 0 ? -1 : r + 1;
    mouseCol_ = c;
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    // Every mouse event tracks the pointer first and is accepted, so none reaches the parent.
    trackMouse(e->position().toPoint());
    e->accept();
    // Only the left button moves the current cell or clicks.
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid()) return;
    const int r = index.row() + 1;
    const int c = index.column();
    // A click on the current cell raises only Click, without LeaveCell or EnterCell.
    if (r != row_ || c != col_) userMoveTo(r, c);
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click raises no second Click on the same cell, as
    // with the classic grid; one that lands on another cell is an ordinary click there.
    trackMouse(e->position().toPoint());
    e->accept();
    const QModelIndex index = indexAt(e->position().toPoint());
    // A second press on another cell goes through mousePressEvent: a move and a Click there.
    if (e->button() == Qt::LeftButton && index.isValid() && (index.row() + 1 != row_ || index.column() != col_))
        mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    trackMouse(e->position().toPoint());
    e->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    trackMouse(e->position().toPoint());
    e->accept();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* e)
{
    // Presses and moves over the header set the mouse row to 0. logicalIndexAt gives -1 past the
    // last section.
    if (watched == horizontalHeader()->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            mouseRow_ = 0;
            mouseCol_ = horizontalHeader()->logicalIndexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            break;
        default: break;
        }
    }
    // The filter only observes; every event still goes on to the view.
    return QTableView::eventFilter(watched, e);
}

void FlexGrid::keyPressEvent(QKeyEvent* e)
{
    // With only the header row there is nothing to walk, and the keys go to the parent.
    const int lastRow = model_->rows_ - 1;
    const int lastCol = model_->cols_ - 1;
    if (lastRow < 1) {
        e->ignore();
        return;
    }
    // A page is the rows that fit at the default height, less one, and at least 1. Example: a
    // 160-pixel viewport and 16-pixel rows give 10 - 1 = 9.
    const int page = std::max(1, viewport()->height() / std::max(1, defaultRowHeightPx()) - 1);
    // From the header row (row_ 0), both Up and Down land on row 1.
    const int from = std::max(row_, 0);
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    int r = row_, c = col_;
    switch (e->key()) {
    case Qt::Key_Up: r = std::max(1, from - 1); break;
    case Qt::Key_Down: r = std::min(lastRow, from + 1); break;
    case Qt::Key_Left: c = std::max(0, col_ - 1); break;
    case Qt::Key_Right: c = std::min(lastCol, col_ + 1); break;
    case Qt::Key_PageUp: r = std::max(1, from - page); break;
    case Qt::Key_PageDown: r = std::min(lastRow, from + page); break;
    case Qt::Key_Home:
        c = 0;
        // Home alone goes to the first column; Ctrl+Home also goes to the first body row, and
        // Ctrl+End to the last row.
        if (ctrl) r = 1;
        break;
    case Qt::Key_End:
        c = lastCol;
        if (ctrl) r = lastRow;
        break;
    default:
        e->ignore();  // other keys belong to the window
        return;
    }
    // Arrow and paging keys are accepted even at an edge where nothing moves.
    e->accept();
    if (r < 1)  // the header row is never entered by the user
        r = 1;
    if (r != row_ || c != col_) userMoveTo(r, c);
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    // The focus outline is drawn only while the grid has focus, so the current cell is repainted
    // on both focus changes.
    QTableView::focusInEvent(e);
    updateCell(row_, col_);
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    updateCell(row_, col_);
}

void FlexGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // A font change resizes the default rows and, unless it was set by code, the header.
    if (e->type() == QEvent::FontChange) applyDefaultRowHeight();
}

// --- geometry -------------------------------------------------------------------------

// 240 twips (16 pixels) for the design's 8.25-point font, as on the desktop the windows
// were laid out for: their pages of rows count on it.
int FlexGrid::defaultRowHeightPx() const { return QFontMetrics(font()).height() + 4; }

void FlexGrid::applyDefaultRowHeight()
{
    // Once setRowHeight(0) has fixed the header, a font change no longer touches its height.
    const int h = defaultRowHeightPx();
    verticalHeader()->setDefaultSectionSize(h);
    if (!customHeaderHeight_) horizontalHeader()->setFixedHeight(h);
}

// A width that was set reads back in the twips given. An unset one is converted from the column's
// pixels.
int FlexGrid::ColWidth(int c) const
{
    checkCol(c);
    const int set = model_->colWidthTwips_[size_t(c)];
    return set >= 0 ? set : int(toTwips(columnWidth(c)));
}

void FlexGrid::setColWidth(int c, int t)
{
    checkCol(c);
    if (t < 0) throw std::out_of_range("Invalid ColWidth value");
    model_->colWidthTwips_[size_t(c)] = t;
    if (c < model_->shownCols_)  // otherwise applied when the redraw comes back on
        setColumnWidth(c, twips(t));
}

int FlexGrid::RowHeight(int r) const
{
    checkRow(r);
    // The header row's height is that of the header widget.
    if (r == 0) return int(toTwips(horizontalHeader()->height()));
    // Rows the view does not show yet report the default height.
    if (r - 1 >= model_->shownRows_) return int(toTwips(defaultRowHeightPx()));
    return int(toTwips(rowHeight(r - 1)));
}

void FlexGrid::setRowHeight(int r, int t)
{
    checkRow(r);
    if (t < 0) throw std::out_of_range("Invalid RowHeight value");
    if (r == 0) {
        // From now on the header keeps this height across font changes.
        customHeaderHeight_ = true;
        horizontalHeader()->setFixedHeight(twips(t));
    } else if (r - 1 < model_->shownRows_) {
        QTableView::setRowHeight(r - 1, twips(t));
    }
}

// The rectangle is in the grid widget's coordinates, frame included, for the header and body
// alike.
QRect FlexGrid::cellRect(int r, int c) const
{
    checkCell(r, c);
    // Before the first show the viewport may not sit below the header yet.
    if (viewport()->y() != frameWidth() + horizontalHeader()->height()) const_cast<FlexGrid*>(this)->updateGeometries();
    const QHeaderView* h = horizontalHeader();
    const int x = viewport()->x() + h->sectionViewportPosition(c);
    const int w = h->sectionSize(c);
    // The header row's rectangle is taken from the header widget itself.
    if (r == 0) return QRect(x, h->y(), w, h->height());
    // A row the view does not show yet gets a zero-height rectangle at the top of the viewport.
    if (r - 1 >= model_->shownRows_) return QRect(x, viewport()->y(), w, 0);
    return QRect(x, viewport()->y() + rowViewportPosition(r - 1), w, rowHeight(r - 1));
}

// RowPos and ColPos are measured from inside the frame, in twips.
int FlexGrid::RowPos(int r) const { return int(toTwips(cellRect(r, 0).top() - frameWidth())); }

int FlexGrid::ColPos(int c) const { return int(toTwips(cellRect(0, c).left() - frameWidth())); }

// --- formats --------------------------------------------------------------------------

quint32 FlexGrid::CellBackColor(int r, int c) const
{
    checkCell(r, c);
    const CellFormat f = model_->format(r, c);
    // A cell's own colour wins. Otherwise the header takes the fixed colour and every other row
    // the grid's back colour.
    if (f.flags & kHasBack) return f.back;
    return r == 0 ? backColorFixed_ : backColor_;
}

void FlexGrid::setCellBackColor(int r, int c, quint32 bgr)
{
    checkCell(r, c);
    // Writing a format stores a lazy row first, like writing text.
    CellFormat& f = model_->cell(r, c).format;
    f.back = bgr;
    f.flags |= kHasBack;
    model_->cellChanged(r, c);
}

void FlexGrid::setRowBackColor(int r, quint32 bgr)
{
    checkRow(r);
    // Every cell of the row is stored and flagged, with a single change notice for the row.
    for (int c = 0; c < model_->cols_; ++c) {
        CellFormat& f = model_->cell(r, c).format;
        f.back = bgr;
        f.flags |= kHasBack;
    }
    model_->rowChanged(r);
}

quint32 FlexGrid::CellForeColor(int r, int c) const
{
    checkCell(r, c);
    const CellFormat f = model_->format(r, c);
    if (f.flags & kHasFore) return f.fore;
    return r == 0 ? foreColorFixed_ : foreColor_;
}

void FlexGrid::setCellForeColor(int r, int c, quint32 bgr)
{
    checkCell(r, c);
    CellFormat& f = model_->cell(r, c).format;
    f.fore = bgr;
    f.flags |= kHasFore;
    model_->cellChanged(r, c);
}

QString FlexGrid::CellFontName(int r, int c) const
{
    checkCell(r, c);
    return model_->fontSpec(r, c).family;
}

void FlexGrid::setCellFontName(int r, int c, const QString& family)
{
    checkCell(r, c);
    // The current spec, own or taken from the grid's font, changes in one part and is interned
    // again. Naming a font on a plain cell therefore freezes the grid font's present size and
    // boldness into the cell.
    FontSpec s = model_->fontSpec(r, c);
    s.family = family;
    const quint16 font = model_->intern(s);
    model_->cell(r, c).format.font = font;
    model_->cellChanged(r, c);
}

double FlexGrid::CellFontSize(int r, int c) const
{
    checkCell(r, c);
    return model_->fontSpec(r, c).points;
}

void FlexGrid::setCellFontSize(int r, int c, double points)
{
    checkCell(r, c);
    // A size must be positive; zero or less throws.
    if (points <= 0) throw std::out_of_range("Invalid CellFontSize value");
    FontSpec s = model_->fontSpec(r, c);
    s.points = points;
    const quint16 font = model_->intern(s);
    model_->cell(r, c).format.font = font;
    model_->cellChanged(r, c);
}

bool FlexGrid::CellFontBold(int r, int c) const
{
    checkCell(r, c);
    return model_->fontSpec(r, c).bold;
}

void FlexGrid::setCellFontBold(int r, int c, bool bold)
{
    checkCell(r, c);
    FontSpec s = model_->fontSpec(r, c);
    s.bold = bold;
    const quint16 font = model_->intern(s);
    model_->cell(r, c).format.font = font;
    model_->cellChanged(r, c);
}

int FlexGrid::CellAlignment(int r, int c) const
{
    checkCell(r, c);
    const quint8 a = model_->format(r, c).align;
    // An unset alignment reads back as AlignGeneral.
    return a == kAlignUnset ? int(AlignGeneral) : int(a);
}

void FlexGrid::setCellAlignment(int r, int c, int alignment)
{
    checkCell(r, c);
    if (alignment < AlignLeftTop || alignment > AlignGeneral) throw std::out_of_range("Invalid CellAlignment value");
    // AlignGeneral is stored as unset, so setting it and reading it back agree; codes outside
    // AlignLeftTop to AlignGeneral throw.
    model_->cell(r, c).format.align = alignment == AlignGeneral ? kAlignUnset : quint8(alignment);
    model_->cellChanged(r, c);
}

void FlexGrid::setBackColor(quint32 bgr)
{
    backColor_ = bgr;
    // Body colours are looked up at paint time, so a viewport repaint is enough. The fixed colours
    // go through the model's header data, hence rowChanged(0) in their setters.
    viewport()->update();
}

void FlexGrid::setForeColor(quint32 bgr)
{
    foreColor_ = bgr;
    viewport()->update();
}

void FlexGrid::setBackColorFixed(quint32 bgr)
{
    backColorFixed_ = bgr;
    model_->rowChanged(0);
}

void FlexGrid::setForeColorFixed(quint32 bgr)
{
    foreColorFixed_ = bgr;
    model_->rowChanged(0);
}

void FlexGrid::setGridColor(quint32 bgr)
{
    gridColor_ = bgr;
    viewport()->update();
}

QColor FlexGrid::paintColor(quint32 v) const
{
    // With the top bit clear, the value is a colour in its low 24 bits, handed to bgr. With it
    // set, the low byte picks a desktop colour, and an unknown byte falls back to the palette's
    // text colour.
    if (!(v & 0x80000000u)) return bgr(v & 0xFFFFFFu);
    // The desktop colours a window may name (&H800000xx), from this desktop's
    // palette where it has one.
    const QPalette& p = palette();
    switch (v & 0xFFu) {
    case 0x00: return p.color(QPalette::Button);                    // scroll bar
    case 0x01: return QColor(0, 78, 152);                           // desktop
    case 0x02: return p.color(QPalette::Highlight);                 // active title bar
    case 0x03: return QColor(191, 205, 219);                        // inactive title bar
    case 0x04: return p.color(QPalette::Window);                    // menu
    case 0x05: return p.color(QPalette::Base);                      // window background
    case 0x06: return QColor(100, 100, 100);                        // window frame
    case 0x07: return p.color(QPalette::WindowText);                // menu text
    case 0x08: return p.color(QPalette::Text);                      // window text
    case 0x09: return p.color(QPalette::HighlightedText);           // title bar text
    case 0x0A: return QColor(180, 180, 180);                        // active border
    case 0x0B: return QColor(244, 247, 252);                        // inactive border
    case 0x0C: return QColor(171, 171, 171);                        // application workspace
    case 0x0D: return p.color(QPalette::Highlight);                 // highlight
    case 0x0E: return p.color(QPalette::HighlightedText);           // highlight text
    case 0x0F: return p.color(QPalette::Button);                    // button face
    case 0x10: return p.color(QPalette::Dark);                      // button shadow
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 0x12: return p.color(QPalette::ButtonText);                // button text
    case 0x13: return QColor(67, 78, 84);                           // inactive title bar text
    case 0x14: return p.color(QPalette::Light);                     // button highlight
    case 0x15: return p.color(QPalette::Shadow);                    // 3D dark shadow
    case 0x16: return p.color(QPalette::Midlight);                  // 3D light
    case 0x17: return p.color(QPalette::ToolTipText);               // tooltip text
    case 0x18: return p.color(QPalette::ToolTipBase);               // tooltip background
    default: return p.color(QPalette::Text);
    }
}

// --- row data, clear, redraw ------------------------------------------------------------

qint64 FlexGrid::RowData(int r) const
{
    checkRow(r);
    // Row data starts at 0 for new rows, returns to 0 on Clear and ClearRows, and is never shown.
    return model_->rowData_[size_t(r)];
}

void FlexGrid::setRowData(int r, qint64 value)
{
    checkRow(r);
    model_->rowData_[size_t(r)] = value;
}

void FlexGrid::setRowSource(std::unique_ptr<FlexGridRows> source)
{
    // A new source replaces the old one. Rows already stored keep their own cells, and the whole
    // view is refreshed.
    model_->source_ = std::move(source);
    model_->allChanged();
}

FlexGridRows* FlexGrid::rowSource() const { return model_->source_.get(); }

bool FlexGrid::rowIsLazy(int r) const
{
    checkRow(r);
    return model_->lazy(r);
}

bool FlexGrid::rowIsStored(int r) const
{
    checkRow(r);
    // Stored means the row holds its own cells, whether they were written or copied from the
    // source.
    return bool(model_->cells_[size_t(r)]);
}

quint16 FlexGrid::fontIndex(const QString& family, double points, bool bold)
{
    // The returned index is one a cell format can name; the same spec always gives the same index.
    return model_->intern({family, points, bold});
}

QString FlexGrid::defaultFontName() const { return font().family(); }
double FlexGrid::defaultFontSize() const { return pointsOf(font()); }
bool FlexGrid::defaultFontBold() const { return font().bold(); }

void FlexGrid::Clear()
{
    // Texts, formats, fonts, row data and the source go. The shape, the column widths and the row
    // heights stay.
    model_->clearCells();
    model_->allChanged();
}

void FlexGrid::ClearRows(int first, int last)
{
    // An empty range does nothing and checks nothing.
    if (first > last) return;
    checkRow(first);
    checkRow(last);
    model_->clearRows(first, last);
    model_->allChanged();
}

void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_) return;
    redraw_ = on;
    if (!on) {
        // Change notices stop and any earlier pending top row is forgotten. Turning updates off
        // stops painting until the redraw is back on.
        model_->batching_ = true;
        pendingTopRow_ = 0;
        setUpdatesEnabled(false);
        return;
    }
    // Batching ends first so the notices reach the view. The shape comes before allChanged so its
    // indices are valid, and the widths after it because setColumnWidth needs the columns shown.
    // Updates return last, for a single repaint.
    model_->batching_ = false;
    model_->announceShape();
    model_->allChanged();
    // Columns added while the redraw was off get the widths that were set for them.
    for (int c = 0; c < model_->cols_; ++c)
        if (model_->colWidthTwips_[size_t(c)] >= 0) setColumnWidth(c, twips(model_->colWidthTwips_[size_t(c)]));
    if (pendingTopRow_ > 0) {
        const int r = pendingTopRow_;
        pendingTopRow_ = 0;
        setTopRow(r);
    }
    setUpdatesEnabled(true);
}

// --- painting ---------------------------------------------------------------------------

void FlexGrid::paintCell(QPainter* p, const QRect& rect, int r, int c) const
{
    const FlexGridModel& m = *model_;
    // Only body cells are painted here; the header row is QHeaderView's.
    if (r < 1 || r >= m.rows_ || c < 0 || c >= m.cols_) return;
    const CellFormat f = m.format(r, c);
    const QColor back = paintColor((f.flags & kHasBack) ? f.back : backColor_);
    p->fillRect(rect, back);
    p->setPen(paintColor(gridColor_));
    // Each cell draws only its right and bottom edges; its left and top come from the neighbouring
    // cells.
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QString text = shownText(m.text(r, c));
    if (!text.isEmpty()) {
        const QColor fore = paintColor((f.flags & kHasFore) ? f.fore : foreColor_);
        // Two pixels on the left, three on the right and one at the bottom keep the text off the
        // grid lines.
        const QRect area = rect.adjusted(2, 0, -3, -1);
        const Qt::Alignment align = qtAlignment(f.align == kAlignUnset ? -1 : f.align, text);
        const FontSpec* spec = f.font ? &m.fonts_[f.font] : nullptr;
        // The symbol is drawn only for a WingDings cell holding exactly one of the two characters.
        // Other WingDings texts are drawn with the font as they are.
        if (spec && isWingDings(spec->family) && text.size() == 1 &&
            (text[0].unicode() == 252 || text[0].unicode() == 114)) {
            drawWingDing(p, area, text[0], spec->points, fore, align);
        } else {
            // A cell without its own font uses the grid's font; only the header, which is not
            // painted here, would be bold by default.
            p->setFont(f.font ? m.qfonts_[f.font] : font());
            p->setPen(fore);
            p->drawText(area, int(align), text);
        }
    }

    // The focus cell is only outlined: the windows paint their selections themselves.
    if (r == row_ && c == col_ && hasFocus()) {
        // The dotted outline is white on a dark back colour (lightness below 128) and black
        // otherwise.
        QPen pen(back.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine);
        p->setPen(pen);
        p->drawRect(rect.adjusted(1, 1, -2, -2));
    }
}
