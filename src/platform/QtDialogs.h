#pragma once
#include "platform/Dialogs.h"

#include <functional>

// The desktop's own boxes and dialogs. A message box is answered only on purpose: the keys
// typed while it opens, and those typed on after them with no pause between (a person typing
// ahead who has not seen the box yet), reach nothing, neither the box (where a blank or Enter
// would press its button) nor the window behind it; nor do their releases, also those that
// come after the box has closed.
class QtDialogs : public Dialogs {
public:
    // How long the box must have been up, and the keyboard still, before a key answers it.
    static constexpr qint64 Pause = 400;  // ms: no one answers a message they have not read sooner
    // clock: a steady clock in milliseconds, by which keys are timed; the system's when none
    // is given (the tests give their own).
    explicit QtDialogs(std::function<qint64()> clock = {});

    Answer msgBox(const QString& text, Buttons, Icon, const QString& title = {}) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& defaultName) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;

private:
    std::function<qint64()> clock_;
};

// Turns a classic "Description (*.ext)|*.ext" filter into Qt's "Description (*.ext)".
QString qtFileFilter(const QString& classicFilter);
