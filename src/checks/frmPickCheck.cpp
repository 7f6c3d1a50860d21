/*
 * Asks whether the check to write is personal or business, opens the matching preview and unloads
 * itself. The constructor builds the fixed-size tool window and wires both buttons, Form_Load only
 * places it, and OK and Cancel are the two ways the window goes away.
 */
#include "checks/frmPickCheck.h"

#include "app/App.h"
#include "app/Placement.h"
#include "checks/frmBusCheckWrite.h"
#include "checks/frmCheckWrite.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "platform/Boxes.h"
#include "platform/Twips.h"

#include <QPushButton>

frmPickCheck::frmPickCheck(App& app) : Form(app, "frmPickCheck")
{
    setWindowTitle(QStringLiteral("Choose Check Type"));
    // No close button: Cancel is the way out. A window manager that shows one all the same
    // closes the dialog as Cancel does.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStaysAboveMainWindow(true);
    setFixedSize(twips(3045), twips(1335));
    setBackColor(this, Colours::Window);

    const Look option{designFont("Bookman Old Style", 9.75, true), Colours::Window};
    Layout ui(*this, this);
    optPers = ui.option("optPers", {495, 120, 2000, 315}, option, QStringLiteral("Personal Check"));
    optBus = ui.option("optBus", {495, 480, 2000, 240}, option, QStringLiteral("Business Check"));

    cmdCancel = ui.button("cmdCancel", {120, 900, 1350, 315}, "Cancel");
    cmdOK = ui.button("cmdOK", {1560, 900, 1350, 315}, "OK");
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmPickCheck::Form_Load() { PlaceWindow(*this); }

// With neither option chosen, OK does nothing and the dialog stays open. Otherwise the chosen
// preview is shown first and only then is this dialog unloaded.
void frmPickCheck::cmdOK_Click()
{
    if (optPers->Value()) {
        app().forms().show<frmCheckWrite>();
        app().forms().unload(*this);
    } else if (optBus->Value()) {
        app().forms().show<frmBusCheckWrite>();
        app().forms().unload(*this);
    }
}

void frmPickCheck::cmdCancel_Click() { app().forms().unload(*this); }
