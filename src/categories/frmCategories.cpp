#include "categories/frmCategories.h"

#include "app/App.h"
#include "app/Placement.h"
#include "categories/PickedRows.h"
#include "categories/frmAddCat.h"
#include "categories/frmHelpAddAcct.h"
#include "categories/frmHelpAddCat.h"
#include "categories/frmHelpAddSubCat.h"
#include "categories/frmMove.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/CaseFold.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"
#include "register/frmTransactions.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

const QString frmCategories::HeadingPrompt = QStringLiteral("Please choose a heading.");
const QString frmCategories::CategoryPrompt = QStringLiteral("Please choose a category.");
const QString frmCategories::AccountPrompt = QStringLiteral("Please choose an account.");

namespace {

// The tree's three pictures: a heading, a category, an account.
QIcon treePicture(int picture)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
    case 1: {  // a filing drawer
        p.setPen(QPen(QColor(90, 60, 0), 1));
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(1.5, 3.5, 13, 10));
        p.setBrush(QColor(255, 230, 150));
        p.drawRect(QRectF(5.5, 6.5, 5, 2));
        break;
    }
    case 2: {  // a folder
        QPainterPath tab;
        tab.moveTo(1.5, 4.5);
        tab.lineTo(6, 4.5);
        tab.lineTo(7.5, 6);
        tab.lineTo(14.5, 6);
        tab.lineTo(14.5, 13.5);
        tab.lineTo(1.5, 13.5);
        tab.closeSubpath();
        p.setPen(QPen(QColor(0, 60, 120), 1));
        p.setBrush(QColor(110, 170, 230));
        p.drawPath(tab);
        break;
    }
    default: {  // a ledger card
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(QColor(0, 128, 0), 1));
        for (int y = 5; y <= 11; y += 3) p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
        break;
    }
    }
    return QIcon(pm);
}

}  // namespace

