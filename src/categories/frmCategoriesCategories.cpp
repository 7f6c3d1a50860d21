// The category frame of the categories window: the categories of one heading,
// table SubCategory, numbered within their heading.
#include "categories/frmCategories.h"

#include "app/App.h"
#include "categories/PickedRows.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"

namespace {

const QString kCategoryInUse = QStringLiteral("That category name is already in use. Please choose another.");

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
        const auto category = Tree::categoryNamed(app().db(), app().state().CurrentUser, CurCatNum, name);
        if (!category) return;
        CurSubCatNum = category->sub;
        txtSubCatDesc->setText(category->desc);
        curCategory_ = {true, pickedValues(*category)};
        KeyCatNum = CurCatNum;
    }
    KeySubCatNum = CurSubCatNum;
    KeySubCatName = name;
    KeyAcctNum = 0;
    KeyAcctName.clear();
    notePicked();
}

void frmCategories::cboSubCatName_Change()
{
    setBackColor(cboSubCatName, NormalColour);
    if (hovering_) return;
    curCategory_ = {};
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
    // The row named when the box got its text stands, as for the heading.
    if (curCategory_.taken) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const auto found = Tree::categoryNamed(db, user, CurCatNum, cboSubCatName->Text());
    CurSubCatNum = found ? found->sub : Numbering::next(db, Numbering::Kind::Category, user, CurCatNum);
    curCategory_ = {true, found ? pickedValues(*found) : QStringList()};
}

void frmCategories::txtSubCatDesc_GotFocus() { promptIfEmpty({Heading, Category}); }

void frmCategories::cmdSaveSubCat_Click()
{
    if (promptIfEmpty({Heading, Category}) || promptIfParentMissing(Category)) return;
    const Named heading = curHeading_;
    const QString desc = txtSubCatDesc->Text().isEmpty() ? QStringLiteral(" ") : txtSubCatDesc->Text();
    // Category names are unique across all of the user's headings; the name's test and the
    // category's number are taken in the save's own transaction, under the heading as picked.
    const Tree::Stored<Tree::Category> stored = Tree::addCategory(
        app().db(), app().state().CurrentUser, CurCatNum,
        [&](const Tree::Heading& now) { return asNamed(heading, pickedValues(now)); }, cboSubCatName->Text(), desc);
    if (stored.outcome == Tree::Outcome::NameTaken) {
        nameInUse(kCategoryInUse);
        cboSubCatName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!stored) return changedElsewhere(Heading, QStringLiteral("saved"));
    CurSubCatNum = stored.row.sub;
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
        const auto picked = Tree::findCategory(db, user, KeySubCatName);
        if (!picked) {
            prompt(Category);
            return;
        }
        KeyCatNum = picked->cat;
        KeySubCatNum = picked->sub;
        notePicked();
    }
    // The key must name a category of the user under the heading shown.
    if (KeySubCatNum == 0 || KeyCatNum != CurCatNum || pickedCategory_.isEmpty()) {
        prompt(Category);
        return;
    }
    const Tree::Stored<Tree::Category> stored =
        Tree::renameCategory(db, user, KeyCatNum, KeySubCatNum, cboSubCatName->Text(), txtSubCatDesc->Text(),
                             [this](const Tree::Category& now) { return pickedValues(now) == pickedCategory_; });
    if (stored.outcome == Tree::Outcome::NameTaken) return nameInUse(kCategoryInUse);
    if (!stored) return changedElsewhere(Category, QStringLiteral("updated"));
    // A next Update of the same row goes on from what this one stored.
    pickedCategory_ = pickedValues(stored.row);
    app().dialogs().msgBox(QStringLiteral("Category Updated"), Buttons::Ok, Icon::Information);
    LoadTreeData();
}

void frmCategories::cmdDelSubCat_Click()
{
    if (promptIfEmpty({Category})) return;
    // The category the box stands for under the heading shown, as it was when its number was
    // taken: the question is about that row, and the delete deletes it only while the file
    // still holds it so.
    numberCategory();
    const Named picked = curCategory_;
    const int heading = CurCatNum, category = CurSubCatNum;
    if (app().dialogs().msgBox(QStringLiteral("Deleting a category will delete all records "
                                              "associated with it. Proceed?"),
                               Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    // A name that named no category there deletes nothing, whatever row takes its number.
    if (!picked.values.isEmpty() &&
        !Tree::deleteCategory(app().db(), app().state().CurrentUser, heading, category,
                              [&](const Tree::Category& now) { return asNamed(picked, pickedValues(now)); }))
        return changedElsewhere(Category, QStringLiteral("deleted"));
    ClearSubCatFields();
    LoadTreeData();
    load_cboSubCatName();
    ClearSubCatFields();
    refreshRegister(false);
}

void frmCategories::cmdClearSubCat_Click()
{
    ClearSubCatFields();
    ClearAcctFields();
}
