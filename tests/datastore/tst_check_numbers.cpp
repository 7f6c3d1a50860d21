#include "Fixtures.h"
#include "TestApp.h"
#include "TestMain.h"
#include "datastore/Register.h"

#include <QtTest>
#include <utility>
#include <vector>

namespace {

// Whether the plan answers the test from the check numbers' index, and reads no more.
bool answeredByTheIndex(const QStringList& plan)
{
    bool byIndex = false;
    for (const QString& step : plan) {
        if (step.startsWith(QLatin1String("SCAN Transactions"))) return false;
        if (step.contains(QLatin1String("USING INDEX TransactionsCheckNumbers (Bank=? AND <expr>=?)"))) byIndex = true;
    }
    return byIndex;
}

}  // namespace

class CheckNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // A number is used when a row of the same bank holds it as a number: both trimmed of
    // blanks and compared without leading zeros. Kinds, texts that are not all digits and
    // other banks' rows never count. A file of before, which gets the index when it is
    // opened, answers the same.
    void numberUsedInTheBank()
    {
        const std::vector<std::pair<const char*, bool>> cases = {
            {"101", true},                     // stored as typed
            {"000101", true},                  // leading zeros typed
            {"102", true},                     // stored " 0102 "
            {"0", true},                       // stored "00"
            {"000", true},    {"103", false},  // stored "103a"
            {"104", false},                    // stored "1 04"
            {"107", false},                    // stored after a tab
            {"105", false},                    // another bank's
            {"106", false},   {"10", false},   // a prefix of a used one
        };
        TestApp t;
        Database& db = t.db();
        const int bank = addBank(db, "First", "ann");
        const int other = addBank(db, "Second", "ann");
        const QDate d(2026, 3, 1);
        for (const char* number :
             {"101", " 0102 ", "00", "103a", "1 04", "\t107", "Deposit", "deposit", "Cash", "Hold", "", " "})
            addTransaction(db, bank, {d, number, "Shop", "1.00"});
        addTransaction(db, other, {d, "105", "Shop", "1.00"});
        db.exec("update Transactions set CheckNum = null where CheckNum = ''");
        for (const bool before : {false, true}) {
            if (before) {
                db.exec("drop index TransactionsCheckNumbers");
                db.CloseDB();
                db.OpenDB();
            }
            for (const auto& [typed, used] : cases)
                QVERIFY2(Register::checkNumberUsed(db, QString::number(bank), typed) == used,
                         qPrintable(QStringLiteral("%1%2").arg(typed, before ? " (file of before)" : "")));
        }
    }

    // The test is one step of the index, in a new file and in a file of before once opened.
    void answeredByTheIndex()
    {
        TestApp t;
        Database& db = t.db();
        QVERIFY2(::answeredByTheIndex(Register::checkNumberUsedPlan(db)),
                 qPrintable(Register::checkNumberUsedPlan(db).join('\n')));
        db.exec("drop index TransactionsCheckNumbers");
        QVERIFY(!::answeredByTheIndex(Register::checkNumberUsedPlan(db)));
        db.CloseDB();
        db.OpenDB();
        QVERIFY2(::answeredByTheIndex(Register::checkNumberUsedPlan(db)),
                 qPrintable(Register::checkNumberUsedPlan(db).join('\n')));
    }
};
ZF_TEST(CheckNumbersTest)
#include "tst_check_numbers.moc"
