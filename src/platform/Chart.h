#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <vector>

// The chart's data as the windows hand it over: rows of variant values. In each row the
// texts before the first number name the row (the last non-empty one wins); every
// element after that is a value, an empty element counting 0. Columns of values are the
// chart's series, numbered from 1.
using ChartArray = QList<QList<QVariant>>;

// A bar or pie chart drawn with QPainter: a title, a legend, row labels under the bars,
// column (series) labels in the legend, a value axis with a title, and a fill colour per
// series that survives new data. A pie chart draws one pie per row, a slice per series,
// and its legend gives each slice's share; a series worth nothing draws no slice and has no
// line. A pie of more slices than its legend has lines for keeps the largest and draws the
// rest as one grey slice named for how many it holds.
// A click on a bar or a slice reports its series.
class Chart : public QWidget {
    Q_OBJECT
public:
    // The classic chart type codes.
    enum ChartType { Bar3D = 0, Bar2D = 1, Pie2D = 14 };

    explicit Chart(QWidget* parent = nullptr);

    int chartType() const { return type_; }
    void setChartType(int type);

    // Replaces rows, values and row labels; the column count becomes the widest row's
    // number of values, and labels of columns beyond the old count start empty.
    void setChartData(const ChartArray& data);
    int rowCount() const { return int(values_.size()); }
    QString rowLabel(int row) const;          // row from 1
    double value(int row, int column) const;  // both from 1

    bool showLegend() const { return legend_; }
    void setShowLegend(bool on);
    QString title() const { return title_; }
    void setTitle(const QString& t);
    QString valueAxisTitle() const { return axisTitle_; }
    void setValueAxisTitle(const QString& t);
    // The second value axis: whether it shares the first one's scale.
    bool secondAxisUniform() const { return secondAxisUniform_; }
    void setSecondAxisUniform(bool on) { secondAxisUniform_ = on; }

    // Columns (series): the count cuts off or pads every row with zeros; numbers from 1.
    int columnCount() const { return columns_; }
    void setColumnCount(int n);
    int column() const { return column_; }
    void setColumn(int c);  // throws std::out_of_range outside 1..columnCount
    QString columnLabel() const;
    void setColumnLabel(const QString& label);  // of the current column
    QString columnLabel(int c) const;

    // Fill colour of every data point of a series, as set or as drawn last (a pie that groups
    // slices gives the ones it names colours of their own); throws std::out_of_range for a
    // series the chart does not have.
    QColor seriesColor(int series) const;
    void setSeriesColor(int series, const QColor& c);

    void refresh() { update(); }
    // The chart as it looks now, at the widget's size, whether shown or not.
    QImage picture() const;
    // Draws the chart into rect.
    void paintChart(QPainter& p, const QRect& rect) const;
    // The series drawn at a point of the widget, or 0.
    int seriesAt(const QPoint& pos) const;
    // As last drawn: the title's lines (a long title wraps, its last line elided at the
    // end) and the value axis's labels from the bottom up (bar charts only).
    QStringList titleLines() const { return drawnTitle_; }
    QStringList valueAxisLabels() const { return drawnAxisLabels_; }
    // A line of the legend as last drawn.
    struct LegendLine {
        int series;     // 0: the slices grouped under one name
        QString name;   // the series' label, or "Others (n)"
        QString share;  // pies: the part of the whole, "12.5%"; empty for bars
        QColor colour;
        QRect box;  // where the line was drawn
    };
    const std::vector<LegendLine>& legendLines() const { return drawnLegend_; }

signals:
    // The user clicked a bar or a slice of this series.
    void SeriesSelected(int series);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void checkSeries(int s) const;
    void paintBars(QPainter& p, const QRect& plot) const;
    void paintPies(QPainter& p, const QRect& plot) const;
    // Chooses the legend's lines for the room it has (lines lines of text), groups the
    // slices beyond them and gives the named ones their palette places.
    void layOutLegend(int lines) const;
    QColor defaultSeriesColor(int series) const;

    int type_ = Bar3D;
    std::vector<std::vector<double>> values_;
    QStringList rowLabels_;
    int columns_ = 0;
    int column_ = 1;
    QStringList columnLabels_;
    bool legend_ = false;
    bool secondAxisUniform_ = false;
    QString title_;
    QString axisTitle_;
    mutable std::vector<QColor> colors_;
    struct Hit {
        QPainterPath area;
        int series;
    };
    mutable std::vector<Hit> hits_;
    mutable QStringList drawnTitle_;
    mutable QStringList drawnAxisLabels_;
    mutable std::vector<LegendLine> drawnLegend_;
    // Per series (from 1): its palette place, and whether a pie's grouped slice holds it.
    mutable std::vector<int> paletteSlot_;
    mutable std::vector<bool> grouped_;
    static constexpr int kTitleLines = 3;
};
