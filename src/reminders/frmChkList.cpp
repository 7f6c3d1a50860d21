#include "reminders/frmChkList.h"

#include "common/Placement.h"
#include "common/Style.h"

frmChkList::frmChkList(App& app) : Form(app, "frmChkList")
{
    setWindowTitle(QStringLiteral("Reminder List"));
    setBackColor(this, 0x8000);
    resize(320, 120);
}

void frmChkList::Form_Load() { PlaceWindow(*this); }
