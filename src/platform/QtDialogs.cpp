#include "platform/QtDialogs.h"

#include "platform/Boxes.h"
#include "platform/ShownText.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace {

// A modal box hands the keyboard back to the window that raised it, and to the control that
// had the focus there: left alone, the window manager may give it to any other window of
// the program (a tool window's typing would land in the main window).
class FocusReturn {
public:
    FocusReturn()
        : focus_(QApplication::focusWidget()), window_(QApplication::activeWindow() ? QApplication::activeWindow()
                                                       : focus_                     ? focus_->window()
                                                                                    : nullptr)
    {}
    QWidget* owner() const { return window_; }
    ~FocusReturn()
    {
        if (!window_ || !window_->isVisible()) return;
        window_->raise();
        window_->activateWindow();
        if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled())
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> focus_;
    QPointer<QWidget> window_;
};

// A box at least as wide as its title needs in the window manager's title bar: the title in
// a bold title font, and beside it room for the title bar's icon and buttons, each about as
// wide as the bar is high. Left alone, a box with a short text is sized by its text and the
// window manager cuts its title short.
void fitTitle(QMessageBox& box, const QWidget* owner)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setPointSizeF(std::max(font.pointSizeF(), QApplication::font().pointSizeF()));
    font.setBold(true);
    const QFontMetrics fm(font);
    int bar = fm.height() + 8;
    if (owner && owner->windowHandle()) bar = std::max(bar, owner->windowHandle()->frameMargins().top());
    const int needed = fm.horizontalAdvance(box.windowTitle()) + 5 * bar;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// The keys of one message box: a key reaches the box only when the box has been up, and the
// keyboard still, for a pause; every other key press and release while it is open reaches
// nothing, and so do the releases of those keys that come after it has closed.
class DeliberateKeys : public QObject {
public:
    DeliberateKeys(QMessageBox& box, std::function<qint64()> clock)
        : box_(&box), clock_(std::move(clock)), still_(clock_())
    {
        open().append(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DeliberateKeys() override
    {
        open().removeAll(this);
        if (QCoreApplication* a = QCoreApplication::instance()) a->removeEventFilter(this);
    }
    DeliberateKeys(const DeliberateKeys&) = delete;
    DeliberateKeys& operator=(const DeliberateKeys&) = delete;

    // The box has closed: the gate stays only for the releases of the keys pressed over it.
    void boxClosed()
    {
        open().removeAll(this);
        closed_ = true;
        if (held_.isEmpty()) {
            deleteLater();
            return;
        }
        // A release that never comes (the key let go elsewhere) holds nothing back for long.
        QTimer::singleShot(Linger, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (o == box_) still_ = clock_();  // the box is up from now on
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return key(o, static_cast<QKeyEvent*>(e));
        default: return false;
        }
    }

private:
    static constexpr int Linger = 5000;  // ms
    static QList<DeliberateKeys*>& open()
    {
        static QList<DeliberateKeys*> gates;
        return gates;
    }
    // A key as its press and release both name it.
    static quint64 keyOf(const QKeyEvent& k)
    {
        return k.nativeScanCode() != 0 ? k.nativeScanCode() : (quint64(1) << 32) | quint32(k.key());
    }
    // Whether an event for o reaches the box: through its window or one of its controls.
    static bool reaches(QObject* o, const QWidget* box)
    {
        if (!box) return false;
        if (auto* w = qobject_cast<QWidget*>(o)) return w->window() == box;
        return o == box->windowHandle();
    }
    // Whether o is where an event that was at `from` goes next: from a window to its control,
    // from a control to its parents.
    static bool handedOn(QObject* o, QObject* from)
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !from) return false;
        if (auto* window = qobject_cast<QWindow*>(from)) return w->window()->windowHandle() == window;
        auto* f = qobject_cast<QWidget*>(from);
        return f && w->isAncestorOf(f);
    }
    // A box opened over this one judges its own keys.
    bool judgedByAnotherBox(QObject* o) const
    {
        for (const DeliberateKeys* g : open())
            if (g != this && reaches(o, g->box_)) return true;
        return false;
    }

