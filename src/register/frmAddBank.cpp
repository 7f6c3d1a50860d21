#include "register/frmAddBank.h"

#include "app/App.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Banks.h"
#include "datastore/Users.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/frmBanks.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QFont captionFont() { return designFont("Bookman Old Style", 9.75, true); }

QLabel* designLabel(QLabel* l, const QRect& r, const QString& text)
{
    return ::designLabel(l, r, text, captionFont());
}

}  // namespace

frmAddBank::frmAddBank(App& app) : Form(app, "frmAddBank")
{
    setWindowTitle(QStringLiteral("Add New Bank"));
    // A fixed border with the close box only, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twips(7215), twips(4035));
    setBackColor(this, Colours::Window);

    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(-15, 0, 7300, 4080));
    FrameMain->setFrameShape(QFrame::NoFrame);
    setBackColor(FrameMain, Colours::Window);

    auto combo = [&](ComboBox*& b, const char* name, QWidget* parent, const QRect& r) {
        b = make<ComboBox>(name, parent);
        b->setGeometry(r);
        setBackColor(b, Colours::Box);
    };
    auto text = [&](TextBox*& t, const char* name, const QRect& r, quint32 colour = Colours::Box) {
        t = make<TextBox>(name, frameBankInfo);
        t->setGeometry(r);
        setBackColor(t, colour);
    };
    auto group = [&](QGroupBox*& g, const char* name, const char* caption, const QRect& r) {
        g = make<QGroupBox>(name, FrameMain, QString::fromLatin1(caption));
        g->setGeometry(r);
        g->setFont(captionFont());
        setBackColor(g, Colours::Window);
    };

    Label1 = designLabel(make<QLabel>("Label1", FrameMain), twipsRect(240, 120, 1335, 255),
                         QStringLiteral("Bank Name:"));
    combo(cboBankName, "cboBankName", FrameMain, twipsRect(1680, 120, 1815, 315));
    Label2 = designLabel(make<QLabel>("Label2", FrameMain), twipsRect(3720, 120, 1695, 255),
                         QStringLiteral("Account Type:"));
    combo(cboAcctType, "cboAcctType", FrameMain, twipsRect(5400, 120, 1695, 315));

    group(frameBankInfo, "frameBankInfo", "Bank Information:", twipsRect(120, 480, 6975, 2175));
    Label3 = designLabel(make<QLabel>("Label3", frameBankInfo), twipsRect(360, 240, 2055, 255),
                         QStringLiteral("Address:"));
    text(txtAddrOne, "txtAddrOne", twipsRect(1440, 240, 2175, 285));
    Label4 = designLabel(make<QLabel>("Label4", frameBankInfo), twipsRect(360, 600, 855, 255),
                         QStringLiteral("Suite:"));
    text(txtAddrTwo, "txtAddrTwo", twipsRect(1440, 600, 2175, 285));
    Label5 = designLabel(make<QLabel>("Label5", frameBankInfo), twipsRect(360, 960, 1095, 255),
                         QStringLiteral("City:"));
    text(txtCity, "txtCity", twipsRect(1440, 960, 2175, 285), Colours::LoadRow);
    Label6 = designLabel(make<QLabel>("Label6", frameBankInfo), twipsRect(360, 1320, 975, 255),
                         QStringLiteral("State:"));
    text(txtState, "txtState", twipsRect(1440, 1320, 615, 285));
    Label10 = designLabel(make<QLabel>("Label10", frameBankInfo), twipsRect(3840, 240, 975, 255),
                          QStringLiteral("Contact:"));
    text(txtContact, "txtContact", twipsRect(4920, 240, 1695, 285));
    Label8 = designLabel(make<QLabel>("Label8", frameBankInfo), twipsRect(3840, 600, 855, 255),
                         QStringLiteral("Phone:"));
    text(txtPhone, "txtPhone", twipsRect(4920, 600, 1695, 285));
    Label9 = designLabel(make<QLabel>("Label9", frameBankInfo), twipsRect(3840, 960, 615, 255),
                         QStringLiteral("Fax:"));
    text(txtFax, "txtFax", twipsRect(4920, 960, 1695, 285));
    Label7 = designLabel(make<QLabel>("Label7", frameBankInfo), twipsRect(3840, 1320, 1095, 255),
                         QStringLiteral("Zip Code:"));
    text(txtZip, "txtZip", twipsRect(4920, 1320, 1695, 285));
    Label11 = designLabel(make<QLabel>("Label11", frameBankInfo), twipsRect(360, 1680, 1215, 255),
                          QStringLiteral("Description:"));
    text(txtDesc, "txtDesc", twipsRect(1680, 1680, 4935, 285));

    group(FrameUID2, "FrameUID2", "Second Authorized User ", twipsRect(120, 2760, 6975, 735));
    Label12 = designLabel(make<QLabel>("Label12", FrameUID2), twipsRect(195, 330, 1815, 255),
                          QStringLiteral("User Name:"));
    combo(cboUsers, "cboUsers", FrameUID2, twipsRect(1440, 285, 3855, 315));
    cmdClrUser = make<QPushButton>("cmdClrUser", FrameUID2, QStringLiteral("Remove"));
    cmdClrUser->setGeometry(twipsRect(5460, 285, 1350, 315));

    cmdSave = make<QPushButton>("cmdSave", FrameMain, QStringLiteral("Save"));
    cmdSave->setGeometry(twipsRect(120, 3600, 1350, 315));
    cmdUpdate = make<QPushButton>("cmdUpdate", FrameMain, QStringLiteral("Update"));
    cmdUpdate->setGeometry(twipsRect(120, 3600, 1350, 315));
    cmdClear = make<QPushButton>("cmdClear", FrameMain, QStringLiteral("Clear"));
    cmdClear->setGeometry(twipsRect(4320, 3600, 1350, 315));
    cmdExit = make<QPushButton>("cmdExit", FrameMain, QStringLiteral("Exit"));
    cmdExit->setGeometry(twipsRect(5760, 3600, 1350, 315));
    for (QPushButton* b : {cmdClrUser, cmdSave, cmdUpdate, cmdClear, cmdExit}) b->setAutoDefault(false);

    // The frames' caption font is theirs alone: the boxes and buttons in them keep the
    // window's own font.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<TextBox*>(w) || qobject_cast<ComboBox*>(w) || qobject_cast<QPushButton*>(w))
            w->setFont(designFont("MS Sans Serif", 8.25));

    QWidget* order[] = {cboBankName, cboAcctType, txtAddrOne, txtAddrTwo, txtCity,  txtState,
                        txtContact,  txtPhone,    txtFax,     txtZip,     txtDesc,  cboUsers,
                        cmdClrUser,  cmdSave,     cmdUpdate,  cmdClear,   cmdExit};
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
        editBankNum_ = 0;
        cmdClear_Click();
        load_cboBankName();
    });
}

