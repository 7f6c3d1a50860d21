/*
 * Tests the summary window's searches against a small register: by account (date, payee name,
 * check number), by month and year through Compile, by memo, and by heading and category. It also
 * tests the rule that choosing one criterion greys its rivals. Each test builds a fresh
 * SearchFixture, opens the window through it and drives the criteria boxes and buttons. Results
 * are read through the fixture's listed(), the window's SumCount and SumSQL, and the dialogs and
 * log the fixture records. Most tests end by checking that a finished search or Compile empties,
 * re-enables and recolours every criterion.
 */
#include "Isolated.h"
#include "SummaryFixture.h"
#include "TestMain.h"
#include "summary/SummaryColours.h"

#include <QTest>

using namespace RegisterGrid;
using namespace SummaryColours;

namespace {

// A register with a bit of everything, and one transaction of another bank.
struct SearchFixture : SummaryFixture {
    // The seven rows of the current bank are chosen to hit edges: two rows on one day, a leap day,
    // the last day of February in a common year, a year-end date, and memos holding the characters
    // SQL LIKE treats as wildcards. Account searches and Compile list rows in date order, e.g.
    // Cable (2023-02-28) before O'Brien (2024-01-05).
    SearchFixture()
    {
        pay(QDate(2024, 2, 10), "101", "Grocer", "10", "Weekly food");
        pay(QDate(2024, 1, 5), "102", "O'Brien", "20", "rent for January");
        dep(QDate(2024, 2, 29), "Salary", "500", "Parental leave pay");
        // Same day and payee as the first row but a different kind and amount, so a date or name
        // search expects two Grocer rows.
        pay(QDate(2024, 2, 10), "Cash", "Grocer", "5", "50% off");
        // Paired with the "axb" memo below: if the underscore acted as a LIKE wildcard, a memo
        // search for a_b would also find the Refund row.
        pay(QDate(2023, 2, 28), "Online", "Cable", "30", "a_b");
        // A payment of kind Hold with no memo; its payee contains "Rent", and the memo search for
        // "rent" must not list it.
        pay(QDate(2024, 3, 1), "Hold", "Hold for Rent", "700");
        dep(QDate(2024, 12, 31), "Refund", "15", "axb");
        // A second bank holds a near copy of the first Grocer row (amount 99), so a third Grocer
        // or a count above seven would show a search reaching outside the current bank.
        const int other = addBank(db(), "Second", "ann");
        addTransaction(db(), other, {QDate(2024, 2, 10), "101", "Grocer", "99", " ", " ", false, "Weekly food"});
    }
    // Every criterion empty, enabled and in its normal colour, the picker without a date.
    void verifyCriteriaReset() const
    {
        // An invalid QDate is the picker's value for "no date".
        QVERIFY(!w->SrchDTPicker->Value().isValid());
        QVERIFY(w->SrchDTPicker->isEnabled());
        for (ComboBox* b :
             {w->cboSrchName, w->cboSrchChkNo, w->cboSumMonth, w->cboSumYear, w->cboCatSrch, w->cboSCatSrch}) {
            QVERIFY2(b->Text().isEmpty(), qPrintable(b->objectName()));
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
            // Box is the normal background from SummaryColours; Greyed marks a criterion shut out
            // by another.
            QCOMPARE(frmSummary::backColorOf(b), Box);
        }
        // Check boxes have no colour to check, only their value and enabled state.
        for (CheckBox* c : {w->chkSumChk, w->chkSumDep}) {
            QCOMPARE(c->Value(), 0);
            QVERIFY(c->isEnabled());
        }
    }
};

}  // namespace