    // A key event arrives at the window it was typed in, which hands it to its control, which
    // leaves it to its parents: the same key, judged where it arrived first.
    bool key(QObject* o, QKeyEvent* k)
    {
        if (k == inHand_ && k->type() == inHandType_ && handedOn(o, inHandAt_)) {
            inHandAt_ = o;
            return inHandDropped_ ? drop(k) : false;
        }
        const bool dropped = k->type() == QEvent::KeyRelease ? release(o, k) : press(o, k);
        inHand_ = k;
        inHandType_ = k->type();
        inHandAt_ = o;
        inHandDropped_ = dropped;
        return dropped;
    }

    bool press(QObject* o, QKeyEvent* k)
    {
        const quint64 key = keyOf(*k);
        if (closed_) {
            // A key held over the box repeats on after it: the repeats are the same key.
            if (k->isAutoRepeat() && held_.contains(key)) return drop(k);
            if (k->type() == QEvent::KeyPress) deleteLater();  // the next key is the window's
            return false;
        }
        if (judgedByAnotherBox(o)) return false;
        const bool inBox = reaches(o, box_);
        // Shift and the like type nothing and time nothing.
        if (isModifierAlone(*k)) return inBox ? false : drop(k);
        // A key comes as a shortcut's look first, then as a press: it is judged once.
        bool answers = false;
        if (k->type() == QEvent::KeyPress && judged_ && judged_->key == key) {
            answers = judged_->answers;
        } else {
            const qint64 now = clock_();
            answers = inBox && box_->isVisible() && now - still_ >= QtDialogs::Pause;
            still_ = now;
        }
        judged_.reset();
        if (k->type() == QEvent::ShortcutOverride) judged_ = Judged{key, answers};
        held_.insert(key, answers);
        return answers ? false : drop(k);
    }

    bool release(QObject* o, QKeyEvent* k)
    {
        const quint64 key = keyOf(*k);
        const bool pressedOverBox = held_.contains(key);
        const bool answered = held_.value(key);
        if (pressedOverBox && !k->isAutoRepeat()) held_.remove(key);
        if (closed_) {
            if (!pressedOverBox) return false;
            if (held_.isEmpty()) deleteLater();
            return drop(k);
        }
        if (judgedByAnotherBox(o)) return false;
        // The release of an answer completes it (a blank presses its button as it goes up).
        return answered && reaches(o, box_) ? false : drop(k);
    }

    static bool drop(QKeyEvent* k)
    {
        k->accept();
        return true;
    }

    struct Judged {
        quint64 key;
        bool answers;
    };
    QPointer<QMessageBox> box_;
    std::function<qint64()> clock_;
    qint64 still_;  // when the keyboard was last still with the box up: its last key, or the box shown
    std::optional<Judged> judged_;
    // The key event in hand, where it last was and whether it was dropped.
    const QEvent* inHand_ = nullptr;
    QEvent::Type inHandType_ = QEvent::None;
    QPointer<QObject> inHandAt_;
    bool inHandDropped_ = false;
    QHash<quint64, bool> held_;  // the keys pressed over the box, not yet released: whether they answer it
    bool closed_ = false;
};

qint64 steadyClock()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

}  // namespace

QtDialogs::QtDialogs(std::function<qint64()> clock) : clock_(clock ? std::move(clock) : steadyClock) {}

Answer QtDialogs::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    FocusReturn back;
    QMessageBox box(back.owner());
    box.setWindowTitle(title.isEmpty() ? applicationTitle() : shownText(title));
    // The text is drawn as it is: names and stored texts in it that look like markup keep
    // their signs and load nothing, and their control characters are drawn as everywhere else.
    box.setTextFormat(Qt::PlainText);
    box.setText(shownMessage(text));
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    fitTitle(box, back.owner());
    auto* keys = new DeliberateKeys(box, clock_);
    const int answer = box.exec();
    keys->boxClosed();
    switch (answer) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        // Closing the box with Escape or its close button: the cancelling answer.
        if (buttons == Buttons::YesNo) return Answer::No;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString qtFileFilter(const QString& classicFilter)
{
    const QStringList parts = classicFilter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i];
    if (out.isEmpty()) return classicFilter;
    return out.join(";;");
}

std::optional<QString> QtDialogs::saveFileName(const QString& title, const QString& filter, const QString& defaultName)
{
    FocusReturn back;
    QFileDialog dlg(back.owner(), title, QString(), qtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // The overwrite question belongs to the caller.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    dlg.selectFile(defaultName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogs::chooseColor(const QColor& initial)
{
    FocusReturn back;
    const QColor c = QColorDialog::getColor(initial, back.owner());
    if (!c.isValid()) return std::nullopt;
    return c;
}
