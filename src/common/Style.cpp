#include "common/Style.h"

#include "common/Colours.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

void setBackColor(QWidget* w, quint32 v)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, bgr(v));
    p.setColor(QPalette::Base, bgr(v));
    p.setColor(QPalette::Button, bgr(v));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void keepReadableWhenDisabled(QWidget* w)
{
    // Its own letters on its own ground, whatever either is: the desktop's grey letters on the
    // boxes' colours would hardly read. A back or fore colour set later sets them for every
    // state alike.
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::Base,
                                     QPalette::Button, QPalette::Window})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    w->setPalette(p);
}

namespace {
void fitIndicator(QAbstractButton* b);
}

void drawBoxWhite(QAbstractButton* b)
{
    // The box or ring is painted in the Base role and the tick or dot in Text; the caption
    // keeps WindowText.
    QPalette p = b->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    b->setPalette(p);
    fitIndicator(b);
}

void setForeColor(QWidget* w, quint32 v)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, bgr(v));
    p.setColor(QPalette::Text, bgr(v));
    p.setColor(QPalette::ButtonText, bgr(v));
    w->setPalette(p);
}

namespace {
void bindKey(QWidget* window, QAbstractButton* b, std::initializer_list<int> keys)
{
    for (int k : keys) {
        auto* s = new QShortcut(QKeySequence(k), window);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, b, [b] {
            if (b->isEnabled() && b->isVisible()) b->click();
        });
    }
}
}  // namespace

void setDefaultButton(QWidget* window, QAbstractButton* b)
{
    if (auto* pb = qobject_cast<QPushButton*>(b)) pb->setDefault(true);
    bindKey(window, b, {Qt::Key_Return, Qt::Key_Enter});
}

void setCancelButton(QWidget* window, QAbstractButton* b) { bindKey(window, b, {Qt::Key_Escape}); }

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <climits>

namespace {

// A line of text is measured by the letters it draws where its widget draws them, not by the
// font's line box: a substitute font's line box leaves room above its capitals for accents and
// is much taller than its letters, so it would shrink a caption its box holds well. The
// letters' reach up and down is taken from the tallest and deepest letters as well, so that
// captions in one font and one height of box get one size whatever letters each happens to hold.
const QString kTallAndDeep = QStringLiteral("Hbdfhklgjpqy");

struct InkRows {
    int first;
    int last;
};

// The rows the letters of one line take when it is drawn in font f into a box of the given
// height with the alignment flags, unclipped: counted from the box's top, negative above it.
// Drawn rather than computed from the font's metrics, which round the letters' extent outward.
InkRows lineInkRows(const QFont& f, int boxHeight, int flags, const QString& text)
{
    const QFontMetrics fm(f);
    const QString line = text + kTallAndDeep;
    const int pad = fm.height();  // a line never leaves its box by more than its own height
    QImage img(fm.horizontalAdvance(line) + 2 * pad, boxHeight + 2 * pad, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    p.setPen(Qt::black);
    // Across, the line starts at the left, so all of it lands in the image; the horizontal
    // alignment moves no letter up or down.
    const int across = Qt::AlignLeft | Qt::TextSingleLine | (flags & Qt::TextShowMnemonic);
    p.drawText(QRect(pad, pad, img.width() - 2 * pad, boxHeight), int(flags & Qt::AlignVertical_Mask) | across, line);
    p.end();
    InkRows rows{INT_MAX, INT_MIN};
    for (int y = 0; y < img.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qGray(px[x]) < 250) {
                rows.first = std::min(rows.first, y - pad);
                rows.last = y - pad;
                break;
            }
    }
    return rows;
}

// The last column the letters of a line take when it is drawn from the left in font f.
int lineInkRight(const QFont& f, const QString& text)
{
    const QFontMetrics fm(f);
    QImage img(fm.horizontalAdvance(text) + 2 * fm.height(), 2 * fm.height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.end();
    // Even the faintest edge of a letter counts: it is what would touch the box.
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) return x;
    return -1;
}

// Pixels between a caption's last letter and the box beside it.
constexpr int CaptionGap = 4;

// Where a left-aligned caption's letters must end, in its own coordinates: a control that
// stands beside it, over the end of its box (a box laid a little into the caption's), hides or
// touches what is drawn there.
int captionRoomRight(const QLabel* l)
{
    int right = l->contentsRect().right();
    const QWidget* parent = l->parentWidget();
    if (!parent || !(l->alignment() & Qt::AlignLeft)) return right;
    const QRect box = l->geometry();
    const int middle = box.center().y();
    for (const QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = c->geometry();
        if (c == l || c->isHidden() || qobject_cast<const QLabel*>(c)) continue;
        if (g.left() > box.left() && g.left() <= box.right() && g.top() <= middle && g.bottom() >= middle)
            right = std::min(right, g.left() - box.left() - CaptionGap - 1);
    }
    return right;
}

// Whether a label's text fits it in font f. A text that takes one line, whether or not the
// label would wrap it, by its width and by its letters where the label draws them; a text of
// several lines by its lines, so that none overlaps another.
bool textFits(const QLabel* l, const QFont& f)
{
    const QFontMetrics fm(f);
    const QString text = l->text();
    const QRect room = l->contentsRect();
    if (!text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= room.width()) {
        const InkRows ink = lineInkRows(f, room.height(), int(l->alignment()), text);
        if (ink.first < 0 || ink.last >= room.height()) return false;
        const int limit = captionRoomRight(l);
        return limit >= room.right() || room.left() + lineInkRight(f, text) <= limit;
    }
    if (!l->wordWrap() && !text.contains(QLatin1Char('\n'))) return false;
    const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | int(l->alignment());
    const QRect need = fm.boundingRect(QRect(0, 0, l->width(), 10000), flags, text);
    return need.height() <= l->height() && need.width() <= l->width();
}

// The desktop's style with two changes for the design's controls, set on those that need them.
// Where the frame's title is drawn lies with the style. A frame whose first control stands
// close below its top may need its title drawn higher than the style would draw it, for
// the title's letters to clear that control at their type size: this style draws the title of
// a frame that carries the property kTitleLift that many pixels higher. And an option button
// or a check box of the design may be smaller than the style's ring or box (13 pixels where
// the style draws 14): this style draws it no larger than the button, whole.
const char* const kTitleLift = "titleLift";

class DesignStyle : public QProxyStyle {
public:
    explicit DesignStyle(const QString& key) : QProxyStyle(key) {}
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override
    {
        QRect r = QProxyStyle::subControlRect(cc, opt, sc, w);
        if (cc == CC_GroupBox && sc == SC_GroupBoxLabel && w) r.translate(0, -w->property(kTitleLift).toInt());
        return r;
    }
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override
    {
        const int size = QProxyStyle::pixelMetric(m, opt, w);
        if (!qobject_cast<const QAbstractButton*>(w)) return size;
        switch (m) {
        case PM_ExclusiveIndicatorWidth:
        case PM_IndicatorWidth: return std::min(size, w->width());
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorHeight: return std::min(size, w->height());
        default: return size;
        }
    }
};

QStyle* designStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new DesignStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

void fitIndicator(QAbstractButton* b)
{
    const bool option = qobject_cast<QRadioButton*>(b);
    const QStyle* s = b->style();
    const int w = s->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b);
    const int h = s->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, b);
    if (w > b->width() || h > b->height()) b->setStyle(designStyle());
}

