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
            curHeading_ = {true, pickedValues(*heading)};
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
    curHeading_ = {};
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
    // The row named when the box got its text stands: looking the name up again would take
    // whatever row bears it by now.
    if (curHeading_.taken) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const auto found = Tree::headingNamed(db, user, cboCatName->Text());
    CurCatNum = found ? found->cat : Numbering::next(db, Numbering::Kind::Heading, user);
    curHeading_ = {true, found ? pickedValues(*found) : QStringList()};
}

void frmCategories::txtCatDesc_GotFocus() { promptIfEmpty({Heading}); }

void frmCategories::cmdSaveCat_Click()
{
    if (promptIfEmpty({Heading})) return;
    const QString desc = txtCatDesc->Text().isEmpty() ? QStringLiteral(" ") : txtCatDesc->Text();
    // The name's test and the heading's number are taken in the save's own transaction.
    const Tree::Stored<Tree::Heading> stored =
        Tree::addHeading(app().db(), app().state().CurrentUser, cboCatName->Text(), desc);
    if (stored.outcome == Tree::Outcome::NameTaken) {
        nameInUse(kHeadingInUse);
        cboCatName->Clear();
        return;
    }
    CurCatNum = stored.row.cat;
    app().dialogs().msgBox(QStringLiteral("Category Saved."), Buttons::Ok, Icon::Information);
    LoadTreeData();
    load_cboCatName();
    ClearCatFields();
}

void frmCategories::cmdUpdCat_Click()
{
    if (promptIfEmpty({Heading})) return;
    // The rename needs a heading picked from the list (or shown by the tree) that existed then;
    // one gone since is found by the rename itself.
    if (KeyCatNum == 0 || pickedHeading_.isEmpty()) {
        prompt(Heading);
        return;
    }
    // Names stay unique per user (the register and the graphs find rows by name): the rename
    // tests the name inside its transaction.
    const Tree::Stored<Tree::Heading> stored =
        Tree::renameHeading(app().db(), app().state().CurrentUser, KeyCatNum, cboCatName->Text(), txtCatDesc->Text(),
                            [this](const Tree::Heading& now) { return pickedValues(now) == pickedHeading_; });
    if (stored.outcome == Tree::Outcome::NameTaken) return nameInUse(kHeadingInUse);
    if (!stored) return changedElsewhere(Heading, QStringLiteral("updated"));
    // A next Update of the same row goes on from what this one stored.
    pickedHeading_ = pickedValues(stored.row);
    app().dialogs().msgBox(QStringLiteral("Record Updated"), Buttons::Ok, Icon::Information,
                           QStringLiteral("Record is Updated"));
    LoadTreeData();
    load_cboCatName();
}

void frmCategories::cmdDelCat_Click()
{
    if (promptIfEmpty({Heading})) return;
    // The heading the box stands for, as it was when its number was taken: the question is
    // about that row, and the delete deletes it only while the file still holds it so.
    numberHeading();
    const Named picked = curHeading_;
    const int heading = CurCatNum;
    if (app().dialogs().msgBox(QStringLiteral("Deleting a category will delete all records "
                                              "associated with it. Proceed?"),
                               Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    // A name that named no heading deletes nothing, whatever row takes its number meanwhile.
    // Otherwise the heading, everything under it and its transactions in every bank of the
    // user.
    if (!picked.values.isEmpty() &&
        !Tree::deleteHeading(app().db(), app().state().CurrentUser, heading,
                             [&](const Tree::Heading& now) { return asNamed(picked, pickedValues(now)); }))
        return changedElsewhere(Heading, QStringLiteral("deleted"));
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
