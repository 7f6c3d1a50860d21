#include "checks/frmPickCheck.h"

#include "app/App.h"
#include "checks/frmBusCheckWrite.h"
#include "checks/frmCheckWrite.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "platform/Boxes.h"
#include "platform/Twips.h"

#include <QPushButton>

frmPickCheck::frmPickCheck(App& app) : Form(app, "frmPickCheck")
{
    setWindowTitle(QStringLiteral("Choose Check Type"));
    // No close button: Cancel is the way out.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setHasCloseBox(false);
    setFixedSize(twips(3045), twips(1335));
    setBackColor(this, Colours::Window);

    auto option = [&](OptionButton*& o, const char* name, const char* caption, const QRect& r) {
        o = make<OptionButton>(name, this, QString::fromLatin1(caption));
        o->setGeometry(r);
        o->setFont(designFont("Bookman Old Style", 9.75, true));
        setBackColor(o, Colours::Window);
    };
    option(optPers, "optPers", "Personal Check", twipsRect(495, 120, 2000, 315));
    option(optBus, "optBus", "Business Check", twipsRect(495, 480, 2000, 240));

    cmdCancel = make<QPushButton>("cmdCancel", this, QStringLiteral("Cancel"));
    cmdCancel->setGeometry(twipsRect(120, 900, 1350, 315));
    cmdOK = make<QPushButton>("cmdOK", this, QStringLiteral("OK"));
    cmdOK->setGeometry(twipsRect(1560, 900, 1350, 315));
    for (QPushButton* b : {cmdCancel, cmdOK}) b->setAutoDefault(false);
    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmPickCheck::Form_Load() { PlaceWindow(*this); }

void frmPickCheck::cmdOK_Click()
{
    if (optPers->Value()) {
        app().forms().show<frmCheckWrite>();
        app().forms().unload<frmPickCheck>();
    } else if (optBus->Value()) {
        app().forms().show<frmBusCheckWrite>();
        app().forms().unload<frmPickCheck>();
    }
}

void frmPickCheck::cmdCancel_Click() { app().forms().unload<frmPickCheck>(); }
