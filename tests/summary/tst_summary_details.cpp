#include "Markup.h"
#include "SummaryFixture.h"
#include "TestMain.h"
#include "summary/SummaryColours.h"

#include <QTest>

using namespace RegisterGrid;
using namespace SummaryColours;

namespace {

quint32 rowColour(FlexGrid& g, int r)
{
    const quint32 c = g.CellBackColor(r, ColDate);
    for (int col = 1; col < ColumnCount; ++col)
        if (g.CellBackColor(r, col) != c) return 0xDEADu;
    return c;
}

const QString kPickRow = "Please choose a transaction to update.";

QString memoOf(Database& db, int transNum)
{
    return db.scalarText("select Memo from Transactions where TransNum = ?1", transNum);
}

}  // namespace

class SummaryDetailsTest : public QObject {
    Q_OBJECT
private slots:
    void clickShowsRow()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00", "food");
        f.dep(QDate(2024, 1, 2), "Salary", "500.00", "pay day");
        f.pay(QDate(2024, 1, 3), "Hold", "Hold for Rent", "700.00", "later");
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        FlexGrid& g = *f.g;

        clickCell(g, 1, ColName);
        QCOMPARE(rowColour(g, 1), Highlight);
        QCOMPARE(w.lblDetailDate->text(), QString("1/1/2024"));
        QCOMPARE(w.lblDetailChkNo->text(), QString("101"));
        QCOMPARE(w.lblDetailName->text(), QString("Grocer"));
        QCOMPARE(w.lblDetailAmt->text(), QString("10.00"));
        QCOMPARE(w.txtDetailMemo->Text(), QString("food"));
        QCOMPARE(w.KeyTransType, QString("Payment"));
        QCOMPARE(g.Col(), ColDeposit);

        clickCell(g, 2, ColDate);
        QCOMPARE(rowColour(g, 1), SavedRow);
        QCOMPARE(rowColour(g, 2), Highlight);
        QCOMPARE(w.lblDetailAmt->text(), QString("500.00"));
        QCOMPARE(w.KeyTransType, QString("Deposit"));
        QCOMPARE(w.txtDetailMemo->Text(), QString("pay day"));

        // the current cell of the highlighted row again: nothing, typing in the memo stays
        w.txtDetailMemo->setText("typed");
        clickCell(g, 2, ColDeposit);
        QCOMPARE(w.txtDetailMemo->Text(), QString("typed"));
        // another cell of the highlighted row shows it again and reloads its memo
        clickCell(g, 2, ColName);
        QCOMPARE(rowColour(g, 2), Highlight);
        QCOMPARE(w.txtDetailMemo->Text(), QString("pay day"));

        // the yellow check number of a 'Hold' row and the rows below the listing answer nothing
        clickCell(g, 3, ColCheckNo);
        QCOMPARE(w.lblDetailName->text(), QString("Salary"));
        QCOMPARE(rowColour(g, 2), SavedRow);  // the highlight left with the cell
        clickCell(g, 4, ColName);
        QCOMPARE(w.lblDetailName->text(), QString("Salary"));
        QCOMPARE(g.CellBackColor(4, ColName), EntryRow);

