/*
 * Checks the month/day/year date text: shortDateText and parseShortDate must map each row's date
 * and text onto each other, and parseShortDate must refuse the texts that are not a strict
 * month/day/four-digit-year form with a real calendar date.
 */
#include "TestMain.h"
#include "base/DateText.h"

class DateTextTest : public QObject {
    Q_OBJECT
private slots:
    void shortDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("unpadded") << QDate(2004, 1, 5) << "1/5/2004";
        QTest::newRow("two-digit month and day") << QDate(2004, 12, 25) << "12/25/2004";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << "2/29/2024";
        QTest::newRow("no date") << QDate() << "";
    }
    // Each row is checked both ways, so a row here must hold text the formatter itself produces;
    // the "no date" row ties an invalid QDate to an empty text in both directions.
    void shortDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(shortDateText(date), text);
        QCOMPARE(parseShortDate(text), date);
    }

    // These rows parse one way only: padded or blank-wrapped texts give a date whose formatted
    // text differs, and refused texts give an invalid QDate.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("padded") << "01/05/2004" << QDate(2004, 1, 5);
        QTest::newRow("blanks around") << " 1/5/2004 " << QDate(2004, 1, 5);
        QTest::newRow("impossible day") << "2/30/2004" << QDate();
        QTest::newRow("month 13") << "13/1/2004" << QDate();
        QTest::newRow("two-digit year") << "1/5/04" << QDate();
        QTest::newRow("day first ISO") << "2004-01-05" << QDate();
        QTest::newRow("trailing text") << "1/5/2004x" << QDate();
        QTest::newRow("words") << "today" << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QTEST(parseShortDate(text), "date");
    }
};

ZF_TEST(DateTextTest)
#include "tst_datetext.moc"