void frmAddBank::Form_Resize() { PlaceWindow(*this); }

void frmAddBank::EditBank(int bankNum)
{
    guard([this, bankNum] {
        editBankNum_ = bankNum;
        // The lists of the add mode do not belong to an existing bank.
        cboBankName->Clear();
        cboAcctType->Clear();
        cmdClear_Click();
        cboUsers->setText(QString());
        // Only a bank the user owns or shares opens here.
        if (BankAccess::seenBank(app().db(), app().state().CurrentUser, bankNum) == 0) return;
        const std::optional<Banks::Details> d = Banks::details(app().db(), bankNum);
        if (!d) return;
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
        const QString typed = cboBankName->Text();
        cboBankName->Clear();
        for (const QString& name : names) cboBankName->AddItem(name);
        cboBankName->setText(typed);
    });
}

void frmAddBank::load_cboBankAcctType()
{
    guard([this] {
        const QStringList types = Banks::acctTypesFor(app().db(), app().state().CurrentUser, cboBankName->Text());
        cboAcctType->Clear();
        for (const QString& type : types) cboAcctType->AddItem(type);
    });
}

void frmAddBank::cboBankName_Click() { load_cboBankAcctType(); }

void frmAddBank::txtState_LostFocus() { txtState->setText(txtState->Text().toUpper()); }

void frmAddBank::cboUsers_GotFocus()
{
    guard([this] {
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
    if (dlg.msgBox(QStringLiteral("Save this bank?"), Buttons::OkCancel, Icon::None) != Answer::Ok)
        return;
    if (cboBankName->Text().isEmpty()) {
        dlg.msgBox(QStringLiteral("A bank name is required."), Buttons::Ok, Icon::None);
        return;
    }
    const QString blank = QStringLiteral(" ");
    for (TextBox* t : {txtAddrOne, txtAddrTwo, txtCity, txtState, txtZip, txtPhone, txtFax})
        if (t->Text().isEmpty()) t->setText(blank);
    if (cboAcctType->Text().isEmpty()) cboAcctType->setText(blank);
    for (TextBox* t : {txtDesc, txtContact})
        if (t->Text().isEmpty()) t->setText(blank);

    const SharedState& s = app().state();
    QString second;
    if (cboUsers->Text() == s.CurrentUser) {
        second = blank;
        cboUsers->setText(blank);
    } else {
        second = cboUsers->Text();
    }
    if (second.isEmpty()) second = blank;

    Banks::Details d = shownDetails();
    d.secondUser = second;
    const QStringList values{d.name, d.addr1,    d.addr2, d.city,    d.state,       d.zip,       d.phone,
                             d.fax,  d.acctType, d.desc,  d.contact, s.CurrentUser, d.secondUser};
    // Save confirms nothing, so a second press on the bank just stored is the
    // user making sure, not a second bank.
    if (values == lastSaved_) return;
    Banks::insert(app().db(), s.CurrentUser, d);
    lastSaved_ = values;
}

void frmAddBank::cmdUpdate_Click()
{
    Database& db = app().db();
    // The bank opened may have gone, or, after a restore, be another user's by now.
    const bool mine = BankAccess::seenBank(db, app().state().CurrentUser, editBankNum_) != 0;
    const bool updated = mine && Banks::update(db, editBankNum_, shownDetails());
    app().dialogs().msgBox(updated ? QStringLiteral("Record updated.")
                                   : QStringLiteral("This bank no longer exists."),
                           Buttons::Ok, Icon::None);
}

Banks::Details frmAddBank::shownDetails() const
{
    return {cboBankName->Text(), txtAddrOne->Text(), txtAddrTwo->Text(), txtCity->Text(),
            txtState->Text(),    txtZip->Text(),     txtPhone->Text(),   txtFax->Text(),
            cboAcctType->Text(), txtDesc->Text(),    txtContact->Text(), cboUsers->Text()};
}

void frmAddBank::cmdClear_Click()
{
    lastSaved_.clear();
    cboBankName->setText(QString());
    cboAcctType->setText(QString());
    for (TextBox* t : {txtAddrOne, txtAddrTwo, txtCity, txtState, txtContact, txtPhone, txtFax,
                       txtZip, txtDesc})
        t->setText(QString());
}

void frmAddBank::cmdExit_Click()
{
    app().forms().unload<frmAddBank>();
    app().forms().show<frmBanks>();
}
