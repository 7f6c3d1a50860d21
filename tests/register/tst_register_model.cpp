// What the person picked in the register is a value, whatever reads the grid meanwhile: random
// sequences of a person's actions on the real register window (a click on a saved row, keys typed
// into the entry row, a bank chosen, the windows that read the register again opened and left, a
// tree delete, Refresh, Update Memo, Delete, a save) and another program's commits between them,
// each step checked against a model of what the person sees:
// - Delete and Update Memo act only on the row the details panel shows, as it showed it, in the
//   bank it showed it from, or on nothing;
// - a key typed reaches only the entry: no saved row of the grid or the file changes by typing,
//   and an editor open sits on the entry row;
// - every saved row the grid shows is the row a fresh load shows (or, after another program's
//   commit the register has not looked at yet, what it showed before), in a fresh load's order;
// - the entry survives every reading of the grid that does not clear it.
// The oracle reads the file with statements of its own and draws the rows as the rule says.
#include "Fixtures.h"
#include "SharedBanks.h"
#include "TestMain.h"
#include "categories/frmCategories.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmBanks.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>

using namespace RegisterGrid;

namespace {

// A stored date drawn as the register's short date: month/day/year without leading zeros.
QString drawnDate(const QString& iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return iso.size() == 10 && d.isValid() ? QString("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year()) : QString();
}
// An amount drawn: a stored "0" shows as a blank.
QString drawnAmount(const QString& stored) { return stored == "0" ? QString(" ") : stored; }

// One saved row as the register draws it: date, check number, payee, payment, deposit, balance and
// "R" for a reconciled row, then its number.
struct Drawn {
    QStringList cells;
    qint64 num = 0;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};
QString text(const QList<Drawn>& rows)
{
    QStringList out;
    for (const Drawn& d : rows) out << d.cells.join('|') + QString(" #%1").arg(d.num);
    return out.join('\n');
}

// The rows of the bank as a fresh load draws them, read by the oracle's own statement: date
// order, rows of one date in the order they were stored.
QList<Drawn> freshRows(Database& db, const QString& bank)
{
    QList<Drawn> out;
    Query q(db, "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, Reconcile, TransNum"
                " from Transactions where Bank = ?1 order by TransDate, TransNum");
    q.bindAll(bank);
    while (q.next())
        out << Drawn{{drawnDate(q.text(0)), q.text(1), q.text(2), drawnAmount(q.text(3)), drawnAmount(q.text(4)),
                      q.text(5), q.integer(6) != 0 ? "R" : ""},
                     q.integer(7)};
    return out;
}

QList<Drawn> gridRows(const frmTransactions& w)
{
    const FlexGrid& g = *w.MSHFlexGridTrans;
    QList<Drawn> out;
    for (int r = 1; r < w.StartRow && r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= ColBalance; ++c) cells << g.TextMatrix(r, c);
        cells << (g.TextMatrix(r, ColReconciled) == QString(QChar(TickChar)) ? "R" : "");
        out << Drawn{cells, g.RowData(r)};
    }
    return out;
}

// Every row of the file, every column but the balance (which a pass rewrites).
struct Row {
    qint64 num;
    QString bank, date, checkNum, payee, payment, deposit, memo;
    bool reconciled;
};
QMap<qint64, Row> fileRows(Database& db)
{
    QMap<qint64, Row> out;
    Query q(db, "select TransNum, Bank, TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Memo, Reconcile"
                " from Transactions");
    while (q.next())
        out.insert(q.integer(0), Row{q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6),
                                     q.text(7), q.integer(8) != 0});
    return out;
}
QString text(const Row& r)
{
    return QString("#%1 bank %2 %3|%4|%5|%6|%7 memo [%8]%9")
        .arg(r.num)
        .arg(r.bank, r.date, r.checkNum, r.payee, r.payment, r.deposit, r.memo)
        .arg(r.reconciled ? " reconciled" : "");
}
bool sameBut(const Row& a, const Row& b, bool memo)
{
    return a.bank == b.bank && a.date == b.date && a.checkNum == b.checkNum && a.payee == b.payee &&
           a.payment == b.payment && a.deposit == b.deposit && a.reconciled == b.reconciled &&
           (memo || a.memo == b.memo);
}

