#include "app/ButtonKeys.h"

#include "app/Form.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace {
const char* const NoEnter = "enterPressesNothing";
}

ButtonKeys::ButtonKeys(App& app) : app_(app) { QCoreApplication::instance()->installEventFilter(this); }

ButtonKeys::~ButtonKeys()
{
    if (QCoreApplication* a = QCoreApplication::instance()) a->removeEventFilter(this);
}

void ButtonKeys::enterPressesNothing(QWidget* window) { window->setProperty(NoEnter, true); }

QPushButton* ButtonKeys::pressedBy(QObject* watched, QEvent* e) const
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return nullptr;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return nullptr;
    // The keypad's Enter carries the keypad's mark; with any other modifier it is another key.
    if (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) return nullptr;
    auto* b = qobject_cast<QPushButton*>(watched);
    if (!b || !b->hasFocus() || !b->isEnabled() || !b->isVisible()) return nullptr;
    // Only this App's windows: a test may run two, and a message box answers its own keys.
    const auto* form = qobject_cast<const Form*>(b->window());
    if (!form || &form->app() != &app_ || form->property(NoEnter).toBool()) return nullptr;
    return b;
}

bool ButtonKeys::accessKeyLeftOver(QObject* watched, QEvent* e) const
{
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers m = k->modifiers();
    // Ctrl with Alt is AltGr on some desktops, which types; a named key (Alt+Backspace, Alt+Down)
    // is the box's own command.
    if (!(m & Qt::AltModifier) || (m & (Qt::ControlModifier | Qt::MetaModifier)) || k->key() >= Qt::Key_Escape)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    const auto* form = w ? qobject_cast<const Form*>(w->window()) : nullptr;
    return form && &form->app() == &app_;
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (accessKeyLeftOver(watched, e)) {
        e->accept();
        return true;
    }
    QPushButton* b = pressedBy(watched, e);
    if (!b) return false;
    // Taken before the window's shortcuts see it: Enter on a focused button is the button's.
    e->accept();
    if (e->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(e)->isAutoRepeat()) b->click();
    return true;
}
