#include "signin/frmRestore.h"

#include "app/App.h"
#include "app/Placement.h"
#include "app/Startup.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "graphs/frmGraph.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "register/RegisterWindow.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The windows besides the register that show rows of the replaced file and act on them by
// their numbers (transactions, banks, reminders): they go, so that nothing of that file
// stays on screen and their next showing reads the restored one.
void unloadWindowsOfOldFile(App& app)
{
    Forms& forms = app.forms();
    const bool graphOpen = forms.isLoaded<frmGraph>();
    for (const char* name :
         {"frmSummary", "frmReconcile", "frmHold", "FrmPrint", "frmGraph", "frmChkList", "frmBanks", "frmAddBank"})
        forms.unloadByName(QString::fromLatin1(name));
    // The graph window hides the main window while it is open.
    if (graphOpen) RegisterWindow::showIfLoaded(app);
}

}  // namespace

frmRestore::frmRestore(App& app) : Form(app, "frmRestore")
{
    // No caption and no control box: no title bar.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
    setHasCloseBox(false);
    setFixedSize(twips(3090), twips(3195));
    setBackColor(this, Colours::Window);

    Layout ui(*this, this);
    Label1 = ui.label("Label1", {120, 75, 2820, 330}, "Choose a file to restore.",
                      designFont("Bookman Old Style", 9.75, true), Qt::AlignHCenter | Qt::AlignTop);
    fileRestore = ui.add<QListWidget>("fileRestore", {120, 450, 2820, 2235}, {std::nullopt, Colours::Box});
    fileRestore->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdOK = ui.button("cmdOK", {120, 2790, 1350, 315}, "Restore");
    cmdCancel = ui.button("cmdCancel", {1590, 2790, 1350, 315}, "Cancel");

    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmRestore::Form_Load()
{
    PlaceWindow(*this);
    folder_ = backupFolderPath(app().programFolder());
    fillList();
}

void frmRestore::fillList()
{
    // The copies are the folder's files ending in ".jzd", in any letter case; a folder that
    // has gone since start-up lists nothing.
    fileRestore->clear();
    const QStringList all = QDir(folder_).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : all)
        if (name.endsWith(QLatin1String(".jzd"), Qt::CaseInsensitive)) fileRestore->addItem(name);
}

void frmRestore::cmdOK_Click()
{
    const QList<QListWidgetItem*> chosen = fileRestore->selectedItems();
    if (chosen.isEmpty()) return;
    const QString source = QDir(folder_).filePath(chosen.front()->text());

    Database& db = app().db();
    const bool wasDamaged = db.damaged();
    bool restored = false;
    // The backup is read and checked whole before anything is replaced: seconds for a large
    // file, which the window says while the pointer shows the program at work.
    Label1->setText(QStringLiteral("Checking the backup…"));
    Label1->repaint();
    {
        // The database is opened again whatever happens below.
        struct Reopen {
            Database& db;
            ~Reopen() { db.OpenDB(); }
        } reopen{db};
        // Only a database of this program may replace the data; anything else leaves the
        // current database untouched.
        std::optional<AppError> failure;
        try {
            db.restoreFrom(source);
            restored = true;
        } catch (const AppError& e) {
            failure = e;
        }
        if (failure && (Database::heldByAnotherProgram(*failure) || Database::movedByAnotherProgram(*failure)))
            // Nothing was replaced: the restore can be tried again once that program lets go, or
            // once the program has opened the file now at the database file's path.
            ReportError(app(), *failure);
        else
            app().dialogs().msgBox(restored ? QStringLiteral("Database restore complete.")
                                            : QStringLiteral("Database restore failed. Please restore manually."),
                                   Buttons::Ok, Icon::None);
    }
    if (restored) {
        unloadWindowsOfOldFile(app());
        if (wasDamaged) {
            // The main window offered only the restore: it is loaded afresh on the new file,
            // then shows what any restore shows.
            app().forms().unloadByName(QStringLiteral("frmTransactions"));
            RegisterWindow::show(app());
        }
        reloadRegister();
    }
    app().forms().unload(*this);
}

void frmRestore::reloadRegister()
{
    // The main window's grid holds rows of the replaced file and later steps find rows by
    // their number: it reads the register again from the restored data.
    RegisterWindow::showRestoredFile(app());
}

void frmRestore::cmdCancel_Click() { app().forms().unload(*this); }
