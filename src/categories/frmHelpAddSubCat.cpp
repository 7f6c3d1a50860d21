#include "categories/frmHelpAddSubCat.h"

#include "app/App.h"
#include "app/Placement.h"
#include "categories/frmHelpAddAcct.h"
#include "categories/frmHelpAddCat.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace HelpPage;

frmHelpAddSubCat::frmHelpAddSubCat(App& app) : Form(app, "frmHelpAddSubCat")
{
    setUpWindow(*this, QStringLiteral("Add Category Help"), 9675, 9435, false);
    FrameAddSubCatHelp = frame(*this, "FrameAddSubCatHelp", 120, 105);
    QFrame* f = FrameAddSubCatHelp;

    lblAddSubCatHelp1 =
        title(f, "lblAddSubCatHelp1", twipsRect(240, 90, 3015, 375), QStringLiteral("Adding Categories:"));
    lblAddSubCatHelp2 = paragraph(f, "lblAddSubCatHelp2", twipsRect(240, 525, 9030, 495),
                                  QStringLiteral("Categories are subsets of headings. Household might have Mortgage "
                                                 "or Utilities."));
    Label1 = paragraph(f, "Label1", twipsRect(240, 1050, 9000, 750),
                       QStringLiteral("Categories help identify special types of payments associated with a "
                                      "heading. They set types of payments and deposits apart, for greater "
                                      "control of your money."));
    auto closed = [](const char* text) { return Node{QString::fromLatin1(text), false, false, {}, true}; };
    picSubCatHelp = exampleTree(
        f, "picSubCatHelp", 1860,
        {{QStringLiteral("Business"),
          true,
          true,
          {closed("Office Rent"), closed("Office Supplies"), closed("Employee Payroll"), closed("Misc. Expenses")}},
         {QStringLiteral("Household"),
          true,
          false,
          {closed("Utilities"), closed("Automobile"), closed("Mortgage"), closed("Maintinance")}}});
    Label2 = paragraph(f, "Label2", twipsRect(5190, 1860, 3885, 1275),
                       QStringLiteral("In this example, the categories represent the different areas of money "
                                      "flow. At this level you set up each source of income and expense."));
    Label3 = paragraph(f, "Label3", twipsRect(5190, 3165, 4005, 1455),
                       QStringLiteral("Here we have just outlined areas of expense for both headings. You can "
                                      "outline areas of income as well: you may have several sources of income "
                                      "as well as several expenses."));
    Label4 = paragraph(f, "Label4", twipsRect(5190, 4710, 4050, 1995),
                       QStringLiteral("Also, try not to use the simple categories of 'Expenses' and 'Income'. "
                                      "Zentaro Fundlore analyses the flow of money into and out of your bank "
                                      "accounts by category, so it is best to itemise each source of income "
                                      "and expense."));
    Label5 = paragraph(f, "Label5", twipsRect(240, 6810, 9015, 1215),
                       QStringLiteral("Remember, as with headings, you can adjust your work without loss of data. "
                                      "You can move a category to another heading, give it another name, or "
                                      "delete it to start over. Be careful: deleting a category erases "
                                      "everything under it, all of its accounts and their transactions."));
    Label6 = paragraph(f, "Label6", twipsRect(240, 8040, 9060, 720),
                       QStringLiteral("For more information about categories see the Zentaro Fundlore help file. "
                                      "Press \"Back\" to read about headings, or \"Next\" to read about "
                                      "accounts."));

    cmdBack = button(*this, "cmdBack", QStringLiteral("Back"), 120);
    cmdNext = button(*this, "cmdNext", QStringLiteral("Next"), 1575);
    cmdCloseAddSubCatHelp = button(*this, "cmdCloseAddSubCatHelp", QStringLiteral("Close"), 8175);
    onClick(cmdBack, [this] { cmdBack_Click(); });
    onClick(cmdNext, [this] { cmdNext_Click(); });
    onClick(cmdCloseAddSubCatHelp, [this] { cmdCloseAddSubCatHelp_Click(); });
}

void frmHelpAddSubCat::Form_Load() { PlaceWindow(*this, PlaceOn::Load); }

void frmHelpAddSubCat::Form_Resize() { PlaceWindow(*this, PlaceOn::Resize); }

void frmHelpAddSubCat::cmdBack_Click()
{
    app().forms().show<frmHelpAddCat>();
    app().forms().unload(*this);
}

void frmHelpAddSubCat::cmdNext_Click()
{
    app().forms().show<frmHelpAddAcct>();
    app().forms().unload(*this);
}

void frmHelpAddSubCat::cmdCloseAddSubCatHelp_Click() { app().forms().unload(*this); }
