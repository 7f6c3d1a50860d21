#include "common/Money.h"

#include "common/AmountText.h"
#include "datastore/Errors.h"

namespace {
[[noreturn]] void overflow() { throw AppError(Money::OverflowError, QStringLiteral("Overflow")); }
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
}  // namespace

Money Money::parse(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s += c;
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        negative = s[i++] == QLatin1Char('-');
    QString digits;  // all significant digits, integer and fraction
    int fractionDigits = 0;
    bool any = false;
    for (; i < s.size() && s[i].isDigit(); ++i) {
        digits += s[i];
        any = true;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        for (; i < s.size() && s[i].isDigit(); ++i) {
            digits += s[i];
            ++fractionDigits;
            any = true;
        }
    }
    if (!any) return Money();
    int exponent = 0;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            expNegative = s[j++] == QLatin1Char('-');
        if (j < s.size() && s[j].isDigit()) {
            long e = 0;
            for (; j < s.size() && s[j].isDigit(); ++j) {
                e = e * 10 + s[j].digitValue();
                if (e > 1000) e = 1000;
            }
            exponent = int(expNegative ? -e : e);
        }
    }
    // value = digits * 10^(exponent - fractionDigits); in ten-thousandths the scale is +4.
    int scale = exponent - fractionDigits + 4;
    // Strip leading zeros so the length test below means magnitude.
    int start = 0;
    while (start < digits.size() - 1 && digits[start] == QLatin1Char('0')) ++start;
    digits = digits.mid(start);
    qint64 units = 0;
    if (scale >= 0) {
        if (digits == QLatin1String("0")) return Money();
        if (digits.size() + scale > 19) overflow();
        for (QChar c : digits) {
            if (units > (kMax - c.digitValue()) / 10) overflow();
            units = units * 10 + c.digitValue();
        }
        for (int k = 0; k < scale; ++k) {
            if (units > kMax / 10) overflow();
            units *= 10;
        }
    } else {
        const int drop = -scale;  // digits that fall below a ten-thousandth
        const int keep = int(digits.size()) - drop;
        if (keep > 19) overflow();
        for (int k = 0; k < keep; ++k) {
            const int d = digits[k].digitValue();
            if (units > (kMax - d) / 10) overflow();
            units = units * 10 + d;
        }
        // Round half away from zero on the first dropped digit.
        const int firstDropped = keep >= 0 && keep < digits.size() ? digits[keep].digitValue()
                                                                   : 0;
        if (keep >= 0 && firstDropped >= 5) {
            if (units == kMax) overflow();
            ++units;
        }
    }
    return Money(negative ? -units : units);
}

Money Money::operator+(const Money& o) const
{
    qint64 r = 0;
    if (__builtin_add_overflow(units_, o.units_, &r)) overflow();
    return Money(r);
}

Money Money::operator-(const Money& o) const
{
    qint64 r = 0;
    if (__builtin_sub_overflow(units_, o.units_, &r)) overflow();
    return Money(r);
}

QString Money::toText(bool leadingZero) const
{
    const bool negative = units_ < 0;
    // The magnitude of the most negative count does not fit; it never arises from parse.
    const quint64 mag = negative ? quint64(0) - quint64(units_) : quint64(units_);
    const quint64 whole = mag / 10000;
    quint64 frac = mag % 10000;
    QString out = negative ? QStringLiteral("-") : QString();
    if (whole != 0 || leadingZero || frac == 0) out += QString::number(whole);
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        out += QLatin1Char('.') + f;
    }
    return out;
}

QString Money::balanceText() const { return TwoDecimalText(toText(false)); }
