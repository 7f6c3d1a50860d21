// The main window's buttons and menu items that open other windows.
#include "register/frmTransactions.h"

#include "app/App.h"
#include "categories/frmCategories.h"
#include "checks/frmPickCheck.h"
#include "datastore/Settings.h"
#include "graphs/frmGraph.h"
#include "platform/Boxes.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "register/frmBanks.h"
#include "register/frmReconcile.h"
#include "reminders/frmChkList.h"
#include "signin/BackupRestore.h"
#include "signin/frmAbout.h"
#include "signin/frmChangePass.h"
#include "signin/frmExit.h"
#include "signin/frmUsers.h"
#include "summary/frmSummary.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// The kinds that pay no check. Compared trimmed: the advance key leaves a blank behind
// the kind in the check-number editor.
bool notPrintable(const QString& text)
{
    const QString kind = text.trimmed();
    return kind == QLatin1String("Hold") || kind == QLatin1String("Online") || kind == QLatin1String("Debit") ||
           kind == QLatin1String("Deposit");
}

}  // namespace

void frmTransactions::wireCommands()
{
    onClick(cmdChooseBnk, [this] { cmdChooseBnk_Click(); });
    onClick(cmdNewAcct, [this] { cmdNewAcct_Click(); });
    onClick(cmdSummary, [this] { cmdSummary_Click(); });
    onClick(cmdGraph, [this] { cmdGraph_Click(); });
    onClick(cmdReconcile, [this] { cmdReconcile_Click(); });
    onClick(cmdToDo, [this] { cmdToDo_Click(); });
    onClick(cmdCheck, [this] { cmdCheck_Click(); });
    onClick(cmdTransExit, [this] { cmdTransExit_Click(); });
    auto menu = [this](QAction* a, void (frmTransactions::*h)()) {
        connect(a, &QAction::triggered, this, [this, h] { guard([this, h] { (this->*h)(); }); });
    };
    menu(mnuFileExit, &frmTransactions::mnuFileExit_Click);
    menu(mnuNewUser, &frmTransactions::mnuNewUser_Click);
    menu(mnuChangePass, &frmTransactions::mnuChangePass_Click);
    menu(About, &frmTransactions::About_Click);
    menu(Help, &frmTransactions::Help_Click);
    menu(SendError, &frmTransactions::SendError_Click);
    menu(Backup, &frmTransactions::Backup_Click);
    menu(Restore, &frmTransactions::Restore_Click);
}

void frmTransactions::cmdChooseBnk_Click() { app().forms().show<frmBanks>(); }

void frmTransactions::cmdNewAcct_Click() { app().forms().show<frmCategories>(); }

void frmTransactions::cmdSummary_Click()
{
    guard([this] {
        cmdCancel_Click();
        if (refuseWithoutBank()) return;
        app().forms().show<frmSummary>();
    });
}

void frmTransactions::cmdGraph_Click()
{
    guard([this] {
        cmdCancel_Click();
        if (refuseWithoutBank()) return;
        app().forms().show<frmGraph>();
        hide();
    });
}

void frmTransactions::cmdReconcile_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridTrans;
        g.setCol(0);
        if (!g.Text().isEmpty()) cmdCancel_Click();
        if (refuseWithoutBank()) return;
        app().forms().show<frmReconcile>();
    });
}

void frmTransactions::cmdToDo_Click()
{
    guard([this] {
        cmdCancel_Click();
        app().forms().show<frmChkList>();
    });
}

void frmTransactions::cmdCheck_Click()
{
    guard([this] {
        const QString entry = entryInProgress() ? cboFlexChkNo->Text() : QString();
        const bool refused = !entry.isEmpty() && entry != QLatin1String(" ") ? notPrintable(entry)
                                                                             : notPrintable(lblDetailChkNo->text());
        if (refused) {
            app().dialogs().msgBox(QStringLiteral("This is not a printable transaction."), Buttons::Ok, Icon::None);
            return;
        }
        app().forms().show<frmPickCheck>();
    });
}

void frmTransactions::cmdTransExit_Click()
{
    guard([this] {
        cmdCancel_Click();
        const QString bank = txtBankNum->Text();
        if (!bank.isEmpty() && bank != QLatin1String(" ")) cmdReCalc_Click();
        app().forms().show<frmExit>();
    });
}

void frmTransactions::mnuFileExit_Click() { app().forms().show<frmExit>(); }

void frmTransactions::mnuNewUser_Click()
{
    try {
        app().forms().show<frmUsers>();
    } catch (const AppError& e) {
        // The users window refuses a user who is not the administrator and unloads
        // itself; it has said so already.
        if (e.number() != ErrorNumber::ObjectUnloaded) throw;
    }
}

void frmTransactions::mnuChangePass_Click() { app().forms().show<frmChangePass>(); }

void frmTransactions::About_Click() { app().forms().show<frmAbout>(); }

void frmTransactions::Help_Click()
{
    app().desktop().openDocument(QDir(app().programFolder()).filePath(QStringLiteral("ZentaroFundlore.rtf")));
}

void frmTransactions::SendError_Click() { app().desktop().openWebPage(Settings::ProductWebPage); }

void frmTransactions::Backup_Click() { BackupDatabase(app()); }

void frmTransactions::Restore_Click() { RestoreDatabase(app()); }
