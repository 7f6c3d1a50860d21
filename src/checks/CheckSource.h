#pragma once
#include <QString>

class App;
class QLabel;

// What a check preview shows, read from the main window: the entry in progress in the register's
// entry row when its payee editor holds more than a single blank, otherwise the saved row shown in
// the details panel.
struct CheckSource {
    QString date, name, amount, memo, checkNum;
};
CheckSource readCheckSource(App& app);

// A memo longer than a check's memo line keeps its first 32 characters, trimmed; a shorter one
// stays exactly as it is.
QString memoForCheck(const QString& memo);

// The words line of a check for the amount shown in figures: the amount in words when the
// register would accept the amount ("1,234.56" as 1234.56), else the void line
// "# VOID # 00/100", so figures and words never disagree ("$1,234.56" is no amount the
// words could spell).
QString checkWords(const QString& amount);

// The value labels of the previews show what they are given as plain text, in bold.
void showValue(QLabel* label, const QString& text);
