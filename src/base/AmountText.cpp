/*
 * Checks and normalises the amount and check-number texts typed into the register, and words the
 * message for a stored amount that cannot be counted. wholeDigits is the shared shape test:
 * isValidAmount, isZeroAmount and isAmountTooLarge differ only in what they ask of its result and
 * of the digits. plainAmountText relies on isValidAmount to decide which ungrouped texts it may
 * rewrite, and typedAmountText chains trimming, TwoDecimalText and plainAmountText in that order.
 */
#include "base/AmountText.h"

#include "base/StoredText.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>

QString TwoDecimalText(const QString& text)
{
    QString t = text;
    // The order matters. "5" gets ".00" here and then fails the next two tests, and "5." gets
    // "00". "5.5" has its dot just before the last character, so it gets "0" and becomes "5.50";
    // ".5" likewise becomes ".50".
    if (!t.contains(QLatin1Char('.'))) t += QStringLiteral(".00");
    if (t.endsWith(QLatin1Char('.'))) t += QStringLiteral("00");
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 == t.size() - 1) t += QStringLiteral("0");
    return t;
}

bool isEntryKind(const QString& t)
{
    return t == QLatin1String("Deposit") || t == QLatin1String("Cash") || t == QLatin1String("Online") ||
           t == QLatin1String("Debit") || t == QLatin1String("Hold");
}

bool isCheckNumber(const QString& t)
{
    const QString s = t.trimmed();
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

namespace {

// The whole digits of a well-formed amount text, leading zeros dropped; nullopt when the
// text is not digits with at most one "." and at most two digits after it.
std::optional<QString> wholeDigits(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^([0-9]*)(\\.[0-9]{0,2})?$"));
    const QRegularExpressionMatch m = re.match(t.trimmed());
    // A group that took no part has a captured length of 0, so "" and "." count as having no
    // digit, while ".00" passes with an empty whole part.
    const bool noDigit = m.capturedLength(1) == 0 && m.capturedLength(2) <= 1;  // "" or "."
    if (!m.hasMatch() || noDigit) return std::nullopt;
    QString whole = m.captured(1);
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    return whole;
}

bool hasNonZeroDigit(const QString& t)
{
    for (QChar c : t)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
    return false;
}

}  // namespace

bool isValidAmount(const QString& t)
{
    const std::optional<QString> whole = wholeDigits(t);
    // The non-zero test runs over the whole text, so "0.01" passes while "000.00" fails.
    // "1000000000" fails on its ten whole digits, and isAmountTooLarge answers for it instead.
    return whole && whole->size() <= MaxWholeDigits && hasNonZeroDigit(t);
}

bool isZeroAmount(const QString& t) { return wholeDigits(t) && !hasNonZeroDigit(t); }

QString plainAmountText(const QString& t)
{
    // As people write large amounts: "1,234.56", "1,000,000". A comma anywhere else ("1,23",
    // "12,50" with a decimal comma) is left for the amount test to refuse.
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(,[0-9]{3})+(\\.[0-9]*)?$"));
    QString s = t.trimmed();
    // Only a text that matches the grouping loses its commas, and its fraction is not
    // length-checked here. Any other text must pass isValidAmount, or it comes back untrimmed,
    // exactly as given.
    if (grouped.match(s).hasMatch())
        s.remove(QLatin1Char(','));
    else if (!isValidAmount(s))
        return t;
    while (s.size() > 1 && s.startsWith(QLatin1Char('0')) && s.at(1).isDigit()) s.remove(0, 1);
    return s;
}

// Trimming first lets TwoDecimalText see a trailing "." at the end: " 1,234.5 " becomes "1,234.50"
// and then "1234.50".
QString typedAmountText(const QString& t) { return plainAmountText(TwoDecimalText(t.trimmed())); }

bool isAmountTooLarge(const QString& t)
{
    const std::optional<QString> whole = wholeDigits(t);
    return whole && whole->size() > MaxWholeDigits;
}

QString largestAmountMessage() { return QStringLiteral("The largest amount you can enter is 999,999,999.99."); }

QString uncountableAmountMessage(const EntryNames& e, bool sum, const QString& done)
{
    // The stored texts as they are, but for a text too long to read in a message box.
    QStringList parts;
    for (const QString& p : {e.date, e.checkNo, e.payee})
        if (!p.trimmed().isEmpty()) parts << inMessage(p.trimmed());
    // Blank parts are left out, so an entry with only a payee is named by the payee alone.
    QString entry = QStringLiteral("the entry ") + parts.join(QStringLiteral(", "));
    if (!e.bank.trimmed().isEmpty()) entry += QStringLiteral(" in the bank ") + inMessage(e.bank.trimmed());
    const QString quoted = QLatin1Char('"') + inMessage(e.amount.trimmed()) + QLatin1Char('"');
    QString text = sum ? QStringLiteral("The amounts add up to more than ZentaroFundlore can count. The largest of "
                                        "them is ") +
                             quoted + QStringLiteral(" of ") + entry + QLatin1Char('.')
                       : QStringLiteral("ZentaroFundlore cannot count the amount ") + quoted + QStringLiteral(" of ") +
                             entry + QStringLiteral(": it is larger than any amount it can count.");
    if (!done.isEmpty()) text += QLatin1Char(' ') + done;
    return text + QStringLiteral(" Delete that entry in the register and enter it again with its right amount.");
}