// What the person saw in the details panel when they picked a row: the bank shown, the grid
// row's cells and number, and the memo the panel showed.
struct Panel {
    QString bank;
    Drawn row;
    QString memo;
    // Whether the file's row is this row as the person saw it.
    bool shows(const Row& r) const
    {
        return r.num == row.num && r.bank == bank && drawnDate(r.date) == row.cells[0] && r.checkNum == row.cells[1] &&
               r.payee == row.cells[2] && drawnAmount(r.payment) == row.cells[3] &&
               drawnAmount(r.deposit) == row.cells[4] && r.reconciled == !row.cells[6].isEmpty() && r.memo == memo;
    }
    QString text() const
    {
        return QString("bank %1: %2 #%3 memo [%4]").arg(bank, row.cells.join('|')).arg(row.num).arg(memo);
    }
};

enum class Act {
    ClickSaved,
    Type,
    Save,
    ChooseBank,
    BankExit,
    AccountsExit,
    TreeDelete,
    Summary,
    Reconcile,
    Refresh,
    UpdateMemo,
    Delete,
    Navigate,
    OtherCommit,
    Clear,
    Memo,
    Export,
};
const char* const kActNames[] = {"click a saved row",
                                 "type keys",
                                 "save an entry",
                                 "choose a bank",
                                 "Bank then Exit",
                                 "Accounts then Exit",
                                 "tree delete",
                                 "Summary then Exit",
                                 "Reconcile then Exit",
                                 "Refresh",
                                 "Update Memo",
                                 "Delete",
                                 "navigate",
                                 "another program commits",
                                 "Clear",
                                 "Memo",
                                 "export"};

struct Model {
    SharedBanks f;
    frmTransactions* w = nullptr;
    QRandomGenerator g;
    QStringList log;
    std::optional<Panel> panel;
    // Whether another program committed since the grid last showed the file as a fresh load does.
    bool otherSince = false;
    QList<Drawn> lastGrid;
    int memoCount = 0;

    explicit Model(quint32 seed) : g(seed)
    {
        Database& d = f.db();
        // A few more rows, on dates of their own, so that rows and dates interleave in both banks.
        f.row(f.annsBank, 2, "Grocer", 1, 1, 1, "5.00");
        f.row(f.annsBank, 2, "Baker", 1, 1, 2, "6.00");
        f.row(f.joint, 1, "Doctor", 3, 1, 1, "11.00");
        passBalances(d, QString::number(f.annsBank));
        passBalances(d, QString::number(f.joint));
        passBalances(d, QString::number(f.bobsBank));
        w = &showRegister(f.t, "ann");
        chooseBank(f.t, f.joint);
        lastGrid = gridRows(*w);
    }
    Database& db() { return f.db(); }
    QString bankShown() const { return w->txtBankNum->Text().trimmed(); }
    int pick(int n) { return int(g.bounded(n)); }

    // The panel's texts as the person reads them.
    QStringList panelTexts() const
    {
        return {w->lblDetailDate->text(), w->lblDetailChkNo->text(), w->lblDetailName->text(), w->lblDetailAmt->text()};
    }
    static QStringList expectedTexts(const Drawn& d)
    {
        const bool deposit = !d.cells[4].isEmpty() && d.cells[4] != " ";
        const bool payment = !d.cells[3].isEmpty() && d.cells[3] != " ";
        return {d.cells[0], d.cells[1], d.cells[2], deposit ? d.cells[4] : (payment ? d.cells[3] : QString())};
    }
    bool panelShown() const { return !w->FrameTransDetail->isHidden(); }
    bool inEntryEditor() const
    {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* e :
             std::initializer_list<QWidget*>{w->flexDTPicker, w->cboFlexChkNo, w->cboFlexName, w->txtFlex, w->txtFlex2})
            if (f && (f == e || e->isAncestorOf(f))) return true;
        return false;
    }
    QStringList entryRow() const
    {
        QStringList out;
        for (int c = 0; c <= ColDeposit; ++c) out << grid().TextMatrix(w->StartRow, c);
        return out;
    }
    FlexGrid& grid() const { return *w->MSHFlexGridTrans; }
    QStringList accounts() { return rowsOf(db(), "select AcctName from Account where UID = 'ann' order by AcctName"); }
};

}  // namespace

