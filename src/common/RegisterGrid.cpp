#include "common/RegisterGrid.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "common/Colours.h"
#include "datastore/Database.h"
#include "platform/FlexGrid.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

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

// A stored ISO date as the short date text, without building a QDate. A text that does
// not begin with a date of the calendar in that form (another program's "05/12/2026",
// "2026-13-45") shows no date, as every other reading of the row finds none.
QString shortDateFromIso(QByteArrayView iso)
{
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-') return {};
    bool digits = true;
    auto num = [&](int from, int len) {
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            digits = digits && iso[i] >= '0' && iso[i] <= '9';
            v = v * 10 + (iso[i] - '0');
        }
        return v;
    };
    const int year = num(0, 4), month = num(5, 2), day = num(8, 2);
    if (!digits || !QDate::isValid(year, month, day)) return {};
    return QString::number(month) + QLatin1Char('/') + QString::number(day) + QLatin1Char('/') +
           QString::fromLatin1(iso.data(), 4);
}

// The stored date's bytes as shortDateFromIso reads them: a value that is no text (a
// blob) is no date, since it sorts after every text, among no dates of any period.
QByteArrayView dateBytes(const Query& q) { return q.isText(0) ? q.bytes(0) : QByteArrayView(); }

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

// The listed rows as they were read: per row its six text columns' bytes, side by
// side in large blocks, and a byte of marks (the reconciled flag and the steps the
// row has taken). A row costs about twelve bytes beside its texts; its cells are
// made from them when the grid asks.
class RegisterRows final : public FlexGridRows {
public:
    enum : quint8 {
        Present = 1,
        Reconciled = 2,
        Blanked = 4,
        Marked = 8,
        SavedBold = 16,
        Coloured = 32,
        NameTop = 64,
        Summary = 128
    };

    explicit RegisterRows(FlexGrid& g) : grid_(g) {}

    bool has(int r) const override { return rec(r) && (rec(r)->flags & Present); }

    // Room for rows up to last, added from first on.
    void reserve(int first, int last)
    {
        const int from = recs_.empty() ? first : first_;
        if (last < from) return;
        // A save adds a row or a few at a time: a load leaves room for some, and the
        // room then grows by half, so the records are not all copied at every save.
        const size_t need = size_t(last - from + 1);
        if (need > recs_.capacity())
            recs_.reserve(recs_.empty() ? need + kRoomForSaves : std::max(need, recs_.capacity() * 3 / 2));
    }

    // Keeps row r from q's current row; false when it does not fit (the caller writes it).
    bool add(int r, const Query& q)
    {
        if (recs_.empty()) first_ = r;
        if (r < first_) return false;
        QByteArrayView cols[6];
        qsizetype total = 0;
        for (int c = 0; c < 6; ++c) {
            cols[c] = c == 0 ? dateBytes(q) : q.bytes(c);
            if (cols[c].size() > 255) return false;
            total += cols[c].size();
        }
        if ((end_ & kBlockMask) + quint32(total) > kBlockSize) end_ = (end_ | kBlockMask) + 1;
        const size_t block = end_ >> kBlockBits;
        if (block >= kMaxBlocks) return false;
        if (block >= blocks_.size()) blocks_.emplace_back(newBlock());
        Rec x;
        x.pos = end_;
        char* out = blocks_[block].get() + (end_ & kBlockMask);
        for (int c = 0; c < 6; ++c) {
            x.len[c] = quint8(cols[c].size());
            std::copy(cols[c].begin(), cols[c].end(), out);
            out += cols[c].size();
        }
        x.flags = Present | (q.boolean(6) ? Reconciled : 0);
        end_ += quint32(total);
        const size_t i = size_t(r - first_);
        if (i >= recs_.size()) recs_.resize(i + 1);
        recs_[i] = x;
        return true;
    }

    QString text(int r, int c) const override
    {
        const Rec& x = *rec(r);
        switch (c) {
        case ColDate: return shortDateFromIso(bytes(x, c));
        case ColPayment:
        case ColDeposit:
            if ((x.flags & Blanked) && bytes(x, c) == QByteArrayView("0")) return QStringLiteral(" ");
            return QString::fromUtf8(bytes(x, c));
        case ColReconciled:
            if (x.flags & Marked) return QString(QChar((x.flags & Reconciled) ? TickChar : BoxChar));
            return yesNoText(x.flags & Reconciled);
        default: return QString::fromUtf8(bytes(x, c));
        }
    }

