#pragma once
#include "platform/Dialogs.h"

class QtDialogs : public Dialogs {
public:
    Answer msgBox(const QString& text, Buttons, Icon, const QString& title = {}) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& defaultName) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
};

// Turns a classic "Description (*.ext)|*.ext" filter into Qt's "Description (*.ext)".
QString qtFileFilter(const QString& classicFilter);
