/*
 * Builds the bank details window and runs its two modes: adding a bank, where Save inserts the
 * typed details, and editing one, where EditBank fills the boxes and Update rewrites that bank.
 * Form_Load starts it empty with editBankNum_ at 0. EditBank sets the bank number and keeps
 * opened_, the snapshot that Update checks the stored bank against before it writes. Save and
 * Update both settle the second user through chosenSecondUser and read the boxes through
 * shownDetails. Exit hands control back to the bank list.
 */
#include "register/frmAddBank.h"

#include "app/App.h"
#include "app/Placement.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "datastore/CaseFold.h"
#include "datastore/Users.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/frmBanks.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmAddBank::frmAddBank(App& app) : Form(app, "frmAddBank")
{
    setWindowTitle(QStringLiteral("Add New Bank"));
    // A fixed border with the close box only, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 7215 by 4035 twips is 481 by 269 pixels at 15 twips a pixel.
    setFixedSize(twips(7215), twips(4035));
    setBackColor(this, Colours::Window);

    // The frames' caption font is theirs alone: the boxes and buttons in them keep the
    // window's own font.
    const QFont caption = designFont("Bookman Old Style", 9.75, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);
    const Look box{sans, Colours::Box};

    // The main frame starts 15 twips (one pixel) left of the window's edge.
    FrameMain = Layout(*this, this).mainFrame({-15, 0, 7300, 4080});
    Layout ui(*this, FrameMain);
    Label1 = ui.label("Label1", {240, 120, 1335, 255}, "Bank Name:", caption);
    cboBankName = ui.combo("cboBankName", {1680, 120, 1815, 315}, box);
    Label2 = ui.label("Label2", {3720, 120, 1695, 255}, "Account Type:", caption);
    cboAcctType = ui.combo("cboAcctType", {5400, 120, 1695, 315}, box);

    frameBankInfo = ui.frame("frameBankInfo", {120, 480, 6975, 2175}, "Bank Information:", caption);
    Layout info = ui.in(frameBankInfo);
    Label3 = info.label("Label3", {360, 240, 2055, 255}, "Address:", caption);
    txtAddrOne = info.textBox("txtAddrOne", {1440, 240, 2175, 285}, box);
    Label4 = info.label("Label4", {360, 600, 855, 255}, "Suite:", caption);
    txtAddrTwo = info.textBox("txtAddrTwo", {1440, 600, 2175, 285}, box);
    Label5 = info.label("Label5", {360, 960, 1095, 255}, "City:", caption);
    txtCity = info.textBox("txtCity", {1440, 960, 2175, 285}, {sans, Colours::LoadRow});
    Label6 = info.label("Label6", {360, 1320, 975, 255}, "State:", caption);
    txtState = info.textBox("txtState", {1440, 1320, 615, 285}, box);
    Label10 = info.label("Label10", {3840, 240, 975, 255}, "Contact:", caption);
    txtContact = info.textBox("txtContact", {4920, 240, 1695, 285}, box);
    Label8 = info.label("Label8", {3840, 600, 855, 255}, "Phone:", caption);
    txtPhone = info.textBox("txtPhone", {4920, 600, 1695, 285}, box);
    Label9 = info.label("Label9", {3840, 960, 615, 255}, "Fax:", caption);
    txtFax = info.textBox("txtFax", {4920, 960, 1695, 285}, box);
    Label7 = info.label("Label7", {3840, 1320, 1095, 255}, "Zip Code:", caption);
    txtZip = info.textBox("txtZip", {4920, 1320, 1695, 285}, box);
    Label11 = info.label("Label11", {360, 1680, 1215, 255}, "Description:", caption);
    txtDesc = info.textBox("txtDesc", {1680, 1680, 4935, 285}, box);

    FrameUID2 = ui.frame("FrameUID2", {120, 2760, 6975, 735}, "Second Authorized User ", caption);
    Layout second = ui.in(FrameUID2);
    Label12 = second.label("Label12", {195, 330, 1815, 255}, "User Name:", caption);
    cboUsers = second.combo("cboUsers", {1440, 285, 3855, 315}, box);
    cmdClrUser = second.button("cmdClrUser", {5460, 285, 1350, 315}, "Remove", {sans});

    // Save and Update share one place: the bank window shows one of them and hides the other, and
    // that choice is the mode.
    cmdSave = ui.button("cmdSave", {120, 3600, 1350, 315}, "Save", {sans});
    cmdUpdate = ui.button("cmdUpdate", {120, 3600, 1350, 315}, "Update", {sans});
    cmdClear = ui.button("cmdClear", {4320, 3600, 1350, 315}, "Clear", {sans});
    cmdExit = ui.button("cmdExit", {5760, 3600, 1350, 315}, "Exit", {sans});

    QWidget* order[] = {cboBankName, cboAcctType, txtAddrOne, txtAddrTwo, txtCity, txtState,
                        txtContact,  txtPhone,    txtFax,     txtZip,     txtDesc, cboUsers,
                        cmdClrUser,  cmdSave,     cmdUpdate,  cmdClear,   cmdExit};
    // Seventeen controls give sixteen links, each tying a control to the one before it, so Tab
    // walks the list in order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(cboBankName, &ComboBox::Click, this, [this] { guard([this] { cboBankName_Click(); }); });
    connect(txtState, &TextBox::LostFocus, this, [this] { guard([this] { txtState_LostFocus(); }); });
    connect(cboUsers, &ComboBox::GotFocus, this, [this] { guard([this] { cboUsers_GotFocus(); }); });
    onClick(cmdClrUser, [this] { cmdClrUser_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    onClick(cmdClear, [this] { cmdClear_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
}

void frmAddBank::Form_Load()
{
    // Loaded empty, ready for a new bank; EditBank fills it with the bank to edit.
    guard([this] {
        // A bank number of 0 marks add mode.
        editBankNum_ = 0;
        // Clearing also empties lastSaved_, so a fresh window never takes a first Save for a
        // repeat.
        cmdClear_Click();
        // The name list is filled after the boxes are emptied, so the typed text it keeps is
        // empty.
        load_cboBankName();
    });
}

void frmAddBank::Form_Resize() { PlaceWindow(*this); }

void frmAddBank::EditBank(int bankNum)
{
    guard([this, bankNum] {
        editBankNum_ = bankNum;
        // opened_ is emptied before the access check. When a bank is refused here, opened_ stays
        // empty, no stored bank compares equal to it, and Update writes nothing.
        opened_.reset();
        // The lists of the add mode do not belong to an existing bank.
        cboBankName->Clear();
        cboAcctType->Clear();
        cmdClear_Click();
        // cmdClear_Click leaves the second user's box alone, so the second user of an earlier bank
        // is emptied here.
        cboUsers->setText(QString());
        // Only a bank the user owns or shares opens here.
        if (BankAccess::seenBank(app().db(), app().state().CurrentUser, bankNum) == 0) return;
        const std::optional<Banks::Details> d = Banks::details(app().db(), bankNum);
        if (!d) return;
        opened_ = d;
        cboBankName->setText(d->name);
        txtAddrOne->setText(d->addr1);
        txtAddrTwo->setText(d->addr2);
        txtCity->setText(d->city);
        txtState->setText(d->state);
        txtZip->setText(d->zip);
        txtPhone->setText(d->phone);
        txtFax->setText(d->fax);
        cboAcctType->setText(d->acctType);
        txtDesc->setText(d->desc);
        txtContact->setText(d->contact);
        cboUsers->setText(d->secondUser);
    });
}

void frmAddBank::load_cboBankName()
{
    guard([this] {
        // The names of the banks this user owns or shares; a name several banks carry
        // is listed as often.
        const QStringList names = Banks::namesFor(app().db(), app().state().CurrentUser);
        // The text in the box is kept while the list under it is rebuilt.
        const QString typed = cboBankName->Text();
        cboBankName->Clear();
        for (const QString& name : names) cboBankName->AddItem(name);
        cboBankName->setText(typed);
    });
}

void frmAddBank::load_cboBankAcctType()
{
    guard([this] {
        // Only the account types of this user's banks that carry the name now in the box are
        // listed.
        const QStringList types = Banks::acctTypesFor(app().db(), app().state().CurrentUser, cboBankName->Text());
        cboAcctType->Clear();
        for (const QString& type : types) cboAcctType->AddItem(type);
    });
}

void frmAddBank::cboBankName_Click() { load_cboBankAcctType(); }

// For example, "tx" becomes "TX".
void frmAddBank::txtState_LostFocus() { txtState->setText(txtState->Text().toUpper()); }

void frmAddBank::cboUsers_GotFocus()
{
    guard([this] {
        // The list is rebuilt each time the box gets focus, so users added since then appear; the
        // name already shown is kept.
        const QStringList users = Users::names(app().db());
        const QString shown = cboUsers->Text();
        cboUsers->Clear();
        for (const QString& user : users) cboUsers->AddItem(user);
        cboUsers->setText(shown);
    });
}

void frmAddBank::cmdClrUser_Click() { cboUsers->setText(QString()); }

void frmAddBank::cmdSave_Click()
{
    Dialogs& dlg = app().dialogs();
    // The question comes before any check, so a Cancel leaves every box exactly as typed.
    if (dlg.msgBox(QStringLiteral("Save this bank?"), Buttons::OkCancel, Icon::None) != Answer::Ok) return;
    // The name is stored without the blanks around it, so a name of blanks is none, and so
    // is a name of characters that draw nothing.
    if (isNoName(cboBankName->Text())) {
        dlg.msgBox(QStringLiteral("A bank name is required."), Buttons::Ok, Icon::None);
        return;
    }
    const SharedState& s = app().state();
    // The second user is settled before any box is changed, so a refused name leaves the boxes as
    // the user typed them.
    const std::optional<QString> second = chosenSecondUser(s.CurrentUser);
    if (!second) return;
    // The trimmed name is written back so that lastSaved_ and the stored bank match what the box
    // shows.
    cboBankName->setText(cboBankName->Text().trimmed());
    const QString blank = QStringLiteral(" ");
    // Empty boxes become a single blank; for example, an empty Fax is stored as " ", the same
    // blank UID2 uses for no second user.
    for (TextBox* t : {txtAddrOne, txtAddrTwo, txtCity, txtState, txtZip, txtPhone, txtFax})
        if (t->Text().isEmpty()) t->setText(blank);
    if (cboAcctType->Text().isEmpty()) cboAcctType->setText(blank);
    for (TextBox* t : {txtDesc, txtContact})
        if (t->Text().isEmpty()) t->setText(blank);

    // The details are read after the blanks are filled in, so they carry the " " values.
    Banks::Details d = shownDetails();
    d.secondUser = *second;
    // The current user is part of the compared values, so another user saving the same texts is
    // not taken for a repeat.
    const QStringList values{d.name, d.addr1,    d.addr2, d.city,    d.state,       d.zip,       d.phone,
                             d.fax,  d.acctType, d.desc,  d.contact, s.CurrentUser, d.secondUser};
    // Save confirms nothing, so a second press on the bank just stored is the
    // user making sure, not a second bank.
    if (values == lastSaved_) return;
    Banks::insert(app().db(), s.CurrentUser, d);
    // lastSaved_ is set only after the insert, so a Save that stops early never blocks the next
    // one.
    lastSaved_ = values;
}

void frmAddBank::cmdUpdate_Click()
{
    Database& db = app().db();
    // The bank opened may have gone, or, after a restore, be another user's by now.
    const bool mine = BankAccess::seenBank(db, app().state().CurrentUser, editBankNum_) != 0;
    const std::optional<Banks::Listed> bank = mine ? Banks::listed(db, editBankNum_) : std::nullopt;
    if (!bank) {
        app().dialogs().msgBox(QStringLiteral("This bank no longer exists."), Buttons::Ok, Icon::None);
        return;
    }
    // A user the bank is only shared with can open the window, but only the owner gets past this
    // check.
    if (!ownerGoesOn(app(), editBankNum_, QStringLiteral("change its details"), QStringLiteral("changed"))) return;
    // The bank's owner is compared here, not the current user, so naming the owner as second user
    // yields " ".
    const std::optional<QString> second = chosenSecondUser(bank->owner);
    if (!second) return;
    Banks::Details d = shownDetails();
    d.secondUser = *second;
    // Only over the details the window showed: another program's change of the bank meanwhile
    // would otherwise be written over with the texts the window still shows.
    const std::optional<Banks::Details> stored = Banks::update(
        db, editBankNum_, app().state().CurrentUser, d, [this](const Banks::Details& now) { return now == opened_; });
    // No details come back when the bank is gone or no longer matches opened_; listing it again
    // tells the two cases apart.
    if (!stored) {
        if (!Banks::listed(db, editBankNum_)) {
            app().dialogs().msgBox(QStringLiteral("This bank no longer exists."), Buttons::Ok, Icon::None);
            return;
        }
        // Reloading gives opened_ the stored bank and replaces the user's edits with the stored
        // texts before the message explains why.
        EditBank(editBankNum_);
        app().dialogs().msgBox(QStringLiteral("This bank was changed elsewhere since it was opened, so nothing was "
                                              "updated. The window now shows the bank as it is."),
                               Buttons::Ok, Icon::Exclamation);
        return;
    }
    // With opened_ set to what was just written, a second Update in a row checks against this
    // one's result.
    opened_ = stored;
    app().dialogs().msgBox(QStringLiteral("Record updated."), Buttons::Ok, Icon::None);
}

std::optional<QString> frmAddBank::chosenSecondUser(const QString& owner)
{
    Database& db = app().db();
    // The name is trimmed first, so "  ann " is looked up as "ann".
    const QString typed = cboUsers->Text().trimmed();
    // An empty box skips the lookup and means no second user.
    const std::optional<QString> user = typed.isEmpty() ? std::nullopt : Users::storedName(db, typed);
    if (!typed.isEmpty() && !user) {
        app().dialogs().msgBox(QStringLiteral("There is no user by that name. Please choose the second user "
                                              "from the list."),
                               Buttons::Ok, Icon::None);
        cboUsers->setFocus();
        return std::nullopt;
    }
    // None, or the owner: the bank is the owner's alone.
    const QString second = !user || user == Users::storedName(db, owner) ? QStringLiteral(" ") : *user;
    // The box shows the settled value, for example " " after the owner's name was typed.
    cboUsers->setText(second);
    return second;
}

Banks::Details frmAddBank::shownDetails() const
{
    // The second user's text comes from a box chosenSecondUser has just set; both callers
    // overwrite secondUser with its result anyway.
    return {cboBankName->Text(), txtAddrOne->Text(), txtAddrTwo->Text(), txtCity->Text(),
            txtState->Text(),    txtZip->Text(),     txtPhone->Text(),   txtFax->Text(),
            cboAcctType->Text(), txtDesc->Text(),    txtContact->Text(), cboUsers->Text()};
}

void frmAddBank::cmdClear_Click()
{
    // After Clear, a Save stores again even when the texts match the last bank stored.
    lastSaved_.clear();
    cboBankName->setText(QString());
    cboAcctType->setText(QString());
    // The second user's box is not emptied here.
    for (TextBox* t : {txtAddrOne, txtAddrTwo, txtCity, txtState, txtContact, txtPhone, txtFax, txtZip, txtDesc})
        t->setText(QString());
}

void frmAddBank::cmdExit_Click()
{
    // The window is unloaded before the bank list is shown.
    app().forms().unload(*this);
    app().forms().show<frmBanks>();
}
