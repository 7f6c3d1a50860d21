#include "Fixtures.h"

#include "datastore/Passwords.h"
#include "datastore/Users.h"

QStringList rowsOf(Database& db, const char* sql)
{
    QStringList out;
    Query q(db, sql);
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.columnCount(); ++c) cols << q.text(c);
        out << cols.join('|');
    }
    return out;
}

void addUser(Database& db, const QString& name, const QString& password, bool admin)
{
    db.exec("insert into Users (UserNum, UserName, UserPswd, Admin) values (?1, ?2, ?3, ?4)", admin ? 1 : 0, name,
            hashPassword(password), admin);
}

Users::Listed listedUser(Database& db, const QString& name)
{
    for (const Users::Listed& u : Users::listed(db))
        if (u.name == name) return u;
    qFatal("listedUser: no user %s", qPrintable(name));
}

#include "datastore/BalancePass.h"
#include "datastore/BankAccess.h"
#include "platform/Boxes.h"
#include "register/frmTransactions.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(bytes) == bytes.size();
}

int addBank(Database& db, const QString& name, const QString& uid, const QString& uid2)
{
    db.exec("insert into Banks (BankName, BankAddr1, BankAddr2, BankCity, BankState, BankZip,"
            " BankPhone, BankFax, AcctType, Desc, Contact, UID, UID2)"
            " values (?1, ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'Checking', 'Household', ' ', ?2, ?3)",
            name, uid, uid2);
    return int(db.lastInsertId());
}

int addTransaction(Database& db, int bank, const TransRow& r)
{
    const bool deposit = r.deposit.trimmed().size() > 0;
    db.exec("insert into Transactions (TransDate, Payor_Payee, WithdrawalAmt, DepositAmt, Balance,"
            " CatNum, SubCatNum, AcctNum, TransType, CheckNum, Reconcile, Memo, Bank)"
            " values (?1, ?2, ?3, ?4, ?5, 1, 1, 1, ?6, ?7, ?8, ?9, ?10)",
            r.date, r.payee, r.payment, r.deposit, r.balance, QString(deposit ? "Deposit" : "Payment"), r.checkNum,
            r.reconciled, r.memo, QString::number(bank));
    const int n = int(db.lastInsertId());
    recordAuthorByRule(db, n);
    return n;
}

QList<int> addForeignDates(Database& db, int bank)
{
    QList<int> rows;
    for (const char* text : {"05/12/2026", "20260512", "2026/05/12", " 2021-03-01", "2026-13-45", ""}) {
        rows << addTransaction(db, bank, {QDate(2026, 5, 12), "Cash", "Elsewhere", "1.00"});
        db.exec("update Transactions set TransDate = ?1 where TransNum = ?2", QString(text), rows.last());
    }
    rows << addTransaction(db, bank, {QDate(2026, 5, 12), "Cash", "Elsewhere", "1.00"});
    db.exec("update Transactions set TransDate = cast(TransDate as blob) where TransNum = ?1", rows.last());
    return rows;
}

void recordAuthorsByRule(Database& db) { db.exec(BankAccess::missingAuthorsSql().constData()); }