class RegisterModelTest : public QObject {
    Q_OBJECT
private slots:
    void whatThePersonPickedIsAValue()
    {
        quint32 first = 6801;
        int runs = 24;
        if (qEnvironmentVariableIsSet("ZF_REGISTER_SEED"))
            first = quint32(qEnvironmentVariableIntValue("ZF_REGISTER_SEED"));
        if (qEnvironmentVariableIsSet("ZF_REGISTER_RUNS")) runs = qEnvironmentVariableIntValue("ZF_REGISTER_RUNS");
        for (int i = 0; i < runs; ++i) {
            run(first + quint32(i), 45);
            if (QTest::currentTestFailed()) return;
        }
    }

private:
    void run(quint32 seed, int steps)
    {
        Model m(seed);
        for (int s = 0; s < steps; ++s) {
            // While the panel shows a row, its commands and another program's changes of it come
            // more often, as they do to a person looking at it.
            static const Act whilePicked[] = {Act::UpdateMemo, Act::Delete, Act::OtherCommit, Act::OtherCommit};
            const Act act =
                m.panelShown() && m.pick(2) == 0 ? whilePicked[m.pick(4)] : Act(m.pick(int(std::size(kActNames))));
            m.log << QString("%1. %2").arg(s).arg(kActNames[int(act)]);
            step(m, act);
            if (QTest::currentTestFailed()) {
                qWarning("seed %u (ZF_REGISTER_SEED=%u ZF_REGISTER_RUNS=1), steps:\n%s", seed, seed,
                         qPrintable(m.log.join('\n')));
                return;
            }
            processDeferredDeletes();
        }
    }

    static void say(Model& m, const QString& what) { m.log.last() += " (" + what + ")"; }
    static QString where(Model& m) { return m.log.join('\n'); }

