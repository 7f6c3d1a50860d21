/*
 * Small tests and shaping for the text of amount and check-number cells. Each function works on
 * the text alone and keeps no state.
 */
#include "common/AmountText.h"

#include <QRegularExpression>

// Pads the text to two decimals: "12" and "12." become "12.00", and "12.5" becomes "12.50". A text
// with two or more decimals comes back unchanged.
QString TwoDecimalText(const QString& text)
{
    QString t = text;
    if (!t.contains(QLatin1Char('.'))) t += QStringLiteral(".00");
    if (t.endsWith(QLatin1Char('.'))) t += QStringLiteral("00");
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 == t.size() - 1) t += QStringLiteral("0");
    return t;
}

bool isEntryKind(const QString& t)
{
    return t == QLatin1String("Deposit") || t == QLatin1String("Cash") ||
           t == QLatin1String("Online") || t == QLatin1String("Debit") || t == QLatin1String("Hold");
}

bool isCheckNumber(const QString& t)
{
    const QString s = t.trimmed();
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The pattern takes an optional minus and digits with at most two decimals, or a bare fraction. So
// "12." and ".5" pass, while "12.345" and "0.00" fail.
bool isValidAmount(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^-?(\\d+(\\.\\d{0,2})?|\\.\\d{1,2})$"));
    const QString s = t.trimmed();
    if (!re.match(s).hasMatch()) return false;
    for (QChar c : s)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
    return false;  // every digit is 0
}