        // another cell of the 'Hold' row shows it; when the highlight moves on, the row is plain red
        clickCell(g, 3, ColName);
        QCOMPARE(w.lblDetailName->text(), QString("Hold for Rent"));
        QCOMPARE(rowColour(g, 3), Highlight);
        clickCell(g, 1, ColName);
        QCOMPARE(rowColour(g, 3), SavedRow);
        QVERIFY(f.t.dialogs.shown().empty());
    }

    // Payees that look like markup show in the details panel as stored.
    void payeesThatLookLikeMarkup()
    {
        SummaryFixture f;
        const QStringList payees{"<i>Grocer</i>", pictureName(f.t.folder())};
        for (int i = 0; i < payees.size(); ++i) f.pay(QDate(2024, 1, 1 + i), "Cash", payees[i], "10.00");
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        for (int r = 1; r <= payees.size(); ++r) {
            clickCell(*f.g, r, ColName);
            QCOMPARE(w.lblDetailName->text(), payees[r - 1]);
            QVERIFY(drawsTextAsItIs(*w.lblDetailName));
            QVERIFY(!drawsRed(*w.lblDetailName));
        }
    }

    void lookAlikesKeepTheirOwnMemos()
    {
        SummaryFixture f;
        const int first = f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00", "first");
        const int second = f.pay(QDate(2024, 2, 1), "101", "Grocer", "10.00", "second");
        const int other = addBank(f.db(), "Second", "ann");
        const int elsewhere =
            addTransaction(f.db(), other, {QDate(2024, 1, 1), "101", "Grocer", "10.00", " ", " ", false, "other"});
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        clickCell(*f.g, 2, ColName);
        QCOMPARE(w.txtDetailMemo->Text(), QString("second"));
        w.txtDetailMemo->setText("changed");
        w.cmdUpdMemo_Click();
        QCOMPARE(memoOf(f.db(), second), QString("changed"));
        QCOMPARE(memoOf(f.db(), first), QString("first"));
        QCOMPARE(memoOf(f.db(), elsewhere), QString("other"));
        clickCell(*f.g, 1, ColName);
        QCOMPARE(w.txtDetailMemo->Text(), QString("first"));
    }

    void updateMemo()
    {
        SummaryFixture f;
        const int a = f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00", "food");
        const int b = f.pay(QDate(2024, 1, 2), "102", "Cable", "20.00", "tv");
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        // nothing picked yet: nothing is written, the user is asked to pick a row
        w.txtDetailMemo->setText("stray");
        w.cmdUpdMemo_Click();
        QCOMPARE(f.t.dialogs.texts(), QStringList{kPickRow});
        QCOMPARE(f.t.dialogs.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(memoOf(f.db(), a), QString("food"));
        QCOMPARE(memoOf(f.db(), b), QString("tv"));

        clickCell(*f.g, 1, ColName);
        w.txtDetailMemo->setText("O'Brien's share");
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        QCOMPARE(memoOf(f.db(), a), QString("O'Brien's share"));

        // an empty memo box stores a blank
        w.txtDetailMemo->setText(QString());
        w.cmdUpdMemo_Click();
        QCOMPARE(w.txtDetailMemo->Text(), QString(" "));
        QCOMPARE(memoOf(f.db(), a), QString(" "));

        QCOMPARE(f.t.dialogs.shown().size(), size_t(1));

        // Clear takes the row off the grid: the text typed afterwards goes nowhere
        w.cmdClear_Click();
        w.txtDetailMemo->setText("after clear");
        w.cmdUpdMemo_Click();
        // nor after a search whose result no longer holds the row picked: the memo box is
        // also the memo search text
        clickCell(*f.g, 1, ColName);
        w.txtDetailMemo->setText("tv");
        w.cmdSrchMemo_Click();
        QCOMPARE(f.listed(), QStringList{"Cable"});
        w.txtDetailMemo->setText("overwritten");
        w.cmdUpdMemo_Click();
        QCOMPARE(memoOf(f.db(), a), QString(" "));
        QCOMPARE(memoOf(f.db(), b), QString("tv"));
        QCOMPARE(f.t.dialogs.texts(), (QStringList{kPickRow, kPickRow, kPickRow}));

        // the row picked was deleted since: reported, nothing written
        clickCell(*f.g, 1, ColName);
        f.db().exec("delete from Transactions where TransNum = ?1", b);
        w.txtDetailMemo->setText("gone");
        w.cmdUpdMemo_Click();
        QCOMPARE(f.t.dialogs.shown().size(), size_t(4));
        QVERIFY(f.t.dialogs.texts().last().contains("current record"));
        QCOMPARE(memoOf(f.db(), a), QString(" "));
    }

    // Update Memo of a listed row another program changed or deleted since it was listed writes
    // nothing, gives the report of a record gone, and the grid lists the same rows again as the
    // file holds them. A change of what the row is not known by (its balance, its mark, its
    // account, its memo) is no change of the row; a "0" the grid shows as stored is the row's own.
    void updateMemoActsOnTheRowAsListed_data()
    {
        QTest::addColumn<bool>("search");  // the rows of a search by payee, else Show All's
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<bool>("acts");
        const QList<std::tuple<const char*, QByteArray, QByteArray, bool>> rows{
            {"date", "", "update Transactions set TransDate = '2024-01-09' where TransNum = 2", false},
            {"check number", "", "update Transactions set CheckNum = '103' where TransNum = 2", false},
            {"payee", "", "update Transactions set Payor_Payee = 'Cable Co' where TransNum = 2", false},
            {"payee in letter case", "", "update Transactions set Payor_Payee = 'CABLE' where TransNum = 2", false},
            {"payment", "", "update Transactions set WithdrawalAmt = '21.00' where TransNum = 2", false},
            {"deposit", "", "update Transactions set DepositAmt = '1.00' where TransNum = 2", false},
            {"a zero deposit stored", "update Transactions set DepositAmt = '0' where TransNum = 2",
             "update Transactions set DepositAmt = ' ' where TransNum = 2", false},
            {"deleted", "", "delete from Transactions where TransNum = 2", false},
            {"balance", "", "update Transactions set Balance = '7.00' where TransNum = 2", true},
            {"reconciled", "", "update Transactions set Reconcile = 1 where TransNum = 2", false},
            {"account", "", "update Transactions set AcctNum = 9 where TransNum = 2", true},
            {"memo", "", "update Transactions set Memo = 'cable tv' where TransNum = 2", false},
            {"another row", "", "update Transactions set WithdrawalAmt = '11.00' where TransNum = 1", true},
            {"shown with a zero deposit", "update Transactions set DepositAmt = '0' where TransNum = 2", "", true},
        };
        for (bool search : {false, true})
            for (const auto& [name, before, meanwhile, acts] : rows)
                QTest::newRow(qPrintable(QString("%1, %2").arg(search ? "search" : "Show All", name)))
                    << search << before << meanwhile << acts;
    }
    void updateMemoActsOnTheRowAsListed()
    {
        QFETCH(bool, search);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, meanwhile);
        QFETCH(bool, acts);
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00", "food");
        const int cable = f.pay(QDate(2024, 1, 2), "102", "Cable", "20.00", "tv");
        f.pay(QDate(2024, 1, 3), "103", "Cable", "30.00", "phone");
        if (!before.isEmpty()) f.db().exec(before.constData());
        frmSummary& w = f.open();
        const auto list = [&] {
            if (search) {
                w.cboSrchName->setText("Cable");
                w.cmdSearch_Click();
            } else {
                w.cmdShowAll_Click();
            }
        };
        const auto shown = [&] {
            QStringList rows;
            for (int r = 1; r <= w.SumCount; ++r) {
                QStringList cells;
                for (int c = 0; c < ColumnCount; ++c) cells << f.g->TextMatrix(r, c);
                rows << cells.join('|') + '#' + QString::number(f.g->RowData(r));
            }
            return rows << f.totals().join('|');
        };
        list();
        int r = 1;
        while (f.g->RowData(r) != cable) ++r;
        clickCell(*f.g, r, ColName);
        QCOMPARE(w.lblDetailName->text(), QString("Cable"));
        if (!meanwhile.isEmpty()) asAnotherProgram(f.db(), meanwhile);
        const char* all = "select TransNum, TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Memo"
                          " from Transactions order by TransNum";
        const QStringList afterOther = rowsOf(f.db(), all);
        w.txtDetailMemo->setText("streaming");
        QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
        if (acts) {
            QVERIFY(f.t.dialogs.texts().isEmpty());
            QCOMPARE(memoOf(f.db(), cable), QString("streaming"));
            return;
        }
        QCOMPARE(f.t.dialogs.texts().size(), 1);
        QVERIFY2(f.t.dialogs.texts()[0].contains("Either BOF or EOF is True, or the current record has been deleted."),
                 qPrintable(f.t.dialogs.texts()[0]));
        QCOMPARE(rowsOf(f.db(), all), afterOther);
        // The same listing, as the file holds it now; the details name no row, the typed memo stays.
        const QStringList listed = shown();
        list();
        QCOMPARE(shown(), listed);
        QCOMPARE(w.lblDetailName->text(), QString());
        QCOMPARE(w.lblDetailAmt->text(), QString());
        QCOMPARE(w.txtDetailMemo->Text(), QString("streaming"));
    }

    void memoOfDeletedRowLeavesBoxAlone()
    {
        SummaryFixture f;
        f.pay(QDate(2024, 1, 1), "101", "Grocer", "10.00", "food");
        const int b = f.pay(QDate(2024, 1, 2), "102", "Cable", "20.00", "tv");
        f.db().exec("update Transactions set Memo = null where TransNum = ?1", b);
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        clickCell(*f.g, 1, ColName);
        // a memo never written reads as empty
        clickCell(*f.g, 2, ColName);
        QVERIFY(w.txtDetailMemo->Text().isEmpty());
        clickCell(*f.g, 1, ColName);
        f.db().exec("delete from Transactions where TransNum = ?1", b);
        clickCell(*f.g, 2, ColName);
        QCOMPARE(w.lblDetailName->text(), QString("Cable"));
        QCOMPARE(w.txtDetailMemo->Text(), QString("food"));
        QVERIFY(f.t.dialogs.shown().empty());
    }

    void navigation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("fromTop");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");
        QTest::newRow(">> of 30") << 30 << 1 << 1 << "cmdLastRow" << 30 << 16;
        QTest::newRow("> on row 30 of 30") << 30 << 30 << 16 << "cmdNextRow" << 30 << 16;
        QTest::newRow("< from row 30, top 16") << 30 << 30 << 16 << "cmdPrevRow" << 29 << 16;
        QTest::newRow("< at the top scrolls") << 30 << 20 << 20 << "cmdPrevRow" << 19 << 19;
        QTest::newRow("<< of 30") << 30 << 25 << 16 << "cmdFirstRow" << 1 << 1;
        QTest::newRow("> beyond the page scrolls") << 30 << 20 << 6 << "cmdNextRow" << 21 << 7;
        QTest::newRow("> within the page") << 30 << 5 << 1 << "cmdNextRow" << 6 << 1;
        QTest::newRow("> on row 10 of 10") << 10 << 10 << 1 << "cmdNextRow" << 10 << 1;
        QTest::newRow(">> of 10") << 10 << 3 << 1 << "cmdLastRow" << 10 << 1;
        QTest::newRow("< on row 1") << 10 << 1 << 1 << "cmdPrevRow" << 1 << 1;
    }
    void navigation()
    {
        QFETCH(int, count);
        QFETCH(int, from);
        QFETCH(int, fromTop);
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(int, top);
        SummaryFixture f;
        for (int i = 1; i <= count; ++i)
            f.pay(QDate(2024, 1, 1).addDays(i), QString::number(100 + i), QString("Payee %1").arg(i), "1.00");
        frmSummary& w = f.open();
        w.cmdShowAll_Click();
        FlexGrid& g = *f.g;
        g.setTopRow(fromTop);
        g.setRow(from);
        w.pop_details();
        QCOMPARE(g.TopRow(), fromTop);
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(g.Row(), row);
        // The page's top row, unless the view shows fewer rows than a page: then the grid
        // scrolls on until the row moved to is its last whole row.
        const int wholeRows = g.viewport()->height() / g.rowHeight(0);
        QCOMPARE(g.TopRow(), std::max(top, row - wholeRows + 1));
        // The row moved to is in sight, whole.
        const QRect shown = g.visualRect(g.model()->index(row - 1, 0));
        QVERIFY(shown.top() >= 0);
        QVERIFY2(shown.bottom() < g.viewport()->height(),
                 qPrintable(QString("row bottom %1, view %2").arg(shown.bottom()).arg(g.viewport()->height())));
        QCOMPARE(w.lblDetailName->text(), QString("Payee %1").arg(row));
        for (int r = 1; r <= count; ++r) QCOMPARE(rowColour(g, r), r == row ? Highlight : SavedRow);
    }

    void navigationOverNothingListed()
    {
        SummaryFixture f;
        for (int i = 1; i <= 3; ++i) f.pay(QDate(2024, 1, i), QString::number(i), "P", "1");
        frmSummary& w = f.open();
        // the grid is still empty although the count says 3
        for (QPushButton* b : {w.cmdLastRow, w.cmdNextRow, w.cmdPrevRow, w.cmdFirstRow})
            QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(w.lblDetailName->text().isEmpty());
        QCOMPARE(w.KeyTransNum, qint64(0));
        // an empty result: the heading row never becomes current
        w.cboSrchName->setText("Nobody");
        w.cmdSearch_Click();
        QCOMPARE(w.SumCount, 0);
        w.cmdLastRow_Click();
        QVERIFY(f.g->Row() >= 1);
        QVERIFY(f.t.dialogs.shown().empty());
    }
};

ZF_TEST(SummaryDetailsTest)
#include "tst_summary_details.moc"