    void step(Model& m, Act act)
    {
        frmTransactions& w = *m.w;
        FlexGrid& g = m.grid();
        const QMap<qint64, Row> before = fileRows(m.db());
        const QStringList entryBefore = w.entryInProgress() ? m.entryRow() : QStringList();
        bool keepsEntry = false;  // a step that reads the grid without clearing the entry
        bool typed = false;
        m.f.t.dialogs.clear();
        switch (act) {
        case Act::ClickSaved: {
            const int saved = w.StartRow - 1;
            if (saved < 1) return;
            const int r = 1 + m.pick(saved);
            const int c = m.pick(ColumnCount);
            // What the person sees on that row as they click it.
            const Drawn seen = gridRows(w).value(r - 1);
            const bool entry = w.entryInProgress();
            g.showRow(r);
            clickCell(g, r, c);
            say(m, QString("row %1 col %2: %3").arg(r).arg(c).arg(seen.cells.join('|')));
            if (entry || !m.panelShown()) {
                keepsEntry = entry;
                break;
            }
            const bool sameRowMark = m.panel && m.panel->row.num == seen.num && c > ColDeposit;
            if (sameRowMark) break;
            QVERIFY2(m.panelTexts() == Model::expectedTexts(seen),
                     qPrintable(where(m) + "\nthe panel shows " + m.panelTexts().join('|') + " for the row clicked"));
            m.panel = Panel{m.bankShown(), seen, w.txtDetailMemo->Text()};
            break;
        }
        case Act::Navigate: {
            if (!m.panelShown()) return;
            QPushButton* b[] = {w.findChild<QPushButton*>("cmdFirstRow"), w.findChild<QPushButton*>("cmdPrevRow"),
                                w.cmdNextRow, w.cmdLastRow};
            QPushButton* pressed = b[m.pick(4)];
            QTest::mouseClick(pressed, Qt::LeftButton);
            const int r = g.Row();
            const Drawn seen = gridRows(w).value(r - 1);
            say(m, QString("%1: row %2 %3").arg(pressed->text()).arg(r).arg(seen.cells.join('|')));
            QVERIFY2(m.panelTexts() == Model::expectedTexts(seen),
                     qPrintable(where(m) + "\nthe panel shows " + m.panelTexts().join('|')));
            m.panel = Panel{m.bankShown(), seen, w.txtDetailMemo->Text()};
            break;
        }
        case Act::Type: {
            typed = true;
            if (!m.inEntryEditor()) {
                // The person scrolls the entry row into sight and clicks its date.
                g.showRow(w.StartRow);
                clickCell(g, w.StartRow, ColDate);
                m.panel.reset();
            }
            static const QList<int> keys{'0',
                                         '1',
                                         '2',
                                         '5',
                                         '/',
                                         '/',
                                         'G',
                                         'r',
                                         'o',
                                         'c',
                                         'e',
                                         'B',
                                         'a',
                                         '.',
                                         ' ',
                                         '`',
                                         '`',
                                         Qt::Key_Tab,
                                         Qt::Key_Backtab,
                                         Qt::Key_Backspace,
                                         Qt::Key_Left,
                                         Qt::Key_Right,
                                         Qt::Key_Escape,
                                         Qt::Key_Delete,
                                         Qt::Key_F2};
            QString typedKeys;
            const int n = 1 + m.pick(12);
            for (int i = 0; i < n && m.inEntryEditor(); ++i) {
                const int k = keys[m.pick(int(keys.size()))];
                QWidget* target = QApplication::focusWidget();
                if (k < 0x100)
                    QTest::keyClick(target, char(k));
                else
                    QTest::keyClick(target, Qt::Key(k));
                typedKeys += k < 0x100 ? QString(QChar(k)) : QString("<%1>").arg(k, 0, 16);
            }
            say(m, typedKeys);
            // Typing writes nothing to the file.
            QVERIFY2(fileRows(m.db()).keys() == before.keys(), qPrintable(where(m) + "\ntyping changed the file"));
            break;
        }
        case Act::Save: {
            if (w.cmdCancel->isEnabled()) QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
            const QStringList payees = m.accounts();
            if (payees.isEmpty()) return;
            const QString payee = payees[m.pick(int(payees.size()))];
            const QDate date(2026, 1 + m.pick(3), 1 + m.pick(28));
            const bool deposit = m.pick(3) == 0;
            g.showRow(w.StartRow);
            typeEntry(w, deposit ? "Deposit" : "Cash", payee, QString("%1.00").arg(1 + m.pick(50)), deposit, date);
            QTest::mouseClick(w.cmdTransSave, Qt::LeftButton);
            say(m, QString("%1 %2 %3").arg(payee, date.toString(Qt::ISODate), m.f.t.dialogs.texts().join(" | ")));
            m.panel.reset();
            break;
        }
        case Act::Clear:
            // Greyed while a saved row is shown.
            if (!w.cmdCancel->isEnabled()) return;
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
            m.panel.reset();
            break;
        case Act::ChooseBank: {
            QTest::mouseClick(w.cmdChooseBnk, Qt::LeftButton);
            frmBanks& b = m.f.t->forms().get<frmBanks>();
            const int bank = m.pick(2) == 0 ? m.f.annsBank : m.f.joint;
            FlexGrid& bg = *b.MSHFlexGridBanks;
            for (int r = 1; r < bg.Rows(); ++r)
                if (bg.TextMatrix(r, 0) == QString::number(bank)) clickCell(bg, r, 1);
            QTest::mouseClick(b.cmdOK, Qt::LeftButton);
            say(m, QString("bank %1").arg(bank));
            keepsEntry = true;
            break;
        }
        case Act::BankExit:
            QTest::mouseClick(w.cmdChooseBnk, Qt::LeftButton);
            QTest::mouseClick(m.f.t->forms().get<frmBanks>().cmdCancel, Qt::LeftButton);
            keepsEntry = true;
            break;
        case Act::AccountsExit:
        case Act::TreeDelete: {
            QTest::mouseClick(w.cmdNewAcct, Qt::LeftButton);
            frmCategories& c = m.f.t->forms().get<frmCategories>();
            if (act == Act::TreeDelete) {
                const QStringList accounts = m.accounts();
                if (!accounts.isEmpty()) {
                    const QString account = accounts[m.pick(int(accounts.size()))];
                    c.cboAcctName->setText(account);
                    m.f.t.dialogs.answer(Answer::Yes);
                    if (m.pick(2) == 0) m.f.t.dialogs.whileNextBoxOpen([&m] { otherCommit(m); });
                    QTest::mouseClick(c.cmdDelAcct, Qt::LeftButton);
                    m.f.t.dialogs.forgetScript();
                    say(m, account);
                }
            }
            QTest::mouseClick(c.cmdExit, Qt::LeftButton);
            keepsEntry = true;
            break;
        }
        case Act::Summary:
            QTest::mouseClick(w.cmdSummary, Qt::LeftButton);
            if (frmSummary* s = m.f.t->forms().loaded<frmSummary>()) QTest::mouseClick(s->cmdExit, Qt::LeftButton);
            m.panel.reset();
            break;
        case Act::Reconcile:
            QTest::mouseClick(w.cmdReconcile, Qt::LeftButton);
            if (frmReconcile* r = m.f.t->forms().loaded<frmReconcile>())
                QTest::mouseClick(r->cmdCancel, Qt::LeftButton);
            break;
        case Act::Refresh:
            QTest::mouseClick(w.cmdReCalc, Qt::LeftButton);
            m.panel.reset();
            break;
        case Act::UpdateMemo:
        case Act::Delete: {
            if (!m.panelShown()) return;
            QVERIFY2(m.panel.has_value(), qPrintable(where(m) + "\nthe panel shows a row the person did not pick"));
            QVERIFY2(m.panelTexts() == Model::expectedTexts(m.panel->row),
                     qPrintable(where(m) + "\nthe panel shows " + m.panelTexts().join('|') +
                                " where the person picked " + m.panel->text()));
            const Panel picked = *m.panel;
            const QString memo = QString("memo %1").arg(++m.memoCount);
            if (act == Act::UpdateMemo) {
                w.txtDetailMemo->setText(memo);
                QTest::mouseClick(w.cmdUpdMemo, Qt::LeftButton);
            } else {
                QTest::mouseClick(w.cmdDeleteTrans, Qt::LeftButton);
            }
            const QMap<qint64, Row> after = fileRows(m.db());
            QStringList changed;
            for (const Row& r : before)
                if (!after.contains(r.num) || !sameBut(after[r.num], r, false)) changed << text(r);
            for (const Row& r : after)
                if (!before.contains(r.num)) changed << "new " + text(r);
            say(m, picked.text() + (changed.isEmpty() ? ": nothing changed" : ": changed " + changed.join(", ")));
            if (changed.isEmpty()) {
                // Nothing done only when the file no longer holds the row as the panel showed it.
                QVERIFY2(!before.contains(picked.row.num) || !picked.shows(before[picked.row.num]),
                         qPrintable(where(m) + "\nnothing was done to the row the panel showed, as it showed it"));
                if (act == Act::Delete) m.panel.reset();
                break;
            }
            QVERIFY2(changed.size() == 1, qPrintable(where(m) + "\nmore than one row changed"));
            const qint64 num = picked.row.num;
            QVERIFY2(before.contains(num) && picked.shows(before[num]),
                     qPrintable(where(m) + "\nthe command acted on a row other than the one the panel showed: " +
                                changed.join(", ")));
            if (act == Act::Delete) {
                QVERIFY2(!after.contains(num), qPrintable(where(m) + "\nthe row shown is still there"));
                m.panel.reset();
            } else {
                QVERIFY2(after.contains(num) && sameBut(after[num], before[num], true) && after[num].memo == memo,
                         qPrintable(where(m) + "\nthe memo was not written as typed"));
                m.panel->memo = memo;
            }
            break;
        }
        case Act::OtherCommit: otherCommit(m); return;  // the program did nothing: nothing of it to check
        case Act::Memo:
            QTest::mouseClick(w.cmdMemo, Qt::LeftButton);
            keepsEntry = true;
            break;
        case Act::Export: {
            const QString file = m.f.t.folder() + "/register.csv";
            QFile::remove(file);
            m.f.t.dialogs.saveAs(file);
            w.outtoexel_Click();
            keepsEntry = true;
            break;
        }
        }
        if (QTest::currentTestFailed()) return;
        check(m, before, entryBefore, keepsEntry, typed);
    }

