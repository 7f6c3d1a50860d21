#include "app/Forms.h"

#include "app/Form.h"

#include <QApplication>
#include <QCursor>
#include <QWindow>
#include <utility>

Forms::~Forms() { unloadAll(); }

Form* Forms::find(std::type_index t) const
{
    auto it = loaded_.find(t);
    return it == loaded_.end() ? nullptr : it->second;
}

void Forms::add(std::type_index t, Form* f) { loaded_[t] = f; }

void Forms::showForm(Form& f)
{
    if (f.staysAboveMainWindow())
        for (const auto& [type, main] : loaded_)
            if (main != &f && main->keepsToolWindowsReachable()) {
                // Transient for the main window: the window manager keeps it in front of it.
                f.winId();
                main->winId();
                f.windowHandle()->setTransientParent(main->windowHandle());
                break;
            }
    if (!f.isVisible()) {
        std::vector<QPointer<Form>> chain;
        auto* opener = qobject_cast<Form*>(QApplication::activeWindow());
        if (opener && opener != &f && &opener->app() == &app_) {
            chain.emplace_back(opener);
            if (auto before = openers_.find(opener); before != openers_.end())
                for (const QPointer<Form>& o : before->second)
                    if (o != &f) chain.push_back(o);
        }
        openers_[&f] = std::move(chain);
    }
    lastShown_ = &f;
    // A window shown again comes back from wherever the desktop keeps it minimised (a tool
    // window has no place in the task bar), keeping its maximised state, in front.
    if (f.isMinimized()) f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
    f.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) f.raise();
    f.activateWindow();
}

void Forms::hideForm(Form& f)
{
    const bool active = f.isActiveWindow();
    f.hide();
    // A window this one showed on its way out takes the focus itself.
    const auto chain = openers_.find(&f);
    if (!active || chain == openers_.end() || (lastShown_ && lastShown_ != &f && lastShown_->isVisible())) return;
    for (const QPointer<Form>& o : chain->second)
        if (o && o->isVisible() && !o->isMinimized()) {
            o->activateWindow();
            return;
        }
}

void Forms::unload(std::type_index type)
{
    auto it = loaded_.find(type);
    if (it == loaded_.end()) return;
    Form* f = it->second;
    loaded_.erase(it);
    hideForm(*f);
    openers_.erase(f);
    dying_.emplace_back(f);
    // Destroyed once control is back in an event loop; while a box is open that is the box's
    // own loop, with the box and the handler waiting for its answer still at work on the
    // window: it waits for the last box to close.
    if (openBoxes_ > 0)
        waiting_.emplace_back(f);
    else
        f->deleteLater();
    emit f->unloaded();
}

void Forms::boxClosed()
{
    if (--openBoxes_ > 0) return;
    // The last box has returned its answer: the handler that opened it runs to its end before
    // control is back in the event loop, and the windows unloaded meanwhile go then.
    for (const QPointer<Form>& f : std::exchange(waiting_, {}))
        if (f) f->deleteLater();
}

void Forms::unload(Form& f)
{
    // That very window: one unloaded already, whose handler still runs on after a box, leaves
    // the window loaded in its place alone.
    if (isCurrent(f)) unload(std::type_index(typeid(f)));
}

bool Forms::isCurrent(const Form& f) const { return find(std::type_index(typeid(f))) == &f; }

void Forms::unloadAll()
{
    auto all = std::move(loaded_);
    loaded_.clear();
    openers_.clear();
    for (auto& [t, f] : all) delete f;
    for (auto& p : dying_) delete p.data();
    dying_.clear();
    waiting_.clear();
}

template <class F> auto WatchedDialogs::whileOpen(F box)
{
    struct Open {
        Forms& forms;
        // A box waits for the user, not the program: while it is up the pointer is not the busy
        // one the press shows.
        bool pointer = false;
        explicit Open(Forms& f) : forms(f)
        {
            forms.boxOpened();
            if (QGuiApplication::overrideCursor()) {
                QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
                pointer = true;
            }
        }
        ~Open()
        {
            if (pointer && QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
            forms.boxClosed();
        }
    } open(forms_);
    return box();
}

Answer WatchedDialogs::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    return whileOpen([&] { return dialogs_.msgBox(text, buttons, icon, title); });
}

std::optional<QString> WatchedDialogs::saveFileName(const QString& title, const QString& filter,
                                                    const QString& defaultName)
{
    return whileOpen([&] { return dialogs_.saveFileName(title, filter, defaultName); });
}

std::optional<QColor> WatchedDialogs::chooseColor(const QColor& initial)
{
    return whileOpen([&] { return dialogs_.chooseColor(initial); });
}

void Forms::unloadByName(const QString& name)
{
    for (auto& [t, f] : loaded_)
        if (f->objectName() == name) {
            unload(t);
            return;
        }
}

QStringList Forms::loadedNames() const
{
    QStringList out;
    for (const auto& [t, f] : loaded_) out << f->objectName();
    return out;
}
