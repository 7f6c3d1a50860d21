/*
 * Table-driven tests of AmountToWords, which writes an amount string as check wording. It gives
 * whole dollars in words plus the cents as NN/100, or "# VOID #" with the cents when there is no
 * whole dollar. The rows pin down the blank spacing, zero groups, reading that stops at the first
 * character that ends a number, prefixes and exponents, half-up cent rounding and the top limit.
 * Beyond that limit an AppError numbered 6 is thrown.
 */
#include "TestMain.h"
#include "base/Errors.h"
#include "checks/NumToText.h"

class AmountToWordsTest : public QObject {
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        auto row = [](const char* a, const char* w) {
            QTest::newRow(a) << QString::fromUtf8(a) << QString::fromUtf8(w);
        };
        row("1234.56", "One Thousand Two Hundred Thirty Four and 56/100");
        // A group's trailing blank and the place word's leading blank both stay.
        row("100000", "One Hundred  Thousand and 00/100");
        row("100100", "One Hundred  Thousand One Hundred and 00/100");
        row("20500.75", "Twenty  Thousand Five Hundred and 75/100");
        // Inner groups of zeros add neither words nor a place word.
        row("1000000", "One Million and 00/100");
        row("1000001", "One Million One and 00/100");
        row("1001", "One Thousand One and 00/100");
        row("1010", "One Thousand Ten and 00/100");
        row("300.25", "Three Hundred and 25/100");
        row("115", "One Hundred Fifteen and 00/100");
        row("20", "Twenty and 00/100");
        row("17.09", "Seventeen and 09/100");
        row("12.5", "Twelve and 50/100");
        row("1", "One and 00/100");
        row("10.10", "Ten and 10/100");
        // Nothing whole to write: the check is void, zero included.
        row("0.5", "# VOID # 50/100");
        row("0.05", "# VOID # 05/100");
        row("0.99", "# VOID # 99/100");
        row(".75", "# VOID # 75/100");
        row("0", "# VOID # 00/100");
        row("0.00", "# VOID # 00/100");
        row("", "# VOID # 00/100");
        row("-5", "# VOID # 00/100");
        row("-12.34", "# VOID # 34/100");
        // Reading stops where the number does: an unreadable amount is void, not blank.
        row("$1,234.56", "# VOID # 00/100");
        // The comma ends the number, so only the 1 is read; in the row above, the leading $ leaves
        // nothing to read at all.
        row("1,234.56", "One and 00/100");
        row("12abc", "Twelve and 00/100");
        row("  42.10  ", "Forty Two and 10/100");
        // Blanks between digits are passed over, so this reads 1234.5.
        row("1 234.5", "One Thousand Two Hundred Thirty Four and 50/100");
        row("1E3", "One Thousand and 00/100");
        // D works as an exponent just like E: 2.5 × 10² is 250.
        row("2.5D2", "Two Hundred Fifty and 00/100");
        // &H and &O read hexadecimal and octal: FF is 255 and 17 is 15.
        row("&HFF", "Two Hundred Fifty Five and 00/100");
        row("&O17", "Fifteen and 00/100");
        // Cents are rounded exactly, half a cent up.
        row("12.3456", "Twelve and 35/100");
        // 99.999 holds 99.9 cents, which round to 100 and carry into the dollars.
        row("99.999", "One Hundred and 00/100");
        // This rounds up to 01 even though the nearest double to 1.005 lies just below it, where
        // plain double rounding would give 00.
        row("1.005", "One and 01/100");
        row("1.004999", "One and 00/100");
        row("0.995", "One and 00/100");
        // The largest amount written, 10^15 - 1; one more overflows.
        row("999999999999999", "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred "
                               "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine "
                               "and 00/100");
        row("999999999999999.99", "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred "
                                  "Ninety Nine Million Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine "
                                  "and 99/100");
        row("000012.00", "Twelve and 00/100");
    }
    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountToWords(amount), words);
    }

    void amountsBeyondTrillionsOverflow_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("10^15") << "1000000000000000";
        // The half cent rounds this up to 10^15 exactly, so it overflows too.
        QTest::newRow("rounds up to 10^15") << "999999999999999.995";
        QTest::newRow("exponent") << "1E20";
        QTest::newRow("huge exponent") << "1E99999999999";
    }
    void amountsBeyondTrillionsOverflow()
    {
        QFETCH(QString, amount);
        // Returning normally fails the row; the thrown error must carry number 6 and the text
        // Overflow.
        try {
            AmountToWords(amount);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 6);
            QCOMPARE(e.description(), QString("Overflow"));
        }
    }

    // An exponent this small gives zero, which is written as void rather than raising an error.
    void tinyExponentIsZero() { QCOMPARE(AmountToWords("5E-99999"), QString("# VOID # 00/100")); }
};
ZF_TEST(AmountToWordsTest)

#include "tst_numtotext.moc"
