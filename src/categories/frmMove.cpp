#include "categories/frmMove.h"

#include "app/App.h"
#include "categories/TreeTransactions.h"
#include "categories/frmCategories.h"
#include "common/AutoComplete.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "datastore/Numbering.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"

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

}  // namespace

frmMove::frmMove(App& app) : Form(app, "frmMove")
{
    setWindowTitle(QStringLiteral("Move"));
    // No maximise or minimise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(8205), twips(2460));
    setBackColor(this, Colours::Window);

    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(0, 0, 8325, 2865));
    FrameMain->setFrameShape(QFrame::NoFrame);
    setBackColor(FrameMain, Colours::Window);

    const QFont font = designFont("Bookman Old Style", 9.75, true);
    // Boxes and buttons keep the plain font, whatever the frame around them uses.
    const QFont plain = designFont("MS Sans Serif", 8.25);
    auto group = [&](QGroupBox*& g, const char* name, const char* caption, int top) {
        g = make<QGroupBox>(name, FrameMain, QString::fromLatin1(caption));
        g->setGeometry(twipsRect(120, top, 7935, 855));
        g->setFont(font);
        setBackColor(g, Colours::Window);
    };
    auto label = [&](QLabel*& l, const char* name, QWidget* parent, const char* caption, const QRect& r) {
        l = make<QLabel>(name, parent, QString::fromLatin1(caption));
        l->setGeometry(r);
        l->setFont(font);
        setBackColor(l, Colours::Window);
        fitLabelText(l);
    };
    auto combo = [&](ComboBox*& b, const char* name, QWidget* parent, int left) {
        b = make<ComboBox>(name, parent);
        b->setGeometry(twipsRect(left, 360, 2500, 315));
        b->setFont(plain);
        setBackColor(b, BoxColour);
        installAutoComplete(b);
    };
    auto button = [&](QPushButton*& b, const char* name, QWidget* parent, const char* caption, const QRect& r) {
        b = make<QPushButton>(name, parent, QString::fromLatin1(caption));
        b->setGeometry(r);
        b->setFont(plain);
        b->setAutoDefault(false);
    };

    group(FrameMoveCat, "FrameMoveCat", "Move Category to New Heading", 120);
    label(Label1, "Label1", FrameMoveCat, "Move:", twipsRect(120, 390, 1215, 255));
    combo(cboMoveCat, "cboMoveCat", FrameMoveCat, 840);
    label(Label2, "Label2", FrameMoveCat, "To:", twipsRect(3480, 405, 495, 255));
    combo(cboNewHead, "cboNewHead", FrameMoveCat, 3840);
    button(cmdMoveCat, "cmdMoveCat", FrameMoveCat, "Move Category", twipsRect(6480, 360, 1350, 315));
    // The labels sit under the boxes that follow them; the boxes stay clickable.
    Label1->lower();
    Label2->lower();

    group(Frame1, "Frame1", "Move Account to New Category", 1080);
    label(Label3, "Label3", Frame1, "Move:", twipsRect(120, 390, 615, 285));
    combo(cboMoveAcct, "cboMoveAcct", Frame1, 825);
    label(Label4, "Label4", Frame1, "To:", twipsRect(3480, 405, 375, 255));
    combo(cboNewCat, "cboNewCat", Frame1, 3840);
    button(cmdMoveAcct, "cmdMoveAcct", Frame1, "Move Account", twipsRect(6480, 360, 1350, 315));
    Label3->lower();
    Label4->lower();
    fitLabelGroup({Label1, Label2, Label3, Label4});

    button(cmdClear, "cmdClear", FrameMain, "Clear", twipsRect(5280, 2040, 1350, 315));
    button(cmdClose, "cmdClose", FrameMain, "Exit", twipsRect(6720, 2025, 1350, 315));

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
    Query q(app().db(), "select distinct SubCatName from SubCategory where UID = ?1 order by SubCatName");
    q.bindAll(app().state().CurrentUser);
    cboMoveCat->Clear();
    while (q.next()) cboMoveCat->AddItem(q.text(0));
}

