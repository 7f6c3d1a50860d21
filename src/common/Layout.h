#pragma once
#include "app/Form.h"
#include "common/Style.h"
#include "platform/Boxes.h"
#include "platform/Twips.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// A control's place in the design: left, top, width and height in twips.
struct Place {
    double left, top, width, height;
    QRect px() const { return twipsRect(left, top, width, height); }
};

// What a control shows beyond its place. A font left out is the parent's; a colour left out
// is the desktop's (or the parent's, for the back of a label or frame).
struct Look {
    Look(std::optional<QFont> font = {}, std::optional<quint32> back = {}, std::optional<quint32> fore = {})
        : font(std::move(font)), back(back), fore(fore)
    {}
    std::optional<QFont> font;
    std::optional<quint32> back;
    std::optional<quint32> fore;
};

// Lays out a window's controls from the design, so a constructor reads as the list of its
// controls. Each control is made under the layout's parent with its name as objectName (tests
// and handlers find it by that name), placed at its design place and given its look. Controls
// are made in the order they are listed, which is also their tab order unless the window
// sets one. A date picker's refusals of typed dates show as the window's message boxes.
class Layout {
public:
    // How a Look's back colour is put on a control: setBackColor unless the window remembers
    // its controls' colours some other way. Frames and labels on the window's green keep
    // setBackColor.
    using Painter = void (*)(QWidget*, quint32);

    Layout(Form& window, QWidget* parent);
    // The same window's controls inside another parent, usually a frame.
    Layout in(QWidget* parent) const;
    Layout& paintBackWith(Painter paint);

    // Any control; the extra arguments go to its constructor ahead of the parent.
    template <class T, class... A> T* add(const char* name, const Place& at, const Look& look = {}, A&&... args)
    {
        T* w = window_.make<T>(name, parent_, std::forward<A>(args)...);
        w->setGeometry(at.px());
        apply(w, look);
        return w;
    }

    // The borderless `FrameMain` on the window's green that holds the window's controls.
    QFrame* mainFrame(const Place& at);
    // A captioned frame on the window's green.
    QGroupBox* frame(const char* name, const Place& at, const QString& caption, const QFont& font);
    // A label of the design on the window's green, its font shrunk until the text fits.
    QLabel* label(const char* name, const Place& at, const QString& text, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A push button; Enter reaches it only when it is the window's default button.
    QPushButton* button(const char* name, const Place& at, const QString& text, const Look& look = {});
    template <class T = TextBox> T* textBox(const char* name, const Place& at, const Look& look = {})
    {
        return add<T>(name, at, look);
    }
    template <class T = ComboBox> T* combo(const char* name, const Place& at, const Look& look = {})
    {
        return add<T>(name, at, look);
    }
    // A check box, its box drawn white so that it reads on any ground.
    template <class T = CheckBox>
    T* checkBox(const char* name, const Place& at, const QString& text = {}, const Look& look = {})
    {
        T* b = add<T>(name, at, look, text);
        drawBoxWhite(b);
        return b;
    }

    // An option button, its ring drawn white so that it reads on any ground.
    template <class T = OptionButton>
    T* option(const char* name, const Place& at, const Look& look = {}, const QString& text = {})
    {
        T* b = add<T>(name, at, look, text);
        drawBoxWhite(b);
        return b;
    }

    // The program's logo, `picLogo`.
    QLabel* logo(const Place& at);
    // The logo at the left and, from bannerLeft, the program's name and the window's title
    // as two banners (`Picture1`, `Picture2`), all with their tops at top.
    void logoAndBanners(QLabel*& picLogo, QLabel*& Picture1, QLabel*& Picture2, double top, double bannerLeft,
                        const QString& title);

private:
    void apply(QWidget* w, const Look& look) const;

    Form& window_;
    QWidget* parent_;
    Painter paintBack_;
};