void asAnotherProgram(Database& db, const QByteArray& sql)
{
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(db.databaseFile()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

QString passBalances(Database& db, const QString& bank, const QDate& from, qint64* written)
{
    Transaction tx(db);
    const QString last = BalancePass::passInside(db, bank, from, written);
    tx.commit();
    return last;
}

void recordAuthorByRule(Database& db, qint64 row)
{
    // The rule's statement ends in its condition on the rows: narrowed to the one row, a
    // large fixture does not pass over every row at each insert.
    const QByteArray sql = BankAccess::missingAuthorsSql() + " and t.TransNum = ?1";
    db.exec(sql.constData(), row);
}

frmTransactions& showRegister(TestApp& t, const QString& user, bool admin)
{
    t.db();
    t->state().CurrentUser = user;
    t->state().IsAdmin = admin;
    return t->forms().show<frmTransactions>();
}

void chooseBank(TestApp& t, int bank)
{
    Database& db = t.db();
    db.exec("update CurrentBank set BankNum = ?1", bank);
    t->state().CurrentBankNum = bank;
    frmTransactions& w = t->forms().get<frmTransactions>();
    w.txtBankNum->setText(QString::number(bank));
    w.load_TransFlex();
    if (w.txtBankNum->Text().isEmpty()) return;  // the register refused the bank
    for (auto* b : w.bankButtons())
        if (b != w.cmdCheck) b->setEnabled(true);
}

#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"

#include <QTest>

void clickCell(FlexGrid& g, int r, int c)
{
    const QRect rect = g.cellRect(r, c);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rect.center() - g.viewport()->pos());
}

QPoint dateSectionPoint(DatePicker* p, int section)
{
    auto* edit = p->findChild<QLineEdit*>();
    const QString text = edit->text();
    int start = 0;
    for (int i = 0; i < section; ++i) {
        while (start < text.size() && text[start].isDigit()) ++start;
        while (start < text.size() && !text[start].isDigit()) ++start;
    }
    int end = start;
    while (end < text.size() && text[end].isDigit()) ++end;
    // Where the caret lands among the section's digits (a section of one digit has no place
    // strictly inside it).
    int sum = 0, n = 0;
    for (int x = 0; x < edit->width(); ++x) {
        const int pos = edit->cursorPositionAt(QPoint(x, edit->height() / 2));
        if (end - start > 1 ? pos > start && pos < end : pos >= start && pos <= end) sum += x, ++n;
    }
    if (n == 0) return {};
    return QPoint(sum / n, edit->height() / 2);
}

QString roadName(TextRoad road)
{
    switch (road) {
    case TextRoad::Keys: return QStringLiteral("typed");
    case TextRoad::CtrlV: return QStringLiteral("Ctrl+V");
    case TextRoad::ShiftInsert: return QStringLiteral("Shift+Insert");
    case TextRoad::ContextMenu: return QStringLiteral("context menu");
    case TextRoad::InputMethod: return QStringLiteral("input method");
    case TextRoad::Drop: return QStringLiteral("dropped");
    }
    return {};
}

void putText(DatePicker* p, const QString& text, TextRoad road, int section, const std::function<bool()>& stop)
{
    switch (road) {
    case TextRoad::Keys:
        for (const QChar c : text) {
            QWidget* to = QApplication::focusWidget();
            if (!to) return;
            if (c.unicode() < 0x80)
                QTest::keyClick(to, c.toLatin1());
            else  // a character no key of the test's keyboard has, as an input method types it
                QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString(c), Qt::NoModifier);
            if (stop && stop()) return;
        }
        return;
    case TextRoad::CtrlV:
    case TextRoad::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        if (road == TextRoad::CtrlV)
            QTest::keyClick(p, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(p, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case TextRoad::ContextMenu: {
        QGuiApplication::clipboard()->setText(text);
        // The menu's Paste, chosen by its key while the menu is up; with nothing to paste it
        // is greyed, and the menu is closed.
        QTimer::singleShot(0, [] {
            QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu) QTest::keyClick(menu, Qt::Key_P);
            if (menu && menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
        });
        const QPoint at = p->rect().center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, p->mapToGlobal(at));
        QCoreApplication::sendEvent(p, &e);
        // A window manager gives the window back its activation when the menu closes; the
        // offscreen platform does not.
        QApplication::setActiveWindow(p->window());
        return;
    }
    case TextRoad::InputMethod: {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(p, &e);
        return;
    }
    case TextRoad::Drop: {
        auto* edit = p->findChild<QLineEdit*>();
        QPoint at = dateSectionPoint(p, section);
        at = at.isNull() ? p->rect().center() : edit->mapTo(p, at);
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p, &enter);
        if (!enter.isAccepted()) return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p, &drop);
        return;
    }
    }
}

void clickDateSection(DatePicker* p, int section)
{
    const QPoint at = dateSectionPoint(p, section);
    if (at.isNull()) return;
    QTest::mouseClick(p->findChild<QLineEdit*>(), Qt::LeftButton, {}, at);
}

int addAccount(Database& db, const QString& name, const QString& uid, int acctNum)
{
    db.exec("insert into Account values (1, 1, ?1, ?2, 'Standard', ' ', 0, ?3)", acctNum, name, uid);
    return acctNum;
}

void typeEntry(frmTransactions& w, const QString& kind, const QString& payee, const QString& amount, bool deposit,
               const QDate& date)
{
    FlexGrid& g = *w.MSHFlexGridTrans;
    clickCell(g, w.StartRow, 0);
    if (date.isValid()) w.flexDTPicker->setValue(date);
    QTest::keyClick(w.flexDTPicker, '`');
    QTest::keyClicks(w.cboFlexChkNo, kind);
    QTest::keyClick(w.cboFlexChkNo, '`');
    QTest::keyClicks(w.cboFlexName, payee);
    QTest::keyClick(w.cboFlexName, '`');
    TextBox* editor = deposit ? w.txtFlex2 : w.txtFlex;
    if (deposit && g.Col() != 4) clickCell(g, w.StartRow, 4);
    QTest::keyClicks(editor, amount);
    QTest::keyClick(editor, '`');
}

QStringList gridCells(const FlexGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            out << QStringLiteral("%1,%2 [%3] back %4 fore %5 font %6 %7 %8 align %9 data %10")
                       .arg(r)
                       .arg(c)
                       .arg(g.TextMatrix(r, c))
                       .arg(g.CellBackColor(r, c), 0, 16)
                       .arg(g.CellForeColor(r, c), 0, 16)
                       .arg(g.CellFontName(r, c))
                       .arg(g.CellFontSize(r, c))
                       .arg(g.CellFontBold(r, c))
                       .arg(g.CellAlignment(r, c))
                       .arg(g.RowData(r));
    return out;
}