frmCategories::frmCategories(App& app) : Form(app, "frmCategories")
{
    setWindowTitle(QStringLiteral("Categories"));
    // No minimise button and no task-bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackColor(this, Colours::Window);
    setSizeTwips(10755, 8250);
    setWindowState(Qt::WindowMaximized);

    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);
    const Look box{sans, NormalColour};

    FrameMain = Layout(*this, this).mainFrame({-15, 0, 10815, 8205});
    Layout ui(*this, FrameMain);
    ui.logoAndBanners(picLogo, Picture1, Picture2, 120, 3720, "Categories");

    cmdCatHelp = ui.button("cmdCatHelp", {3360, 840, 1215, 315}, "Heading Help", {sans});
    cmdSubCatHelp = ui.button("cmdSubCatHelp", {3360, 1440, 1215, 315}, "Category Help", {sans});
    cmdAcctHelp = ui.button("cmdAcctHelp", {3360, 2040, 1215, 315}, "Account Help", {sans});

    // The tree keeps the desktop's white ground, not the window's green.
    TreeView1 = ui.add<QTreeWidget>("TreeView1", {120, 2625, 4695, 4815});
    TreeView1->setToolTip(QStringLiteral("This shows all categories, sub-categories and accounts"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setFont(sans);
    setBackColor(TreeView1, Colours::White);
    setForeColor(TreeView1, Colours::Black);
    TreeView1->setMouseTracking(true);
    TreeView1->viewport()->setMouseTracking(true);
    TreeView1->viewport()->installEventFilter(this);

    // The three editing frames share one layout. Each frame's controls are made in the
    // order Tab walks them: the boxes, then the buttons, Clear last.
    FrameCat = ui.frame("FrameCat", {4920, 720, 5655, 2175}, "Heading", bookman);
    Layout heading = ui.in(FrameCat);
    Label1 = heading.label("Label1", {240, 360, 1335, 255}, "Name:", bookman);
    Label2 = heading.label("Label2", {240, 720, 1335, 255}, "Description:", bookman);
    cboCatName = heading.combo("cboCatName", {1680, 360, 3855, 315}, box);
    txtCatDesc = heading.textBox("txtCatDesc", {1680, 720, 3855, 285}, box);
    cmdSaveCat = heading.button("cmdSaveCat", {300, 1680, 1350, 315}, "Save Heading", {sans});
    cmdUpdCat = heading.button("cmdUpdCat", {2100, 1680, 1350, 315}, "Update Heading", {sans});
    cmdDelCat = heading.button("cmdDelCat", {3840, 1665, 1350, 315}, "Delete Heading", {sans});
    cmdClearCat = heading.button("cmdClearCat", {3840, 1200, 1350, 315}, "Clear", {sans});

    FrameSubCat = ui.frame("FrameSubCat", {4920, 3000, 5655, 2175}, "Category", bookman);
    Layout category = ui.in(FrameSubCat);
    Label3 = category.label("Label3", {240, 360, 1335, 255}, "Name:", bookman);
    Label4 = category.label("Label4", {240, 720, 1335, 255}, "Description:", bookman);
    cboSubCatName = category.combo("cboSubCatName", {1680, 360, 3855, 315}, box);
    txtSubCatDesc = category.textBox("txtSubCatDesc", {1680, 720, 3855, 285}, box);
    cmdSaveSubCat = category.button("cmdSaveSubCat", {300, 1680, 1350, 315}, "Save Category", {sans});
    cmdUpdSubCat = category.button("cmdUpdSubCat", {2100, 1680, 1350, 315}, "Update Category", {sans});
    cmdDelSubCat = category.button("cmdDelSubCat", {3840, 1680, 1350, 315}, "Delete Category", {sans});
    cmdClearSubCat = category.button("cmdClearSubCat", {3840, 1200, 1350, 315}, "Clear", {sans});

    FrameAccount = ui.frame("FrameAccount", {4920, 5280, 5655, 2175}, "Account", bookman);
    Layout account = ui.in(FrameAccount);
    Label5 = account.label("Label5", {240, 360, 1335, 255}, "Name:", bookman);
    Label6 = account.label("Label6", {240, 720, 1335, 255}, "Description:", bookman);
    cboAcctName = account.combo("cboAcctName", {1695, 360, 3855, 315}, box);
    txtAcctDesc = account.textBox("txtAcctDesc", {1680, 720, 3855, 285}, box);
    Label7 = account.label("Label7", {240, 1080, 615, 255}, "Type:", bookman);
    cboAcctType = account.combo("cboAcctType", {1680, 1065, 1275, 315}, box);
    Label8 = account.label("Label8", {3045, 1110, 495, 255}, "Ded.", bookman);
    chkDed = account.checkBox("chkDed", {3510, 1155, 200, 195}, {}, {std::nullopt, Colours::Window});
    fitLabelText(Label8);  // clear of the box beside it
    cmdSaveAcct = account.button("cmdSaveAcct", {300, 1680, 1350, 315}, "Save Account", {sans});
    cmdUpdAcct = account.button("cmdUpdAcct", {2100, 1680, 1350, 315}, "Update Account", {sans});
    cmdDelAcct = account.button("cmdDelAcct", {3840, 1680, 1350, 315}, "Delete Account", {sans});
    cmdClearAcct = account.button("cmdClearAcct", {3840, 1200, 1350, 315}, "Clear", {sans});
    chkDed->installEventFilter(this);
    cboAcctType->installEventFilter(this);

    cboCatName->setToolTip(QStringLiteral("Choose a category name"));
    txtCatDesc->setToolTip(QStringLiteral("Choose a description for this category"));
    txtSubCatDesc->setToolTip(QStringLiteral("Choose a description for this sub-category"));
    txtAcctDesc->setToolTip(QStringLiteral("Choose a description for this account"));
    cboAcctType->setToolTip(QStringLiteral("Choose an account type"));

    // The window buttons; Return lies beneath Exit and shows only while Exit is hidden.
    cmdExpand = ui.button("cmdExpand", {3480, 7680, 1350, 315}, "Expand Tree", {sans});
    cmdCollapse = ui.button("cmdCollapse", {4920, 7680, 1350, 315}, "Collapse Tree", {sans});
    cmdMove = ui.button("cmdMove", {6360, 7680, 1350, 315}, "Move", {sans});
    cmdClear = ui.button("cmdClear", {7800, 7680, 1350, 315}, "Clear All", {sans});
    cmdReturn = ui.button("cmdReturn", {9240, 7680, 1350, 315}, "&Return", {sans});
    cmdExit = ui.button("cmdExit", {9240, 7680, 1350, 315}, "Exit", {sans});
    cmdExit->raise();
    cmdReturn->hide();
    cmdExit->installEventFilter(this);

    wire();
}

void frmCategories::wire()
{
    auto keyPress = [this](int (frmCategories::*h)(int)) {
        return [this, h](int key) {
            int r = key;
            guard([&] { r = (this->*h)(key); });
            return r;
        };
    };
    auto on = [this](auto* sender, auto signal, void (frmCategories::*h)()) {
        connect(sender, signal, this, [this, h] { guard([this, h] { (this->*h)(); }); });
    };

    onClick(cmdCatHelp, [this] { cmdCatHelp_Click(); });
    onClick(cmdSubCatHelp, [this] { cmdSubCatHelp_Click(); });
    onClick(cmdAcctHelp, [this] { cmdAcctHelp_Click(); });
    onClick(cmdExpand, [this] { cmdExpand_Click(); });
    onClick(cmdCollapse, [this] { cmdCollapse_Click(); });
    onClick(cmdMove, [this] { cmdMove_Click(); });
    onClick(cmdClear, [this] { cmdClear_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
    onClick(cmdReturn, [this] { cmdReturn_Click(); });

    on(cboCatName, &ComboBox::Click, &frmCategories::cboCatName_Click);
    on(cboCatName, &ComboBox::Change, &frmCategories::cboCatName_Change);
    on(cboCatName, &ComboBox::LostFocus, &frmCategories::cboCatName_LostFocus);
    cboCatName->setKeyPress(keyPress(&frmCategories::cboCatName_KeyPress));
    on(txtCatDesc, &TextBox::GotFocus, &frmCategories::txtCatDesc_GotFocus);
    onClick(cmdSaveCat, [this] { cmdSaveCat_Click(); });
    onClick(cmdUpdCat, [this] { cmdUpdCat_Click(); });
    onClick(cmdDelCat, [this] { cmdDelCat_Click(); });
    onClick(cmdClearCat, [this] { cmdClearCat_Click(); });

    on(cboSubCatName, &ComboBox::GotFocus, &frmCategories::cboSubCatName_GotFocus);
    on(cboSubCatName, &ComboBox::Click, &frmCategories::cboSubCatName_Click);
    on(cboSubCatName, &ComboBox::Change, &frmCategories::cboSubCatName_Change);
    on(cboSubCatName, &ComboBox::LostFocus, &frmCategories::cboSubCatName_LostFocus);
    cboSubCatName->setKeyPress(keyPress(&frmCategories::cboSubCatName_KeyPress));
    on(txtSubCatDesc, &TextBox::GotFocus, &frmCategories::txtSubCatDesc_GotFocus);
    onClick(cmdSaveSubCat, [this] { cmdSaveSubCat_Click(); });
    onClick(cmdUpdSubCat, [this] { cmdUpdSubCat_Click(); });
    onClick(cmdDelSubCat, [this] { cmdDelSubCat_Click(); });
    onClick(cmdClearSubCat, [this] { cmdClearSubCat_Click(); });

    on(cboAcctName, &ComboBox::GotFocus, &frmCategories::cboAcctName_GotFocus);
    on(cboAcctName, &ComboBox::Click, &frmCategories::cboAcctName_Click);
    on(cboAcctName, &ComboBox::Change, &frmCategories::cboAcctName_Change);
    on(cboAcctName, &ComboBox::LostFocus, &frmCategories::cboAcctName_LostFocus);
    cboAcctName->setKeyPress(keyPress(&frmCategories::cboAcctName_KeyPress));
    on(cboAcctType, &ComboBox::GotFocus, &frmCategories::cboAcctType_GotFocus);
    on(txtAcctDesc, &TextBox::GotFocus, &frmCategories::txtAcctDesc_GotFocus);
    onClick(cmdSaveAcct, [this] { cmdSaveAcct_Click(); });
    onClick(cmdUpdAcct, [this] { cmdUpdAcct_Click(); });
    onClick(cmdDelAcct, [this] { cmdDelAcct_Click(); });
    onClick(cmdClearAcct, [this] { cmdClearAcct_Click(); });
}

bool frmCategories::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int shift = ((me->modifiers() & Qt::ShiftModifier) ? 1 : 0) |
                          ((me->modifiers() & Qt::ControlModifier) ? 2 : 0) |
                          ((me->modifiers() & Qt::AltModifier) ? 4 : 0);
        TreeView1_MouseMove(int(me->buttons()), shift, me->position().toPoint());
    } else if (watched == chkDed && event->type() == QEvent::FocusIn) {
        if (isRealFocusMove(static_cast<QFocusEvent*>(event)->reason())) guard([this] { chkDed_GotFocus(); });
    } else if (watched == cboAcctType && event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        guard([&] { cboAcctType_KeyUp(virtualKey(*ke), shiftState(*ke)); });
    } else if (watched == cmdExit && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
        // Return's access key must not reach it while Exit covers it.
        cmdReturn->setVisible(cmdExit->isHidden());
    }
    return Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load and placement

void frmCategories::Form_Load()
{
    guard([this] {
        LoadTreeData();
        load_cboCatName();
        load_cboAcctType();
        PlaceWindow(*this, PlaceOn::Load);
        Expand();
        for (QWidget* w : std::initializer_list<QWidget*>{cboCatName, txtCatDesc, cboSubCatName, txtSubCatDesc,
                                                          cboAcctName, txtAcctDesc, cboAcctType}) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
    });
}

void frmCategories::Form_Resize() { PlaceWindow(*this, PlaceOn::Resize); }

// ---------------------------------------------------------------- list fills

void frmCategories::load_cboCatName()
{
    guard([this] {
        const QStringList names = Tree::headingNames(app().db(), app().state().CurrentUser);
        cboCatName->Clear();
        for (const QString& name : names) cboCatName->AddItem(name);
    });
}

void frmCategories::load_cboSubCatName()
{
    guard([this] {
        const QStringList names = Tree::categoryNames(app().db(), app().state().CurrentUser, CurCatNum);
        cboSubCatName->Clear();
        for (const QString& name : names) cboSubCatName->AddItem(name);
    });
}

void frmCategories::load_cboAcctName()
{
    guard([this] {
        const std::vector<TreeItem> accounts =
            Tree::accounts(app().db(), app().state().CurrentUser, CurCatNum, CurSubCatNum);
        cboAcctName->Clear();
        for (const TreeItem& a : accounts) cboAcctName->AddItem(a.name);
    });
}

void frmCategories::load_cboAcctType()
{
    for (const char* t : {"Standard", "Revolving", "Installment"}) cboAcctType->AddItem(QString::fromLatin1(t));
}

// ---------------------------------------------------------------- clear procedures

void frmCategories::ClearCatFields()
{
    setBackColor(cboCatName, NormalColour);
    cboCatName->setText(QString());
    txtCatDesc->setText(QString());
}

void frmCategories::ClearSubCatFields()
{
    CurSubCatNum = 0;
    curCategory_ = {};
    cboSubCatName->setText(QString());
    txtSubCatDesc->setText(QString());
    setBackColor(cboSubCatName, NormalColour);
}

void frmCategories::ClearAcctFields()
{
    cboAcctType->setText(QString());
    cboAcctName->setText(QString());
    txtAcctDesc->setText(QString());
    chkDed->setValue(0);
    setBackColor(cboAcctName, NormalColour);
}

// ---------------------------------------------------------------- the rows picked

void frmCategories::notePicked()
{
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const auto values = [](const auto& row) { return row ? pickedValues(*row) : QStringList(); };
    pickedHeading_ = KeyCatNum != 0 ? values(Tree::headingAt(db, user, KeyCatNum)) : QStringList();
    pickedCategory_ = KeyCatNum != 0 && KeySubCatNum != 0 ? values(Tree::categoryAt(db, user, KeyCatNum, KeySubCatNum))
                                                          : QStringList();
    pickedAccount_ =
        KeyAcctNum != 0 ? values(Tree::accountAt(db, user, {KeyCatNum, KeySubCatNum, KeyAcctNum})) : QStringList();
}

void frmCategories::nameInUse(const QString& message)
{
    LoadTreeData();
    app().dialogs().msgBox(message, Buttons::Ok, Icon::None);
}

void frmCategories::changedElsewhere(Level level, const QString& done)
{
    static const char* const names[] = {"heading", "category", "account"};
    switch (level) {
    case Heading:
        KeyCatNum = 0;
        curHeading_ = {};
        ClearCatFields();
        load_cboCatName();
        break;
    case Category:
        KeySubCatNum = 0;
        KeySubCatName.clear();
        ClearSubCatFields();
        break;
    case Account:
        KeyAcctNum = 0;
        KeyAcctName.clear();
        ClearAcctFields();
        break;
    }
    LoadTreeData();
    app().dialogs().msgBox(QStringLiteral("This %1 was changed or deleted elsewhere since it was picked, so nothing "
                                          "was %2. The window now shows the tree as it is.")
                               .arg(QLatin1String(names[level]), done),
                           Buttons::Ok, Icon::Exclamation);
}

// ---------------------------------------------------------------- empty-parent prompts

ComboBox* frmCategories::nameBox(Level level) const
{
    switch (level) {
    case Heading: return cboCatName;
    case Category: return cboSubCatName;
    case Account: break;
    }
    return cboAcctName;
}

namespace {
const QString& promptOf(int level)
{
    switch (level) {
    case 0: return frmCategories::HeadingPrompt;
    case 1: return frmCategories::CategoryPrompt;
    default: return frmCategories::AccountPrompt;
    }
}
}  // namespace

bool frmCategories::isEmptyName(Level level) const
{
    const QString t = nameBox(level)->Text().trimmed();
    return isNoName(t) || t == promptOf(level);
}

void frmCategories::prompt(Level level)
{
    ComboBox* box = nameBox(level);
    box->setText(promptOf(level));
    setBackColor(box, AlarmColour);
}

bool frmCategories::promptIfEmpty(std::initializer_list<Level> levels)
{
    for (Level l : levels) {
        if (isEmptyName(l)) {
            prompt(l);
            return true;
        }
    }
    return false;
}

bool frmCategories::promptIfParentMissing(Level level)
{
    // The rows the boxes stand for since their numbers were taken; a box whose text changed
    // since takes the row its name names now.
    numberHeading();
    if (curHeading_.values.isEmpty()) {
        prompt(Heading);
        return true;
    }
    if (level != Account) return false;
    numberCategory();
    if (curCategory_.values.isEmpty()) {
        prompt(Category);
        return true;
    }
    return false;
}

void frmCategories::stripApostrophes(ComboBox* box)
{
    QString t = box->Text();
    if (!t.contains(QLatin1Char('\''))) return;
    t.remove(QLatin1Char('\''));
    box->setText(t);
}

// ---------------------------------------------------------------- window buttons

void frmCategories::cmdClear_Click()
{
    cboCatName->setText(QString());
    txtCatDesc->setText(QString());
    cboSubCatName->setText(QString());
    txtSubCatDesc->setText(QString());
    cboAcctType->setText(QString());
    cboAcctName->setText(QString());
    txtAcctDesc->setText(QString());
    chkDed->setValue(0);
}

void frmCategories::cmdExit_Click()
{
    app().forms().get<frmTransactions>().load_cboFlexName();
    // The register shows the file as the tree's changes, and any other program's, left it.
    RegisterWindow::show(app());
    app().forms().unload(*this);
}

void frmCategories::cmdMove_Click() { app().forms().show<frmMove>(); }

void frmCategories::cmdReturn_Click()
{
    app().forms().show<frmAddCat>();
    app().forms().unload(*this);
}

void frmCategories::cmdCatHelp_Click() { app().forms().show<frmHelpAddCat>(); }
void frmCategories::cmdSubCatHelp_Click() { app().forms().show<frmHelpAddSubCat>(); }
void frmCategories::cmdAcctHelp_Click() { app().forms().show<frmHelpAddAcct>(); }

void frmCategories::refreshRegister(bool clearGrid)
{
    if (clearGrid)
        if (frmTransactions* main = app().forms().loaded<frmTransactions>()) main->MSHFlexGridTrans->Clear();
    RegisterWindow::refresh(app());
}

// ---------------------------------------------------------------- the tree

void frmCategories::LoadTreeData()
{
    guard([this] {
        TreeView1->clear();
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        std::vector<TreeItem> headings = Tree::headings(db, user);
        // Headings show in alphabetical order; what lies under them keeps the order it was
        // entered in.
        std::stable_sort(headings.begin(), headings.end(), [](const TreeItem& a, const TreeItem& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        const QIcon headingPicture = treePicture(1), categoryPicture = treePicture(2), accountPicture = treePicture(3);
        for (const TreeItem& h : headings) {
            auto* headNode = new QTreeWidgetItem(TreeView1, QStringList(h.name));
            headNode->setData(0, Qt::UserRole, h.number);
            headNode->setIcon(0, headingPicture);
            for (const TreeItem& c : Tree::categories(db, user, h.number)) {
                auto* catNode = new QTreeWidgetItem(headNode, QStringList(c.name));
                catNode->setData(0, Qt::UserRole, c.number);
                catNode->setIcon(0, categoryPicture);
                for (const TreeItem& a : Tree::accounts(db, user, h.number, c.number)) {
                    auto* acctNode = new QTreeWidgetItem(catNode, QStringList(a.name));
                    acctNode->setData(0, Qt::UserRole, a.number);
                    acctNode->setIcon(0, accountPicture);
                }
            }
        }
    });
}

void frmCategories::Expand()
{
    guard([this] {
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setExpanded(true);
    });
}

void frmCategories::Collapse()
{
    guard([this] {
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setExpanded(false);
    });
}

void frmCategories::cmdExpand_Click() { Expand(); }
void frmCategories::cmdCollapse_Click() { Collapse(); }

void frmCategories::TreeView1_MouseMove(int, int, const QPoint& pos)
{
    guard([&] {
        QTreeWidgetItem* node = TreeView1->itemAt(pos);
        if (!node) return;
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        // Only the signed-in user's accounts: a node whose text names none of them (a heading,
        // a category, another user's account name) changes nothing.
        const auto account = Tree::findAccountRow(db, user, node->text(0));
        if (!account) return;
        struct Hover {
            bool& flag;
            explicit Hover(bool& f) : flag(f) { flag = true; }
            ~Hover() { flag = false; }
        } hover(hovering_);

        CurCatNum = KeyCatNum = account->key.cat;
        CurSubCatNum = KeySubCatNum = account->key.sub;
        KeyAcctNum = account->key.acct;
        notePicked();
        cboAcctName->setText(account->name);
        txtAcctDesc->setText(account->desc);
        cboAcctType->setText(account->type);
        chkDed->setValue(account->ded ? 1 : 0);

        // A box the hover does not write (a parent the account no longer has) keeps its text
        // and stands for no row until its name is looked up again.
        curCategory_ = {};
        curHeading_ = {};
        const auto category = Tree::categoryAt(db, user, CurCatNum, CurSubCatNum);
        if (!category) return;
        cboSubCatName->setText(category->name);
        txtSubCatDesc->setText(category->desc);
        curCategory_ = {true, pickedValues(*category)};
        const auto heading = Tree::headingAt(db, user, CurCatNum);
        if (!heading) return;
        cboCatName->setText(heading->name);
        txtCatDesc->setText(heading->desc);
        curHeading_ = {true, pickedValues(*heading)};
    });
}