class SummarySearchTest : public QObject {
    Q_OBJECT
private slots:
    void searchByAccount_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("checkNo");
        QTest::addColumn<QStringList>("expected");
        // The date row expects the two current-bank Grocers of 2024-02-10, not the second bank's.
        QTest::newRow("date") << QDate(2024, 2, 10) << "" << "" << QStringList{"Grocer", "Grocer"};
        QTest::newRow("name, any letter case") << QDate() << "grocer" << "" << QStringList{"Grocer", "Grocer"};
        // The apostrophe would end a quoted SQL text if pasted in raw, so it proves the name
        // reaches the query intact.
        QTest::newRow("name with an apostrophe") << QDate() << "O'Brien" << "" << QStringList{"O'Brien"};
        QTest::newRow("name trimmed") << QDate() << "  Salary " << "" << QStringList{"Salary"};
        QTest::newRow("check number trimmed") << QDate() << "" << " 102 " << QStringList{"O'Brien"};
        QTest::newRow("a kind") << QDate() << "" << "Hold" << QStringList{"Hold for Rent"};
        // The five payments in date order; both deposits stay out.
        QTest::newRow("All Checks: every payment") << QDate() << "" << "All Checks" << QStringList{"Cable", "O'Brien", "Grocer", "Grocer", "Hold for Rent"};
        // Precedence: with a date and a name, only the name counts (Salary, not the Grocers); a
        // check number beats both (Cable only).
        QTest::newRow("name over date") << QDate(2024, 2, 10) << "Salary" << "" << QStringList{"Salary"};
        QTest::newRow("check number over name and date") << QDate(2024, 2, 10) << "Salary" << "Online" << QStringList{"Cable"};
        QTest::newRow("nothing found") << QDate() << "Nobody" << "" << QStringList{};
        // clang-format on
    }
    void searchByAccount()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QFETCH(QString, checkNo);
        QFETCH(QStringList, expected);
        SearchFixture f;
        frmSummary& w = f.open();
        // Show All first fills the grid with all seven rows, so the checks below can tell whether
        // the search cleared the rows beneath its results.
        w.cmdShowAll_Click();
        // typed into boxes that another criterion greyed: they still count
        if (date.isValid()) w.SrchDTPicker->setValue(date);
        w.cboSrchName->setText(name);
        w.cboSrchChkNo->setText(checkNo);
        QTest::mouseClick(w.cmdSearch, Qt::LeftButton);
        QCOMPARE(f.listed(), expected);
        // SumCount must equal the number of listed rows.
        QCOMPARE(w.SumCount, int(expected.size()));
        // the search empties the grid before it fills it
        QVERIFY(f.g->TextMatrix(int(expected.size()) + 1, ColName).isEmpty());
        QCOMPARE(f.g->TextMatrix(0, ColDate), headerText(ColDate));
        f.verifyCriteriaReset();
        // No row reports anything, not even "nothing found".
        QVERIFY(f.t.dialogs.shown().empty());
    }

    // A date typed month first searches that date; one typed day first is refused as typed
    // and searches nothing, the picker left without a date as before the typing.
    void typedDate()
    {
        SearchFixture f;
        frmSummary& w = f.open();
        // The date is typed and ended with a Tab, so the window is made active first, and the test
        // fails if it never becomes so.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        DatePicker* p = w.SrchDTPicker;
        // The listing at open, used to prove a refused date changes nothing.
        const QStringList every = f.listed();
        p->setFocus();
        clickDateSection(p, 0);
        // The Tab ends the date so it is judged; read month first, 29/02/2024 has month 29 and is
        // refused.
        QTest::keyClicks(p, "29/02/2024\t");
        QCOMPARE(f.t.dialogs.texts(), QStringList{"29/02/2024 is not a date. Please type the date again."});
        QVERIFY(!p->Value().isValid());
        // A refused date greys no other criterion.
        QVERIFY(w.cboSrchName->isEnabled());
        w.cmdSearch_Click();
        // With no criterion the search builds no query, leaving SumSQL empty and the listing as it
        // was.
        QVERIFY(w.SumSQL.isEmpty());
        QCOMPARE(f.listed(), every);

        // Cleared so the "no dialog" check at the end sees only the second typing.
        f.t.dialogs.clear();
        p->setFocus();
        clickDateSection(p, 0);
        QTest::keyClicks(p, "02/10/2024\t");
        // Read month first, 02/10/2024 is 10 February 2024.
        QCOMPARE(p->Value(), QDate(2024, 2, 10));
        w.cmdSearch_Click();
        QCOMPARE(f.listed(), (QStringList{"Grocer", "Grocer"}));
        QVERIFY(f.t.dialogs.shown().empty());
    }

    // Into the empty date or over a date, typed or pasted, a text is judged when the date
    // ends: a month-first date searches that date; a text with other punctuation, a fifth digit
    // of the year or digits after a whole date is refused as typed and searches nothing.
    void pastedOrTypedDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");  // none: refused
        const QStringList grocers{"Grocer", "Grocer"};
        QTest::newRow("slashes") << "02/10/2024" << grocers;
        // A two-digit year is taken as 2024 here, giving the two Grocers of 2024-02-10.
        QTest::newRow("a two-digit year") << "2/10/24" << grocers;
        // Valid only because 2024 is a leap year; it finds the Salary deposit.
        QTest::newRow("one-digit month and day") << "2/29/2024" << QStringList{"Salary"};
        QTest::newRow("commas") << "12,31,2024" << QStringList{};
        QTest::newRow("year first") << "2024-12-31" << QStringList{};
        QTest::newRow("a fifth digit of the year") << "12/31/20241" << QStringList{};
        QTest::newRow("a year of five digits") << "12/31/02024" << QStringList{};
    }
    void pastedOrTypedDate()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        // Three ways in times two starting values give six runs per row, each on a fresh fixture
        // so no dialog or listing carries over.
        for (const TextRoad road : {TextRoad::Keys, TextRoad::CtrlV, TextRoad::ContextMenu})
            for (const QDate& held : {QDate(), QDate(2024, 12, 31)}) {
                // Names the road and starting value in failure messages.
                const QString where = roadName(road) + (held.isValid() ? " over a date" : " into the empty box");
                SearchFixture f;
                frmSummary& w = f.open();
                w.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&w));
                DatePicker* p = w.SrchDTPicker;
                p->setValue(held);
                p->setFocus();
                clickDateSection(p, 1);
                putText(p, text, road, 1);
                // Nothing is judged while the text goes in, only when the Tab below ends the date.
                QVERIFY2(f.t.dialogs.texts().isEmpty(), qPrintable(where));
                QTest::keyClick(p, Qt::Key_Tab);
                if (listed.isEmpty()) {
                    QCOMPARE(f.t.dialogs.texts(),
                             QStringList{iso(text) + " is not a date. Please type the date again."});
                    // A refused text leaves the earlier value, e.g. 2024-12-31 stays.
                    QCOMPARE(p->Value(), held);
                    // With a held date a search would run on 2024-12-31, so the no-query check is
                    // made only for the empty box.
                    if (!held.isValid()) {
                        w.cmdSearch_Click();
                        QVERIFY(w.SumSQL.isEmpty());
                    }
                    continue;
                }
                QVERIFY2(f.t.dialogs.texts().isEmpty(), qPrintable(where));
                w.cmdSearch_Click();
                // QVERIFY2 rather than QCOMPARE so a failure shows where it happened and what was
                // listed.
                QVERIFY2(f.listed() == listed, qPrintable(where + ": " + f.listed().join(',')));
            }
    }

    // The first search resets every criterion, so the second click has none: it empties SumSQL but
    // leaves SumCount and the grid as the first search left them.
    void searchWithoutCriterionEmptiesQueryOnly()
    {
        SearchFixture f;
        frmSummary& w = f.open();
        f.pick(w.cboSrchName, "Grocer");
        w.cmdSearch_Click();
        QCOMPARE(w.SumCount, 2);
        w.cmdSearch_Click();
        QVERIFY(w.SumSQL.isEmpty());
        QCOMPARE(w.SumCount, 2);
        QCOMPARE(f.listed(), (QStringList{"Grocer", "Grocer"}));
    }

    void compile_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("type");  // 0 all, 1 Pay, 2 Dep
        QTest::addColumn<QStringList>("expected");
        // The year alone lists all six rows of 2024 in date order; Cable, of 2023, stays out.
        QTest::newRow("a year") << "" << "2024" << 0 << QStringList{"O'Brien", "Grocer", "Grocer", "Salary", "Hold for Rent", "Refund"};
        QTest::newRow("February of a leap year ends on the 29th") << "February" << "2024" << 0 << QStringList{"Grocer", "Grocer", "Salary"};
        // 2023 is a common year, so its February ends on the 28th and takes in Cable.
        QTest::newRow("February of 2023 ends on the 28th") << "February" << "2023" << 0 << QStringList{"Cable"};
        QTest::newRow("December") << "December" << "2024" << 0 << QStringList{"Refund"};
        // The payments box drops the Salary deposit of 2024-02-29.
        QTest::newRow("payments of a month") << "February" << "2024" << 1 << QStringList{"Grocer", "Grocer"};
        QTest::newRow("deposits of a year") << "" << "2024" << 2 << QStringList{"Salary", "Refund"};
        // clang-format on
    }
    void compile()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(int, type);
        QFETCH(QStringList, expected);
        SearchFixture f;
        frmSummary& w = f.open();
        w.cboSumMonth->setText(month);
        w.cboSumYear->setText(year);
        // At most one check box is set, since each greys the other.
        if (type == 1) w.chkSumChk->setValue(1);
        if (type == 2) w.chkSumDep->setValue(1);
        QTest::mouseClick(w.cmdCompile, Qt::LeftButton);
        QCOMPARE(f.listed(), expected);
        f.verifyCriteriaReset();
        QVERIFY(f.t.dialogs.shown().empty());
    }

    // A month or a year is chosen only as an entry of its list: any other text stops
    // Compile at its box, as an empty year does, in a fresh window and in one that has
    // compiled before alike; nothing is listed from an earlier Compile, nothing reported,
    // and the texts stay for the user to mend.
    void compileStopsAtTextsOutsideTheLists_data()
    {
        // one table row a line
        // clang-format off
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("box");  // where the user is put back
        QTest::newRow("nothing given") << "" << "" << "cboSumMonth";
        // A valid month with no year stops at the year box; with nothing given the month box comes
        // first.
        QTest::newRow("a month without a year") << "March" << "" << "cboSumYear";
        QTest::newRow("a mistyped month") << "Marhc" << "2024" << "cboSumMonth";
        QTest::newRow("no month at all") << "Foo" << "2024" << "cboSumMonth";
        // Case counts here: "march" is no entry of the month list.
        QTest::newRow("a month in small letters") << "march" << "2024" << "cboSumMonth";
        // No fixture row falls in 1999, and such a year is refused like one that is no number.
        QTest::newRow("a year of no transaction") << "" << "1999" << "cboSumYear";
        QTest::newRow("a year that is no number") << "February" << "20x4" << "cboSumYear";
        // Unlike the date picker, the year box does not read "24" as 2024.
        QTest::newRow("a year in two digits") << "" << "24" << "cboSumYear";
        QTest::newRow("neither listed") << "Foo" << "1999" << "cboSumMonth";
        // clang-format on
    }
    void compileStopsAtTextsOutsideTheLists()
    {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, box);
        // With used true, a good Compile runs first so SumSQL holds its query; the refused Compile
        // must keep both that query and its listing.
        for (const bool used : {false, true}) {
            SearchFixture f;
            frmSummary& w = f.open();
            w.activateWindow();
            if (used) {
                f.pick(w.cboSumMonth, "March");
                f.pick(w.cboSumYear, "2024");
                w.cmdCompile_Click();
                QCOMPARE(f.listed(), (QStringList{"Hold for Rent"}));
            }
            const QStringList before = f.listed();
            w.cboSumMonth->setText(month);
            w.cboSumYear->setText(year);
            QTest::mouseClick(w.cmdCompile, Qt::LeftButton);
            QCOMPARE(f.listed(), before);
            // SumSQL is empty only in the fresh window, so a refused Compile leaves it untouched
            // either way.
            QCOMPARE(w.SumSQL.isEmpty(), !used);
            QVERIFY(f.t.dialogs.shown().empty());
            QVERIFY(f.t.logText().isEmpty());
            QCOMPARE(w.cboSumMonth->Text(), month);
            QCOMPARE(w.cboSumYear->Text(), year);
            // Focus goes to the first box at fault, the month before the year: "neither listed"
            // lands on the month box.
            QCOMPARE(w.focusWidget(), w.findChild<ComboBox*>(box));
        }
    }

    // The payments and deposits boxes grey each other, and clearing one restores the other.
    void payAndDepExcludeEachOther()
    {
        SearchFixture f;
        frmSummary& w = f.open();
        w.chkSumChk->setValue(1);
        QVERIFY(!w.chkSumDep->isEnabled());
        w.chkSumChk->setValue(0);
        QVERIFY(w.chkSumDep->isEnabled());
        w.chkSumDep->setValue(1);
        QVERIFY(!w.chkSumChk->isEnabled());
    }

    void memoSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // "rent" matches inside "Parental" as well as in "rent for January"; the payee "Hold for
        // Rent" is not searched.
        QTest::newRow("any letter case, anywhere") << "rent" << QStringList{"O'Brien", "Salary"};
        QTest::newRow("trimmed") << "  weekly  " << QStringList{"Grocer"};
        // As a wildcard the lone "%" would match every memo; taken literally it finds only "50%
        // off".
        QTest::newRow("percent sign meant literally") << "50%" << QStringList{"Grocer"};
        QTest::newRow("a lone percent sign") << "%" << QStringList{"Grocer"};
        QTest::newRow("underscore meant literally") << "a_b" << QStringList{"Cable"};
        // No memo contains O' (O'Brien is a payee), and the quote raises no dialog.
        QTest::newRow("apostrophe") << "O'" << QStringList{};
        QTest::newRow("backslash") << "\\" << QStringList{};
    }
    void memoSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        SearchFixture f;
        frmSummary& w = f.open();
        w.txtDetailMemo->setText(text);
        QTest::mouseClick(w.cmdSrchMemo, Qt::LeftButton);
        QCOMPARE(f.listed(), expected);  // in entry order
        // The search leaves the trimmed text in the memo box.
        QCOMPARE(w.txtDetailMemo->Text(), text.trimmed());
        QVERIFY(f.t.dialogs.shown().empty());
        // an empty memo box searches nothing
        w.txtDetailMemo->setText(QString());
        w.cmdShowAll_Click();
        w.cmdSrchMemo_Click();
        // Show All lists seven rows, and the empty memo search leaves that count as it was.
        QCOMPARE(w.SumCount, 7);
    }

    void headingAndCategory()
    {
        SearchFixture f;
        Database& db = f.db();
        // bob's heading shares number 2 with ann's Income; Unused has no categories and no rows.
        db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (1, 'Household', ' ', 'ann'),"
                " (2, 'Income', ' ', 'ann'), (3, 'Unused', ' ', 'ann'), (2, 'Bob heading', ' ', 'bob')");
        db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID) values"
                " (1, 1, 'Food', ' ', 'ann'), (1, 2, 'Utilities', ' ', 'ann'), (1, 3, 'Empty', ' ', 'ann'),"
                " (2, 1, 'Wages', ' ', 'ann')");
        // Household/Food: the groceries; Household/Utilities: the cable; Income/Wages: the deposits
        db.exec("update Transactions set CatNum = 1, SubCatNum = 2 where Payor_Payee = 'Cable'");
        // A deposit amount other than a single space marks the deposit rows.
        db.exec("update Transactions set CatNum = 2, SubCatNum = 1 where DepositAmt <> ' '");
        frmSummary& w = f.open();
        w.cboCatSrch_GotFocus();
        // Only Household and Income are offered: neither Unused nor bob's heading.
        QCOMPARE(w.cboCatSrch->ListCount(), 2);
        QCOMPARE(w.cboCatSrch->List(0), QString("Household"));
        QCOMPARE(w.cboCatSrch->List(1), QString("Income"));
        f.pick(w.cboCatSrch, "Household");
        // choosing a heading greys the other criteria but not its category box
        QVERIFY(!w.cboSrchName->isEnabled());
        QCOMPARE(frmSummary::backColorOf(w.cboSrchName), Greyed);
        QVERIFY(!w.SrchDTPicker->isEnabled());
        QVERIFY(w.cboSCatSrch->isEnabled());
        // GotFocus on the category box drops the typed text and lists the chosen heading's
        // categories: two, with Empty not among them.
        w.cboSCatSrch->setText("typed");
        w.cboSCatSrch_GotFocus();
        QVERIFY(w.cboSCatSrch->Text().isEmpty());
        QCOMPARE(w.cboSCatSrch->ListCount(), 2);
        f.pick(w.cboSCatSrch, "Utilities");
        QTest::mouseClick(w.cmdCatSrch, Qt::LeftButton);
        QCOMPARE(f.listed(), (QStringList{"Cable"}));
        f.verifyCriteriaReset();

        // Trimmed and matched in any letter case, the heading alone lists the fixture's five
        // payments in date order.
        w.cboCatSrch->setText(" household ");
        w.cmdCatSrch_Click();
        QCOMPARE(f.listed(), (QStringList{"Cable", "O'Brien", "Grocer", "Grocer", "Hold for Rent"}));

        // a heading without transactions lists nothing
        w.cboCatSrch->setText("Unused");
        // A heading that is not offered but exists is still searched, and lists nothing without a
        // dialog.
        w.cmdCatSrch_Click();
        QCOMPARE(f.listed(), QStringList{});
        QVERIFY(f.t.dialogs.shown().empty());

        // a name that is no heading of the user (another user's included), or no category of
        // the heading, chooses nothing: the search stops at its box, reports nothing and
        // lists what it listed
        w.cmdShowAll_Click();
        w.activateWindow();
        for (QString heading : {"Bob heading", "Nothing"}) {
            w.cboCatSrch->setText(heading);
            // Focus is moved away first, so the check below proves the click put it back on the
            // category box.
            w.cmdSearch->setFocus();
            w.cmdCatSrch_Click();
            QCOMPARE(w.focusWidget(), w.cboCatSrch);
        }
        w.cboCatSrch->setText("Household");
        // Wages exists but under Income, so the search stops at the category box instead.
        w.cboSCatSrch->setText("Wages");
        w.cmdCatSrch_Click();
        QCOMPARE(w.focusWidget(), w.cboSCatSrch);
        QVERIFY(f.t.dialogs.shown().empty());
        QVERIFY(f.t.logText().isEmpty());
        // The seven rows from Show All are still counted, and the typed heading is kept.
        QCOMPARE(w.SumCount, 7);
        QCOMPARE(w.cboCatSrch->Text(), QString("Household"));
    }

    void interlock()
    {
        SearchFixture f;
        frmSummary& w = f.open();
        // A widget is usable when enabled and, for a combo box, in the normal colour; greyed is
        // the reverse, and check boxes are judged only by enabled state.
        auto usable = [&](std::initializer_list<QWidget*> ws) {
            for (QWidget* x : ws) {
                if (!x->isEnabled()) return false;
                if (auto* b = qobject_cast<ComboBox*>(x); b && frmSummary::backColorOf(b) != Box) return false;
            }
            return true;
        };
        auto greyed = [&](std::initializer_list<QWidget*> ws) {
            for (QWidget* x : ws) {
                if (x->isEnabled()) return false;
                if (auto* b = qobject_cast<ComboBox*>(x); b && frmSummary::backColorOf(b) != Greyed) return false;
            }
            return true;
        };
        // a date greys every box and both check boxes
        w.SrchDTPicker->setValue(QDate(2024, 2, 10));
        QVERIFY(greyed({w.cboSrchName, w.cboSrchChkNo, w.cboSumMonth, w.cboSumYear, w.cboCatSrch, w.cboSCatSrch,
                        w.chkSumChk, w.chkSumDep}));
        w.SrchDTPicker->setValue(QDate());
        QVERIFY(usable({w.cboSrchName, w.cboSrchChkNo, w.cboSumMonth, w.cboSumYear, w.cboCatSrch, w.cboSCatSrch,
                        w.chkSumChk, w.chkSumDep}));
        // typing greys nothing; choosing from the list does
        w.cboSrchName->setText("Gro");
        // Typing a partial name chooses nothing, so the rivals stay open.
        QVERIFY(usable({w.cboSrchChkNo, w.SrchDTPicker}));
        f.pick(w.cboSrchName, "Grocer");
        QVERIFY(greyed({w.cboSrchChkNo, w.cboSumMonth, w.cboSumYear, w.cboCatSrch, w.cboSCatSrch, w.SrchDTPicker,
                        w.chkSumChk, w.chkSumDep}));
        // Emptying the name opens every rival again.
        w.cboSrchName->setText(QString());
        QVERIFY(usable({w.cboSrchChkNo, w.cboSumMonth, w.cboSumYear, w.cboCatSrch, w.cboSCatSrch, w.SrchDTPicker,
                        w.chkSumChk, w.chkSumDep}));
        // month and year are one criterion: they grey each other's rivals, not each other
        f.pick(w.cboSumMonth, "March");
        QVERIFY(greyed({w.cboSrchName, w.cboSrchChkNo, w.cboCatSrch, w.cboSCatSrch, w.SrchDTPicker}));
        // The year shares the month's criterion and the check boxes filter Compile, so these stay
        // open.
        QVERIFY(usable({w.cboSumYear, w.chkSumChk, w.chkSumDep}));
        f.pick(w.cboSumYear, "2024");
        // March 2024 holds only the Hold payment of 2024-03-01; Compile then resets all criteria.
        w.cmdCompile_Click();
        QCOMPARE(f.listed(), (QStringList{"Hold for Rent"}));
        f.verifyCriteriaReset();
        // emptying a heading chosen by hand restores the rest
        w.cboCatSrch->AddItem("Household");
        f.pick(w.cboCatSrch, "Household");
        QVERIFY(greyed(
            {w.cboSrchChkNo, w.cboSrchName, w.cboSumMonth, w.cboSumYear, w.SrchDTPicker, w.chkSumChk, w.chkSumDep}));
        w.cboCatSrch->setText(QString());
        QVERIFY(usable(
            {w.cboSrchChkNo, w.cboSrchName, w.cboSumMonth, w.cboSumYear, w.SrchDTPicker, w.chkSumChk, w.chkSumDep}));
    }

    void typeAhead()
    {
        SearchFixture f;
        frmSummary& w = f.open();
        QTest::keyClicks(w.cboSumMonth, "Sep");
        // Three letters complete to the month list's entry.
        QCOMPARE(w.cboSumMonth->Text(), QString("September"));
        QTest::keyClicks(w.cboSrchName, "sa");
        // Lower-case "sa" completes to the payee Salary, so completion ignores letter case.
        QCOMPARE(w.cboSrchName->Text(), QString("Salary"));
    }

    void resultLargerThanGridStillListsEveryRow()
    {
        SearchFixture f;
        frmSummary& w = f.open();
        const int rowsBefore = f.g->Rows();  // 7 + 20
        // Forty rows exceed the 27 the grid had, so the grid must grow to list them all.
        for (int i = 0; i < 40; ++i) f.pay(QDate(2025, 1, 1), "Debit", "Card", "1");
        w.cboSrchChkNo->setText("Debit");
        w.cmdSearch_Click();
        QCOMPARE(w.SumCount, 40);
        QVERIFY(f.g->Rows() > rowsBefore);
        // Row 40 is the last result row, since row 0 is the header.
        QCOMPARE(f.g->TextMatrix(40, ColName), QString("Card"));
        // Forty payments of 1 give 40.00.
        QCOMPARE(w.txtPayTot->Text(), QString("40.00"));
        QVERIFY(f.t.dialogs.shown().empty());
        f.verifyCriteriaReset();
    }
};

ZF_TEST(SummarySearchTest)
#include "tst_summary_search.moc"