    FlexCellFormat format(int r, int c) const override
    {
        const Rec& x = *rec(r);
        FlexCellFormat f;
        const bool bold = x.flags & (SavedBold | Summary);
        if ((x.flags & Marked) && c == ColReconciled)
            f.font = markFont_[(x.flags & Reconciled) ? 1 : 0][bold ? 1 : 0];
        else if (bold)
            f.font = boldFont_;
        auto back = [&f](quint32 v) {
            f.back = v;
            f.flags |= FlexCellFormat::HasBack;
        };
        auto fore = [&f](quint32 v) {
            f.fore = v;
            f.flags |= FlexCellFormat::HasFore;
        };
        const bool hold = bytes(x, ColCheckNo) == QByteArrayView("Hold");
        if (x.flags & SavedBold) back(SavedRow);
        if (x.flags & Coloured) {
            back(hold ? HoldRow : SavedRow);
            if ((x.flags & NameTop) && c == ColName) f.align = FlexGrid::AlignLeftTop;
            if (c == ColPayment) fore(Red);
            if (c == ColDeposit) fore(Blue);
            if (c == ColBalance) fore(leadsNegative(text(r, c)) ? Red : Blue);
        }
        if (x.flags & Summary) {
            back(hold && c == ColCheckNo ? HoldRow : SavedRow);
            if (c == ColName) f.align = FlexGrid::AlignLeftTop;
            if (c == ColPayment) fore(Red);
            if (c == ColDeposit) fore(Blue);
            if (c == ColBalance) fore(Money::isNegative(text(r, c)) ? Red : Colours::Black);
        }
        return f;
    }

    void forget(int first, int last) override
    {
        const int from = std::max(first, first_);
        const int to = std::min(last, first_ + int(recs_.size()) - 1);
        for (int r = from; r <= to; ++r) recs_[size_t(r - first_)].flags = 0;
        if (from <= to && to == first_ + int(recs_.size()) - 1) {
            // The rows at the end give their texts' room to the rows added next. Rows are
            // added in order, each after the texts of the one before, so the room the kept
            // rows take ends with the last of them that was ever added (a row too long to
            // keep left an empty record behind); no walk of the kept rows is needed.
            recs_.resize(size_t(from - first_));
            end_ = 0;
            for (auto x = recs_.rbegin(); x != recs_.rend(); ++x) {
                const quint32 len = x->len[0] + x->len[1] + x->len[2] + x->len[3] + x->len[4] + x->len[5];
                if (x->pos == 0 && len == 0 && !(x->flags & Present)) continue;
                end_ = x->pos + len;
                break;
            }
        }
    }

    // Takes a step on row r when the row is made here and has taken no later step.
    bool take(int r, Step step)
    {
        static const quint8 flagOf[] = {Blanked, Marked, SavedBold, Coloured, Coloured | NameTop, Summary};
        static const quint8 laterOf[] = {Blanked | Marked | SavedBold | Coloured | Summary,
                                         Marked | SavedBold | Coloured | Summary,
                                         SavedBold | Coloured | Summary,
                                         Coloured | Summary,
                                         Coloured | Summary,
                                         Summary};
        Rec* x = rec(r);
        const int s = int(step);
        if (!x || !(x->flags & Present) || (x->flags & laterOf[s])) return false;
        if (step == Step::Mark || step == Step::SavedBold || step == Step::SummaryLook) prepareFonts();
        x->flags |= flagOf[s];
        return true;
    }

private:
    static constexpr size_t kRoomForSaves = 256;
    static constexpr int kBlockBits = 21;
    static constexpr quint32 kBlockSize = 1u << kBlockBits;
    static constexpr quint32 kBlockMask = kBlockSize - 1;
    static constexpr size_t kMaxBlocks = size_t(1) << (32 - kBlockBits);

