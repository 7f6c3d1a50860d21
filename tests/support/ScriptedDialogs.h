#pragma once
#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <vector>

struct ShownBox {
    QString text;
    QString title;  // as shown: an empty title becomes the application title
    Buttons buttons;
    Icon icon;
};

// Answers message boxes from a queue and records every box. A box that offers a
// choice and has no scripted answer fails the running test; an OK-only box needs
// no script (it has only one answer).
class ScriptedDialogs : public Dialogs {
public:
    void answer(Answer a) { answers_.push_back(a); }
    void saveAs(std::optional<QString> path) { saves_.push_back(std::move(path)); }
    void color(std::optional<QColor> c) { colors_.push_back(std::move(c)); }
    // What the user does while the next box is open, before it is answered: buttons behind the
    // box pressed through the accessibility interface, a timer's step. Steps given meanwhile
    // belong to the box after it, opened inside.
    void whileNextBoxOpen(std::function<void()> steps) { during_.push_back(std::move(steps)); }
    const std::vector<ShownBox>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }
    // Answers and steps queued for a box that did not come: none waits for a later box.
    void forgetScript()
    {
        answers_.clear();
        during_.clear();
    }
    int pendingAnswers() const { return int(answers_.size()); }

    Answer msgBox(const QString& text, Buttons, Icon, const QString& title = {}) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& defaultName) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;

    struct SaveRequest {
        QString title, filter, defaultName;
    };
    std::vector<SaveRequest> saveRequests;

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> saves_;
    std::deque<std::optional<QColor>> colors_;
    std::deque<std::function<void()>> during_;
    std::vector<ShownBox> shown_;
};
