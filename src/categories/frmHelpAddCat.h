#pragma once
#include "app/Form.h"

#include <QStringList>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The help page on headings, first of the three pages on the account tree
// (headings, categories, accounts); Next leads to the categories page.
class frmHelpAddCat : public Form {
    Q_OBJECT
public:
    explicit frmHelpAddCat(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void cmdToSCatHelp_Click();
    void cmdCloseAddCatHelp_Click();

    QFrame* FrameAddCatHelp;
    QLabel *lblAddCatHelp1, *lblAddCatHelp2, *lblAddCatHelp3;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    QTreeWidget* picCatHelp;
    QPushButton *cmdToSCatHelp, *cmdCloseAddCatHelp;
};

// What the three help pages share: the window, the frame, the texts and the
// example tree, drawn as the categories window draws its tree.
namespace HelpPage {

// One node of an example tree: its level (1 heading, 2 category, 3 account),
// whether it shows open, and its children.
struct Node {
    Node(QString t, bool open = false, bool chosen = false, std::vector<Node> below = {}, bool hidden = false)
        : text(std::move(t)), expanded(open), selected(chosen), children(std::move(below)), hasHiddenChildren(hidden)
    {}
    QString text;
    bool expanded;
    bool selected;
    std::vector<Node> children;
    // A node drawn closed but with children below it, as an account tree shows them.
    bool hasHiddenChildren;
};

// The window: caption, outer size in twips, sizable or fixed, the program's green,
// no minimise or maximise button, not in the task bar.
void setUpWindow(Form& w, const QString& caption, int width, int height, bool sizable);
QFrame* frame(Form& w, const char* name, int left, int top);
QLabel* title(QWidget* frame, const char* name, const QRect& r, const QString& text);
QLabel* paragraph(QWidget* frame, const char* name, const QRect& r, const QString& text);
QTreeWidget* exampleTree(QWidget* frame, const char* name, int top, const std::vector<Node>& headings);
QPushButton* button(Form& w, const char* name, const QString& caption, int left);

}  // namespace HelpPage
