/*
 * Checks the entry rules of the check register: validateEntry on a whole entry row with a callback
 * that says whether a check number is already used, amountRefusal on one amount cell, and
 * typedAmountText, which rewrites what an amount box holds before the rules see it. The
 * validateEntry rows also fix the order of the refusals: missing cells first, then the number or
 * kind, then a used number, then the amounts.
 */
#include "TestMain.h"
#include "base/AmountText.h"
#include "common/EntryRules.h"

using namespace EntryRules;

class EntryRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Rows are the entry row's cells; "used" is a check number already taken in
    // the bank; an empty "refusal" means the entry may be stored.
    void validateEntry_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("checkNo");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<bool>("paymentLocked");
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("refusal");
        // One valid date and payee, so each row varies only the cells its name points at.
        const QString d = QStringLiteral("1/5/2004");
        const QString p = QStringLiteral("Grocer");
        // Keeps each row to one call; the arguments follow the column order above.
        auto row = [&](const char* name, const QString& date, const QString& no, const QString& payee,
                       const QString& pay, const QString& dep, bool locked, const QString& used,
                       const QString& refusal) {
            QTest::newRow(name) << date << no << payee << pay << dep << locked << used << refusal;
        };
        const QString none;
        // Missing cells: the date, number and payee cells, then both amounts empty.
        row("empty date", "", "101", p, "5.00", " ", false, none, incompleteMessage());
        row("blank date", " ", "101", p, "5.00", " ", false, none, incompleteMessage());
        row("blank number", d, " ", p, "5.00", " ", false, none, incompleteMessage());
        row("empty payee", d, "101", "", "5.00", " ", false, none, incompleteMessage());
        // Both amounts empty counts as a missing cell, not as a zero amount.
        row("both amounts empty", d, "101", p, "", "", false, none, incompleteMessage());
        // An empty date outranks the bad kind and the bad payment in the same row.
        row("incomplete before kind", "", "abc", p, "x", "", false, none, incompleteMessage());
        // Kinds: exact letter case, a trailing blank from the advance key allowed.
        row("Deposit", d, "Deposit", p, " ", "10.00", true, none, none);
        row("Cash", d, "Cash", p, "5.00", " ", false, none, none);
        row("Online", d, "Online", p, "5.00", " ", false, none, none);
        row("Debit", d, "Debit", p, "5.00", " ", false, none, none);
        row("Hold", d, "Hold", p, "5.00", " ", false, none, none);
        row("Deposit + blank", d, "Deposit ", p, " ", "10.00", true, none, none);
        row("Cash + blank", d, "Cash ", p, "5.00", " ", false, none, none);
        row("Online + blank", d, "Online ", p, "5.00", " ", false, none, none);
        row("Debit + blank", d, "Debit ", p, "5.00", " ", false, none, none);
        row("Hold + blank", d, "Hold ", p, "5.00", " ", false, none, none);
        row("kind in lower case", d, "cash", p, "5.00", " ", false, none, kindMessage());
        row("unknown kind", d, "Check", p, "5.00", " ", false, none, kindMessage());
        // Check numbers: digits only; one already used refused before any amount.
        row("number", d, "101", p, "5.00", " ", false, none, none);
        row("number + blank", d, "101 ", p, "5.00", " ", false, none, none);
        row("number with letter", d, "10a", p, "5.00", " ", false, none, kindMessage());
        row("negative number", d, "-5", p, "5.00", " ", false, none, kindMessage());
        // "101 " matches the used "101" because the number is trimmed before it is looked up.
        row("number used", d, "101 ", p, "5.00", " ", false, "101", checkNumberUsedMessage());
        // The used number is refused even though the payment is also too large.
        row("used before largest", d, "101", p, "1000000000", " ", false, "101", checkNumberUsedMessage());
        // "Hold" equals the used value yet is accepted, since kinds are never passed to the
        // lookup.
        row("kind never looked up", d, "Hold", p, "5.00", " ", false, "Hold", none);
        row("kind before amounts", d, "abc", p, "1000000000", " ", false, none, kindMessage());
        // Amounts.
        row("largest accepted", d, "101", p, "999999999.99", " ", false, none, none);
        row("payment too large", d, "101", p, "1000000000", " ", false, none, largestAmountMessage());
        // The too-large deposit is reported, not the malformed payment "x".
        row("deposit too large first", d, "Cash", p, "x", "1000000000.00", false, none, largestAmountMessage());
        // The cells hold what the editors left: a grouped "1,234" has become "1234.00" there.
        row("thousands separator", d, "101", p, "1,234", " ", false, none, amountFormMessage());
        row("negative payment", d, "101", p, "-5", " ", false, none, amountFormMessage());
        row("three decimals", d, "101", p, "12.345", " ", false, none, amountFormMessage());
        row("zero payment", d, "101", p, "0", " ", false, none, paymentMessage());
        row("zeros payment", d, "101", p, "000.00", " ", false, none, paymentMessage());
        // With the payment locked, a zero in the payment cell is refused with the deposit message.
        row("zero, payment locked", d, "Deposit", p, "0.00", " ", true, none, depositMessage());
        row("bad deposit", d, "Deposit", p, " ", "abc", true, none, amountFormMessage());
        row("payment before deposit", d, "Cash", p, "x", "y", false, none, amountFormMessage());
        // A valid payment does not excuse a malformed deposit beside it.
        row("deposit beside payment", d, "Cash", p, "5.00", "abc", false, none, amountFormMessage());
        row("both amounts", d, "Cash", p, "5.00", "6.00", false, none, none);
    }
    void validateEntry()
    {
        QFETCH(QString, date);
        QFETCH(QString, checkNo);
        QFETCH(QString, payee);
        QFETCH(QString, payment);
        QFETCH(QString, deposit);
        QFETCH(bool, paymentLocked);
        QFETCH(QString, used);
        QFETCH(QString, refusal);
        QStringList asked;
        // The lookup records every number it is asked about and answers true only for the row's
        // used value.
        const auto got =
            EntryRules::validateEntry({date, checkNo, payee, payment, deposit, paymentLocked}, [&](const QString& n) {
                asked << n;
                return n == used;
            });
        // An accepted entry gives no refusal, which value_or turns into the empty text that the
        // refusal column holds for such rows.
        QCOMPARE(got.value_or(QString()), refusal);
        // The number is looked up trimmed, and a kind never.
        for (const QString& n : asked) QVERIFY(isCheckNumber(n) && n == n.trimmed());
    }

    // The cell path: the refusal of the amount typed into one amount cell.
    void amountRefusal_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("deposit");
        QTest::newRow("accepted") << "12.50" << "" << "";
        QTest::newRow("largest") << "999999999.99" << "" << "";
        // Size and form refusals read the same for both cells; only a zero or empty amount gets a
        // cell-specific message.
        QTest::newRow("too large") << "1000000000" << largestAmountMessage() << largestAmountMessage();
        QTest::newRow("zero") << "0" << paymentMessage() << depositMessage();
        QTest::newRow("zeros") << "00.0" << paymentMessage() << depositMessage();
        // An empty cell is refused like a zero here, while validateEntry reports both amounts
        // empty as incomplete.
        QTest::newRow("empty") << "" << paymentMessage() << depositMessage();
        QTest::newRow("sign") << "-5" << amountFormMessage() << amountFormMessage();
        // clang-format on
    }
    void amountRefusal()
    {
        QFETCH(QString, text);
        // The second argument picks the cell: true for the payment, false for the deposit.
        QTEST(EntryRules::amountRefusal(text, true).value_or(QString()), "payment");
        QTEST(EntryRules::amountRefusal(text, false).value_or(QString()), "deposit");
    }

    // An amount box's text as the box leaves it: commas go only where they group thousands.
    void typedAmountText_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        // Commas are dropped only where every group after the first has exactly three digits and
        // the first digit is not zero; the text is trimmed, leading zeros go, and a missing or
        // one-digit fraction is padded to two decimals.
        QTest::newRow("grouped") << "1,234.56" << "1234.56";
        QTest::newRow("millions") << " 1,000,000 " << "1000000.00";
        QTest::newRow("one decimal") << "12,345,678.9" << "12345678.90";
        QTest::newRow("leading zeros") << "00005" << "5.00";
        QTest::newRow("too large, grouped") << "1,000,000,000" << "1000000000.00";
        // Three decimals are kept as typed, so the rules can refuse them later.
        QTest::newRow("three decimals, grouped") << "1,234.567" << "1234.567";
        // Irregular grouping, a zero first, a dollar sign or a sign keep their commas and only
        // gain ".00", leaving the rules to refuse the form.
        QTest::newRow("decimal comma") << "12,50" << "12,50.00";
        QTest::newRow("group of two") << "1,23" << "1,23.00";
        QTest::newRow("group of four") << "1,0000" << "1,0000.00";
        QTest::newRow("zero first") << "0,123" << "0,123.00";
        QTest::newRow("dollar sign") << "$1,234" << "$1,234.00";
        QTest::newRow("sign") << "-1,234" << "-1,234.00";
        // clang-format on
    }
    void typedAmountText()
    {
        QFETCH(QString, typed);
        // The global qualifier reaches the free function, which the slot of the same name would
        // otherwise hide inside the class.
        QTEST(::typedAmountText(typed), "taken");
    }
};

ZF_TEST(EntryRulesTest)
#include "tst_entryrules.moc"
