#include "categories/frmMove.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/StoredText.h"
#include "categories/PickedRows.h"
#include "categories/frmCategories.h"
#include "common/AutoComplete.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr quint32 BoxColour = Colours::Box;
constexpr quint32 GreyedColour = 0xC8C8C8;  // the desktop's scroll-bar grey

bool blankOrEmpty(const QString& t) { return t.isEmpty() || t == QLatin1String(" "); }

const QString NoHeading = QStringLiteral("No such Heading exists. Please choose from the list.");
const QString NoCategory = QStringLiteral("No such Category exists. Please choose from the list.");
const QString NoAccount = QStringLiteral("No such Account exists. Please choose from the list.");

// The name of a parent row, empty when there is none.
template <class Row> QString nameOf(const std::optional<Row>& row) { return row ? row->name : QString(); }

}  // namespace

frmMove::frmMove(App& app) : Form(app, "frmMove")
{
    setWindowTitle(QStringLiteral("Move"));
    // No maximise or minimise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(8205), twips(2460));
    setBackColor(this, Colours::Window);

    const QFont font = designFont("Bookman Old Style", 9.75, true);
    // Boxes and buttons keep the plain font, whatever the frame around them uses.
    const QFont plain = designFont("MS Sans Serif", 8.25);
    const Look box{plain, BoxColour};

    FrameMain = Layout(*this, this).mainFrame({0, 0, 8325, 2865});
    Layout ui(*this, FrameMain);

    FrameMoveCat = ui.frame("FrameMoveCat", {120, 120, 7935, 855}, "Move Category to New Heading", font);
    Layout category = ui.in(FrameMoveCat);
    Label1 = category.label("Label1", {120, 390, 1215, 255}, "Move:", font);
    cboMoveCat = category.combo("cboMoveCat", {840, 360, 2500, 315}, box);
    Label2 = category.label("Label2", {3480, 405, 495, 255}, "To:", font);
    cboNewHead = category.combo("cboNewHead", {3840, 360, 2500, 315}, box);
    cmdMoveCat = category.button("cmdMoveCat", {6480, 360, 1350, 315}, "Move Category", {plain});

    Frame1 = ui.frame("Frame1", {120, 1080, 7935, 855}, "Move Account to New Category", font);
    Layout account = ui.in(Frame1);
    Label3 = account.label("Label3", {120, 390, 615, 285}, "Move:", font);
    cboMoveAcct = account.combo("cboMoveAcct", {825, 360, 2500, 315}, box);
    Label4 = account.label("Label4", {3480, 405, 375, 255}, "To:", font);
    cboNewCat = account.combo("cboNewCat", {3840, 360, 2500, 315}, box);
    cmdMoveAcct = account.button("cmdMoveAcct", {6480, 360, 1350, 315}, "Move Account", {plain});

    for (ComboBox* b : {cboMoveCat, cboNewHead, cboMoveAcct, cboNewCat}) installAutoComplete(b);
    // The labels sit under the boxes that follow them; the boxes stay clickable.
    for (QLabel* l : {Label1, Label2, Label3, Label4}) l->lower();
    fitLabelGroup({Label1, Label2, Label3, Label4});

    cmdClear = ui.button("cmdClear", {5280, 2040, 1350, 315}, "Clear", {plain});
    cmdClose = ui.button("cmdClose", {6720, 2025, 1350, 315}, "Exit", {plain});

    // Clear takes the focus first, so that opening the window greys nothing.
    QWidget* order[] = {cmdClear, cmdClose, cmdMoveAcct, cboNewCat, cboMoveAcct, cmdMoveCat, cboNewHead, cboMoveCat};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    cmdClear->setFocus();

    auto onFocus = [this](ComboBox* b, void (frmMove::*h)()) {
        connect(b, &ComboBox::GotFocus, this, [this, h] { guard([this, h] { (this->*h)(); }); });
    };
    onFocus(cboMoveCat, &frmMove::cboMoveCat_GotFocus);
    onFocus(cboMoveAcct, &frmMove::cboMoveAcct_GotFocus);
    onFocus(cboNewHead, &frmMove::cboNewHead_GotFocus);
    onFocus(cboNewCat, &frmMove::cboNewCat_GotFocus);
    onClick(cmdMoveCat, [this] { cmdMoveCat_Click(); });
    onClick(cmdMoveAcct, [this] { cmdMoveAcct_Click(); });
    onClick(cmdClear, [this] { cmdClear_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmMove::Form_Load()
{
    guard([this] { load_cboMoveCat(); });
    guard([this] { load_cboMoveAcct(); });
}

void frmMove::Form_Resize() { PlaceWindow(*this); }

void frmMove::load_cboMoveCat()
{
    const QStringList names = Tree::distinctCategoryNames(app().db(), app().state().CurrentUser);
    cboMoveCat->Clear();
    for (const QString& name : names) cboMoveCat->AddItem(name);
}

void frmMove::load_cboMoveAcct()
{
    const QStringList names = Tree::distinctAccountNames(app().db(), app().state().CurrentUser);
    cboMoveAcct->Clear();
    for (const QString& name : names) cboMoveAcct->AddItem(name);
}

void frmMove::load_cboNewHead()
{
    const QStringList names = Tree::headingNamesBut(app().db(), app().state().CurrentUser, ParentCatNum);
    cboNewHead->Clear();
    for (const QString& name : names) cboNewHead->AddItem(name);
}

void frmMove::load_cboNewCat()
{
    const QStringList names =
        Tree::categoryNamesBut(app().db(), app().state().CurrentUser, ParentCatNum, ParentSubCatNum);
    cboNewCat->Clear();
    for (const QString& name : names) cboNewCat->AddItem(name);
}

void frmMove::grey(ComboBox* a, ComboBox* b)
{
    for (ComboBox* box : {a, b}) {
        box->setEnabled(false);
        setBackColor(box, GreyedColour);
    }
}

void frmMove::refuse(const QString& text) { app().dialogs().msgBox(text, Buttons::Ok, Icon::None); }

void frmMove::cboMoveCat_GotFocus() { grey(cboMoveAcct, cboNewCat); }

void frmMove::cboMoveAcct_GotFocus() { grey(cboMoveCat, cboNewHead); }

void frmMove::cboNewHead_GotFocus()
{
    const QString moving = cboMoveCat->Text();
    if (blankOrEmpty(moving)) return;
    Database& db = app().db();
    const QString user = app().state().CurrentUser;
    const auto category = Tree::findCategory(db, user, moving);
    if (!category) {
        cboNewHead->Clear();
        refuse(NoCategory);
        return;
    }
    ParentCatNum = category->cat;
    ParentHeadName = nameOf(Tree::headingAt(db, user, ParentCatNum));
    load_cboNewHead();
}

void frmMove::cboNewCat_GotFocus()
{
    const QString moving = cboMoveAcct->Text();
    if (blankOrEmpty(moving)) return;
    Database& db = app().db();
    const QString user = app().state().CurrentUser;
    const auto account = Tree::findAccount(db, user, moving);
    if (!account) {
        cboNewCat->Clear();
        refuse(NoAccount);
        return;
    }
    ParentCatNum = account->cat;
    ParentSubCatNum = account->sub;
    ParentCatName = nameOf(Tree::categoryAt(db, user, ParentCatNum, ParentSubCatNum));
    load_cboNewCat();
}

// The dialog shows names only: what a move acts on is the rows its boxes name as the press
// finds them, before the move waits for the file's write lock. The move compares them under
// the lock and takes the new number there; another program may have moved, renamed, swapped or
// deleted them, or taken the number, while it waited.
void frmMove::cmdMoveCat_Click()
{
    const QString moving = cboMoveCat->Text();
    const QString target = cboNewHead->Text();
    if (blankOrEmpty(moving) || blankOrEmpty(target)) return;
    Database& db = app().db();
    const QString user = app().state().CurrentUser;

    const auto category = Tree::findCategoryRow(db, user, moving);
    // Numbers below 1 are no category's: 0 would stand for every category of the heading.
    if (!category || category->cat < 1 || category->sub < 1) {
        refuse(NoCategory);
        return;
    }
    OldCatNum = category->cat;
    OldSubCatNum = category->sub;
    MoveDesc = category->desc;
    OldHeadName = nameOf(Tree::headingAt(db, user, OldCatNum));
    const auto heading = Tree::headingNamed(db, user, target);
    if (!heading) {
        refuse(NoHeading);
        return;
    }
    NewCatNum = heading->cat;
    if (NewCatNum == OldCatNum) {
        refuse(QStringLiteral("Category ") + inMessage(moving) + QStringLiteral(" is already a member of ") +
               inMessage(target) + QStringLiteral("."));
        return;
    }

    const QStringList picked = pickedValues(*category);
    const QString headingName = heading->name;
    const Tree::Stored<Tree::Category> moved = Tree::moveCategory(
        db, user, {OldCatNum, OldSubCatNum}, [&](const Tree::Category& now) { return pickedValues(now) == picked; },
        NewCatNum, [&](const Tree::Heading& now) { return now.name == headingName; });
    if (!moved) return changedElsewhere(moved.outcome == Tree::Outcome::HeadingChanged ? "heading" : "category");
    NewSubCatNum = moved.row.sub;
    // The move has landed; a failure to show it is reported and the move still counts.
    guard([&] { RegisterWindow::refresh(app()); });
    app().dialogs().msgBox(QStringLiteral("Catagory moved."), Buttons::Ok, Icon::Information);
    afterMove();
}

void frmMove::cmdMoveAcct_Click()
{
    const QString moving = cboMoveAcct->Text();
    const QString target = cboNewCat->Text();
    if (blankOrEmpty(moving) || blankOrEmpty(target)) return;
    Database& db = app().db();
    const QString user = app().state().CurrentUser;

    const auto account = Tree::findAccountRow(db, user, moving);
    // Numbers below 1 are no account's: 0 would stand for a whole category.
    if (!account || account->key.cat < 1 || account->key.sub < 1 || account->key.acct < 1) {
        refuse(NoAccount);
        return;
    }
    OldCatNum = account->key.cat;
    OldSubCatNum = account->key.sub;
    OldAcctNum = account->key.acct;
    MoveAcctType = account->type;
    MoveDesc = account->desc;
    MoveAcctDed = account->ded;
    OldCatName = nameOf(Tree::categoryAt(db, user, OldCatNum, OldSubCatNum));
    const auto category = Tree::findCategoryRow(db, user, target);
    if (!category) {
        refuse(NoCategory);
        return;
    }
    NewCatNum = category->cat;
    NewSubCatNum = category->sub;
    if (NewCatNum == OldCatNum && NewSubCatNum == OldSubCatNum) {
        refuse(QStringLiteral("Account ") + inMessage(moving) + QStringLiteral(" is already a member of ") +
               inMessage(target) + QStringLiteral("."));
        return;
    }

    const QStringList picked = pickedValues(*account);
    const QString categoryName = category->name;
    const Tree::Stored<Tree::Account> moved = Tree::moveAccount(
        db, user, account->key, [&](const Tree::Account& now) { return pickedValues(now) == picked; },
        {NewCatNum, NewSubCatNum}, [&](const Tree::Category& now) { return now.name == categoryName; });
    if (!moved) return changedElsewhere(moved.outcome == Tree::Outcome::CategoryChanged ? "category" : "account");
    NewAcctNum = moved.row.key.acct;
    guard([&] { RegisterWindow::refresh(app()); });
    app().dialogs().msgBox(QStringLiteral("Account moved."), Buttons::Ok, Icon::Information);
    afterMove();
}

void frmMove::changedElsewhere(const char* what)
{
    // The lists to move from are read again, and the categories window's tree if it is open.
    guard([this] { load_cboMoveCat(); });
    guard([this] { load_cboMoveAcct(); });
    if (frmCategories* c = app().forms().loaded<frmCategories>()) c->LoadTreeData();
    app().dialogs().msgBox(QStringLiteral("This %1 was changed or deleted elsewhere since it was picked, so nothing "
                                          "was moved. The lists now show the tree as it is.")
                               .arg(QLatin1String(what)),
                           Buttons::Ok, Icon::Exclamation);
}

void frmMove::afterMove()
{
    cmdClear_Click();
    // Loads the categories window hidden when it is not open (a move from the summary).
    app().forms().get<frmCategories>().LoadTreeData();
}

void frmMove::cmdClear_Click()
{
    for (ComboBox* b : {cboMoveCat, cboMoveAcct, cboNewHead, cboNewCat}) {
        b->setEnabled(true);
        setBackColor(b, BoxColour);
    }
    for (ComboBox* b : {cboMoveCat, cboMoveAcct, cboNewHead, cboNewCat}) b->setText(QString());
}

void frmMove::cmdClose_Click() { app().forms().unload(*this); }
