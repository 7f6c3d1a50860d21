#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// One recorded text call, taken apart: "text X,Y Family Size[ b][ i][ u] <text>".
struct TextCall {
    int x = 0, y = 0;
    QString font;  // "Family Size[ b][ i][ u]"
    QString text;
};

inline std::vector<TextCall> textCalls(const std::vector<QString>& calls)
{
    static const QRegularExpression re(
        QStringLiteral("^text (-?\\d+),(-?\\d+) (.+? \\d+(?:\\.\\d+)?(?: [biu])*) (.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<TextCall> out;
    for (const QString& c : calls) {
        const auto m = re.match(c);
        if (m.hasMatch()) out.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3), m.captured(4)});
    }
    return out;
}

inline QStringList printedTexts(const std::vector<QString>& calls)
{
    QStringList out;
    for (const TextCall& t : textCalls(calls)) out << t.text;
    return out;
}
