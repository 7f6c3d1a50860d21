#include "signin/frmLogin.h"

#include "common/Placement.h"

frmLogin::frmLogin(App& app) : Form(app, "frmLogin")
{
    setWindowTitle(QStringLiteral("Login"));
}
