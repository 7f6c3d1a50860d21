#include "graphs/frmGraph.h"

#include "app/App.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/GridWheel.h"
#include "register/frmTransactions.h"

#include <QPushButton>

frmGraph::frmGraph(App& app) : Form(app, "frmGraph")
{
    setWindowTitle(QStringLiteral("Graphical Display of Transactions"));
    setBackColor(this, 0x8000);
    setSizeTwips(10710, 8655);
    MSHFlexGph = make<FlexGrid>("MSHFlexGph", this);
    MSHFlexGph->setGeometry(twipsRect(120, 5400, 5000, 2200));
    cmdExit = make<QPushButton>("cmdExit", this, QStringLiteral("Exit"));
    cmdExit->setGeometry(twipsRect(9120, 7800, 1350, 315));
    onClick(cmdExit, [this] { cmdExit_Click(); });
}

void frmGraph::Form_Load()
{
    installGridWheel(app(), MSHFlexGph);
    app().state().WheelGridTag = QStringLiteral("Graph");
    PlaceWindow(*this);
}

void frmGraph::cmdExit_Click()
{
    app().forms().show<frmTransactions>();
    app().forms().unload<frmGraph>();
}
