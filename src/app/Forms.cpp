#include "app/Forms.h"

#include "app/Form.h"

#include <QApplication>
#include <QWindow>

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
    f->deleteLater();
    emit f->unloaded();
}

void Forms::unload(Form& f) { unload(std::type_index(typeid(f))); }

void Forms::unloadAll()
{
    auto all = std::move(loaded_);
    loaded_.clear();
    openers_.clear();
    for (auto& [t, f] : all) delete f;
    for (auto& p : dying_) delete p.data();
    dying_.clear();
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
