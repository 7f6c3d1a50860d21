/*
 * Draws the Chart widget's bar and pie charts with QPainter and maps mouse clicks back to series.
 * Data comes in through setChartData, which splits each row into a label and its values and pads
 * every row to the column count; the setters store an option and call update(). Every paint goes
 * through paintChart: it draws the title, then calls layOutLegend to pick the legend lines and,
 * for pies, which series are grouped and which palette slot each named one takes. It then hands
 * the remaining area to paintBars or paintPies. These passes refill the mutable hits_,
 * drawnTitle_, drawnAxisLabels_ and drawnLegend_, so seriesAt and the drawn-state getters describe
 * the last paint, whether to the widget or through picture().
 */
#include "platform/Chart.h"

#include "platform/ShownText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

// Default series colours, indexed by series number or by a pie's palette slot; the list holds 24
// entries.
const QColor Palette[] = {
    QColor(0x99, 0x33, 0x66), QColor(0x33, 0x99, 0x66), QColor(0x33, 0x66, 0xCC), QColor(0xFF, 0x99, 0x00),
    QColor(0x99, 0x66, 0xCC), QColor(0x00, 0x99, 0x99), QColor(0xCC, 0x33, 0x33), QColor(0x66, 0x66, 0x00),
    QColor(0x33, 0x33, 0x99), QColor(0xCC, 0x99, 0x66), QColor(0x66, 0xCC, 0xFF), QColor(0x99, 0x99, 0x99),
    QColor(0x00, 0x66, 0x33), QColor(0xFF, 0xCC, 0x00), QColor(0x66, 0x00, 0x99), QColor(0xFF, 0x66, 0x99),
    QColor(0x00, 0x33, 0x66), QColor(0x99, 0xCC, 0x33), QColor(0x99, 0x33, 0x00), QColor(0x33, 0xCC, 0xCC),
    QColor(0xCC, 0x66, 0x00), QColor(0x66, 0x99, 0xCC), QColor(0xCC, 0x99, 0xCC), QColor(0x33, 0x33, 0x33)};
// Element count of Palette, computed from its size so the wrap in defaultColor and the legend-line
// cap in layOutLegend follow the table.
constexpr int PaletteSize = int(sizeof(Palette) / sizeof(Palette[0]));

// Series and slots count from 1, so series 1 takes entry 0 and series 25 wraps back to entry 0,
// since (25 - 1) % 24 is 0.
QColor defaultColor(int series) { return Palette[(series - 1) % PaletteSize]; }

// The slice that holds a pie's smallest slices together: paler than any colour of the palette.
const QColor GroupedColour(0xE0, 0xE0, 0xE0);

// A fraction as a percentage with one decimal: 0.125 gives "12.5%".
QString shareText(double part) { return QString::number(part * 100.0, 'f', 1) + QLatin1Char('%'); }

// Only these numeric metatypes count as values; a numeric string such as "12" is treated as text
// by setChartData.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

// A round step for about `ticks` divisions of span; never below a cent, the finest
// step that two-decimal labels can tell apart.
double niceStep(double span, int ticks)
{
    // A flat or negative span still yields a usable step.
    if (span <= 0) return 1;
    const double raw = span / ticks;
    // The power of ten at or below the raw step; for span 7 over 5 ticks, raw is 1.4 and mag is 1.
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * mag) return std::max(0.01, m * mag);
    return std::max(0.01, 10 * mag);
}

// Every label of the value axis in one form: an amount with two decimals.
QString axisText(double v)
{
    // Rounding to two decimals would otherwise print tiny negatives as "-0.00".
    if (std::fabs(v) < 0.005) v = 0;  // no "-0.00"
    return QString::number(v, 'f', 2);
}

