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
    const Named heading = curHeading_, category = curCategory_;
    const QString desc = txtAcctDesc->Text().isEmpty() ? QStringLiteral(" ") : txtAcctDesc->Text();
    const QString type = cboAcctType->Text().isEmpty() ? QStringLiteral("Standard") : cboAcctType->Text();
    // Account names are unique across the user's whole tree (the register finds an entry's
    // account by its payee name); the name's test and the account's number are taken in the
    // save's own transaction, under the heading and category as picked.
    const Tree::Stored<Tree::Account> stored = Tree::addAccount(
        app().db(), app().state().CurrentUser,
        {0, {CurCatNum, CurSubCatNum, 0}, cboAcctName->Text(), type, desc, chkDed->Value() != 0},
        [&](const Tree::Heading& now) { return asNamed(heading, pickedValues(now)); },
        [&](const Tree::Category& now) { return asNamed(category, pickedValues(now)); });
    if (stored.outcome == Tree::Outcome::NameTaken) return nameInUse(kAccountInUse);
    if (!stored)
        return changedElsewhere(stored.outcome == Tree::Outcome::HeadingChanged ? Heading : Category,
                                QStringLiteral("saved"));
    CurAcctNum = stored.row.key.acct;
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
    const Tree::Stored<Tree::Account> stored = Tree::updateAccount(
        db, user, key, {0, key, cboAcctName->Text(), cboAcctType->Text(), txtAcctDesc->Text(), chkDed->Value() != 0},
        [this](const Tree::Account& now) { return pickedValues(now) == pickedAccount_; });
    if (stored.outcome == Tree::Outcome::NameTaken) return nameInUse(kAccountInUse);
    if (!stored) return changedElsewhere(Account, QStringLiteral("updated"));
    // A next Update of the same row goes on from what this one stored.
    pickedAccount_ = pickedValues(stored.row);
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
    const AccountKey key = found->key;
    CurAcctNum = key.acct;
    // The question is asked of the account as found; the delete takes transactions only when
    // it was asked.
    const bool asked = Tree::accountTransactionCount(db, user, key) > 0;
    if (asked && app().dialogs().msgBox(QStringLiteral("This will delete all transactions associated with "
                                                       "this account. Proceed?"),
                                        Buttons::YesNo, Icon::None) != Answer::Yes)
        return;
    // Only the account found, while the question waited as it was found.
    if (!Tree::deleteAccount(
            db, user, key, [&](const Tree::Account& now) { return pickedValues(now) == pickedValues(*found); }, asked))
        return changedElsewhere(Account, QStringLiteral("deleted"));
    ClearAcctFields();
    LoadTreeData();
    refreshRegister(true);
}

void frmCategories::cmdClearAcct_Click() { ClearAcctFields(); }
