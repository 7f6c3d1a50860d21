#pragma once
#include "Fixtures.h"
#include "common/RegisterGrid.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "register/frmTransactions.h"
#include "summary/frmSummary.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// A signed-in user "ann" with a bank "First"; open() shows the register with the bank
// chosen and opens the summary over it.
struct SummaryFixture {
    TestApp t;
    int bank = 0;
    frmSummary* w = nullptr;
    FlexGrid* g = nullptr;

    explicit SummaryFixture(const QString& user = QStringLiteral("ann"))
    {
        Database& db = t.db();
        t->state().CurrentUser = user;
        bank = addBank(db, "First", user);
    }
    Database& db() { return t.db(); }
    // A payment (amount in payment) or a deposit (amount in deposit) of the bank.
    int pay(const QDate& d, const QString& chk, const QString& payee, const QString& amt, const QString& memo = " ",
            bool reconciled = false)
    {
        return addTransaction(db(), bank, {d, chk, payee, amt, " ", " ", reconciled, memo});
    }
    int dep(const QDate& d, const QString& payee, const QString& amt, const QString& memo = " ")
    {
        return addTransaction(db(), bank, {d, "Deposit", payee, " ", amt, " ", false, memo});
    }
    frmSummary& open()
    {
        showRegister(t, t->state().CurrentUser);
        chooseBank(t, bank);
        w = &t->forms().show<frmSummary>();
        g = w->MSHFlexGridSum;
        return *w;
    }
    // The payees of the listed rows, top down.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 1; r <= w->SumCount; ++r) out << g->TextMatrix(r, RegisterGrid::ColName);
        return out;
    }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r <= w->SumCount; ++r) out << g->TextMatrix(r, c);
        return out;
    }
    QStringList totals() const { return {w->txtPayTot->Text(), w->txtDepTot->Text(), w->txtGrdTot->Text()}; }
    // Picks an item of a combo box's list as the user does.
    static void pick(ComboBox* b, const QString& item)
    {
        const int i = b->findText(item, Qt::MatchExactly);
        QVERIFY2(i >= 0, qPrintable(item));
        b->setListIndex(i);
    }
};
