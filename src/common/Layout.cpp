/*
 * Builds a window's controls from design places in twips. Each control is made through the Form
 * under the layout's current parent, given its geometry, then given its optional font and colours.
 * A Layout is a light value, so in() copies it for another parent while keeping the window and the
 * back painter. The named helpers add the fixed touches of their kind, and apply also routes date
 * pickers' refusals to the window's message boxes.
 */
#include "common/Layout.h"

#include "app/App.h"
#include "base/StoredText.h"
#include "common/Artwork.h"
#include "common/Colours.h"
#include "common/Style.h"
#include "platform/DatePicker.h"
#include "platform/Dialogs.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Layout::Layout(Form& window, QWidget* parent) : window_(window), parent_(parent), paintBack_(setBackColor) {}

Layout Layout::in(QWidget* parent) const
{
    Layout inner(*this);
    inner.parent_ = parent;
    return inner;
}

Layout& Layout::paintBackWith(Painter paint)
{
    paintBack_ = paint;
    return *this;
}

void Layout::apply(QWidget* w, const Look& look) const
{
    if (look.font) w->setFont(*look.font);
    // The back colour goes through the chosen painter, which is setBackColor unless paintBackWith
    // replaced it.
    if (look.back) paintBack_(w, *look.back);
    if (look.fore) setForeColor(w, *look.fore);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        keepReadableWhenDisabled(w);
    // A date picker says in a message box of its window why it refused a typed date.
    // The text it names as typed may hold anything a keyboard or a paste can give: it is set
    // apart in its direction and shortened, as a stored text in a message is.
    if (auto* picker = qobject_cast<DatePicker*>(w)) {
        picker->setTypedTextNamer(inMessage);
        Form& form = window_;
        // The form is the connection's context, so this hookup lasts only as long as the form.
        QObject::connect(picker, &DatePicker::Refused, &form, [&form](const QString& message) {
            form.guard([&] { form.app().dialogs().msgBox(message, Buttons::Ok, Icon::None); });
        });
    }
}

QFrame* Layout::mainFrame(const Place& at)
{
    auto* f = add<QFrame>("FrameMain", at);
    f->setFrameShape(QFrame::NoFrame);
    setBackColor(f, Colours::Window);
    return f;
}

QGroupBox* Layout::frame(const char* name, const Place& at, const QString& caption, const QFont& font)
{
    auto* g = add<QGroupBox>(name, at, {font}, caption);
    setBackColor(g, Colours::Window);
    return g;
}

QLabel* Layout::label(const char* name, const Place& at, const QString& text, const QFont& font, Qt::Alignment align)
{
    // Made without add, so no Look is applied; designLabel places and styles it.
    return designLabel(window_.make<QLabel>(name, parent_), at.px(), text, font, align);
}

QPushButton* Layout::button(const char* name, const Place& at, const QString& text, const Look& look)
{
    auto* b = add<QPushButton>(name, at, look, text);
    // With auto-default off, focus alone never makes this button the one that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QLabel* Layout::logo(const Place& at)
{
    auto* l = window_.make<QLabel>("picLogo", parent_);
    setLogoPicture(l, at.px());
    return l;
}

void Layout::logoAndBanners(QLabel*& picLogo, QLabel*& Picture1, QLabel*& Picture2, double top, double bannerLeft,
                            const QString& title)
{
    picLogo = logo({120, top, 2895, 2355});
    Picture1 = window_.make<QLabel>("Picture1", parent_);
    // Example: bannerLeft 3120 puts the name banner at 3120 and the title banner 2640 twips
    // further on, at 5760, leaving a 105-twip gap. The title banner is also taller, 495 twips
    // against 375.
    setBannerPicture(Picture1, Place{bannerLeft, top, 2535, 375}.px(), QStringLiteral("ZentaroFundlore"), true);
    Picture2 = window_.make<QLabel>("Picture2", parent_);
    setBannerPicture(Picture2, Place{bannerLeft + 2640, top, 2535, 495}.px(), title, false);
}
