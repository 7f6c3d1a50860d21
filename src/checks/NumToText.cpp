#include "checks/NumToText.h"

#include "base/Errors.h"

#include <QStringList>
#include <array>

namespace {

constexpr int MaxDollarDigits = 15;  // the place words end at trillions

[[noreturn]] void overflow() { throw AppError(6, QStringLiteral("Overflow")); }

// An amount read exactly: its sign and its magnitude as whole dollars and cents, with the
// digits after the cents deciding the rounding.
struct Decimal {
    bool negative = false;
    QString digits;  // integer digits followed by fraction digits, no sign
    int point = 0;   // how many of the digits stand before the point
};

// The value of a digit character in bases up to 16; -1 for anything else.
int digitValueIn(QChar c, int base)
{
    const char16_t u = c.toUpper().unicode();
    const int v = u >= u'0' && u <= u'9' ? u - u'0' : u >= u'A' && u <= u'F' ? u - u'A' + 10 : -1;
    return v < base ? v : -1;
}

// Reads the leading number of a text: blanks, tabs and line feeds are skipped wherever they
// stand; an optional sign, digits, one ".", an exponent (E or D); "&H" and "&O" read hexadecimal
// and octal whole numbers. Reading stops at the first other character; nothing read is 0.
Decimal readNumber(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')) s += c;

    Decimal d;
    if (s.startsWith(QLatin1Char('&')) && s.size() > 1) {
        const QChar kind = s.at(1).toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0) return d;
        // Exact conversion into decimal digits, a digit at a time.
        QString dec = QStringLiteral("0");
        for (int i = 2; i < s.size() && digitValueIn(s.at(i), base) >= 0; ++i) {
            int carry = digitValueIn(s.at(i), base);
            for (int k = int(dec.size()) - 1; k >= 0; --k) {
                const int v = dec.at(k).digitValue() * base + carry;
                dec[k] = QChar(u'0' + v % 10);
                carry = v / 10;
            }
            while (carry > 0) {
                dec.prepend(QChar(u'0' + carry % 10));
                carry /= 10;
            }
            if (dec.size() > 40) overflow();
        }
        d.digits = dec;
        d.point = int(dec.size());
        return d;
    }

    int i = 0;
    const int n = int(s.size());
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        d.negative = s.at(i) == QLatin1Char('-');
        ++i;
    }
    bool seenPoint = false, anyDigit = false;
    for (; i < n; ++i) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            d.digits += c;
            if (!seenPoint) ++d.point;
            anyDigit = true;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return {};
    if (i < n && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        int j = i + 1;
        bool negExp = false;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-'))) {
            negExp = s.at(j) == QLatin1Char('-');
            ++j;
        }
        long long e = 0;
        for (; j < n && s.at(j).isDigit() && s.at(j).unicode() < 128; ++j)
            e = std::min(e * 10 + s.at(j).digitValue(), 100000LL);
        d.point += int(negExp ? -e : e);
    }
    return d;
}

// The magnitude rounded to cents, half a cent up: whole dollars (no leading zeros, "0" for
// none) and two cent digits.
struct Cents {
    QString dollars;
    QString cents;
};

Cents roundToCents(Decimal d)
{
    // Leading zeros say nothing; without them the point tells how many dollar digits there are.
    while (!d.digits.isEmpty() && d.digits.startsWith(QLatin1Char('0'))) {
        d.digits.remove(0, 1);
        --d.point;
    }
    if (d.digits.isEmpty()) return {QStringLiteral("0"), QStringLiteral("00")};
    if (d.point > MaxDollarDigits) overflow();

    const int len = int(d.digits.size());
    auto digitAt = [&](int k) { return k >= 0 && k < len ? d.digits.at(k) : QLatin1Char('0'); };
    // Whole dollars and the first two digits after the point as one exact count of cents;
    // the third digit after the point rounds it.
    QString count;
    const int first = std::min(d.point, 0);
    for (int k = first; k < d.point + 2; ++k) count += digitAt(k);
    if (digitAt(d.point + 2).digitValue() >= 5) {
        int k = int(count.size()) - 1;
        for (; k >= 0; --k) {
            if (count.at(k) == QLatin1Char('9')) {
                count[k] = QLatin1Char('0');
            } else {
                count[k] = QChar(count.at(k).unicode() + 1);
                break;
            }
        }
        if (k < 0) count.prepend(QLatin1Char('1'));
    }
    Cents c{count.left(count.size() - 2), count.right(2)};
    while (c.dollars.startsWith(QLatin1Char('0'))) c.dollars.remove(0, 1);
    if (c.dollars.isEmpty()) c.dollars = QStringLiteral("0");
    if (c.dollars.size() > MaxDollarDigits) overflow();
    return c;
}

int value(QStringView digits)
{
    int v = 0;
    for (QChar c : digits) v = v * 10 + c.digitValue();
    return v;
}

QString DigitWord(QChar c)
{
    static const char* const words[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    const int v = c.digitValue();
    return v >= 1 && v <= 9 ? QString::fromLatin1(words[v]) : QString();
}

QString TensWords(QStringView pair)
{
    static const char* const tens[] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                                       "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};
    static const char* const teens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                        "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    const int first = pair.at(0).digitValue();
    if (first != 1) return QString::fromLatin1(tens[first]) + DigitWord(pair.at(1));
    return QString::fromLatin1(teens[value(pair) - 10]);
}

// The words of one group of one to three digits; empty for a group of zeros.
QString HundredsWords(QStringView group)
{
    if (value(group) <= 0) return {};
    switch (group.size()) {
    case 3: {
        const QString hundreds = value(group) > 99 ? DigitWord(group.at(0)) + QStringLiteral(" Hundred ") : QString();
        return hundreds + TensWords(group.mid(1));
    }
    case 2: return TensWords(group);
    default: return DigitWord(group.at(0));
    }
}

}  // namespace

QString AmountToWords(const QString& amount)
{
    // The place word of each group of three digits, counted from the right; the units have none.
    static const std::array<const char*, 6> places = {"", "", " Thousand ", " Million ", " Billion ", " Trillion "};

    const Decimal d = readNumber(amount);
    const Cents c = roundToCents(d);

    QString words;
    if (d.negative || c.dollars == QLatin1String("0")) {
        // No whole dollars to write: the check is marked void rather than left with a blank
        // words line that anyone could fill in.
        words = QStringLiteral(" # VOID # ");
    } else {
        QStringList groups;  // groups[0] is the units
        QString rest = c.dollars;
        while (!rest.isEmpty()) {
            const int take = std::min<int>(3, int(rest.size()));
            groups << rest.right(take);
            rest.chop(take);
        }
        for (int i = int(groups.size()); i >= 1; --i) {
            const QString w = HundredsWords(groups.at(i - 1));
            words += w;
            if (!w.isEmpty()) words += QString::fromLatin1(places.at(i));
        }
        words = words.trimmed() + QStringLiteral(" and");
    }
    return words.trimmed() + QLatin1Char(' ') + c.cents + QStringLiteral("/100");
}
