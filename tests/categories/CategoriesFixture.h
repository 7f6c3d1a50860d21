#pragma once
// The categories window over a signed-in user, and small helpers to drive it as a
// user does: real focus moves (so GotFocus and LostFocus run), typed keys, list picks
// and mouse clicks on the buttons.
#include "Fixtures.h"
#include "categories/frmCategories.h"
#include "platform/Boxes.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace catfix {

inline void heading(Database& db, int cat, const QString& name, const QString& uid, const QString& desc = " ")
{
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (?1, ?2, ?3, ?4)", cat, name, desc, uid);
}

inline void category(Database& db, int cat, int sub, const QString& name, const QString& uid, const QString& desc = " ")
{
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID)"
            " values (?1, ?2, ?3, ?4, ?5)",
            cat, sub, name, desc, uid);
}

inline void account(Database& db, int cat, int sub, int acct, const QString& name, const QString& uid,
                    const QString& type = "Standard", const QString& desc = " ", bool ded = false)
{
    db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc,"
            " AcctDed, UID) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            cat, sub, acct, name, type, desc, ded, uid);
}

// A register row with the given numbers; amount is a payment ("-" first: a deposit).
inline int trans(Database& db, int bank, const QString& payee, int cat, int sub, int acct, const QString& amount,
                 const QDate& date = QDate(2026, 3, 1))
{
    const bool deposit = amount.startsWith('-');
    db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
            " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
            " values (?1, ?2, ?3, ?4, ' ', ?5, ?6, ?7, ?8, ?9, 0, ' ', ?10)",
            date, payee, deposit ? QString(" ") : amount, deposit ? amount.mid(1) : QString(" "), cat, sub, acct,
            QString(deposit ? "Deposit" : "Payment"), QString(deposit ? "Deposit" : "101"), QString::number(bank));
    const int n = int(db.lastInsertId());
    recordAuthorByRule(db, n);
    return n;
}

inline QStringList items(const ComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->ListCount(); ++i) out << b->List(i);
    return out;
}

inline quint32 colour(const QWidget* w) { return toBgr(w->palette().color(QPalette::Base)); }

// The tree as lines: a heading, "  " + a category, "    " + an account.
inline QStringList tree(const QTreeWidget* t)
{
    QStringList out;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* n, int depth) {
        out << QString(depth * 2, ' ') + n->text(0);
        for (int i = 0; i < n->childCount(); ++i) walk(n->child(i), depth + 1);
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i) walk(t->topLevelItem(i), 0);
    return out;
}

inline QTreeWidgetItem* node(const QTreeWidget* t, const QString& text)
{
    const auto found = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A signed-in user with the register loaded and the categories window shown and active.
struct Cats {
    TestApp t;
    frmCategories* w = nullptr;
    frmTransactions* main = nullptr;

    QString who;
    explicit Cats(QString user = "ann") : who(std::move(user)) { t.db(); }

    Database& db() { return t->db(); }

    // Sets up with the rows a test put in place first.
    frmCategories& open()
    {
        main = &showRegister(t, who);
        w = &t->forms().show<frmCategories>();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) qWarning("categories window not active");
        return *w;
    }

    // Gives the widget the focus as Tab does (GotFocus / LostFocus run).
    void focus(QWidget* x) { x->setFocus(Qt::TabFocusReason); }
    // Moves the focus to the tree, which reacts to nothing.
    void leave() { focus(w->TreeView1); }

    // Focuses the box, types the text and leaves the box.
    void type(QWidget* box, const QString& text)
    {
        focus(box);
        QTest::keyClicks(box, text);
        leave();
    }

    // Replaces a name box's text by typing, as after selecting all of it, and leaves the box.
    void retype(ComboBox* box, const QString& text)
    {
        focus(box);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
        leave();
    }

    // Focuses the box (its list refills), picks the item (Click) and leaves the box.
    bool pick(ComboBox* box, const QString& text)
    {
        focus(box);
        const int i = items(box).indexOf(text);
        if (i < 0) {
            QTest::qFail(qPrintable("no list item " + text), __FILE__, __LINE__);
            return false;
        }
        box->setListIndex(i);
        leave();
        return true;
    }

    // A mouse click on the button (it takes the focus first, as a real click does).
    void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    qint64 count(const char* sql) { return db().scalarInt(sql); }
    QStringList rows(const char* sql)
    {
        QStringList out;
        Query q(db(), sql);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c) cells << q.text(c);
            out << cells.join('|');
        }
        return out;
    }
    QStringList shown() const { return t.dialogs.texts(); }
};

}  // namespace catfix