    // Another program changes the file: a row stored, a row's amount, memo or mark changed, a row
    // deleted, in either of ann's banks.
    static void otherCommit(Model& m)
    {
        Database& db = m.db();
        const QList<qint64> rows = fileRows(db).keys();
        qint64 some = rows.isEmpty() ? 0 : rows[m.pick(int(rows.size()))];
        // Often the very row the panel shows, and then never a new row.
        const bool theShownRow = m.panelShown() && m.panel && m.pick(3) != 0;
        if (theShownRow) some = m.panel->row.num;
        const int bank = m.pick(2) == 0 ? m.f.annsBank : m.f.joint;
        QByteArray sql;
        switch (theShownRow ? 1 + m.pick(6) : m.pick(7)) {
        case 0:
            sql =
                QString("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                        " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-0%1-%2',"
                        " 'Other', '1.00', ' ', ' ', 1, 1, 1, 'Payment', 'Cash', 0, ' ', '%3')")
                    .arg(1 + m.pick(3))
                    .arg(10 + m.pick(18))
                    .arg(bank)
                    .toUtf8();
            break;
        case 1:
            sql = "update Transactions set WithdrawalAmt = '3.33' where TransNum = " + QByteArray::number(some);
            break;
        case 2: sql = "update Transactions set Memo = 'theirs' where TransNum = " + QByteArray::number(some); break;
        case 3: sql = "update Transactions set Reconcile = 1 where TransNum = " + QByteArray::number(some); break;
        case 4: sql = "delete from Transactions where TransNum = " + QByteArray::number(some); break;
        case 5:
            sql = "update Transactions set Payor_Payee = 'Renamed' where TransNum = " + QByteArray::number(some);
            break;
        // Its balance alone: no change of what the row shows beside it.
        default: sql = "update Transactions set Balance = '9.99' where TransNum = " + QByteArray::number(some);
        }
        asAnotherProgram(db, sql);
        m.otherSince = true;
        if (!m.log.isEmpty()) m.log.last() += " [" + QString::fromUtf8(sql) + "]";
    }

