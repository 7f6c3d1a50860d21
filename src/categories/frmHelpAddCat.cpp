#include "categories/frmHelpAddCat.h"

#include "app/App.h"
#include "app/Placement.h"
#include "categories/frmHelpAddSubCat.h"
#include "common/Colours.h"
#include "common/Style.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

namespace HelpPage {

namespace {

// The tree's three pictures: a heading, a category and an account.
QIcon nodeIcon(int level)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    switch (level) {
    case 1:  // a bound ledger
        p.setBrush(QColor(30, 90, 170));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setPen(QPen(QColor(240, 220, 120), 1.5));
        p.drawLine(QPointF(5, 5), QPointF(11, 5));
        p.drawLine(QPointF(5, 8), QPointF(11, 8));
        break;
    case 2:  // a folder
        p.setBrush(QColor(235, 195, 80));
        p.drawRect(QRectF(1.5, 3.5, 6, 3));
        p.drawRect(QRectF(1.5, 5.5, 13, 8));
        break;
    default:  // a page
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        for (int y = 5; y <= 11; y += 3) p.drawLine(5, y, 11, y);
        break;
    }
    return QIcon(pm);
}

void addNodes(QTreeWidget* tree, QTreeWidgetItem* parent, const std::vector<Node>& nodes, int level)
{
    for (const Node& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setIcon(0, nodeIcon(level));
        if (n.hasHiddenChildren && n.children.empty()) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        addNodes(tree, item, n.children, level + 1);
        item->setExpanded(n.expanded);
        if (n.selected) item->setSelected(true);
    }
}

}  // namespace

void setUpWindow(Form& w, const QString& caption, int width, int height, bool sizable)
{
    w.setWindowTitle(caption);
    w.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (sizable)
        w.setSizeTwips(width, height);
    else
        w.setFixedSize(twips(width), twips(height));
    setBackColor(&w, Colours::Window);
}

QFrame* frame(Form& w, const char* name, int left, int top)
{
    auto* f = new QFrame(&w);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(twipsRect(left, top, 9390, 8790));
    f->setFrameShape(QFrame::NoFrame);
    setBackColor(f, Colours::Box);
    return f;
}

QLabel* title(QWidget* frame, const char* name, const QRect& r, const QString& text)
{
    auto* l = new QLabel(text, frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    setBackColor(l, Colours::Box);
    fitLabelText(l);
    return l;
}

QLabel* paragraph(QWidget* frame, const char* name, const QRect& r, const QString& text)
{
    auto* l = new QLabel(text, frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(designFont(QStringLiteral("Bookman Old Style"), 9.75, true));
    setBackColor(l, Colours::Box);
    fitLabelText(l);
    return l;
}

QTreeWidget* exampleTree(QWidget* frame, const char* name, int top, const std::vector<Node>& headings)
{
    auto* tree = new QTreeWidget(frame);
    tree->setObjectName(QString::fromLatin1(name));
    tree->setGeometry(twipsRect(240, top, 4800, 4920));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(true);
    tree->setIndentation(19);
    tree->setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25));
    QPalette pal = tree->palette();
    pal.setColor(QPalette::Base, Qt::white);
    tree->setPalette(pal);
    addNodes(tree, nullptr, headings, 1);
    // A picture of the tree: it shows, it does not answer the mouse or the keyboard.
    tree->setFocusPolicy(Qt::NoFocus);
    tree->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    return tree;
}

QPushButton* button(Form& w, const char* name, const QString& caption, int left)
{
    auto* b = new QPushButton(caption, &w);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(left, 9000, 1350, 315));
    b->setAutoDefault(false);
    return b;
}

}  // namespace HelpPage

using namespace HelpPage;

frmHelpAddCat::frmHelpAddCat(App& app) : Form(app, "frmHelpAddCat")
{
    setUpWindow(*this, QStringLiteral("Add Category Help"), 9645, 9405, true);
    FrameAddCatHelp = frame(*this, "FrameAddCatHelp", 120, 105);
    QFrame* f = FrameAddCatHelp;

    lblAddCatHelp1 = title(f, "lblAddCatHelp1", twipsRect(240, 120, 2415, 375), QStringLiteral("Adding Headings:"));
    lblAddCatHelp2 = paragraph(
        f, "lblAddCatHelp2", twipsRect(240, 510, 9015, 555),
        QStringLiteral("Headings are the general groupings of your finances. They stand for the broad areas of "
                       "money flowing into and out of your bank accounts, at the highest level of your tree."));
    lblAddCatHelp3 =
        paragraph(f, "lblAddCatHelp3", twipsRect(255, 1035, 9015, 600),
                  QStringLiteral("Headings help organize your payments and deposits into a format that is easy to "
                                 "understand. They show where your money goes and help you follow a budget."));
    picCatHelp = exampleTree(
        f, "picCatHelp", 1665,
        {{QStringLiteral("Business"), false, false, {}, true}, {QStringLiteral("Household"), false, false, {}, true}});
    Label1 = paragraph(f, "Label1", twipsRect(5190, 1665, 4035, 1020),
                       QStringLiteral("In this example, the headings 'Business' and 'Household' stand for the "
                                      "general groups of income and expense."));
    Label6 = paragraph(f, "Label6", twipsRect(5190, 2685, 3900, 1425),
                       QStringLiteral("You can add as many headings as you wish, but it is best to keep your "
                                      "entries simple. One heading for each entity is generally enough; here the "
                                      "entities are Business and Household."));
    Label3 = paragraph(f, "Label3", twipsRect(5190, 4215, 3855, 2370),
                       QStringLiteral("For headings, it's wise to avoid using 'Income' and 'Expenses' when you "
                                      "manage more than one bank account with Zentaro Fundlore. The way you "
                                      "arrange your headings decides much of how your expenses are grouped and "
                                      "graphed elsewhere in the program."));
    Label2 = paragraph(f, "Label2", twipsRect(240, 6600, 9030, 585),
                       QStringLiteral("Although you are free to organize your headings any way you wish, take a "
                                      "moment to think about how you want your finances arranged before "
                                      "you begin."));
    Label4 = paragraph(f, "Label4", twipsRect(240, 7170, 9015, 1005),
                       QStringLiteral("Feel free to experiment with your headings. You can give them other names, "
                                      "and move categories and accounts, without losing the data you have "
                                      "entered. Be careful, though: deleting a heading deletes all data "
                                      "associated with it."));
    Label5 = paragraph(f, "Label5", twipsRect(240, 8235, 9015, 510),
                       QStringLiteral("See the Zentaro Fundlore help file for more information. \"Next\" leads "
                                      "on to categories."));

    cmdToSCatHelp = button(*this, "cmdToSCatHelp", QStringLiteral("Next"), 120);
    cmdCloseAddCatHelp = button(*this, "cmdCloseAddCatHelp", QStringLiteral("Close"), 8175);
    onClick(cmdToSCatHelp, [this] { cmdToSCatHelp_Click(); });
    onClick(cmdCloseAddCatHelp, [this] { cmdCloseAddCatHelp_Click(); });
}

void frmHelpAddCat::Form_Load() { PlaceWindow(*this, PlaceOn::Load); }

void frmHelpAddCat::Form_Resize() { PlaceWindow(*this, PlaceOn::Resize); }

void frmHelpAddCat::cmdToSCatHelp_Click()
{
    app().forms().show<frmHelpAddSubCat>();
    app().forms().unload(*this);
}

void frmHelpAddCat::cmdCloseAddCatHelp_Click() { app().forms().unload(*this); }
