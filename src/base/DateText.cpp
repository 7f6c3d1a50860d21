/*
 * Writes and reads the month/day/year short date, padding the year to four digits on output.
 */
#include "base/DateText.h"

#include <QRegularExpression>

QString shortDateText(const QDate& d)
{
    if (!d.isValid()) return {};
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year(), 4, 10, QChar('0'));
}

QDate parseShortDate(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return {};
    // A QDate built from an impossible month or day is invalid, which callers receive as the
    // refusal.
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}
