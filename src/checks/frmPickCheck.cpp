#include "checks/frmPickCheck.h"

#include "common/Placement.h"
#include "common/Style.h"

frmPickCheck::frmPickCheck(App& app) : Form(app, "frmPickCheck")
{
    setWindowTitle(QStringLiteral("Choose Check Type"));
    setBackColor(this, 0x8000);
    resize(320, 120);
}

void frmPickCheck::Form_Load() { PlaceWindow(*this); }