// Text broken into lines of at most width, at word boundaries where it can, at most
// maxLines of them; when the text goes on beyond the last line, that line ends in an
// ellipsis. The start of the text is always shown.
QStringList wrapLines(const QString& text, const QFont& font, QPaintDevice* device, int width, int maxLines)
{
    QStringList lines;
    if (text.isEmpty()) return lines;
    // QTextLine needs a positive width; a zero-width area still lays out one character per line.
    width = std::max(1, width);
    QTextLayout layout(text, font, device);
    QTextOption opt;
    // Words break at spaces when possible, but a single word wider than the line is cut anywhere
    // rather than overflowing.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line takes all remaining text and elides it, so with maxLines 3 two
        // lines break normally and the third ends in an ellipsis if text remains.
        if (int(lines.size()) == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).trimmed();
            lines << QFontMetrics(font, device).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent)
{
    // Fills the background with the palette's Window colour, made white below, so areas outside
    // paintChart's fill match.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void Chart::setChartType(int type)
{
    // Only the three enum codes are accepted; any other code throws before type_ changes.
    if (type != Bar3D && type != Bar2D && type != Pie2D) throw std::out_of_range("Invalid chart type");
    type_ = type;
    update();
}

void Chart::setChartData(const ChartArray& data)
{
    // Replaces all rows; column labels and series colours are kept because setColumnCount only
    // pads or trims them.
    values_.clear();
    rowLabels_.clear();
    int widest = 0;
    for (const QList<QVariant>& row : data) {
        QString label;
        std::vector<double> vals;
        bool inValues = false;
        for (const QVariant& v : row) {
            // Leading non-numbers form the label; a row {"", "East", 3, "", 5} gets label "East",
            // since the empty text is skipped.
            if (!inValues && !isNumber(v)) {
                const QString t = v.toString();
                if (!t.isEmpty()) label = t;
                continue;
            }
            inValues = true;
            // Once the first number is seen, every later element is a value and a non-number
            // counts 0, so the row above reads 3, 0, 5.
            vals.push_back(isNumber(v) ? v.toDouble() : 0.0);
        }
        widest = std::max(widest, int(vals.size()));
        rowLabels_ << label;
        values_.push_back(std::move(vals));
    }
    // Pads shorter rows with zeros so every row has exactly columns_ values, which value() and the
    // painters index without checks.
    setColumnCount(widest);
    update();
}

QString Chart::rowLabel(int row) const
{
    // Rows are numbered from 1, and rowLabels_ stays the same length as values_.
    if (row < 1 || row > rowCount()) throw std::out_of_range("Invalid row");
    return rowLabels_.at(row - 1);
}

double Chart::value(int row, int column) const
{
    if (row < 1 || row > rowCount() || column < 1 || column > columns_) throw std::out_of_range("Invalid data point");
    // Safe to index because setColumnCount keeps every row exactly columns_ long.
    return values_[size_t(row - 1)][size_t(column - 1)];
}

void Chart::setShowLegend(bool on)
{
    legend_ = on;
    update();
}

void Chart::setTitle(const QString& t)
{
    title_ = t;
    update();
}

void Chart::setValueAxisTitle(const QString& t)
{
    axisTitle_ = t;
    update();
}

void Chart::setColumnCount(int n)
{
    if (n < 0) throw std::out_of_range("Invalid column count");
    columns_ = n;
    // Shrinking drops values and labels beyond n; growing adds zeros and empty labels.
    for (auto& row : values_) row.resize(size_t(n), 0.0);
    while (columnLabels_.size() < n) columnLabels_ << QString();
    while (columnLabels_.size() > n) columnLabels_.removeLast();
    // The current column stays within 1..n, and stays 1 when n is 0.
    column_ = std::clamp(column_, 1, std::max(1, n));
    update();
}

void Chart::setColumn(int c)
{
    if (c < 1 || c > columns_) throw std::out_of_range("Invalid column");
    column_ = c;
}

QString Chart::columnLabel() const { return columnLabel(column_); }

QString Chart::columnLabel(int c) const
{
    if (c < 1 || c > columns_) throw std::out_of_range("Invalid column");
    return columnLabels_.at(c - 1);
}

void Chart::setColumnLabel(const QString& label)
{
    if (column_ < 1 || column_ > columns_) throw std::out_of_range("Invalid column");
    columnLabels_[column_ - 1] = label;
    update();
}

void Chart::checkSeries(int s) const
{
    if (s < 1 || s > columns_) throw std::out_of_range("Invalid series");
}

QColor Chart::seriesColor(int series) const
{
    checkSeries(series);
    // colors_ may be shorter than columns_ and may hold invalid entries for unset series; both
    // fall back to the default colour.
    if (size_t(series) <= colors_.size() && colors_[size_t(series - 1)].isValid()) return colors_[size_t(series - 1)];
    return defaultSeriesColor(series);
}

QColor Chart::defaultSeriesColor(int series) const
{
    const size_t s = size_t(series);
    // For pies, layOutLegend gives named slices consecutive slots so they never share a colour;
    // with no slot set, as for bars, the series number picks the colour.
    return defaultColor(s < paletteSlot_.size() && paletteSlot_[s] > 0 ? paletteSlot_[s] : series);
}

void Chart::layOutLegend(int lines) const
{
    drawnLegend_.clear();
    // Slot and grouping tables are rebuilt on every layout, indexed from 1, so entry 0 is unused.
    paletteSlot_.assign(size_t(columns_) + 1, 0);
    grouped_.assign(size_t(columns_) + 1, false);
    std::vector<int> named(static_cast<size_t>(columns_));
    std::iota(named.begin(), named.end(), 1);
    // Bars neither group nor reassign colours; with the legend off nothing is listed.
    if (type_ != Pie2D) {
        if (legend_)
            for (int c : named) drawnLegend_.push_back({c, columnLabels_.at(c - 1), {}, seriesColor(c), {}});
        return;
    }
    // Each slice's part of the whole, every pie of the chart together.
    std::vector<double> part(size_t(columns_) + 1, 0.0);
    // Sums absolute values, so negative values count by their size in shares and slice angles.
    double whole = 0;
    for (const auto& row : values_)
        for (int c = 1; c <= columns_; ++c) {
            part[size_t(c)] += std::fabs(row[size_t(c - 1)]);
            whole += std::fabs(row[size_t(c - 1)]);
        }
    // Shares are of all pies together; with every value zero the share shows as 0.0%.
    auto shareOf = [whole](double v) { return shareText(whole > 0 ? v / whole : 0.0); };
    // The legend tells the slices drawn: a series worth nothing in every pie draws none.
    std::erase_if(named, [&](int c) { return part[size_t(c)] <= 0; });
    // More slices than lines, or than colours to tell them apart: the largest keep a line of
    // their own, in their order; the last line names the rest together.
    lines = std::min(lines, PaletteSize);
    // Number of series merged into the grouped "Others" line.
    int others = 0;
    // The cap to PaletteSize applies even when layOutLegend is called with INT_MAX, so a pie of
    // more than 24 non-zero series groups even with the legend hidden.
    if (int(named.size()) > lines) {
        std::vector<int> largest = named;
        std::stable_sort(largest.begin(), largest.end(),
                         [&](int a, int b) { return part[size_t(a)] > part[size_t(b)]; });
        // One line is kept for "Others": with 5 slices and 3 lines, the 2 largest stay named and 3
        // are grouped; equal parts keep column order through the stable sort.
        largest.resize(size_t(std::max(0, lines - 1)));
        // Restores column order so the legend and the colour slots follow series numbers.
        std::sort(largest.begin(), largest.end());
        // Marks every drawn series as grouped, then unmarks the ones kept.
        for (int c : named) grouped_[size_t(c)] = true;
        for (int c : largest) grouped_[size_t(c)] = false;
        others = int(named.size() - largest.size());
        named = largest;
    }
    // The named slices take the palette in their order, so none shares a colour with
    // another on the legend.
    int slot = 0;
    // Slots start at 1, and defaultColor subtracts 1, so the first named slice takes the first
    // palette colour.
    for (int c : named) paletteSlot_[size_t(c)] = ++slot;
    if (!legend_) return;
    for (int c : named)
        drawnLegend_.push_back({c, columnLabels_.at(c - 1), shareOf(part[size_t(c)]), seriesColor(c), {}});
    // The grouped line has series 0, which LegendLine documents as the grouped slices, and its
    // share is the sum of the grouped parts.
    if (others > 0) {
        double rest = 0;
        for (int c = 1; c <= columns_; ++c)
            if (grouped_[size_t(c)]) rest += part[size_t(c)];
        drawnLegend_.push_back({0, QStringLiteral("Others (%1)").arg(others), shareOf(rest), GroupedColour, {}});
    }
}

void Chart::setSeriesColor(int series, const QColor& c)
{
    checkSeries(series);
    // Grows on demand; the new entries are default QColors, which isValid rejects, so their series
    // keep the palette colour.
    if (colors_.size() < size_t(series)) colors_.resize(size_t(series));
    colors_[size_t(series - 1)] = c;
    update();
}

QImage Chart::picture() const
{
    // QImage needs a non-empty size, so a zero-sized widget still gives a 1x1 picture.
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintChart(p, img.rect());
    return img;
}

void Chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChart(p, rect());
}

