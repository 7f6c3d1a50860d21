// The category frame of the categories window: the categories of one heading,
// table SubCategory, numbered within their heading.
#include "categories/TreeTransactions.h"
#include "categories/frmCategories.h"

#include "app/App.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"

namespace {

const QString kCategoryInUse =
    QStringLiteral("That category name is already in use. Please choose another.");

}  // namespace

void frmCategories::cboSubCatName_GotFocus()
{
    if (promptIfEmpty({Heading})) return;
    setBackColor(cboSubCatName, NormalColour);
    load_cboSubCatName();
}

// Picking a category makes it the current and the key category; the key remembers
// the heading it was picked under, so that Update renames that very row.
void frmCategories::cboSubCatName_Click()
{
    setBackColor(cboSubCatName, NormalColour);
    const QString name = cboSubCatName->Text();
    if (!name.isEmpty()) {
        Query q(app().db(), "select SubCatNum, SubCatDesc from SubCategory where fold(SubCatName) = fold(?1)"
                            " and CatNum = ?2 and UID = ?3 order by SubCatName = ?1 desc, rowid limit 1");
        q.bindAll(name, CurCatNum, app().state().CurrentUser);
        if (!q.next()) return;
        CurSubCatNum = q.toInt(0);
        txtSubCatDesc->setText(q.text(1));
        KeyCatNum = CurCatNum;
    }
    KeySubCatNum = CurSubCatNum;
    KeySubCatName = name;
    KeyAcctNum = 0;
    KeyAcctName.clear();
}

void frmCategories::cboSubCatName_Change()
{
    setBackColor(cboSubCatName, NormalColour);
    if (hovering_) return;
    // Another category: the account picked under the old one no longer applies.
    KeyAcctNum = 0;
    KeyAcctName.clear();
    ClearAcctFields();
}

int frmCategories::cboSubCatName_KeyPress(int key) { return key == '\'' ? 0 : key; }

void frmCategories::cboSubCatName_LostFocus()
{
    if (!cboSubCatName->Text().isEmpty()) {
        stripApostrophes(cboSubCatName);
        if (!cboSubCatName->Text().isEmpty()) numberCategory();
    }
    load_cboAcctName();
}

void frmCategories::numberCategory()
{
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    Query q(db, sql("select SubCatNum from SubCategory where fold(SubCatName) = fold(?1) and CatNum = ?2"
                    " and UID = ?3 order by SubCatName = ?1 desc, rowid limit 1"));
    q.bindAll(cboSubCatName->Text(), CurCatNum, user);
    CurSubCatNum = q.next() ? q.toInt(0) : nextNumber(db, NumberKind::Category, user, CurCatNum);
}

void frmCategories::txtSubCatDesc_GotFocus() { promptIfEmpty({Heading, Category}); }

void frmCategories::cmdSaveSubCat_Click()
{
    if (promptIfEmpty({Heading, Category})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const QString name = cboSubCatName->Text();
    numberCategory();
    // Category names are unique across all of the user's headings.
    if (db.scalarInt(sql("select count(*) from SubCategory where fold(SubCatName) = fold(?1) and UID = ?2"),
                     name, user) > 0) {
        app().dialogs().msgBox(kCategoryInUse, Buttons::Ok, Icon::None);
        cboSubCatName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (txtSubCatDesc->Text().isEmpty()) txtSubCatDesc->setText(QStringLiteral(" "));
    db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID)"
            " values (?1, ?2, ?3, ?4, ?5)",
            CurCatNum, CurSubCatNum, name, txtSubCatDesc->Text(), user);
    app().dialogs().msgBox(QStringLiteral("Category Saved."), Buttons::Ok, Icon::Information);
    ClearSubCatFields();
    LoadTreeData();
    load_cboSubCatName();
}

void frmCategories::cmdUpdSubCat_Click()
{
    if (promptIfEmpty({Category})) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    if (KeyCatNum == 0) {
        // No heading picked: the picked category's own numbers, by its name.
        Query q(db, sql("select CatNum, SubCatNum from SubCategory where fold(SubCatName) = fold(?1)"
                        " and UID = ?2 order by SubCatName = ?1 desc, rowid limit 1"));
        q.bindAll(KeySubCatName, user);
        if (!q.next()) {
            prompt(Category);
            return;
        }
        KeyCatNum = q.toInt(0);
        KeySubCatNum = q.toInt(1);
    }
    // The key must name a category of the user under the heading shown.
    if (KeySubCatNum == 0 || KeyCatNum != CurCatNum ||
        db.scalarInt("select count(*) from SubCategory where CatNum = ?1 and SubCatNum = ?2"
                     " and UID = ?3",
                     KeyCatNum, KeySubCatNum, user) == 0) {
        prompt(Category);
        return;
    }
    const QString name = cboSubCatName->Text();
    if (db.scalarInt("select count(*) from SubCategory where fold(SubCatName) = fold(?1) and UID = ?2"
                     " and not (CatNum = ?3 and SubCatNum = ?4)",
                     name, user, KeyCatNum, KeySubCatNum) > 0) {
        app().dialogs().msgBox(kCategoryInUse, Buttons::Ok, Icon::None);
        return;
    }
    db.exec(sql("update SubCategory set SubCatName = ?1, SubCatDesc = ?2 where SubCatNum = ?3"
                " and CatNum = ?4 and UID = ?5"),
            name, txtSubCatDesc->Text(), KeySubCatNum, KeyCatNum, user);
    app().dialogs().msgBox(QStringLiteral("Category Updated"), Buttons::Ok, Icon::Information);
    LoadTreeData();
}

void frmCategories::cmdDelSubCat_Click()
{
    if (promptIfEmpty({Category})) return;
    if (app().dialogs().msgBox(QStringLiteral("Deleting a category will delete all records "
                                              "associated with it. Proceed?"),
                               Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    // The category the box names under the heading shown. A name that does not exist
    // there owns no transactions, whatever old rows carry the next free number.
    numberCategory();
    const bool exists = db.scalarInt("select count(*) from SubCategory where CatNum = ?1"
                                     " and SubCatNum = ?2 and UID = ?3",
                                     CurCatNum, CurSubCatNum, user) > 0;
    QSet<QString> banks;
    {
        Transaction tx(db);
        if (exists)
            banks = deleteTreeTransactions(db, treeScope(db, user, CurCatNum, CurSubCatNum));
        db.exec("delete from SubCategory where CatNum = ?1 and SubCatNum = ?2 and UID = ?3",
                CurCatNum, CurSubCatNum, user);
        db.exec("delete from Account where CatNum = ?1 and SubCatNum = ?2 and UID = ?3", CurCatNum,
                CurSubCatNum, user);
        tx.commit();
    }
    ClearSubCatFields();
    LoadTreeData();
    load_cboSubCatName();
    ClearSubCatFields();
    refreshRegister(banks, false);
}

void frmCategories::cmdClearSubCat_Click()
{
    ClearSubCatFields();
    ClearAcctFields();
}
