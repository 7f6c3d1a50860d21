// The heading frame of the categories window: the top level of the user's tree,
// table Category.
#include "categories/TreeTransactions.h"
#include "categories/frmCategories.h"

#include "app/App.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"

namespace {

const QString kHeadingInUse =
    QStringLiteral("This category name is already in use. Please choose another category name.");

}  // namespace

// Picking a heading makes it the current and the key heading and empties the
// levels below it; what was picked below belonged to the heading before.
void frmCategories::cboCatName_Click()
{
    setBackColor(cboCatName, NormalColour);
    const QString name = cboCatName->Text();
    if (!name.isEmpty()) {
        Query q(app().db(), "select CatNum, CatDesc from Category where fold(CatName) = fold(?1) and UID = ?2"
                            " order by CatName = ?1 desc, rowid limit 1");
        q.bindAll(name, app().state().CurrentUser);
        if (q.next()) {
            CurCatNum = q.toInt(0);
            txtCatDesc->setText(q.text(1));
        }
    }
    KeyCatNum = CurCatNum;
    KeySubCatNum = 0;
    KeySubCatName.clear();
    KeyAcctNum = 0;
    KeyAcctName.clear();
    ClearSubCatFields();
    ClearAcctFields();
}

void frmCategories::cboCatName_Change()
{
    setBackColor(cboCatName, NormalColour);
    if (hovering_) return;
    // Another heading: the category and account picked under the old one no longer apply.
    KeySubCatNum = 0;
    KeySubCatName.clear();
    KeyAcctNum = 0;
    KeyAcctName.clear();
    ClearSubCatFields();
    ClearAcctFields();
}

int frmCategories::cboCatName_KeyPress(int key) { return key == '\'' ? 0 : key; }

void frmCategories::cboCatName_LostFocus()
{
    // A pasted apostrophe would reach the register's payee box, which refuses the key.
    stripApostrophes(cboCatName);
    if (cboCatName->Text().isEmpty()) return;
    numberHeading();
}

void frmCategories::numberHeading()
{
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    Query q(db, "select CatNum from Category where fold(CatName) = fold(?1) and UID = ?2"
                " order by CatName = ?1 desc, rowid limit 1");
    q.bindAll(cboCatName->Text(), user);
    CurCatNum = q.next() ? q.toInt(0) : nextNumber(db, NumberKind::Heading, user);
}

void frmCategories::txtCatDesc_GotFocus() { promptIfEmpty({Heading}); }

void frmCategories::cmdSaveCat_Click()
{
    if (promptIfEmpty({Heading})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const QString name = cboCatName->Text();
    // The number belongs to the name shown, whether or not the box was left.
    numberHeading();
    if (db.scalarInt(sql("select count(*) from Category where fold(CatName) = fold(?1) and UID = ?2"), name,
                     user) > 0) {
        app().dialogs().msgBox(kHeadingInUse, Buttons::Ok, Icon::None);
        cboCatName->Clear();
        return;
    }
    if (txtCatDesc->Text().isEmpty()) txtCatDesc->setText(QStringLiteral(" "));
    db.exec("insert into Category (CatNum, CatName, CatDesc, UID) values (?1, ?2, ?3, ?4)",
            CurCatNum, name, txtCatDesc->Text(), user);
    app().dialogs().msgBox(QStringLiteral("Category Saved."), Buttons::Ok, Icon::Information);
    LoadTreeData();
    load_cboCatName();
    ClearCatFields();
}

void frmCategories::cmdUpdCat_Click()
{
    if (promptIfEmpty({Heading})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    // The rename needs a heading picked from the list (or shown by the tree) that still exists.
    if (KeyCatNum == 0 ||
        db.scalarInt("select count(*) from Category where CatNum = ?1 and UID = ?2", KeyCatNum,
                     user) == 0) {
        prompt(Heading);
        return;
    }
    const QString name = cboCatName->Text();
    // Names stay unique per user: the register and the graphs find rows by name.
    if (db.scalarInt("select count(*) from Category where fold(CatName) = fold(?1) and UID = ?2"
                     " and CatNum <> ?3",
                     name, user, KeyCatNum) > 0) {
        app().dialogs().msgBox(kHeadingInUse, Buttons::Ok, Icon::None);
        return;
    }
    db.exec(sql("update Category set CatName = ?1, CatDesc = ?2 where CatNum = ?3 and UID = ?4"),
            name, txtCatDesc->Text(), KeyCatNum, user);
    app().dialogs().msgBox(QStringLiteral("Record Updated"), Buttons::Ok, Icon::Information,
                           QStringLiteral("Record is Updated"));
    LoadTreeData();
    load_cboCatName();
}

void frmCategories::cmdDelCat_Click()
{
    if (promptIfEmpty({Heading})) return;
    if (app().dialogs().msgBox(QStringLiteral("Deleting a category will delete all records "
                                              "associated with it. Proceed?"),
                               Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    // The heading the box names; a name that does not exist owns no transactions,
    // whatever old rows carry the next free number.
    numberHeading();
    const bool exists =
        db.scalarInt("select count(*) from Category where CatNum = ?1 and UID = ?2", CurCatNum,
                     user) > 0;
    QSet<QString> banks;
    {
        // The heading, everything under it and its transactions in every bank of the
        // user: all of it or none.
        Transaction tx(db);
        if (exists) banks = deleteTreeTransactions(db, treeScope(db, user, CurCatNum));
        db.exec("delete from Category where CatNum = ?1 and UID = ?2", CurCatNum, user);
        db.exec("delete from SubCategory where CatNum = ?1 and UID = ?2", CurCatNum, user);
        db.exec("delete from Account where CatNum = ?1 and UID = ?2", CurCatNum, user);
        tx.commit();
    }
    ClearCatFields();
    ClearSubCatFields();
    LoadTreeData();
    load_cboCatName();
    refreshRegister(banks, false);
}

void frmCategories::cmdClearCat_Click()
{
    ClearCatFields();
    ClearSubCatFields();
    ClearAcctFields();
    cboSubCatName->Clear();
    cboAcctName->Clear();
}
