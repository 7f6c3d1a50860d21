#pragma once
// The graph window over a signed-in user's bank, with a small account tree and helpers
// to book transactions to it and to pick from the window's lists as a user does.
#include "Fixtures.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"

#include <QPushButton>
#include <QTest>

namespace graphfix {

inline void heading(Database& db, int cat, const QString& name, const QString& uid)
{
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (?1, ?2, ' ', ?3)", cat, name, uid);
}
inline void category(Database& db, int cat, int sub, const QString& name, const QString& uid)
{
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID) values (?1, ?2, ?3, ' ', ?4)",
            cat, sub, name, uid);
}
inline void account(Database& db, int cat, int sub, int acct, const QString& name, const QString& uid)
{
    db.exec("insert into Account values (?1, ?2, ?3, ?4, 'Standard', ' ', 0, ?5)", cat, sub, acct, name, uid);
}
// A transaction of the bank booked to the account (cat, sub, acct).
inline int trans(Database& db, int bank, QDate date, int cat, int sub, int acct, const QString& pay,
                 const QString& dep = " ")
{
    const int n = addTransaction(db, bank, {date, "", "Payee", pay, dep});
    db.exec("update Transactions set CatNum = ?1, SubCatNum = ?2, AcctNum = ?3 where TransNum = ?4", cat, sub, acct, n);
    return n;
}

inline void pick(ComboBox* b, const QString& text)
{
    const int i = b->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    b->setListIndex(i);
}

inline QStringList items(const ComboBox* b)
{
    QStringList l;
    for (int i = 0; i < b->ListCount(); ++i) l << b->List(i);
    return l;
}

inline QStringList graphRows(Database& db)
{
    QStringList l;
    Query q(db, "select ItemName, ItemAmt, DepositTot, WithdrawalTot from GraphData order by rowid");
    while (q.next()) l << q.text(0) + "|" + q.text(1) + "|" + q.text(2) + "|" + q.text(3);
    return l;
}

// ann's tree: heading 1 Food (categories 1 Groceries: accounts 1 Market, 2 Bakery;
// 2 Dining: account 1 Cafe), heading 2 Pay (category 1 Salary: account 1 Job).
// bob has heading 1 Travel. The bank is ann's.
struct World {
    TestApp t;
    int bank = 0;
    int otherBank = 0;
    World()
    {
        Database& db = t.db();
        bank = addBank(db, "First", "ann");
        otherBank = addBank(db, "Second", "ann");
        heading(db, 1, "Food", "ann");
        heading(db, 2, "Pay", "ann");
        heading(db, 1, "Travel", "bob");
        category(db, 1, 1, "Groceries", "ann");
        category(db, 1, 2, "Dining", "ann");
        category(db, 2, 1, "Salary", "ann");
        account(db, 1, 1, 1, "Market", "ann");
        account(db, 1, 1, 2, "Bakery", "ann");
        account(db, 1, 2, 1, "Cafe", "ann");
        account(db, 2, 1, 1, "Job", "ann");
    }
    Database& db() { return t.db(); }
    // Opens the graph window as the main window's Graphs button does.
    frmGraph& open()
    {
        frmTransactions& w = showRegister(t, "ann");
        chooseBank(t, bank);
        QTest::mouseClick(w.cmdGraph, Qt::LeftButton);
        return t->forms().get<frmGraph>();
    }
    // Chooses a type and fills the pickers given (empty texts are left alone), then runs.
    void run(frmGraph& g, const QString& type, const QString& year, const QString& month = {}, const QString& head = {},
             const QString& cat = {}, const QString& acct = {})
    {
        g.cmdReset_Click();
        pick(g.cboGphType, type);
        if (!head.isEmpty()) pick(g.cboGphCat, head);
        if (!cat.isEmpty()) pick(g.cboGphSubCat, cat);
        if (!acct.isEmpty()) pick(g.cboGphAcct, acct);
        if (!year.isEmpty()) g.cboGphYear->setText(year);
        if (!month.isEmpty()) pick(g.cboGphMonth, month);
        QTest::mouseClick(g.cmdRun, Qt::LeftButton);
    }
};

}  // namespace graphfix