void frmMove::load_cboMoveAcct()
{
    Query q(app().db(), "select distinct AcctName from Account where UID = ?1 order by AcctName");
    q.bindAll(app().state().CurrentUser);
    cboMoveAcct->Clear();
    while (q.next()) cboMoveAcct->AddItem(q.text(0));
}

void frmMove::load_cboNewHead()
{
    Query q(app().db(), "select CatName from Category where CatNum <> ?1 and UID = ?2 order by CatName, rowid");
    q.bindAll(ParentCatNum, app().state().CurrentUser);
    cboNewHead->Clear();
    while (q.next()) cboNewHead->AddItem(q.text(0));
}

void frmMove::load_cboNewCat()
{
    Query q(app().db(), "select SubCatName from SubCategory where not (CatNum = ?1 and SubCatNum = ?2)"
                        " and UID = ?3 order by SubCatName, rowid");
    q.bindAll(ParentCatNum, ParentSubCatNum, app().state().CurrentUser);
    cboNewCat->Clear();
    while (q.next()) cboNewCat->AddItem(q.text(0));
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
    Query q(db, "select CatNum from SubCategory where fold(SubCatName) = fold(?1) and UID = ?2"
                " order by SubCatName = ?1 desc, rowid");
    q.bindAll(moving, user);
    if (!q.next()) {
        cboNewHead->Clear();
        refuse(NoCategory);
        return;
    }
    ParentCatNum = q.toInt(0);
    ParentHeadName = db.scalarText("select CatName from Category where CatNum = ?1 and UID = ?2 order by rowid",
                                   ParentCatNum, user);
    load_cboNewHead();
}

void frmMove::cboNewCat_GotFocus()
{
    const QString moving = cboMoveAcct->Text();
    if (blankOrEmpty(moving)) return;
    Database& db = app().db();
    const QString user = app().state().CurrentUser;
    Query q(db, "select CatNum, SubCatNum from Account where fold(AcctName) = fold(?1) and UID = ?2"
                " order by AcctName = ?1 desc, rowid");
    q.bindAll(moving, user);
    if (!q.next()) {
        cboNewCat->Clear();
        refuse(NoAccount);
        return;
    }
    ParentCatNum = q.toInt(0);
    ParentSubCatNum = q.toInt(1);
    ParentCatName = db.scalarText("select SubCatName from SubCategory where CatNum = ?1 and SubCatNum = ?2"
                                  " and UID = ?3 order by rowid",
                                  ParentCatNum, ParentSubCatNum, user);
    load_cboNewCat();
}