    struct FreeBlock {
        void operator()(char* p) const { std::free(p); }
    };
    using Block = std::unique_ptr<char[], FreeBlock>;

    // A block of texts, in large pages where the system has them: a load fills
    // several megabytes at once, and touching them page by page costs more than
    // reading the rows.
    static char* newBlock()
    {
        auto* p = static_cast<char*>(std::aligned_alloc(kBlockSize, kBlockSize));
        if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        madvise(p, kBlockSize, MADV_HUGEPAGE);
#endif
        return p;
    }

    struct Rec {
        quint32 pos = 0;
        quint8 len[6] = {};
        quint8 flags = 0;
    };

    const Rec* rec(int r) const
    {
        const qint64 i = qint64(r) - first_;
        return i >= 0 && i < qint64(recs_.size()) ? &recs_[size_t(i)] : nullptr;
    }
    Rec* rec(int r) { return const_cast<Rec*>(std::as_const(*this).rec(r)); }

    QByteArrayView bytes(const Rec& x, int c) const
    {
        quint32 at = x.pos;
        for (int k = 0; k < c; ++k) at += x.len[k];
        return QByteArrayView(blocks_[at >> kBlockBits].get() + (at & kBlockMask), x.len[c]);
    }

    // The fonts the steps give, as the grid's cell font setters would make them.
    void prepareFonts()
    {
        if (fontsReady_) return;
        const QString wingDings = QStringLiteral("WingDings");
        const bool gridBold = grid_.defaultFontBold();
        for (int reconciled = 0; reconciled < 2; ++reconciled)
            for (int bold = 0; bold < 2; ++bold)
                markFont_[reconciled][bold] = grid_.fontIndex(wingDings, reconciled ? 12 : 10, bold || gridBold);
        boldFont_ = grid_.fontIndex(grid_.defaultFontName(), grid_.defaultFontSize(), true);
        fontsReady_ = true;
    }

    FlexGrid& grid_;
    int first_ = 0;
    std::vector<Rec> recs_;
    std::vector<Block> blocks_;
    quint32 end_ = 0;
    bool fontsReady_ = false;
    quint16 markFont_[2][2] = {};
    quint16 boldFont_ = 0;
};

RegisterRows* registerRows(FlexGrid& g)
{
    FlexGridRows* source = g.rowSource();
    // Asked once a row: the exact type, without a search of the class tree.
    return source && typeid(*source) == typeid(RegisterRows) ? static_cast<RegisterRows*>(source) : nullptr;
}

}  // namespace

bool applyLazily(FlexGrid& g, int r, Step step)
{
    RegisterRows* rows = registerRows(g);
    return rows && g.rowIsLazy(r) && rows->take(r, step);
}

int fillRows(FlexGrid& g, Query& q, int maxRows, int first, const std::function<void(const Query&)>& each)
{
    static const QString trueText = yesNoText(true), falseText = yesNoText(false);
    RepeatCache cache[5];
    auto plain = [](QByteArrayView b) { return QString::fromUtf8(b); };
    RegisterRows* rows = registerRows(g);
    if (!rows && !g.rowSource()) {
        auto made = std::make_unique<RegisterRows>(g);
        rows = made.get();
        g.setRowSource(std::move(made));
    }
    if (rows) rows->reserve(first, maxRows);
    int r = first - 1;
    while (r < maxRows && q.next()) {
        ++r;
        if (each) each(q);
        g.setRowData(r, q.integer(7));
        if (rows && !g.rowIsStored(r) && !g.rowIsLazy(r) && rows->add(r, q)) continue;
        g.setTextMatrix(r, ColDate, cache[0].get(dateBytes(q), shortDateFromIso));
        g.setTextMatrix(r, ColCheckNo, q.text(1));
        g.setTextMatrix(r, ColName, cache[2].get(q.bytes(2), plain));
        g.setTextMatrix(r, ColPayment, cache[3].get(q.bytes(3), plain));
        g.setTextMatrix(r, ColDeposit, cache[4].get(q.bytes(4), plain));
        g.setTextMatrix(r, ColBalance, q.text(5));
        g.setTextMatrix(r, ColReconciled, q.boolean(6) ? trueText : falseText);
    }
    return r;
}

