// The account frame of the categories window: the accounts of one category, table
// Account, numbered within their heading and category. An account's name is also a
// payee name of the register.
#include "categories/TreeTransactions.h"
#include "categories/frmCategories.h"

#include "app/App.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"

namespace {

const QString kAccountInUse =
    QStringLiteral("This account name is already in use. Please choose another account name.");

}  // namespace

void frmCategories::cboAcctName_GotFocus()
{
    if (promptIfEmpty({Heading, Category})) return;
    setBackColor(cboAcctName, NormalColour);
    load_cboAcctName();
}

// Picking an account makes it the current and the key account; the keys remember
// the heading and category it was picked under, so that Update renames that very row.
void frmCategories::cboAcctName_Click()
{
    setBackColor(cboAcctName, NormalColour);
    const QString name = cboAcctName->Text();
    if (name.isEmpty()) return;
    Query q(app().db(), "select AcctNum, AcctType, AcctDesc, AcctDed from Account"
                        " where fold(AcctName) = fold(?1) and SubCatNum = ?2 and CatNum = ?3 and UID = ?4"
                        " order by AcctName = ?1 desc, rowid limit 1");
    q.bindAll(name, CurSubCatNum, CurCatNum, app().state().CurrentUser);
    if (!q.next()) return;
    CurAcctNum = q.toInt(0);
    cboAcctType->setText(q.text(1));
    txtAcctDesc->setText(q.text(2));
    chkDed->setValue(q.boolean(3) ? 1 : 0);
    KeyCatNum = CurCatNum;
    KeySubCatNum = CurSubCatNum;
    KeyAcctNum = CurAcctNum;
    KeyAcctName = name;
}

void frmCategories::cboAcctName_Change() { setBackColor(cboAcctName, NormalColour); }

int frmCategories::cboAcctName_KeyPress(int key) { return key == '\'' ? 0 : key; }

void frmCategories::cboAcctName_LostFocus()
{
    // A pasted apostrophe would reach the register's payee box, which refuses the key.
    stripApostrophes(cboAcctName);
    if (cboAcctName->Text().isEmpty()) return;
    numberAccount();
}

void frmCategories::numberAccount()
{
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    Query q(db, "select AcctNum from Account where fold(AcctName) = fold(?1) and CatNum = ?2 and SubCatNum = ?3"
                " and UID = ?4 order by AcctName = ?1 desc, rowid limit 1");
    q.bindAll(cboAcctName->Text(), CurCatNum, CurSubCatNum, user);
    CurAcctNum = q.next() ? q.toInt(0)
                          : nextNumber(db, NumberKind::Account, user, CurCatNum, CurSubCatNum);
}

void frmCategories::cboAcctType_GotFocus() { promptIfEmpty({Heading, Category, Account}); }
void frmCategories::txtAcctDesc_GotFocus() { promptIfEmpty({Heading, Category, Account}); }
void frmCategories::chkDed_GotFocus() { promptIfEmpty({Heading, Category, Account}); }

void frmCategories::cboAcctType_KeyUp(int, int)
{
    const QString t = cboAcctType->Text();
    if (t == QLatin1String("S") || t == QLatin1String("s"))
        cboAcctType->setText(QStringLiteral("Standard"));
    else if (t == QLatin1String("R") || t == QLatin1String("r"))
        cboAcctType->setText(QStringLiteral("Revolving"));
    else if (t == QLatin1String("I") || t == QLatin1String("i"))
        cboAcctType->setText(QStringLiteral("Installment"));
}

void frmCategories::cmdSaveAcct_Click()
{
    if (promptIfEmpty({Heading, Category, Account})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const QString name = cboAcctName->Text();
    numberAccount();
    // Account names are unique across the user's whole tree: the register finds an
    // entry's account by its payee name.
    if (db.scalarInt(sql("select count(*) from Account where fold(AcctName) = fold(?1) and UID = ?2"), name,
                     user) > 0) {
        app().dialogs().msgBox(kAccountInUse, Buttons::Ok, Icon::None);
        return;
    }
    if (txtAcctDesc->Text().isEmpty()) txtAcctDesc->setText(QStringLiteral(" "));
    if (cboAcctType->Text().isEmpty()) cboAcctType->setText(QStringLiteral("Standard"));
    db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc,"
            " AcctDed, UID) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            CurCatNum, CurSubCatNum, CurAcctNum, name, cboAcctType->Text(), txtAcctDesc->Text(),
            chkDed->Value(), user);
    app().dialogs().msgBox(QStringLiteral("Account Saved."), Buttons::Ok, Icon::Information);
    ClearAcctFields();
    LoadTreeData();
}

