#pragma once
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

// An exact amount: a signed 64-bit count of ten-thousandths. Never floating point.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }

    // The value of an amount text: its leading decimal number. Blanks, tabs and
    // line feeds are skipped wherever they stand; a sign, a decimal point and an
    // exponent are read; reading stops at the first character that cannot continue
    // the number; no number at all is 0. Rounded to the nearest ten-thousandth.
    // Throws AppError 6 "Overflow" beyond the range.
    static Money parse(const QString& text);
    // The same reading without the throw: nothing beyond the range.
    static std::optional<Money> read(const QString& text);
    // That reading of a text's UTF-8 bytes (as SQLite hands a column over), without making a
    // QString of it.
    static std::optional<Money> readUtf8(QByteArrayView text);
    // Whether the amount text reads as below zero; one beyond the range is when its number
    // has a minus sign.
    static bool isNegative(const QString& text);
    // The number of the AppError thrown beyond the range.
    static constexpr int OverflowError = 6;

    qint64 units() const { return units_; }
    bool isZero() const { return units_ == 0; }
    bool operator<(const Money& o) const { return units_ < o.units_; }
    bool operator==(const Money& o) const { return units_ == o.units_; }
    Money operator+(const Money& o) const;  // throws on overflow
    Money operator-(const Money& o) const;
    // The sum and the difference, nothing beyond the range.
    std::optional<Money> plus(const Money& o) const;
    std::optional<Money> minus(const Money& o) const;

    // The plain decimal form: "." as the point, no thousands separators, no
    // trailing zeros after the point, a minus sign when negative. With
    // leadingZero false a value strictly between -1 and 1 has no "0" before the point.
    QString toText(bool leadingZero) const;
    // The running-balance text: toText without the leading zero, then TwoDecimalText.
    QString balanceText() const;
    // The same text written to out, which holds BalanceTextSize bytes; returns its length.
    static constexpr int BalanceTextSize = 32;
    int balanceText(char* out) const;

private:
    constexpr explicit Money(qint64 u) : units_(u) {}
    qint64 units_ = 0;
};

// A total of stored amount texts, read one at a time as a listing hands them over, that
// knows where it stopped: at a text beyond the range, or at a sum beyond it, the largest
// amount added so far being the one most likely wrong. Each text belongs to a row, named
// by a number the caller chooses.
class AmountTotal {
public:
    explicit AmountTotal(const Money& start = Money()) : total_(start) {}
    // Adds the text's value, or subtracts it; false when the total stops here, the total
    // then staying as it was.
    bool add(QByteArrayView utf8, qint64 row, bool subtract = false);
    bool add(const QString& text, qint64 row, bool subtract = false);
    Money total() const { return total_; }
    // This total less another one: nothing beyond the range, and this total then stops at
    // the largest amount of the two.
    std::optional<Money> less(const AmountTotal& other);
    // Where the total stopped: the row of the text beyond the range, or of the largest
    // amount when the sum ran beyond it; nothing while it goes on.
    std::optional<qint64> stopRow() const { return stopRow_; }
    // That row's amount text, and whether the sum stopped the total.
    const QString& stopText() const { return stopText_; }
    bool stoppedBySum() const { return stoppedBySum_; }

private:
    template <class Text> bool take(const std::optional<Money>& value, qint64 row, bool subtract, const Text& text);
    Money total_;
    quint64 largest_ = 0;
    std::optional<qint64> largestRow_;
    QString largestText_;
    std::optional<qint64> stopRow_;
    QString stopText_;
    bool stoppedBySum_ = false;
};