void blankZeroAmounts(FlexGrid& g, int n, int first)
{
    for (int r = first; r <= n; ++r) {
        if (applyLazily(g, r, Step::BlankZeros)) continue;
        for (int c : {ColPayment, ColDeposit})
            if (g.TextMatrix(r, c) == QLatin1String("0")) g.setTextMatrix(r, c, QStringLiteral(" "));
    }
}

void markReconciled(FlexGrid& g, int n, int first)
{
    for (int r = first; r <= n; ++r) {
        if (applyLazily(g, r, Step::Mark)) continue;
        const bool unreconciled = g.TextMatrix(r, ColReconciled) == QLatin1String("False");
        g.setCellFontName(r, ColReconciled, QStringLiteral("WingDings"));
        g.setCellFontSize(r, ColReconciled, unreconciled ? 10 : 12);
        g.setTextMatrix(r, ColReconciled, QString(QChar(unreconciled ? BoxChar : TickChar)));
    }
}

void colourRows(FlexGrid& g, int n, bool alignNameTop, int first)
{
    for (int r = first; r <= n; ++r) {
        if (applyLazily(g, r, alignNameTop ? Step::ColourNameTop : Step::Colour)) continue;
        const quint32 back = g.TextMatrix(r, ColCheckNo) == QLatin1String("Hold") ? HoldRow : SavedRow;
        g.setRowBackColor(r, back);
        if (alignNameTop) g.setCellAlignment(r, ColName, FlexGrid::AlignLeftTop);
        g.setCellForeColor(r, ColPayment, Red);
        g.setCellForeColor(r, ColDeposit, Blue);
        g.setCellForeColor(r, ColBalance, leadsNegative(g.TextMatrix(r, ColBalance)) ? Red : Blue);
    }
    for (int r = std::max(n + 1, first); r < g.Rows(); ++r) g.setRowBackColor(r, EntryRow);
}

void unmarkSavedRows(FlexGrid& g, const std::set<int>& marked, int last)
{
    for (int r : marked) {
        if (r > last || r >= g.Rows()) break;
        const quint32 back = g.CellBackColor(r, ColDate);
        if (back != SavedRow && back != HoldRow)
            g.setRowBackColor(r, g.TextMatrix(r, ColCheckNo) == QLatin1String("Hold") ? HoldRow : SavedRow);
    }
}

bool showsValues(const FlexGrid& g, int r, const Entries::RowValues& v, Zeros zeros)
{
    if (r < 1 || r >= g.Rows()) return false;
    ShownRow shown = shownRow(g, r);
    // The grids' listings that ask this compare what their cells show: the mark of a row is
    // not among them.
    shown.reconciled = v.reconciled;
    return shown.shows(v, zeros);
}

namespace {
bool marksReconciled(const QString& text) { return text == QString(QChar(TickChar)) || text == yesNoText(true); }
}  // namespace

ShownRow shownRow(const FlexGrid& g, int r)
{
    ShownRow s;
    if (r < 1 || r >= g.Rows()) return s;
    s.num = g.RowData(r);
    s.date = g.TextMatrix(r, ColDate);
    s.checkNum = g.TextMatrix(r, ColCheckNo);
    s.payee = g.TextMatrix(r, ColName);
    s.payment = g.TextMatrix(r, ColPayment);
    s.deposit = g.TextMatrix(r, ColDeposit);
    s.reconciled = marksReconciled(g.TextMatrix(r, ColReconciled));
    return s;
}

bool ShownRow::shows(const Entries::RowValues& v, Zeros zeros) const
{
    const auto amount = [zeros](const QString& t) {
        return zeros == Zeros::Blank && t == QLatin1String("0") ? QStringLiteral(" ") : t;
    };
    return date == shortDateFromIso(v.date) && checkNum == v.checkNum && payee == v.payee &&
           payment == amount(v.payment) && deposit == amount(v.deposit) && reconciled == v.reconciled &&
           (!memo || *memo == v.memo);
}

bool ShownRow::isShownAt(const FlexGrid& g, int r) const
{
    ShownRow there = shownRow(g, r);
    there.memo = memo;  // the grid shows no memo
    return there == *this;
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
