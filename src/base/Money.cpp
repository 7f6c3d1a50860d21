#include "base/Money.h"

#include "base/AmountText.h"
#include "base/Errors.h"

#include <QVarLengthArray>
#include <charconv>
#include <optional>

namespace {
[[noreturn]] void overflow() { throw AppError(Money::OverflowError, QStringLiteral("Overflow")); }
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
}  // namespace

namespace {

// A character of an amount text, read as QChar::isDigit and QChar::digitValue read it:
// UTF-16 code units of a QString, or the bytes of a text known to be ASCII.
char16_t code(QChar c) { return c.unicode(); }
char16_t code(char c) { return char16_t(static_cast<unsigned char>(c)); }
bool isDigit(QChar c) { return c.isDigit(); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int digitValue(QChar c) { return c.digitValue(); }
int digitValue(char c) { return c - '0'; }

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Money::parse over the characters of one text, whichever their form: one reading of an
// amount for the windows' texts and the pass's stored bytes alike.
template <class Ch> std::optional<qint64> unitsOf(const Ch* text, qsizetype size)
{
    QVarLengthArray<Ch, 64> s;
    for (qsizetype k = 0; k < size; ++k)
        if (!isBlank(code(text[k]))) s.append(text[k]);
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (code(s[i]) == u'+' || code(s[i]) == u'-')) negative = code(s[i++]) == u'-';
    QVarLengthArray<Ch, 64> digits;  // all significant digits, integer and fraction
    int fractionDigits = 0;
    bool any = false;
    for (; i < n && isDigit(s[i]); ++i) {
        digits.append(s[i]);
        any = true;
    }
    if (i < n && code(s[i]) == u'.') {
        ++i;
        for (; i < n && isDigit(s[i]); ++i) {
            digits.append(s[i]);
            ++fractionDigits;
            any = true;
        }
    }
    if (!any) return 0;
    int exponent = 0;
    if (i < n && (code(s[i]) == u'e' || code(s[i]) == u'E')) {
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (code(s[j]) == u'+' || code(s[j]) == u'-')) expNegative = code(s[j++]) == u'-';
        if (j < n && isDigit(s[j])) {
            long e = 0;
            for (; j < n && isDigit(s[j]); ++j) {
                e = e * 10 + digitValue(s[j]);
                if (e > 1000) e = 1000;
            }
            exponent = int(expNegative ? -e : e);
        }
    }
    // value = digits * 10^(exponent - fractionDigits); in ten-thousandths the scale is +4.
    const int scale = exponent - fractionDigits + 4;
    // Leading zeros skipped, so that the length test below means magnitude.
    qsizetype start = 0;
    while (start < digits.size() - 1 && code(digits[start]) == u'0') ++start;
    const Ch* d = digits.constData() + start;
    const qsizetype len = digits.size() - start;
    qint64 units = 0;
    if (scale >= 0) {
        if (len == 1 && code(d[0]) == u'0') return 0;
        if (len + scale > 19) return std::nullopt;
        for (qsizetype k = 0; k < len; ++k) {
            if (units > (kMax - digitValue(d[k])) / 10) return std::nullopt;
            units = units * 10 + digitValue(d[k]);
        }
        for (int k = 0; k < scale; ++k) {
            if (units > kMax / 10) return std::nullopt;
            units *= 10;
        }
    } else {
        const int drop = -scale;  // digits that fall below a ten-thousandth
        const qsizetype keep = len - drop;
        if (keep > 19) return std::nullopt;
        for (qsizetype k = 0; k < keep; ++k) {
            const int v = digitValue(d[k]);
            if (units > (kMax - v) / 10) return std::nullopt;
            units = units * 10 + v;
        }
        // Round half away from zero on the first dropped digit.
        const int firstDropped = keep >= 0 && keep < len ? digitValue(d[keep]) : 0;
        if (keep >= 0 && firstDropped >= 5) {
            if (units == kMax) return std::nullopt;
            ++units;
        }
    }
    return negative ? -units : units;
}

}  // namespace

std::optional<Money> Money::read(const QString& text)
{
    const std::optional<qint64> units = unitsOf(text.constData(), text.size());
    if (!units) return std::nullopt;
    return Money(*units);
}

Money Money::parse(const QString& text)
{
    const std::optional<Money> m = read(text);
    if (!m) overflow();
    return *m;
}

bool Money::isNegative(const QString& text)
{
    if (const std::optional<Money> m = read(text)) return m->units_ < 0;
    // Beyond the range the number is read all the same, blanks skipped, and its sign is the
    // first thing it holds.
    for (const QChar c : text)
        if (!isBlank(c.unicode())) return c == QLatin1Char('-');
    return false;
}