// The box the style draws a frame's title in, for font f, before any lift.
QRect titleRect(const QGroupBox* g, const QFont& f)
{
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.fontMetrics = QFontMetrics(f);
    o.text = g->title();
    o.textAlignment = g->alignment();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) o.features |= QStyleOptionFrame::Flat;
    return g->style()
        ->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g)
        .translated(0, g->property(kTitleLift).toInt());
}

// The top of the topmost control inside a frame: its title's letters must end above it.
int firstControlTop(const QGroupBox* g)
{
    int top = g->height();
    for (const QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) top = std::min(top, c->y());
    return top;
}

struct TitleFit {
    bool fits;
    int lift;
};

// The frames' titles at pixel size px (a frame of a smaller type keeps its own): whether each
// fits across its frame and, all drawn `lift` pixels higher, every title's letters stay in
// their frame and end above its first control.
TitleFit fitTitles(std::initializer_list<QGroupBox*> boxes, int px)
{
    int top = INT_MAX;
    int lift = 0;
    bool wide = false;
    for (const QGroupBox* g : boxes) {
        if (g->title().isEmpty()) continue;
        QFont f = g->font();
        f.setPixelSize(std::min(px, QFontInfo(f).pixelSize()));
        const QRect box = titleRect(g, f);
        wide = wide || box.left() + QFontMetrics(f).horizontalAdvance(g->title()) > g->width();
        const InkRows ink = lineInkRows(f, box.height(), Qt::TextShowMnemonic | int(g->alignment()), g->title());
        top = std::min(top, box.top() + ink.first);
        lift = std::max(lift, box.top() + ink.last + 1 - firstControlTop(g));
    }
    // Never drawn so high that the letters leave the frame at its top.
    return {!wide && top - lift >= 0, std::clamp(lift, 0, std::max(0, top))};
}

}  // namespace

void fitLabelText(QLabel* l)
{
    QFont f = l->font();
    for (int px = f.pixelSize(); px > 6; --px) {
        f.setPixelSize(px);
        if (textFits(l, f)) break;
    }
    l->setFont(f);
}

void fitLabelGroup(std::initializer_list<QLabel*> labels)
{
    int px = 0;
    for (QLabel* l : labels) {
        fitLabelText(l);
        const int own = l->font().pixelSize();
        if (own > 0 && (px == 0 || own < px)) px = own;
    }
    if (px == 0) return;
    for (QLabel* l : labels) {
        QFont f = l->font();
        f.setPixelSize(px);
        l->setFont(f);
    }
}

void shareBaseline(std::initializer_list<QLabel*> row)
{
    int bottom = INT_MAX;
    for (const QLabel* l : row) bottom = std::min(bottom, l->geometry().bottom());
    for (QLabel* l : row) {
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(m.left(), m.top(), m.right(), l->geometry().bottom() - bottom);
    }
}

void fitGroupCaptions(std::initializer_list<QGroupBox*> boxes)
{
    int px = 0;
    for (const QGroupBox* g : boxes) px = std::max(px, QFontInfo(g->font()).pixelSize());
    TitleFit fit = fitTitles(boxes, px);
    while (!fit.fits && px > 7) fit = fitTitles(boxes, --px);
    const int lift = fit.lift;
    for (QGroupBox* g : boxes) {
        g->setProperty(kTitleLift, lift);
        if (lift > 0) g->setStyle(designStyle());
        if (QFontInfo(g->font()).pixelSize() <= px) continue;
        // The controls inside keep the font they had from the frame.
        for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->testAttribute(Qt::WA_SetFont)) c->setFont(g->font());
        QFont f = g->font();
        f.setPixelSize(px);
        g->setFont(f);
    }
}

QLabel* designLabel(QLabel* l, const QRect& place, const QString& text, const QFont& font, Qt::Alignment align)
{
    l->setGeometry(place);
    l->setText(text);
    l->setAlignment(align);
    l->setFont(font);
    setBackColor(l, Colours::Window);
    fitLabelText(l);
    return l;
}

#include <QLineEdit>

void setPasswordChar(QLineEdit* e, char c)
{
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(int(c)));
}
