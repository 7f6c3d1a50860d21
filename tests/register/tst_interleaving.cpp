// Another program writes the file at any moment of the register's roads: before each statement
// the program runs and while each of its boxes is open. Whatever the moment, after the road the
// register shows the file as a fresh load shows it, every stored balance is the one a full pass
// stores, and every row has its record of who entered it. The same when the road's own
// transaction is rolled back (the user then saves another entry).
#include "Fixtures.h"
#include "HeldLock.h"
#include "TestMain.h"
#include "categories/frmCategories.h"
#include "categories/frmMove.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmHold.h"
#include "register/frmReconcile.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QPushButton>
#include <functional>
#include <sqlite3.h>

using namespace RegisterGrid;

namespace {

// The bank of the example: a deposit of 1000.00 on 3/1, 30.25 on 3/2 and 12.00 on
// 3/3, and a hold of 50.00 for Grocer on 3/4, every balance passed; the register shows it.
struct Ledger {
    TestApp t;
    frmTransactions* w = nullptr;
    int bank = 0;
    // earlyAt: another program's row stored before the program starts (1) or before the bank is
    // chosen, another bank shown (2), its balance left wrong.
    explicit Ledger(int earlyAt = 0)
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        db.exec("insert into Category values (1, 'Home', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 1, 'Bills', ' ', 'ann')");
        db.exec("insert into SubCategory values (1, 2, 'Food', ' ', 'ann')");
        addAccount(db, "Salary", "ann", 1);
        addAccount(db, "Grocer", "ann", 2);
        addAccount(db, "Rent", "ann", 3);
        const auto row = [&](const QDate& d, const char* kind, const char* payee, const char* pay, const char* dep,
                             int acct) {
            const int n = addTransaction(db, bank, {d, kind, payee, pay, dep});
            db.exec("update Transactions set AcctNum = ?1 where TransNum = ?2", acct, n);
        };
        row(QDate(2026, 3, 1), "Deposit", "Salary", " ", "1000.00", 1);
        row(QDate(2026, 3, 2), "101", "Grocer", "30.25", " ", 2);
        row(QDate(2026, 3, 3), "Cash", "Rent", "12.00", " ", 3);
        row(QDate(2026, 3, 4), "Hold", "Hold for Grocer", "50.00", " ", 2);
        passBalances(db, QString::number(bank));
        const QByteArray early = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                                 " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                                 " values ('2026-01-01', 'Early', '50.00', ' ', '0', 1, 1, 3, 'Payment', 'Cash', 0,"
                                 " ' ', '" +
                                 QByteArray::number(bank) + "')";
        if (earlyAt == 1) asAnotherProgram(db, early);
        w = &showRegister(t, "ann");
        if (earlyAt == 2) {
            chooseBank(t, addBank(db, "Second", "ann"));
            asAnotherProgram(db, early);
        }
        chooseBank(t, bank);
    }
    Database& db() { return t->db(); }
    void save() { QTest::mouseClick(w->cmdTransSave, Qt::LeftButton); }
    void select(int row) { clickCell(*w->MSHFlexGridTrans, row, ColName); }
};

struct Road {
    const char* name;
    const char* change;  // how the road's own change of the file begins
    std::function<void(Ledger&)> steps;
    int row = 0;  // the row the road's command acts on, if any
};

// How the statements that show a road's row to the person begin: the register's and the
// reconciliation's listings, and the holds window's.
const char* shows(const Road& r)
{
    return r.row == 4 ? "select TransDate, Payor_Payee, WithdrawalAmt, TransNum from Transactions where CheckNum"
                      : "select TransDate, CheckNum, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,";
}

const std::vector<Road>& roads()
{
    static const std::vector<Road> all{
        {"save at the end", "insert into Transactions",
         [](Ledger& l) {
             typeEntry(*l.w, "Cash", "Rent", "40.00");
             l.save();
         }},
        {"save in the middle", "insert into Transactions",
         [](Ledger& l) {
             typeEntry(*l.w, "Cash", "Rent", "40.00", false, QDate(2026, 3, 2));
             l.save();
         }},
        {"delete", "delete from Transactions",
         [](Ledger& l) {
             l.select(2);
             QTest::mouseClick(l.w->cmdDeleteTrans, Qt::LeftButton);
         },
         2},
        {"Update Memo", "update Transactions set Memo",
         [](Ledger& l) {
             l.select(2);
             l.w->txtDetailMemo->setText("paid at the door");
             QTest::mouseClick(l.w->cmdUpdMemo, Qt::LeftButton);
         },
         2},
        {"hold Add", "update Transactions set WithdrawalAmt",
         [](Ledger& l) {
             typeEntry(*l.w, "Hold", "Grocer", "10.00");
             l.save();
             QTest::mouseClick(l.t->forms().get<frmHold>().cmdAdd, Qt::LeftButton);
         },
         4},
        {"hold Subtract", "update Transactions set WithdrawalAmt",
         [](Ledger& l) {
             typeEntry(*l.w, "Cash", "Grocer", "5.00");
             l.save();
             QTest::mouseClick(l.t->forms().get<frmHold>().cmdSubtract, Qt::LeftButton);
         },
         4},
        {"hold Release", "delete from Transactions",
         [](Ledger& l) {
             typeEntry(*l.w, "Cash", "Grocer", "5.00");
             l.save();
             l.t.dialogs.answer(Answer::Yes);
             QTest::mouseClick(l.t->forms().get<frmHold>().cmdRelease, Qt::LeftButton);
         },
         4},
        {"Refresh", "update Transactions set Balance",
         [](Ledger& l) {
             // Refresh has a balance to write: another program changed an amount before.
             asAnotherProgram(l.db(), "update Transactions set WithdrawalAmt = '31.25' where TransNum = 2");
             QTest::mouseClick(l.w->cmdReCalc, Qt::LeftButton);
         }},
        {"tree rename", "update Account",
         [](Ledger& l) {
             QTest::mouseClick(l.w->cmdNewAcct, Qt::LeftButton);
             frmCategories& c = l.t->forms().get<frmCategories>();
             c.cboCatName->setText("Home");
             c.cboCatName_Click();
             c.cboSubCatName->setText("Bills");
             c.cboSubCatName_Click();
             c.cboAcctName->setText("Rent");
             c.cboAcctName_Click();
             c.cboAcctName->setText("Rent Co");
             QTest::mouseClick(c.cmdUpdAcct, Qt::LeftButton);
             QTest::mouseClick(c.cmdExit, Qt::LeftButton);
         }},
        {"tree move", "delete from Account",
         [](Ledger& l) {
             QTest::mouseClick(l.w->cmdNewAcct, Qt::LeftButton);
             QTest::mouseClick(l.t->forms().get<frmCategories>().cmdMove, Qt::LeftButton);
             frmMove& m = l.t->forms().get<frmMove>();
             m.cboMoveAcct->setText("Grocer");
             m.cboNewCat->setText("Food");
             QTest::mouseClick(m.cmdMoveAcct, Qt::LeftButton);
             QTest::mouseClick(m.cmdClose, Qt::LeftButton);
             QTest::mouseClick(l.t->forms().get<frmCategories>().cmdExit, Qt::LeftButton);
         }},
        {"summary Update Memo", "update Transactions set Memo",
         [](Ledger& l) {
             QTest::mouseClick(l.w->cmdSummary, Qt::LeftButton);
             frmSummary& s = l.t->forms().get<frmSummary>();
             QTest::mouseClick(s.cmdShowAll, Qt::LeftButton);
             clickCell(*s.MSHFlexGridSum, 2, ColName);
             s.txtDetailMemo->setText("paid at the door");
             QTest::mouseClick(s.cmdUpdMemo, Qt::LeftButton);
             QTest::mouseClick(s.cmdExit, Qt::LeftButton);
         },
         2},
        {"reconcile", "update Transactions set Reconcile",
         [](Ledger& l) {
             QTest::mouseClick(l.w->cmdReconcile, Qt::LeftButton);
             frmReconcile& r = l.t->forms().get<frmReconcile>();
             clickCell(*r.MSHFlexGridRecon, 2, ColName);
             l.t.dialogs.answer(Answer::Yes);
             QTest::mouseClick(r.cmdReconcile, Qt::LeftButton);
             QTest::mouseClick(r.cmdCancel, Qt::LeftButton);
         },
         2},
    };
    return all;
}

// Another program on a connection of its own, which stores a payment of 1.00 dated 1/1/2026
// into the bank once the file lets it: a commit that lands before every row the register
// shows, so that every balance after it moves.
struct OtherProgram {
    sqlite3* h = nullptr;
    QByteArray insert;
    bool committed = false;
    QString at;         // where it landed
    int changed = 0;    // the rows its statement changed
    long landedAt = 0;  // the register's statement count when it landed
    // With row, it changes that very row's amount instead.
    OtherProgram(Database& db, int bank, int row = 0)
    {
        sqlite3_open_v2(QFile::encodeName(db.databaseFile()).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        if (row > 0) {
            insert = "update Transactions set WithdrawalAmt = '31.25' where TransNum = " + QByteArray::number(row);
            return;
        }
        insert = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance, CatNum,"
                 " SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank) values ('2026-01-01', 'Other',"
                 " '1.00', ' ', ' ', 1, 1, 3, 'Payment', 'Cash', 0, ' ', '" +
                 QByteArray::number(bank) + "')";
    }
    ~OtherProgram() { sqlite3_close_v2(h); }
    // One try, without waiting: false while the register's connection holds a lock.
    bool tryCommit(const QString& where)
    {
        if (committed) return true;
        if (sqlite3_exec(h, "begin immediate", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
        const bool stored = sqlite3_exec(h, insert.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        changed = sqlite3_changes(h);
        if (!stored || sqlite3_exec(h, "commit", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(h, "rollback", nullptr, nullptr, nullptr);
            return false;
        }
        committed = true;
        at = where;
        return true;
    }
};

// The moments of a road: each statement the register's connection starts outside a
// transaction (inside one, another program cannot commit: it commits at the first moment
// after), counted from 0; the other program commits at moment `at` (or, while the file is
// still held then, at the first moment after). When rollBack names the statement that begins
// the road's own change, the commit of that change is turned into a rollback.
struct Moments {
    sqlite3* h;
    OtherProgram* other = nullptr;
    int at = -1;
    int seen = 0;
    QByteArray rollBack;
    bool changed = false;
    bool rolledBack = false;
    // The road's own change, and whether it began after the other program changed its very row.
    QByteArray change;
    QByteArray shows;
    OtherProgram* watched = nullptr;
    bool actedOnAChangedRow = false;
    long statements = 0, shownAt = -1;  // every statement counted, and the last that showed the row

    static int onStatement(unsigned, void* ctx, void*, void* sqlText)
    {
        auto* m = static_cast<Moments*>(ctx);
        const QByteArray sql(static_cast<const char*>(sqlText));
        ++m->statements;
        if (!m->rollBack.isEmpty() && sql.startsWith(m->rollBack)) m->changed = true;
        if (!m->shows.isEmpty() && sql.startsWith(m->shows)) m->shownAt = m->statements;
        // The change begins after the other program changed the row the person was last shown.
        if (!m->change.isEmpty() && sql.startsWith(m->change) && m->watched && m->watched->committed &&
            m->watched->changed > 0 && m->watched->landedAt > m->shownAt)
            m->actedOnAChangedRow = true;
        if (sqlite3_get_autocommit(m->h) == 0) return 0;
        const int moment = m->seen++;
        if (m->other && moment >= m->at && !m->other->committed &&
            m->other->tryCommit(QString("before statement %1: %2").arg(moment).arg(sql)))
            m->other->landedAt = m->statements;
        return 0;
    }
    static int onCommit(void* ctx)
    {
        auto* m = static_cast<Moments*>(ctx);
        if (m->rolledBack || !m->changed) return 0;
        m->rolledBack = true;
        return 1;
    }
    explicit Moments(sqlite3* handle) : h(handle)
    {
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &Moments::onStatement, this);
        sqlite3_commit_hook(h, &Moments::onCommit, this);
    }
    ~Moments()
    {
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        sqlite3_commit_hook(h, nullptr, nullptr);
    }
};

// What the register shows of the file: each saved row's texts and number, and the entry row.
QStringList shownRows(const frmTransactions& w)
{
    const FlexGrid& g = *w.MSHFlexGridTrans;
    QStringList out{QString("entry row %1").arg(w.StartRow)};
    for (int r = 1; r < w.StartRow && r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) cells << g.TextMatrix(r, c);
        out << cells.join('|') + QString(" #%1").arg(g.RowData(r));
    }
    return out;
}

QStringList storedBalances(Database& db)
{
    return rowsOf(db, "select TransNum, Balance from Transactions order by TransNum");
}

// How many moments and boxes a road has when nothing interferes, and what it logged.
struct Measured {
    int moments = 0, boxes = 0;
    QString log;
};
Measured measure(const Road& road)
{
    Ledger l;
    Measured out;
    {
        Moments m(l.db().handle());
        road.steps(l);
        out.moments = m.seen;
    }
    out.boxes = int(l.t.dialogs.shown().size());
    out.log = l.t.logText();
    return out;
}

}  // namespace

class InterleavingTest : public QObject {
    Q_OBJECT
private slots:
    void anotherProgramCommitsAtEveryMoment_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<bool>("rolledBack");
        QTest::addColumn<int>("variant");  // a row stored, the very row changed, a row stored early
        for (int i = 0; i < int(roads().size()); ++i) {
            const QString name = roads()[i].name;
            QTest::newRow(qPrintable(name)) << i << false << int(Other::Stores);
            QTest::newRow(qPrintable(name + ", its transaction rolled back")) << i << true << int(Other::Stores);
            if (roads()[i].row > 0)
                QTest::newRow(qPrintable(name + ", its very row changed")) << i << false << int(Other::ChangesTheRow);
            QTest::newRow(qPrintable(name + ", a row stored before the start"))
                << i << false << int(Other::StoredBeforeTheStart);
            QTest::newRow(qPrintable(name + ", a row stored before the bank is chosen"))
                << i << false << int(Other::StoredBeforeTheChoice);
        }
    }
    void anotherProgramCommitsAtEveryMoment()
    {
        QFETCH(int, road);
        QFETCH(bool, rolledBack);
        QFETCH(int, variant);
        const Road& r = roads()[road];
        const Other other = Other(variant);
        if (other == Other::StoredBeforeTheStart || other == Other::StoredBeforeTheChoice) {
            // Balances another program left wrong before the register read them: the road
            // alone, then the same checks.
            Ledger l(other == Other::StoredBeforeTheStart ? 1 : 2);
            r.steps(l);
            checkAfterRoad(l, r.name, false, false);
            return;
        }
        const Measured measured = measure(r);
        QVERIFY2(measured.log.isEmpty(), qPrintable(measured.log));
        const int moments = measured.moments, boxes = measured.boxes;
        QVERIFY(moments > 0);
        // Each moment of the road in turn, then each of its boxes.
        for (int k = 0; k < moments + boxes; ++k) {
            Ledger l;
            OtherProgram program(l.db(), l.bank, other == Other::ChangesTheRow ? r.row : 0);
            const bool inBox = k >= moments;
            bool acted = false;
            {
                Moments m(l.db().handle());
                if (rolledBack) m.rollBack = r.change;
                if (other == Other::ChangesTheRow) {
                    m.change = r.change;
                    m.shows = shows(r);
                    m.watched = &program;
                }
                if (inBox) {
                    for (int b = 0; b < k - moments; ++b) l.t.dialogs.whileNextBoxOpen([] {});
                    l.t.dialogs.whileNextBoxOpen([&, k] {
                        // A box waits for the user: the program holds no lock meanwhile.
                        QVERIFY2(program.tryCommit(QString("while box %1 is open").arg(k - moments)),
                                 qPrintable(QString("%1: the file is held while a box is open").arg(r.name)));
                        program.landedAt = m.statements;
                    });
                } else {
                    m.other = &program;
                    m.at = k;
                }
                r.steps(l);
                acted = m.actedOnAChangedRow;
                if (rolledBack) {
                    QVERIFY2(m.rolledBack, r.name);
                    // The user goes back to the register and saves another entry.
                    for (const char* name : {"frmHold", "frmMove", "frmCategories", "frmReconcile", "frmSummary"})
                        l.t->forms().unloadByName(name);
                    l.w->cmdCancel_Click();
                    typeEntry(*l.w, "Cash", "Rent", "2.00", false, QDate(2026, 3, 15));
                    l.save();
                }
            }
            const QString where = QString("%1%2, moment %3 of %4 and %5 boxes: the other program's change %6")
                                      .arg(r.name, rolledBack ? " (rolled back)" : "")
                                      .arg(k)
                                      .arg(moments)
                                      .arg(boxes)
                                      .arg(program.committed ? "landed " + program.at : QString("did not land"));
            // A command acts only on its row as shown: never on it once another program changed it.
            QVERIFY2(!acted, qPrintable(where + ": the command acted on a row changed since it was shown"));
            checkAfterRoad(l, where, rolledBack || other == Other::ChangesTheRow,
                           program.committed && other == Other::Stores);
        }
    }

    // Another program holds the write lock from before the press and stores, during the
    // program's wait for it, a row without a date, a date taken away or balances left wrong:
    // Refresh and the reconciliation's list, which pass balances another program left wrong
    // before (so they wait), and the reconciliation's Reconcile, which waits to mark its row.
    // After each every stored balance is a full pass's, the list shows the stored balances and
    // the register what a fresh load shows.
    void anotherProgramHoldsTheLockThroughTheWait_data()
    {
        QTest::addColumn<int>("road");  // 0 Refresh, 1 the reconciliation's list, 2 Reconcile
        QTest::addColumn<QByteArray>("held");
        const QByteArray undated = "insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt,"
                                   " Balance, CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
                                   " values (NULL, 'Other', '1.00', ' ', '-1.00', 1, 1, 3, 'Payment', 'Cash', 0,"
                                   " ' ', (select Bank from Transactions where TransNum = 1))";
        const QList<std::pair<const char*, QByteArray>> held{
            {"a row without a date stored", undated},
            {"a date taken away", "update Transactions set TransDate = NULL where TransNum = 3"},
            {"balances left wrong", "update Transactions set Balance = '0' where TransNum > 1"},
            {"an amount changed", "update Transactions set WithdrawalAmt = '2.50' where TransNum = 3"}};
        const char* roadNames[] = {"Refresh", "the reconciliation's list", "Reconcile"};
        for (int road = 0; road < 3; ++road)
            for (const auto& [name, sql] : held)
                QTest::newRow(qPrintable(QString("%1, %2").arg(roadNames[road], name))) << road << sql;
    }
    void anotherProgramHoldsTheLockThroughTheWait()
    {
        QFETCH(int, road);
        QFETCH(QByteArray, held);
        Ledger l;
        // Balances another program left wrong since the register read them: the road's reading
        // passes them, under the write lock.
        if (road < 2) asAnotherProgram(l.db(), "update Transactions set WithdrawalAmt = '31.25' where TransNum = 2");
        frmReconcile* r = nullptr;
        if (road == 2) {
            QTest::mouseClick(l.w->cmdReconcile, Qt::LeftButton);
            r = &l.t->forms().get<frmReconcile>();
            clickCell(*r->MSHFlexGridRecon, 2, ColName);
            l.t.dialogs.answer(Answer::Yes);
        }
        {
            HeldLock other(l.db(), {held});
            if (road == 0) QTest::mouseClick(l.w->cmdReCalc, Qt::LeftButton);
            if (road == 1) QTest::mouseClick(l.w->cmdReconcile, Qt::LeftButton);
            if (road == 2) QTest::mouseClick(r->cmdReconcile, Qt::LeftButton);
            QVERIFY2(other.released() && other.waits() > 0, "the road did not wait for the lock");
        }
        if (road == 2) QCOMPARE(l.db().scalarInt("select Reconcile from Transactions where TransNum = 2"), qint64(1));
        if (road > 0) {
            // The list shows the balances stored.
            r = &l.t->forms().get<frmReconcile>();
            const FlexGrid& g = *r->MSHFlexGridRecon;
            QVERIFY(r->ListedCount > 0);
            for (int row = 1; row <= r->ListedCount; ++row)
                QCOMPARE(g.TextMatrix(row, ColBalance),
                         l.db().scalarText("select Balance from Transactions where TransNum = ?1", g.RowData(row)));
            // ... and those are a full pass's already, before the register reads the file again.
            const QStringList listed = storedBalances(l.db());
            passBalances(l.db(), QString::number(l.bank));
            QCOMPARE(storedBalances(l.db()), listed);
            QTest::mouseClick(r->cmdCancel, Qt::LeftButton);
        }
        checkAfterRoad(l, QTest::currentDataTag(), false, false);
    }

private:
    enum class Other { Stores, ChangesTheRow, StoredBeforeTheStart, StoredBeforeTheChoice };
    // After each road the register shows what a fresh load shows, every stored balance is the one
    // a full pass stores, and every row has its record of who entered it.
    void checkAfterRoad(Ledger& l, const QString& where, bool reportsAllowed, bool otherRowStored)
    {
        const QStringList shown = shownRows(*l.w);
        processDeferredDeletes();
        l.w->load_TransFlex();
        QVERIFY2(shownRows(*l.w) == shown,
                 qPrintable(where + "\nshown:\n" + shown.join('\n') + "\nfresh:\n" + shownRows(*l.w).join('\n')));
        const QStringList stored = storedBalances(l.db());
        passBalances(l.db(), QString::number(l.bank));
        QVERIFY2(storedBalances(l.db()) == stored, qPrintable(where + "\n" + stored.join(' ')));
        QCOMPARE(l.db().scalarInt("select count(*) from Transactions t where not exists"
                                  " (select 1 from EnteredBy e where e.TransNum = t.TransNum)"),
                 qint64(0));
        if (otherRowStored)
            QCOMPARE(l.db().scalarText("select UID from EnteredBy where TransNum = (select TransNum from"
                                       " Transactions where Payor_Payee = 'Other')"),
                     QString("ann"));
        if (!reportsAllowed) QVERIFY2(l.t.logText().isEmpty(), qPrintable(where + "\n" + l.t.logText()));
    }
};
ZF_TEST(InterleavingTest)
#include "tst_interleaving.moc"
