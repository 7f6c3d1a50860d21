#pragma once
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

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
    // The same reading of a text's UTF-8 bytes (as SQLite hands a column over), without
    // making a QString of it.
    static Money parseUtf8(QByteArrayView text);
    // The number of the AppError thrown beyond the range.
    static constexpr int OverflowError = 6;

    qint64 units() const { return units_; }
    bool isZero() const { return units_ == 0; }
    bool operator<(const Money& o) const { return units_ < o.units_; }
    bool operator==(const Money& o) const { return units_ == o.units_; }
    Money operator+(const Money& o) const;  // throws on overflow
    Money operator-(const Money& o) const;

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
