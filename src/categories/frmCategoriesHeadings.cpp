// The heading frame of the categories window: the top level of the user's tree,
// table Category.
#include "categories/frmCategories.h"

#include "app/App.h"
#include "categories/PickedRows.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "datastore/Tree.h"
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
        if (const auto heading = Tree::headingNamed(app().db(), app().state().CurrentUser, name)) {
            CurCatNum = heading->cat;
            txtCatDesc->setText(heading->desc);
        }
    }
    KeyCatNum = CurCatNum;
    KeySubCatNum = 0;
    KeySubCatName.clear();
    KeyAcctNum = 0;
    KeyAcctName.clear();
    ClearSubCatFields();
    ClearAcctFields();
    notePicked();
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
    const auto found = Tree::headingNumber(db, user, cboCatName->Text());
    CurCatNum = found ? *found : Numbering::next(db, Numbering::Kind::Heading, user);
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
    if (Tree::headingNameTaken(db, user, name)) {
        app().dialogs().msgBox(kHeadingInUse, Buttons::Ok, Icon::None);
        cboCatName->Clear();
        return;
    }
    if (txtCatDesc->Text().isEmpty()) txtCatDesc->setText(QStringLiteral(" "));
    Tree::addHeading(db, user, CurCatNum, name, txtCatDesc->Text());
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
    // The rename needs a heading picked from the list (or shown by the tree) that existed then;
    // one gone since is found by the rename itself.
    if (KeyCatNum == 0 || pickedHeading_.isEmpty()) {
        prompt(Heading);
        return;
    }
    const QString name = cboCatName->Text();
    // Names stay unique per user: the register and the graphs find rows by name.
    if (Tree::headingNameTaken(db, user, name, KeyCatNum)) {
        app().dialogs().msgBox(kHeadingInUse, Buttons::Ok, Icon::None);
        return;
    }
    const std::optional<Tree::Heading> stored =
        Tree::renameHeading(db, user, KeyCatNum, name, txtCatDesc->Text(),
                            [this](const Tree::Heading& now) { return pickedValues(now) == pickedHeading_; });
    if (!stored) return changedElsewhere(Heading, QStringLiteral("updated"));
    // A next Update of the same row goes on from what this one stored.
    pickedHeading_ = pickedValues(*stored);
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
    // The heading the box names; a name that does not exist owns no transactions,
    // whatever old rows carry the next free number.
    numberHeading();
    // The heading, everything under it and its transactions in every bank of the user.
    Tree::deleteHeading(app().db(), app().state().CurrentUser, CurCatNum);
    ClearCatFields();
    ClearSubCatFields();
    LoadTreeData();
    load_cboCatName();
    refreshRegister(false);
}

void frmCategories::cmdClearCat_Click()
{
    ClearCatFields();
    ClearSubCatFields();
    ClearAcctFields();
    cboSubCatName->Clear();
    cboAcctName->Clear();
}