void frmMove::cmdMoveCat_Click()
{
    const QString moving = cboMoveCat->Text();
    const QString target = cboNewHead->Text();
    if (blankOrEmpty(moving) || blankOrEmpty(target)) return;
    Database& db = app().db();
    const QString user = app().state().CurrentUser;

    qint64 row = 0;
    QString name;
    {
        Query q(db, "select rowid, CatNum, SubCatNum, SubCatDesc, SubCatName from SubCategory"
                    " where fold(SubCatName) = fold(?1) and UID = ?2 order by SubCatName = ?1 desc, rowid");
        q.bindAll(moving, user);
        // Numbers below 1 are no category's: 0 would stand for every category of the heading.
        if (!q.next() || q.toInt(1) < 1 || q.toInt(2) < 1) {
            refuse(NoCategory);
            return;
        }
        row = q.integer(0);
        OldCatNum = q.toInt(1);
        OldSubCatNum = q.toInt(2);
        MoveDesc = q.text(3);
        name = q.text(4);
    }
    OldHeadName = db.scalarText("select CatName from Category where CatNum = ?1 and UID = ?2 order by rowid",
                                OldCatNum, user);
    {
        Query q(db, "select CatNum from Category where fold(CatName) = fold(?1) and UID = ?2"
                    " order by CatName = ?1 desc, rowid");
        q.bindAll(target, user);
        if (!q.next()) {
            refuse(NoHeading);
            return;
        }
        NewCatNum = q.toInt(0);
    }
    if (NewCatNum == OldCatNum) {
        refuse(QStringLiteral("Category ") + moving + QStringLiteral(" is already a member of ") + target +
               QStringLiteral("."));
        return;
    }
    NewSubCatNum = nextNumber(db, NumberKind::Category, user, NewCatNum);

    QSet<QString> banks;
    {
        Transaction tx(db);
        const TreeScope scope = treeScope(db, user, OldCatNum, OldSubCatNum);
        // Deleted and stored anew, so that it lists last under its new heading.
        db.exec("delete from SubCategory where rowid = ?1", row);
        db.exec("insert into SubCategory (CatNum, SubCatNum, SubCatName, SubCatDesc, UID)"
                " values (?1, ?2, ?3, ?4, ?5)",
                NewCatNum, NewSubCatNum, name, MoveDesc, user);
        db.exec("update Account set CatNum = ?1, SubCatNum = ?2 where CatNum = ?3 and SubCatNum = ?4 and UID = ?5",
                NewCatNum, NewSubCatNum, OldCatNum, OldSubCatNum, user);
        banks = renumberTreeTransactions(db, scope, NewCatNum, NewSubCatNum, 0);
        tx.commit();
    }
    // The move has landed; a failure to show it is reported and the move still counts.
    guard([&] { refreshAfterTreeChange(app(), banks); });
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

    qint64 row = 0;
    QString name;
    {
        Query q(db, "select rowid, CatNum, SubCatNum, AcctNum, AcctType, AcctDesc, AcctDed, AcctName"
                    " from Account where fold(AcctName) = fold(?1) and UID = ?2 order by AcctName = ?1 desc, rowid");
        q.bindAll(moving, user);
        // Numbers below 1 are no account's: 0 would stand for a whole category.
        if (!q.next() || q.toInt(1) < 1 || q.toInt(2) < 1 || q.toInt(3) < 1) {
            refuse(NoAccount);
            return;
        }
        row = q.integer(0);
        OldCatNum = q.toInt(1);
        OldSubCatNum = q.toInt(2);
        OldAcctNum = q.toInt(3);
        MoveAcctType = q.text(4);
        MoveDesc = q.text(5);
        MoveAcctDed = q.boolean(6);
        name = q.text(7);
    }
    OldCatName = db.scalarText("select SubCatName from SubCategory where CatNum = ?1 and SubCatNum = ?2"
                               " and UID = ?3 order by rowid",
                               OldCatNum, OldSubCatNum, user);
    {
        Query q(db, "select CatNum, SubCatNum from SubCategory where fold(SubCatName) = fold(?1) and UID = ?2"
                    " order by SubCatName = ?1 desc, rowid");
        q.bindAll(target, user);
        if (!q.next()) {
            refuse(NoCategory);
            return;
        }
        NewCatNum = q.toInt(0);
        NewSubCatNum = q.toInt(1);
    }
    if (NewCatNum == OldCatNum && NewSubCatNum == OldSubCatNum) {
        refuse(QStringLiteral("Account ") + moving + QStringLiteral(" is already a member of ") + target +
               QStringLiteral("."));
        return;
    }
    NewAcctNum = nextNumber(db, NumberKind::Account, user, NewCatNum, NewSubCatNum);

    QSet<QString> banks;
    {
        Transaction tx(db);
        const TreeScope scope = treeScope(db, user, OldCatNum, OldSubCatNum, OldAcctNum);
        db.exec("delete from Account where rowid = ?1", row);
        db.exec("insert into Account (CatNum, SubCatNum, AcctNum, AcctName, AcctType, AcctDesc, AcctDed, UID)"
                " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
                NewCatNum, NewSubCatNum, NewAcctNum, name, MoveAcctType, MoveDesc, MoveAcctDed, user);
        banks = renumberTreeTransactions(db, scope, NewCatNum, NewSubCatNum, NewAcctNum);
        tx.commit();
    }
    guard([&] { refreshAfterTreeChange(app(), banks); });
    app().dialogs().msgBox(QStringLiteral("Account moved."), Buttons::Ok, Icon::Information);
    afterMove();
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

void frmMove::cmdClose_Click() { app().forms().unload<frmMove>(); }