void Chart::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Uses the hit areas from the last paint; a click outside every bar and slice gives 0 and
        // emits nothing.
        const int s = seriesAt(e->position().toPoint());
        if (s > 0) emit SeriesSelected(s);
    }
    QWidget::mousePressEvent(e);
}

int Chart::seriesAt(const QPoint& pos) const
{
    // Scans from the last hit drawn, so where shapes overlap, as the 3D tops and sides of
    // neighbouring bars do, the one painted on top wins.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->area.contains(pos)) return it->series;
    return 0;
}

void Chart::paintChart(QPainter& p, const QRect& rect) const
{
    // Each paint rebuilds the hit list, so it matches the geometry of this drawing only.
    hits_.clear();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect, Qt::white);
    // A 6-pixel margin on every side.
    QRect area = rect.adjusted(6, 6, -6, -6);

    QFont f = font();
    drawnTitle_.clear();
    drawnAxisLabels_.clear();
    if (!title_.isEmpty()) {
        QFont tf = f;
        tf.setBold(true);
        // Two points larger than the widget font, or 11 points when the font is sized in pixels
        // and pointSizeF reports -1.
        tf.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() + 2 : 11);
        p.setFont(tf);
        // A long title (a long heading name) takes more lines rather than running off
        // both edges of the chart.
        drawnTitle_ = wrapLines(shownText(title_), tf, p.device(), area.width(), kTitleLines);
        const int lh = p.fontMetrics().height();
        p.setPen(Qt::black);
        for (int i = 0; i < drawnTitle_.size(); ++i)
            p.drawText(QRect(area.left(), area.top() + 2 + i * lh, area.width(), lh), Qt::AlignCenter,
                       drawnTitle_.at(i));
        // The plot starts below however many title lines were drawn, at most kTitleLines.
        area.setTop(area.top() + int(drawnTitle_.size()) * lh + 4);
    }
    p.setFont(f);

    if (legend_ && columns_ > 0) {
        const QFontMetrics fm = p.fontMetrics();
        const int lh = fm.height() + 2;
        // A pie's legend names as many slices as it has lines for; a bar chart's names each series.
        layOutLegend(type_ == Pie2D ? std::max(1, area.height() / lh) : INT_MAX);
        int nameW = 0, shareW = 0;
        for (const LegendLine& l : drawnLegend_) {
            nameW = std::max(nameW, fm.horizontalAdvance(shownText(l.name)));
            shareW = std::max(shareW, fm.horizontalAdvance(l.share));
        }
        // The gap between name and share exists only when there are shares, that is for pies.
        const int gap = shareW > 0 ? 6 : 0;
        // The legend may take two fifths of the width for pies, whose lines also carry shares, and
        // a third for bars.
        const int room = type_ == Pie2D ? area.width() * 2 / 5 : area.width() / 3;
        const int w = std::min(lh + nameW + gap + shareW + 4, room);
        // Centres the legend vertically; when it is taller than the area it starts at the top and
        // may run below.
        int y = area.top() + std::max(0, (area.height() - lh * int(drawnLegend_.size())) / 2);
        const int x = area.right() - w;
        for (LegendLine& l : drawnLegend_) {
            const QRect swatch(x, y + 2, lh - 6, lh - 6);
            p.fillRect(swatch, l.colour);
            p.setPen(Qt::black);
            p.drawRect(swatch);
            // The share is always whole; a long name gives way to it.
            const int textW = std::max(0, w - lh);
            const int nameRoom = std::max(0, textW - shareW - gap);
            p.drawText(QRect(x + lh, y, textW, lh), Qt::AlignRight | Qt::AlignVCenter, l.share);
            p.drawText(QRect(x + lh, y, nameRoom, lh), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(shownText(l.name), Qt::ElideRight, nameRoom));
            l.box = QRect(x, y, w, lh);
            y += lh;
        }
        // The chart keeps the space left of the legend, with an 8-pixel gutter.
        area.setRight(x - 8);
    } else {
        // Grouping and palette slots are still needed by paintPies when no legend is drawn.
        layOutLegend(INT_MAX);
    }

    if (type_ == Pie2D)
        paintPies(p, area);
    else
        paintBars(p, area);
    p.restore();
}

