#pragma once
#include <QColor>
#include <QString>
#include <optional>

// Every modal interaction of the program goes through here, so that tests can
// answer message boxes from a script and see exactly what was shown.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty title means the application title "ZentaroFundlore".
    virtual Answer msgBox(const QString& text, Buttons, Icon, const QString& title = {}) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                                const QString& defaultName) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
};

inline const QString& applicationTitle()
{
    static const QString t = QStringLiteral("ZentaroFundlore");
    return t;
}
