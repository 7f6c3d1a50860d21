// The account frame of the categories window: the accounts of one category, table
// Account, numbered within their heading and category. An account's name is also a
// payee name of the register.
#include "categories/frmCategories.h"

#include "app/App.h"
#include "categories/PickedRows.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "datastore/Tree.h"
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
    const auto account = Tree::accountNamed(app().db(), app().state().CurrentUser, CurCatNum, CurSubCatNum, name);
    if (!account) return;
    CurAcctNum = account->key.acct;
    cboAcctType->setText(account->type);
    txtAcctDesc->setText(account->desc);
    chkDed->setValue(account->ded ? 1 : 0);
    KeyCatNum = CurCatNum;
    KeySubCatNum = CurSubCatNum;
    KeyAcctNum = CurAcctNum;
    KeyAcctName = name;
    notePicked();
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
    const auto found = Tree::accountNumber(db, user, CurCatNum, CurSubCatNum, cboAcctName->Text());
    CurAcctNum = found ? *found : Numbering::next(db, Numbering::Kind::Account, user, CurCatNum, CurSubCatNum);
}

void frmCategories::cboAcctType_GotFocus() { promptIfEmpty({Heading, Category, Account}); }
void frmCategories::txtAcctDesc_GotFocus() { promptIfEmpty({Heading, Category, Account}); }
void frmCategories::chkDed_GotFocus() { promptIfEmpty({Heading, Category, Account}); }

void frmCategories::cboAcctType_KeyUp(int keyCode, int)
{
    // The letter just typed, alone in the box, becomes its type's word with the rest of the
    // word selected, so that what is typed next replaces it: "Savings" typed in full stays
    // "Savings". A letter left by Backspace or a paste stays a letter.
    const QString t = cboAcctType->Text();
    if (t.size() != 1 || t[0].toUpper().unicode() != keyCode) return;
    for (const QString& word :
         {QStringLiteral("Standard"), QStringLiteral("Revolving"), QStringLiteral("Installment")}) {
        if (word[0] != t[0].toUpper()) continue;
        cboAcctType->setText(word);
        cboAcctType->setSelStart(1);
        cboAcctType->setSelLength(int(word.size()) - 1);
        return;
    }
}

void frmCategories::cmdSaveAcct_Click()
{
    if (promptIfEmpty({Heading, Category, Account}) || promptIfParentMissing(Account)) return;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const QString name = cboAcctName->Text();
    numberAccount();
    // Account names are unique across the user's whole tree: the register finds an
    // entry's account by its payee name.
    if (Tree::accountNameTaken(db, user, name)) {
        app().dialogs().msgBox(kAccountInUse, Buttons::Ok, Icon::None);
        return;
    }
    if (txtAcctDesc->Text().isEmpty()) txtAcctDesc->setText(QStringLiteral(" "));
    if (cboAcctType->Text().isEmpty()) cboAcctType->setText(QStringLiteral("Standard"));
    Tree::addAccount(db, user,
                     {0,
                      {CurCatNum, CurSubCatNum, CurAcctNum},
                      name,
                      cboAcctType->Text(),
                      txtAcctDesc->Text(),
                      chkDed->Value() != 0});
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
        const auto picked = Tree::findAccount(db, user, KeyAcctName);
        if (!picked) {
            prompt(Account);
            return;
        }
        KeyCatNum = picked->cat;
        KeySubCatNum = picked->sub;
        notePicked();
    }
    // The key must name an account of the user under the heading and category shown.
    const AccountKey key{KeyCatNum, KeySubCatNum, KeyAcctNum};
    if (KeyAcctNum == 0 || KeyCatNum != CurCatNum || KeySubCatNum != CurSubCatNum || pickedAccount_.isEmpty()) {
        prompt(Account);
        return;
    }
    const QString name = cboAcctName->Text();
    if (Tree::accountNameTaken(db, user, name, key)) {
        app().dialogs().msgBox(kAccountInUse, Buttons::Ok, Icon::None);
        return;
    }
    const std::optional<Tree::Account> stored = Tree::updateAccount(
        db, user, key, {0, key, name, cboAcctType->Text(), txtAcctDesc->Text(), chkDed->Value() != 0},
        [this](const Tree::Account& now) { return pickedValues(now) == pickedAccount_; });
    if (!stored) return changedElsewhere(Account, QStringLiteral("updated"));
    // A next Update of the same row goes on from what this one stored.
    pickedAccount_ = pickedValues(*stored);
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
    const std::optional<Tree::Account> found = Tree::findAccountRow(db, user, cboAcctName->Text());
    if (!found) {
        prompt(Account);
        return;
    }
    const std::optional<AccountKey> key = found->key;
    CurAcctNum = key->acct;
    if (Tree::accountTransactionCount(db, user, *key) > 0 &&
        app().dialogs().msgBox(QStringLiteral("This will delete all transactions associated with "
                                              "this account. Proceed?"),
                               Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    // Only the account found, while the question waited as it was found.
    if (!Tree::deleteAccount(db, user, *key,
                             [&](const Tree::Account& now) { return pickedValues(now) == pickedValues(*found); }))
        return changedElsewhere(Account, QStringLiteral("deleted"));
    ClearAcctFields();
    LoadTreeData();
    refreshRegister(true);
}

void frmCategories::cmdClearAcct_Click() { ClearAcctFields(); }