namespace {

// The amount texts the register writes, read without the general reading's copies: spaces
// around an optional sign, at most 14 whole digits and at most four decimals, or spaces
// alone, nothing else. Such a text means exactly its digits, so the general reading gives
// the same. False for any other text, before a digit too many is taken in.
bool plainUnits(const char* p, const char* end, qint64& units)
{
    while (p < end && *p == ' ') ++p;
    while (end > p && end[-1] == ' ') --end;
    if (p == end) {
        units = 0;  // no number at all
        return true;
    }
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    qint64 v = 0;
    int whole = 0, decimals = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (++whole > 14) return false;
        v = v * 10 + (*p - '0');
    }
    if (p < end && *p == '.')
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (++decimals > 4) return false;
            v = v * 10 + (*p - '0');
        }
    if (p != end || whole + decimals == 0) return false;
    for (; decimals < 4; ++decimals) v *= 10;
    units = negative ? -v : v;
    return true;
}

}  // namespace

std::optional<Money> Money::readUtf8(QByteArrayView text)
{
    qint64 units = 0;
    if (plainUnits(text.data(), text.data() + text.size(), units)) return Money(units);
    // Bytes beyond ASCII may be digits of other scripts, as QChar reads them.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return read(QString::fromUtf8(text));
    const std::optional<qint64> read = unitsOf(text.data(), text.size());
    if (!read) return std::nullopt;
    return Money(*read);
}

std::optional<Money> Money::plus(const Money& o) const
{
    qint64 r = 0;
    if (__builtin_add_overflow(units_, o.units_, &r)) return std::nullopt;
    return Money(r);
}

std::optional<Money> Money::minus(const Money& o) const
{
    qint64 r = 0;
    if (__builtin_sub_overflow(units_, o.units_, &r)) return std::nullopt;
    return Money(r);
}

Money Money::operator+(const Money& o) const
{
    const std::optional<Money> r = plus(o);
    if (!r) overflow();
    return *r;
}

Money Money::operator-(const Money& o) const
{
    const std::optional<Money> r = minus(o);
    if (!r) overflow();
    return *r;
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

int Money::balanceText(char* out) const
{
    // toText(false) and then TwoDecimalText, made in place: the sign, the whole part
    // unless it is 0 beside a fraction, the fraction without its trailing zeros but at
    // least two digits.
    const bool negative = units_ < 0;
    const quint64 mag = negative ? quint64(0) - quint64(units_) : quint64(units_);
    const quint64 whole = mag / 10000;
    const unsigned frac = unsigned(mag % 10000);
    char* p = out;
    if (negative) *p++ = '-';
    if (whole != 0 || frac == 0) p = std::to_chars(p, out + BalanceTextSize, whole).ptr;
    *p++ = '.';
    p[0] = char('0' + frac / 1000);
    p[1] = char('0' + frac / 100 % 10);
    p[2] = char('0' + frac / 10 % 10);
    p[3] = char('0' + frac % 10);
    p += frac % 100 == 0 ? 2 : frac % 10 == 0 ? 3 : 4;
    return int(p - out);
}

QString Money::balanceText() const
{
    char text[BalanceTextSize];
    return QString::fromLatin1(text, balanceText(text));
}

bool AmountTotal::add(QByteArrayView utf8, qint64 row, bool subtract)
{
    return take(Money::readUtf8(utf8), row, subtract, [utf8] { return QString::fromUtf8(utf8); });
}

bool AmountTotal::add(const QString& text, qint64 row, bool subtract)
{
    return take(Money::read(text), row, subtract, [&text] { return text; });
}

template <class Text>
bool AmountTotal::take(const std::optional<Money>& value, qint64 row, bool subtract, const Text& text)
{
    if (!value) {
        stopRow_ = row;
        stopText_ = text();
        return false;
    }
    const qint64 u = value->units();
    const quint64 magnitude = u < 0 ? quint64(0) - quint64(u) : quint64(u);
    if (!largestRow_ || magnitude > largest_) {
        largest_ = magnitude;
        largestRow_ = row;
        largestText_ = text();
    }
    const std::optional<Money> sum = subtract ? total_.minus(*value) : total_.plus(*value);
    if (!sum) {
        stopRow_ = largestRow_;
        stopText_ = largestText_;
        stoppedBySum_ = true;
        return false;
    }
    total_ = *sum;
    return true;
}

std::optional<Money> AmountTotal::less(const AmountTotal& other)
{
    const std::optional<Money> difference = total_.minus(other.total_);
    if (difference) return difference;
    const AmountTotal& larger = other.largestRow_ && (!largestRow_ || other.largest_ > largest_) ? other : *this;
    stopRow_ = larger.largestRow_;
    stopText_ = larger.largestText_;
    stoppedBySum_ = true;
    return std::nullopt;
}
