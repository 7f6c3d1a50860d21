#include "signin/frmNewUser.h"

#include "common/Placement.h"

frmNewUser::frmNewUser(App& app) : Form(app, "frmNewUser")
{
    setWindowTitle(QStringLiteral(""));
}
