#include "summary/frmSummary.h"

#include "app/App.h"
#include "common/Placement.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/GridWheel.h"
#include "register/frmTransactions.h"

#include <QPushButton>

frmSummary::frmSummary(App& app) : Form(app, "frmSummary")
{
    setWindowTitle(QStringLiteral("Account Summary"));
    setBackColor(this, 0x8000);
    setSizeTwips(10710, 8655);
    MSHFlexGridSum = make<FlexGrid>("MSHFlexGridSum", this);
    MSHFlexGridSum->setGeometry(twipsRect(120, 2640, 10440, 4800));
    MSHFlexGridSum->setCols(RegisterGrid::ColumnCount);
    cmdExit = make<QPushButton>("cmdExit", this, QStringLiteral("Exit"));
    cmdExit->setGeometry(twipsRect(9120, 7800, 1350, 315));
    onClick(cmdExit, [this] { cmdExit_Click(); });
}

void frmSummary::Form_Load()
{
    installGridWheel(app(), MSHFlexGridSum);
    app().state().WheelGridTag = QStringLiteral("Summ");
    guard([this] {
        const qint64 n = app().db().scalarInt("select count(*) from Transactions where Bank = ?1",
                                              QString::number(app().state().CurrentBankNum));
        MSHFlexGridSum->setRows(int(n) + 20);
        RegisterGrid::formatHeader(*MSHFlexGridSum, false);
        PlaceWindow(*this);
    });
}

void frmSummary::Form_Resize() { PlaceWindow(*this); }

void frmSummary::cmdExit_Click()
{
    app().forms().show<frmTransactions>();
    app().forms().unload<frmSummary>();
}