    static void check(Model& m, const QMap<qint64, Row>& before, const QStringList& entryBefore, bool keepsEntry,
                      bool typed)
    {
        frmTransactions& w = *m.w;
        const FlexGrid& g = m.grid();
        const QString bank = m.bankShown();
        if (bank.isEmpty()) return;
        // The saved rows: a fresh load's, or, while another program's commit waits for the
        // register's next look, what it showed before (and typing changes none of them).
        const QList<Drawn> shown = gridRows(w);
        const QList<Drawn> fresh = freshRows(m.db(), bank);
        if (shown == fresh) {
            m.otherSince = false;
        } else {
            QVERIFY2((m.otherSince || typed) && shown == m.lastGrid,
                     qPrintable(where(m) + "\nthe grid shows:\n" + text(shown) + "\na fresh load shows:\n" +
                                text(fresh) + "\nbefore the step it showed:\n" + text(m.lastGrid)));
            if (typed) QVERIFY2(fileRows(m.db()).keys() == before.keys(), qPrintable(where(m)));
        }
        m.lastGrid = shown;
        // Below the rows shown: the entry row, then empty rows.
        for (int r = w.StartRow + 1; r < g.Rows(); ++r)
            for (int c = 0; c < ColumnCount; ++c)
                QVERIFY2(g.TextMatrix(r, c).isEmpty(),
                         qPrintable(where(m) +
                                    QString("\nrow %1 below the entry row holds %2").arg(r).arg(g.TextMatrix(r, c))));
        // An editor open sits on the entry row, which is the current row.
        const std::pair<QWidget*, int> editors[] = {{w.flexDTPicker, ColDate},
                                                    {w.cboFlexChkNo, ColCheckNo},
                                                    {w.cboFlexName, ColName},
                                                    {w.txtFlex, ColPayment},
                                                    {w.txtFlex2, ColDeposit}};
        for (const auto& [editor, col] : editors) {
            if (editor->isHidden()) continue;
            QVERIFY2(g.Row() == w.StartRow && g.Col() == col,
                     qPrintable(where(m) + QString("\nthe editor of column %1 is open while the current cell is %2,%3 "
                                                   "and the entry row is %4")
                                               .arg(col)
                                               .arg(g.Row())
                                               .arg(g.Col())
                                               .arg(w.StartRow)));
            const QRect cell = g.cellRect(w.StartRow, col).translated(g.pos());
            QVERIFY2(editor->y() == cell.y(), qPrintable(where(m) + "\nan editor floats away from the entry row"));
        }
        // The entry survives a reading that does not clear it.
        if (keepsEntry && !entryBefore.isEmpty())
            QVERIFY2(m.entryRow() == entryBefore,
                     qPrintable(where(m) + "\nthe entry row shows " + m.entryRow().join('|') + " where it showed " +
                                entryBefore.join('|')));
        // The panel shows only the row the person picked, from the bank shown, where the grid shows it.
        if (!m.panelShown()) {
            m.panel.reset();
            return;
        }
        QVERIFY2(m.panel.has_value(), qPrintable(where(m) + "\nthe panel shows a row the person did not pick"));
        QVERIFY2(m.panel->bank == bank,
                 qPrintable(where(m) + "\nthe panel shows a row of bank " + m.panel->bank + " over bank " + bank));
        QVERIFY2(m.panelTexts() == Model::expectedTexts(m.panel->row),
                 qPrintable(where(m) + "\nthe panel shows " + m.panelTexts().join('|') + " where the person picked " +
                            m.panel->text()));
        bool listed = false;
        // Its values as shown: the balance is none of them.
        const auto values = [](const Drawn& d) { return d.cells.mid(0, 5) << d.cells[6]; };
        for (const Drawn& d : shown)
            listed = listed || (d.num == m.panel->row.num && values(d) == values(m.panel->row));
        QVERIFY2(listed,
                 qPrintable(where(m) + "\nthe panel shows a row the grid does not show as picked: " + m.panel->text()));
    }
};
ZF_TEST(RegisterModelTest)
#include "tst_register_model.moc"
