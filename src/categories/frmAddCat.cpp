#include "categories/frmAddCat.h"

#include "app/App.h"
#include "app/Placement.h"
#include "categories/frmCategories.h"
#include "common/AutoComplete.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/CaseFold.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString HeadingPrompt = QStringLiteral("< Choose Heading >");
const QString CategoryPrompt = QStringLiteral("< Choose Category >");

}  // namespace

const QString frmAddCat::AccountInUse =
    QStringLiteral("This account name is already in use. Please choose another account name.");

frmAddCat::frmAddCat(App& app) : Form(app, "frmAddCat")
{
    setWindowTitle(QStringLiteral("Add Transaction to Account"));
    // No maximise or minimise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStaysAboveMainWindow(true);
    setFixedSize(twips(7635), twips(1515));
    setBackColor(this, Colours::Window);

    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const Look box{std::nullopt, Colours::Box};

    FrameMain = Layout(*this, this).mainFrame({0, 0, 7750, 1920});
    Layout ui(*this, FrameMain);
    Label3 = ui.label("Label3", {120, 120, 5295, 255}, "Please choose category for this account.", bookman);
    Label1 = ui.label("Label1", {120, 600, 1095, 375}, "Heading:", bookman);
    cboCat = ui.combo("cboCat", {1080, 600, 2535, 315}, box);
    cboCat->setText(HeadingPrompt);
    Label2 = ui.label("Label2", {3720, 600, 1095, 375}, "Category:", bookman);
    cboSubCat = ui.combo("cboSubCat", {4800, 600, 2655, 315}, box);
    cboSubCat->setText(CategoryPrompt);
    for (ComboBox* b : {cboCat, cboSubCat}) installAutoComplete(b);
    fitLabelGroup({Label1, Label2});
    cmdNewCat = ui.button("cmdNewCat", {1800, 1080, 1350, 315}, "New Category");
    cmdClear = ui.button("cmdClear", {3240, 1080, 1335, 315}, "Clear");
    cmdAdd = ui.button("cmdAdd", {4680, 1080, 1350, 315}, "Add");
    cmdClose = ui.button("cmdClose", {6120, 1080, 1350, 315}, "Close");

    // Clear takes the focus first, so that no list is read before the user asks for it.
    QWidget* order[] = {cmdClear, cmdNewCat, cmdClose, cmdAdd, cboSubCat, cboCat};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    cmdClear->setFocus();

    connect(cboCat, &ComboBox::GotFocus, this, [this] { guard([this] { cboCat_GotFocus(); }); });
    connect(cboCat, &ComboBox::Click, this, [this] { guard([this] { cboCat_Click(); }); });
    connect(cboSubCat, &ComboBox::GotFocus, this, [this] { guard([this] { cboSubCat_GotFocus(); }); });
    connect(cboSubCat, &ComboBox::Click, this, [this] { guard([this] { cboSubCat_Click(); }); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdClear, [this] { cmdClear_Click(); });
    onClick(cmdNewCat, [this] { cmdNewCat_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmAddCat::Form_Resize() { PlaceWindow(*this); }

void frmAddCat::cboCat_GotFocus()
{
    // Only the user's own headings: another user's name could not be chosen anyway.
    const QStringList names = Tree::headingNames(app().db(), app().state().CurrentUser);
    cboCat->Clear();
    for (const QString& name : names) cboCat->AddItem(name);
}

void frmAddCat::cboCat_Click()
{
    const auto heading = Tree::headingNumber(app().db(), app().state().CurrentUser, cboCat->Text());
    if (!heading) return;
    AddCatNum = *heading;
    fillCategories(AddCatNum);
}

void frmAddCat::fillCategories(int cat)
{
    const std::vector<TreeItem> categories = Tree::categories(app().db(), app().state().CurrentUser, cat);
    cboSubCat->Clear();
    for (const TreeItem& c : categories) cboSubCat->AddItem(c.name);
    listedCatNum_ = cat;
}

// A heading completed by the type-ahead, or typed whole, is not picked from the list,
// so no Click has read its categories: the list would stay empty or show another
// heading's, and the type-ahead here would have nothing to offer.
void frmAddCat::cboSubCat_GotFocus()
{
    const auto cat = Tree::headingNumber(app().db(), app().state().CurrentUser, cboCat->Text());
    if (!cat) return;
    if (*cat != listedCatNum_) fillCategories(*cat);
}

void frmAddCat::cboSubCat_Click()
{
    // Under the heading picked first, else anywhere in the user's tree.
    const auto category = Tree::findCategoryRow(app().db(), app().state().CurrentUser, cboSubCat->Text(), AddCatNum);
    if (category) AddSubCatNum = category->sub;
}

void frmAddCat::cmdAdd_Click()
{
    Dialogs& dlg = app().dialogs();
    Database& db = app().db();
    const QString user = app().state().CurrentUser;
    auto say = [&](const char* text) { dlg.msgBox(QString::fromLatin1(text), Buttons::Ok, Icon::None); };
    frmTransactions& main = app().forms().get<frmTransactions>();

    // The save trimmed the payee before it showed this window; the entry may have been
    // emptied meanwhile.
    const QString payee = main.cboFlexName->Text().trimmed();
    if (isNoName(payee)) {
        say("You must choose a 'Payor/Payee' name.");
        return;
    }

    // An account of that name made meanwhile (through New Category) is the one to use:
    // a second account of the same name would make the payee ambiguous.
    if (const auto made = Tree::findAccount(db, user, payee)) {
        AddCatNum = made->cat;
        AddSubCatNum = made->sub;
        AddAcctNum = made->acct;
        AddAcctName = payee;
        resumeSave();
        return;
    }
    const QString heading = cboCat->Text().trimmed();
    if (heading.isEmpty() || heading == HeadingPrompt) {
        say("Please choose a heading.");
        cmdClear_Click();
        return;
    }
    const QString category = cboSubCat->Text().trimmed();
    if (category.isEmpty() || category == CategoryPrompt) {
        say("Please choose a category.");
        cmdClear_Click();
        return;
    }

    // The rows the names shown name now: the type-ahead can complete a name without a pick
    // from the list, and the user can type over a pick. The add goes under them only while
    // the file holds them so, under its write lock.
    const auto headingRow = Tree::headingNamed(db, user, heading);
    if (!headingRow) {
        say("No such Heading exists. Please choose from the list.");
        return;
    }
    const auto categoryRow = Tree::categoryNamed(db, user, headingRow->cat, category);
    if (!categoryRow) {
        say("No such Category exists. Please choose from the list.");
        return;
    }

    // The account first: the register gets its numbers only once it is stored. Its number,
    // and whether its name is one of the user's or reads as one (in letters of another
    // script), are taken in the add's own transaction.
    const QString headingName = headingRow->name, categoryName = categoryRow->name;
    const Tree::Stored<Tree::Account> stored = Tree::addAccount(
        db, user,
        {0, {headingRow->cat, categoryRow->sub, 0}, payee, QStringLiteral("Standard"), QStringLiteral(" "), false},
        [&](const Tree::Heading& now) { return now.name == headingName; },
        [&](const Tree::Category& now) { return now.name == categoryName; });
    switch (stored.outcome) {
    case Tree::Outcome::Done: break;
    case Tree::Outcome::NameTaken: dlg.msgBox(AccountInUse, Buttons::Ok, Icon::None); return;
    default:
        dlg.msgBox(QStringLiteral("This %1 was changed or deleted elsewhere since it was picked, so nothing was saved. "
                                  "Please choose from the list again.")
                       .arg(stored.outcome == Tree::Outcome::HeadingChanged ? QLatin1String("heading")
                                                                            : QLatin1String("category")),
                   Buttons::Ok, Icon::Exclamation);
        cmdClear_Click();
        return;
    }
    AddCatNum = stored.row.key.cat;
    AddSubCatNum = stored.row.key.sub;
    AddAcctNum = stored.row.key.acct;
    AddAcctName = payee;
    dlg.msgBox(QStringLiteral("New account created."), Buttons::Ok, Icon::Information);
    resumeSave();
}

void frmAddCat::resumeSave()
{
    // The save runs to its end here; after "Record Saved" it unloads this window,
    // which lives on until this handler has returned.
    app().forms().get<frmTransactions>().resumeSaveWithAccount({AddCatNum, AddSubCatNum, AddAcctNum}, AddAcctName);
}

void frmAddCat::cmdClear_Click()
{
    cboCat->setText(HeadingPrompt);
    cboSubCat->setText(CategoryPrompt);
}

void frmAddCat::cmdNewCat_Click()
{
    frmCategories& c = app().forms().show<frmCategories>();
    // Return, beneath Exit, leads back here.
    c.cmdExit->setVisible(false);
    c.cmdReturn->setVisible(true);
    app().forms().hide<frmAddCat>();
}

void frmAddCat::cmdClose_Click()
{
    if (frmTransactions* main = app().forms().loaded<frmTransactions>()) main->forgetHandedAccount();
    // A categories window that is not open is not loaded just to show its Exit again:
    // the next opening loads it afresh with Exit in place.
    if (frmCategories* c = app().forms().loaded<frmCategories>()) c->cmdExit->setVisible(true);
    app().forms().unload(*this);
}
