#include "categories/frmAddCat.h"

#include "common/Style.h"

frmAddCat::frmAddCat(App& app) : Form(app, "frmAddCat")
{
    setWindowTitle(QStringLiteral("Add Transaction to Account"));
    setBackColor(this, 0x8000);
    resize(400, 250);
}
