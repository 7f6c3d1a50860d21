#include "common/RegisterGrid.h"

#include "common/DateText.h"
#include "datastore/Database.h"
#include "platform/FlexGrid.h"

#include <algorithm>

namespace RegisterGrid {

namespace {
const int kWidths[ColumnCount] = {1300, 1200, 3620, 1250, 1250, 1250, 350};
}

QString headerText(int col)
{
    switch (col) {
    case 0: return QStringLiteral("     Date     ");
    case 1: return QStringLiteral("  Check No.   ");
    case 2: return QStringLiteral("     Name") + QString(38, QLatin1Char(' '));
    case 3: return QStringLiteral("    Payment Amt.     ");
    case 4: return QStringLiteral("     Deposit Amt.     ");
    case 5: return QStringLiteral("     Balance          ");
    case 6: return QStringLiteral(" R ");
    default: return {};
    }
}

int columnWidth(int col) { return kWidths[col]; }

void writeHeader(FlexGrid& g)
{
    for (int c = 0; c < ColumnCount; ++c) g.setTextMatrix(0, c, headerText(c));
}

void formatHeader(FlexGrid& g, bool paintRows)
{
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    writeHeader(g);
    for (int c = 0; c < ColumnCount; ++c) {
        g.setColWidth(c, kWidths[c]);
        g.setCellFontBold(0, c, true);
    }
    if (paintRows)
        for (int r = 1; r < g.Rows(); ++r) g.setRowBackColor(r, LoadRow);
    g.setRedraw(redraw);
}

namespace {

// A stored ISO date as the short date text, without building a QDate.
QString shortDateFromIso(QByteArrayView iso)
{
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-')
        return shortDateText(QDate::fromString(QString::fromUtf8(iso), Qt::ISODate));
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) v = v * 10 + (iso[i] - '0');
        return v;
    };
    return QString::number(num(5, 2)) + QLatin1Char('/') + QString::number(num(8, 2)) +
           QLatin1Char('/') + QString::fromLatin1(iso.data(), 4);
}

// Registers repeat their dates, payees and amounts from row to row: a text equal
// to the one above shares its storage instead of being built again.
struct RepeatCache {
    QByteArray raw;
    QString text;
    template <class Make> const QString& get(QByteArrayView bytes, Make make)
    {
        if (bytes != QByteArrayView(raw) || text.isNull()) {
            raw = bytes.toByteArray();
            text = make(bytes);
        }
        return text;
    }
};

}  // namespace

int fillRows(FlexGrid& g, Query& q, int maxRows, int first)
{
    static const QString trueText = yesNoText(true), falseText = yesNoText(false);
    RepeatCache cache[5];
    auto plain = [](QByteArrayView b) { return QString::fromUtf8(b); };
    int r = first - 1;
    while (r < maxRows && q.next()) {
        ++r;
        g.setTextMatrix(r, ColDate, cache[0].get(q.bytes(0), shortDateFromIso));
        g.setTextMatrix(r, ColCheckNo, q.text(1));
        g.setTextMatrix(r, ColName, cache[2].get(q.bytes(2), plain));
        g.setTextMatrix(r, ColPayment, cache[3].get(q.bytes(3), plain));
        g.setTextMatrix(r, ColDeposit, cache[4].get(q.bytes(4), plain));
        g.setTextMatrix(r, ColBalance, q.text(5));
        g.setTextMatrix(r, ColReconciled, q.boolean(6) ? trueText : falseText);
        g.setRowData(r, q.integer(7));
    }
    return r;
}

void blankZeroAmounts(FlexGrid& g, int n, int first)
{
    for (int c : {ColPayment, ColDeposit})
        for (int r = first; r <= n; ++r)
            if (g.TextMatrix(r, c) == QLatin1String("0")) g.setTextMatrix(r, c, QStringLiteral(" "));
}

void markReconciled(FlexGrid& g, int n, int first)
{
    for (int r = first; r <= n; ++r) {
        const bool unreconciled = g.TextMatrix(r, ColReconciled) == QLatin1String("False");
        g.setCellFontName(r, ColReconciled, QStringLiteral("WingDings"));
        g.setCellFontSize(r, ColReconciled, unreconciled ? 10 : 12);
        g.setTextMatrix(r, ColReconciled, QString(QChar(unreconciled ? BoxChar : TickChar)));
    }
}

void colourRows(FlexGrid& g, int n, bool alignNameTop, int first)
{
    for (int r = first; r <= n; ++r) {
        const quint32 back =
            g.TextMatrix(r, ColCheckNo) == QLatin1String("Hold") ? HoldRow : SavedRow;
        g.setRowBackColor(r, back);
        if (alignNameTop) g.setCellAlignment(r, ColName, FlexGrid::AlignLeftTop);
        g.setCellForeColor(r, ColPayment, Red);
        g.setCellForeColor(r, ColDeposit, Blue);
        g.setCellForeColor(r, ColBalance, leadsNegative(g.TextMatrix(r, ColBalance)) ? Red : Blue);
    }
    for (int r = std::max(n + 1, first); r < g.Rows(); ++r) g.setRowBackColor(r, EntryRow);
}

bool leadsNegative(const QString& text)
{
    // The number is "-", then digits with at most one point; the first other
    // character ends it. It is below 0 when one of its digits is not 0, unless a
    // digit outside 0-9 makes the whole number unreadable (0).
    const QString t = text.trimmed();
    if (t.isEmpty() || t[0] != QLatin1Char('-')) return false;
    bool dot = false, nonZero = false;
    for (int i = 1; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit()) {
            if (ch.unicode() < '0' || ch.unicode() > '9') return false;
            nonZero = nonZero || ch != QLatin1Char('0');
        } else if (ch == QLatin1Char('.') && !dot) {
            dot = true;
        } else {
            break;
        }
    }
    return nonZero;
}

}  // namespace RegisterGrid