void frmCategories::cmdUpdAcct_Click()
{
    if (promptIfEmpty({Account})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    if (KeyCatNum == 0 || KeySubCatNum == 0) {
        // The picked account's own heading and category, by its name.
        Query q(db, sql("select CatNum, SubCatNum from Account where fold(AcctName) = fold(?1) and UID = ?2"
                        " order by AcctName = ?1 desc, rowid limit 1"));
        q.bindAll(KeyAcctName, user);
        if (!q.next()) {
            prompt(Account);
            return;
        }
        KeyCatNum = q.toInt(0);
        KeySubCatNum = q.toInt(1);
    }
    // The key must name an account of the user under the heading and category shown.
    if (KeyAcctNum == 0 || KeyCatNum != CurCatNum || KeySubCatNum != CurSubCatNum ||
        db.scalarInt("select count(*) from Account where CatNum = ?1 and SubCatNum = ?2"
                     " and AcctNum = ?3 and UID = ?4",
                     KeyCatNum, KeySubCatNum, KeyAcctNum, user) == 0) {
        prompt(Account);
        return;
    }
    const QString name = cboAcctName->Text();
    if (db.scalarInt("select count(*) from Account where fold(AcctName) = fold(?1) and UID = ?2"
                     " and not (CatNum = ?3 and SubCatNum = ?4 and AcctNum = ?5)",
                     name, user, KeyCatNum, KeySubCatNum, KeyAcctNum) > 0) {
        app().dialogs().msgBox(kAccountInUse, Buttons::Ok, Icon::None);
        return;
    }
    db.exec(sql("update Account set AcctName = ?1, AcctType = ?2, AcctDesc = ?3, AcctDed = ?4"
                " where AcctNum = ?5 and CatNum = ?6 and SubCatNum = ?7 and UID = ?8"),
            name, cboAcctType->Text(), txtAcctDesc->Text(), chkDed->Value(), KeyAcctNum, KeyCatNum,
            KeySubCatNum, user);
    app().dialogs().msgBox(QStringLiteral("Account Updated"), Buttons::Ok, Icon::Information);
    LoadTreeData();
}

void frmCategories::cmdDelAcct_Click()
{
    if (promptIfEmpty({Account})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    // The account of that name, wherever it lies in the user's tree: its own numbers
    // key the count and both deletes.
    int cat = 0, sub = 0;
    {
        Query q(db, sql("select CatNum, SubCatNum, AcctNum from Account where fold(AcctName) = fold(?1)"
                        " and UID = ?2 order by AcctName = ?1 desc, rowid limit 1"));
        q.bindAll(cboAcctName->Text(), user);
        if (!q.next()) {
            prompt(Account);
            return;
        }
        cat = q.toInt(0);
        sub = q.toInt(1);
        CurAcctNum = q.toInt(2);
    }
    const TreeScope scope = treeScope(db, user, cat, sub, CurAcctNum);
    const qint64 count = countTreeTransactions(scope);
    if (count > 0 &&
        app().dialogs().msgBox(QStringLiteral("This will delete all transactions associated with "
                                              "this account. Proceed?"),
                               Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    QSet<QString> banks;
    {
        Transaction tx(db);
        if (count > 0) banks = deleteTreeTransactions(db, scope);
        db.exec("delete from Account where AcctNum = ?1 and SubCatNum = ?2 and CatNum = ?3"
                " and UID = ?4",
                CurAcctNum, sub, cat, user);
        tx.commit();
    }
    ClearAcctFields();
    LoadTreeData();
    refreshRegister(banks, true);
}

void frmCategories::cmdClearAcct_Click() { ClearAcctFields(); }
