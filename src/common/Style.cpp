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
    QPalette p = w->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Base));
    w->setPalette(p);
}

void drawBoxWhite(QCheckBox* b)
{
    // The box is painted in the Base role and the tick in Text; the caption keeps WindowText.
    QPalette p = b->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    b->setPalette(p);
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

#include <QFontMetrics>
#include <QLabel>

#include <cmath>

namespace {

// Whether a label's text fits it in font f. A line of text is measured by the letters it
// draws where the label draws them, not by the font's line box: a substitute font's line
// box leaves room above its capitals for accents, which would shrink a one-line caption its
// box holds well. Wrapped text is measured by its lines, so that none overlaps another.
bool textFits(const QLabel* l, const QFont& f)
{
    const QFontMetrics fm(f);
    const QString text = l->text();
    if (l->wordWrap() || text.contains(QLatin1Char('\n'))) {
        const int flags = (l->wordWrap() ? Qt::TextWordWrap : 0) | int(l->alignment());
        const QRect need = fm.boundingRect(QRect(0, 0, l->width(), 10000), flags, text);
        return need.height() <= l->height() && need.width() <= l->width();
    }
    const QRect room = l->contentsRect();
    if (fm.horizontalAdvance(text) > room.width()) return false;
    const Qt::Alignment v = l->alignment() & Qt::AlignVertical_Mask;
    const double lineTop = v & Qt::AlignTop      ? 0.0
                           : v & Qt::AlignBottom ? room.height() - fm.height()
                                                 : (room.height() - fm.height()) / 2.0;
    // The letters' reach up and down is taken from the tallest and deepest letters as well,
    // so that captions in one font and one height of box get one size whatever letters
    // each happens to hold.
    const QRect ink = fm.tightBoundingRect(QStringLiteral("Hbdfhklgjpqy")).united(fm.tightBoundingRect(text));
    const double baseline = lineTop + fm.ascent();
    return std::floor(baseline + ink.top()) >= 0 && std::ceil(baseline + ink.bottom() + 1) <= room.height();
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

void fitGroupCaptions(std::initializer_list<QGroupBox*> boxes)
{
    int px = 0;
    for (QGroupBox* g : boxes) {
        int top = g->height();
        for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) top = std::min(top, c->y());
        QFont f = g->font();
        int size = QFontInfo(f).pixelSize();
        for (; size > 6; --size) {
            f.setPixelSize(size);
            if (QFontMetrics(f).height() <= top) break;
        }
        if (px == 0 || size < px) px = size;
    }
    for (QGroupBox* g : boxes) {
        if (QFontInfo(g->font()).pixelSize() <= px) continue;
        // The controls inside keep the font they had from the frame.
        for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->testAttribute(Qt::WA_SetFont)) c->setFont(g->font());
        QFont f = g->font();
        f.setPixelSize(px);
        g->setFont(f);
    }
}

QLabel* designLabel(QLabel* l, const QRect& place, const QString& text, const QFont& font,
                    Qt::Alignment align)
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