void Chart::paintBars(QPainter& p, const QRect& area) const
{
    const QFontMetrics fm = p.fontMetrics();
    // Starting both at 0 keeps zero on the axis, so bars always grow from a visible baseline.
    double lo = 0, hi = 0;
    for (const auto& row : values_)
        for (double v : row) lo = std::min(lo, v), hi = std::max(hi, v);
    // All values equal (for example all zero) would give a zero span and divide by zero in yOf.
    if (hi == lo) hi = lo + 1;
    const double step = niceStep(hi - lo, 5);
    // Widens the range outward to whole steps: values up to 7 with step 2 give an axis from 0 to
    // 8.
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;

    int left = area.left();
    if (!axisTitle_.isEmpty()) {
        p.save();
        p.translate(area.left() + fm.height(), area.center().y());
        p.rotate(-90);
        p.setPen(Qt::black);
        p.drawText(QRect(-area.height() / 2, -fm.height(), area.height(), fm.height()), Qt::AlignCenter, axisTitle_);
        p.restore();
        left += fm.height() + 4;
    }
    // The tick values counted from lo, so that adding steps cannot drift off the round numbers.
    const int ticks = int(std::lround((hi - lo) / step));
    // Five labels for 0 to 8 in steps of 2: "0.00" through "8.00"; paintChart cleared the list
    // before this pass.
    for (int i = 0; i <= ticks; ++i) drawnAxisLabels_ << axisText(lo + i * step);
    int labelW = 0;
    for (const QString& t : drawnAxisLabels_) labelW = std::max(labelW, fm.horizontalAdvance(t));
    // Room for the widest label plus a 6-pixel gap before the plot.
    left += labelW + 6;
    // The 3D depth is reserved above and to the right so the bar tops and sides stay inside the
    // area.
    const int depth = type_ == Bar3D ? 6 : 0;
    // The bottom keeps about one text line for row labels and half a line so the top label is not
    // cut.
    const QRect plot(left, area.top() + depth + fm.height() / 2, std::max(1, area.right() - left - depth),
                     std::max(1, area.height() - fm.height() * 2 - depth));
    // Linear map from value to pixel: lo lands on plot.bottom() and hi on the top edge.
    auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };

    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i <= ticks; ++i) {
        const double y = yOf(lo + i * step);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(plot.left() - labelW - 6, y - fm.height() / 2.0, labelW, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, drawnAxisLabels_.at(i));
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    // The zero line, clamped into the axis range.
    p.drawLine(QPointF(plot.left(), yOf(std::clamp(0.0, lo, hi))), QPointF(plot.right(), yOf(std::clamp(0.0, lo, hi))));

    const int rows = rowCount();
    if (rows == 0 || columns_ == 0) return;
    // Each row gets an equal group width; 80% of it is split among the series and 10% pads each
    // side.
    const double groupW = double(plot.width()) / rows;
    const double barW = groupW * 0.8 / columns_;
    const double zero = yOf(std::clamp(0.0, lo, hi));
    for (int r = 0; r < rows; ++r) {
        const double gx = plot.left() + r * groupW + groupW * 0.1;
        for (int c = 0; c < columns_; ++c) {
            const double v = values_[size_t(r)][size_t(c)];
            const double y = yOf(v);
            // Bars extend from the zero line, upward for positive values and downward for negative
            // ones, so the height is always non-negative.
            QRectF bar(gx + c * barW, std::min(y, zero), barW, std::fabs(zero - y));
            const QColor col = seriesColor(c + 1);
            if (depth > 0) {
                QPolygonF top{bar.topLeft(), bar.topLeft() + QPointF(depth, -depth),
                              bar.topRight() + QPointF(depth, -depth), bar.topRight()};
                QPolygonF side{bar.topRight(), bar.topRight() + QPointF(depth, -depth),
                               bar.bottomRight() + QPointF(depth, -depth), bar.bottomRight()};
                p.setPen(col.darker(160));
                p.setBrush(col.lighter(130));
                p.drawPolygon(top);
                p.setBrush(col.darker(130));
                p.drawPolygon(side);
            }
            p.setPen(col.darker(160));
            p.setBrush(col);
            p.drawRect(bar);
            QPainterPath hit;
            // The hit area includes the 3D top and side, shifted by depth.
            hit.addRect(bar.adjusted(0, -depth, depth, 0));
            hits_.push_back({hit, c + 1});
        }
        p.setPen(Qt::black);
        // Row labels are elided to their group's width, so long labels never overlap a
        // neighbouring group.
        p.drawText(QRectF(plot.left() + r * groupW, plot.bottom() + 2, groupW, fm.height()),
                   Qt::AlignHCenter | Qt::AlignTop,
                   fm.elidedText(shownText(rowLabels_.at(r)), Qt::ElideRight, int(groupW)));
    }
}

