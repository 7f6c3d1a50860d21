#include "categories/frmHelpAddAcct.h"

#include "app/App.h"
#include "app/Placement.h"
#include "categories/frmHelpAddCat.h"
#include "categories/frmHelpAddSubCat.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace HelpPage;

frmHelpAddAcct::frmHelpAddAcct(App& app) : Form(app, "frmHelpAddAcct")
{
    setUpWindow(*this, QStringLiteral("Add Account Help"), 9645, 9405, true);
    FrameAddAcctHelp = frame(*this, "FrameAddAcctHelp", 120, 90);
    QFrame* f = FrameAddAcctHelp;

    lblAddAcctHelp1 = title(f, "lblAddAcctHelp1", twipsRect(240, 120, 2415, 495), QStringLiteral("Adding Accounts:"));
    Label1 = paragraph(f, "Label1", twipsRect(240, 585, 8970, 765),
                       QStringLiteral("Accounts reflect the actual account you have with a someone you do business "
                                      "with. Under Household and Mortgage, one might be Big Boys Mortgage Company."));
    Label2 = paragraph(f, "Label2", twipsRect(240, 1395, 9060, 975),
                       QStringLiteral("Each category can have several accounts. You may buy gas from several "
                                      "companies, for example: under the category Automobile you might keep one "
                                      "account for the loan payment, a couple for gas companies and one for a "
                                      "body shop."));
    auto leaf = [](const char* text) { return Node{QString::fromLatin1(text)}; };
    auto open = [](const char* text, std::vector<Node> accounts) {
        return Node{QString::fromLatin1(text), true, false, std::move(accounts)};
    };
    Picture1 = exampleTree(
        f, "Picture1", 2445,
        {{QStringLiteral("Household"),
          true,
          true,
          {open("Utilities",
                {leaf("ConTex Gas Company"), leaf("Enlighten Electric Company"), leaf("City of Snerdley Utilities")}),
           open("Automobile", {leaf("Fill-Me-Up Gas Company"), leaf("Slick-Job Oil Change"), leaf("ABC Body Shop")}),
           open("Mortgage", {leaf("Big Boys Mortgage Company")}),
           open("Maintinance", {leaf("Getem Exterminators")})}}});
    Label3 = paragraph(f, "Label3", twipsRect(5145, 2400, 4125, 1710),
                       QStringLiteral("Remember, at this level, the name used for the account is the actual name on "
                                      "the check you receive or send. It shows in the register's Name column, so "
                                      "be specific. Do not use an apostrophe or single quote."));
    Label4 = paragraph(f, "Label4", twipsRect(5145, 4155, 4050, 2265),
                       QStringLiteral("When you set up accounts, you can add a description, and mark whether an "
                                      "account is tax deductible. DO NOT INCLUDE YOUR ACTUAL ACCOUNT NUMBER: the "
                                      "program does not need it, and it should remain confidential."));
    Label5 = paragraph(f, "Label5", twipsRect(5145, 6390, 4080, 1020),
                       QStringLiteral("Although the security in Zentaro Fundlore is quite good, its makers are not "
                                      "liable for your data: be careful."));
    Label6 = paragraph(f, "Label6", twipsRect(240, 7425, 9045, 720),
                       QStringLiteral("As with headings and categories, accounts can be moved, altered and deleted, "
                                      "but deleting an account deletes all its transactions too. \"Back\" leads "
                                      "to categories."));
    Label7 = paragraph(f, "Label7", twipsRect(210, 8190, 8970, 510),
                       QStringLiteral("For more information about accounts, see the Zentaro Fundlore help file."));

    cmdBack = button(*this, "cmdBack", QStringLiteral("Back"), 120);
    cmdCloseAddAcctHelp = button(*this, "cmdCloseAddAcctHelp", QStringLiteral("Close"), 8175);
    onClick(cmdBack, [this] { cmdBack_Click(); });
    onClick(cmdCloseAddAcctHelp, [this] { cmdCloseAddAcctHelp_Click(); });
}

void frmHelpAddAcct::Form_Load() { PlaceWindow(*this, PlaceOn::Load); }

void frmHelpAddAcct::Form_Resize() { PlaceWindow(*this, PlaceOn::Resize); }

void frmHelpAddAcct::cmdBack_Click()
{
    app().forms().show<frmHelpAddSubCat>();
    app().forms().unload(*this);
}

void frmHelpAddAcct::cmdCloseAddAcctHelp_Click() { app().forms().unload(*this); }
