#include "ScriptedDialogs.h"

#include <QTest>

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& b : shown_) out << b.text;
    return out;
}

Answer ScriptedDialogs::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title)
{
    shown_.push_back({text, title.isEmpty() ? applicationTitle() : title, buttons, icon});
    if (!during_.empty()) {
        const std::function<void()> steps = std::move(during_.front());
        during_.pop_front();
        steps();
    }
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    if (buttons == Buttons::Ok) return Answer::Ok;
    QTest::qFail(qPrintable(QStringLiteral("message box without a scripted answer: ") + text), __FILE__, __LINE__);
    return Answer::Cancel;
}

std::optional<QString> ScriptedDialogs::saveFileName(const QString& title, const QString& filter,
                                                     const QString& defaultName)
{
    saveRequests.push_back({title, filter, defaultName});
    if (saves_.empty()) {
        QTest::qFail("save dialog without a scripted answer", __FILE__, __LINE__);
        return std::nullopt;
    }
    auto r = saves_.front();
    saves_.pop_front();
    return r;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&)
{
    if (colors_.empty()) {
        QTest::qFail("colour dialog without a scripted answer", __FILE__, __LINE__);
        return std::nullopt;
    }
    auto r = colors_.front();
    colors_.pop_front();
    return r;
}