void Chart::paintPies(QPainter& p, const QRect& area) const
{
    const QFontMetrics fm = p.fontMetrics();
    const int rows = rowCount();
    if (rows == 0 || columns_ == 0) {
        // No data: the outline of an empty pie.
        const double d = std::max(1.0, std::min(area.width(), area.height() - fm.height() - 4) - 8.0);
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(area.center().x() - d / 2, area.top() + 4, d, d));
        return;
    }
    // Each row gets an equal-width cell holding one pie, with its label underneath.
    const double cellW = double(area.width()) / rows;
    for (int r = 0; r < rows; ++r) {
        const QRectF cell(area.left() + r * cellW, area.top(), cellW, area.height() - fm.height() - 4);
        const double d = std::max(1.0, std::min(cell.width(), cell.height()) - 8);
        const QRectF pie(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d);
        double total = 0;
        // This pie's own total sets its slice angles, while the legend shares use the total over
        // every pie.
        for (double v : values_[size_t(r)]) total += std::fabs(v);
        p.setPen(Qt::black);
        p.drawText(QRectF(cell.left(), cell.bottom() + 2, cell.width(), fm.height()), Qt::AlignCenter,
                   fm.elidedText(shownText(rowLabels_.at(r)), Qt::ElideRight, int(cell.width())));
        // A row worth nothing shows an empty outline and adds no hits.
        if (total <= 0) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(pie);
            continue;
        }
        // Slices start at 12 o'clock; negative spans in arcTo run clockwise.
        double start = 90.0;
        auto drawSlice = [&](double amount, const QColor& col, int series) {
            // A slice's angle is its part of this row: 3 of a total 12 is 90 degrees.
            const double span = amount / total * 360.0;
            if (span <= 0) return;
            QPainterPath slice;
            slice.moveTo(pie.center());
            slice.arcTo(pie, start, -span);
            slice.closeSubpath();
            p.setPen(col.darker(160));
            p.setBrush(col);
            p.drawPath(slice);
            // The grouped slice stands for many series: a click on it picks none.
            if (series > 0) hits_.push_back({slice, series});
            start -= span;
        };
        double rest = 0;
        for (int c = 1; c <= columns_; ++c) {
            const double v = std::fabs(values_[size_t(r)][size_t(c - 1)]);
            // Grouped series feed one combined slice drawn after all the others, so it sits last,
            // just before 12 o'clock.
            if (size_t(c) < grouped_.size() && grouped_[size_t(c)])
                rest += v;
            else
                drawSlice(v, seriesColor(c), c);
        }
        // When nothing is grouped, rest is 0 and drawSlice returns without drawing.
        drawSlice(rest, GroupedColour, 0);
    }
}
