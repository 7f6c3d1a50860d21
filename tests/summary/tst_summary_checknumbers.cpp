#include "SummaryFixture.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace {

constexpr int Numbers = 90000;

// The check number (and payee) of the bank's i-th payment in date order: every number from
// 10000 to 99999 once, in a scrambled order, so that the list order is not the numbers' order.
int numberAt(int i) { return 10000 + int((qint64(i) * 7919) % Numbers); }

// A bank of 90,000 payments, each with its own check number, paid to a payee of that same
// number, fifty a day; and one deposit, which the check-number list leaves out.
struct BigBank : SummaryFixture {
    BigBank()
    {
        db().exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < ?1 - 1)"
                  " insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
                  " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                  " select date('2020-01-01', '+' || (i / 50) || ' days'),"
                  " printf('%d', 10000 + (i * 7919) % ?1), '1', ' ', ' ', 1, 1, 1, 'Payment',"
                  " printf('%d', 10000 + (i * 7919) % ?1), 0, ' ', ?2 from n",
                  Numbers, QString::number(bank));
        recordAuthorsByRule(db());
        dep(QDate(2020, 1, 1), "Salary", "5");
    }
};

int indexOfNumber(int number)
{
    for (int i = 0; i < Numbers; ++i)
        if (numberAt(i) == number) return i;
    return -1;
}

}  // namespace

class SummaryCheckNumbersTest : public QObject {
    Q_OBJECT
private slots:
    // The lists of a bank of 90,000 numbers, and the keys typed into them: the check-number
    // box takes a typed number as its item when it is left, and the name box's type-ahead
    // completes each prefix to the first name of the list that begins with it.
    void ninetyThousandNumbers()
    {
        BigBank f;
        frmSummary& w = f.open();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        ComboBox* chk = w.cboSrchChkNo;
        // The numbers are read when the list is first needed, here as the box takes the focus.
        QCOMPARE(chk->count(), 6);
        chk->setFocus(Qt::TabFocusReason);
        QCOMPARE(chk->count(), 6 + Numbers);
        QCOMPARE(chk->ListCount(), 6 + Numbers);
        QCOMPARE(chk->List(5), QString("Online"));
        for (int i : {0, 1, 4567, Numbers - 1}) QCOMPARE(chk->List(6 + i), QString::number(numberAt(i)));
        QCOMPARE(chk->Text(), QString());
        QCOMPARE(chk->ListIndex(), -1);

        // Typed into the check-number box, then Tab: the item of that text when there is one
        // (a kind as well), the typed text alone when not.
        const struct {
            const char* typed;
            const char* text;
            int index;  // -1: no item
        } typedChecks[] = {
            {"54321", "54321", 6 + indexOfNumber(54321)},
            {"10000", "10000", 6},
            {"99999", "99999", 6 + indexOfNumber(99999)},
            {"Deposit", "Deposit", 1},
            {"5432", "5432", -1},
            {"100000", "100000", -1},
        };
        for (const auto& c : typedChecks) {
            chk->setFocus(Qt::TabFocusReason);
            chk->setText(QString());
            QTest::keyClicks(chk, c.typed);
            QTest::keyClick(chk, Qt::Key_Tab);
            QVERIFY2(!chk->hasFocus(), c.typed);
            QCOMPARE(chk->Text(), QLatin1String(c.text));
            QCOMPARE(chk->ListIndex(), c.index);
        }
        // The search finds the row of a number picked this way.
        chk->setFocus(Qt::TabFocusReason);
        chk->setText(QString());
        QTest::keyClicks(chk, "54321");
        QTest::keyClick(chk, Qt::Key_Tab);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(f.column(RegisterGrid::ColCheckNo), QStringList{"54321"});

        // The name box's type-ahead over the 90,000 names, sorted as text.
        ComboBox* names = w.cboSrchName;
        QCOMPARE(names->ListCount(), Numbers + 1);
        const struct {
            const char* typed;
            const char* found;  // the text the box shows; the not-typed tail is selected
            bool item;
        } prefixes[] = {
            {"1", "10000", true}, {"99", "99000", true}, {"5432", "54320", true}, {"54321", "54321", true},
            {"7", "70000", true}, {"s", "Salary", true}, {"0", "0", false},       {"543210", "543210", false},
        };
        for (const auto& p : prefixes) {
            names->setFocus(Qt::TabFocusReason);
            names->setText(QString());
            QTest::keyClicks(names, p.typed);
            const QString found = QLatin1String(p.found);
            QCOMPARE(names->Text(), found);
            QCOMPARE(names->SelStart(), int(qstrlen(p.typed)));
            QCOMPARE(names->SelLength(), int(found.size() - qstrlen(p.typed)));
            QVERIFY(names->view()->isVisible());
            const QModelIndex current = names->view()->currentIndex();
            QCOMPARE(current.isValid(), p.item);
            if (p.item) QCOMPARE(current.data().toString(), found);
            QTest::keyClick(names->view(), Qt::Key_Escape);
            QVERIFY(!names->view()->isVisible());
        }
        // Enter in the open list takes the completed name as a pick.
        names->setText(QString());
        QTest::keyClicks(names, "876");
        QTest::keyClick(names->view(), Qt::Key_Return);
        QCOMPARE(names->Text(), QString("87600"));
        QCOMPARE(names->ListIndex(), 87600 - 10000);
        QVERIFY(f.t.dialogs.shown().empty());
    }
};

ZF_TEST(SummaryCheckNumbersTest)
#include "tst_summary_checknumbers.moc"
