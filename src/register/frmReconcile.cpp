#include "register/frmReconcile.h"

#include "app/App.h"
#include "common/Artwork.h"
#include "common/Colours.h"
#include "common/Placement.h"
#include "common/RegisterGrid.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Reconciliation.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace RegisterGrid;

frmReconcile::frmReconcile(App& app) : Form(app, "frmReconcile")
{
    setWindowTitle(QStringLiteral("Reconcile Transactions"));
    setBackColor(this, Colours::Window);
    setSizeTwips(10695, 8250);
    setWindowState(Qt::WindowMaximized);
    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(0, -120, 10815, 8235));
    setBackColor(FrameMain, Colours::Window);

    picLogo = make<QLabel>("picLogo", FrameMain);
    setLogoPicture(picLogo, twipsRect(120, 240, 2895, 2355));
    Picture1 = make<QLabel>("Picture1", FrameMain);
    setBannerPicture(Picture1, twipsRect(4080, 240, 2535, 375), QStringLiteral("ZentaroFundlore"), true);
    Picture2 = make<QLabel>("Picture2", FrameMain);
    setBannerPicture(Picture2, twipsRect(6720, 240, 2535, 495), QStringLiteral("Reconcile"), false);

    frameBanks = make<QGroupBox>("frameBanks", FrameMain, QStringLiteral("Current Bank Account"));
    frameBanks->setGeometry(twipsRect(3120, 720, 7455, 1935));
    frameBanks->setFont(designFont("Bookman Old Style", 9, true));
    setBackColor(frameBanks, Colours::Window);
    struct Row {
        QLabel*& label;
        const char* labelName;
        const char* caption;
        TextBox*& box;
        const char* boxName;
        int top, width;
    };
    Row rows[] = {{Label3, "Label3", "Bank Number:", txtBankNum, "txtBankNum", 360, 1095},
                  {Label1, "Label1", "Bank Name:", txtBankName, "txtBankName", 720, 4575},
                  {Label2, "Label2", "Account Type:", txtBankAcctType, "txtBankAcctType", 1080, 4575},
                  {Label4, "Label4", "Account Description:", txtBankAcctDesc, "txtBankAcctDesc", 1440, 4575}};
    for (Row& r : rows) {
        r.label = make<QLabel>(r.labelName, frameBanks, QString::fromLatin1(r.caption));
        r.label->setGeometry(twipsRect(360, r.top, 2175, 255));
        r.label->setFont(designFont("Bookman Old Style", 9.75, true));
        setBackColor(r.label, Colours::Window);
        r.box = make<TextBox>(r.boxName, frameBanks);
        r.box->setGeometry(twipsRect(2640, r.top, r.width, 285));
        r.box->setFont(designFont("Bookman Old Style", 9.75, true));
        setBackColor(r.box, Colours::Box);
        r.box->setEnabled(false);
        keepReadableWhenDisabled(r.box);
    }

    MSHFlexGridRecon = make<FlexGrid>("MSHFlexGridRecon", FrameMain);
    MSHFlexGridRecon->setGeometry(twipsRect(120, 2775, 10440, 4800));
    MSHFlexGridRecon->setFont(designFont("MS Sans Serif", 8.25));
    MSHFlexGridRecon->setCols(ColumnCount);
    MSHFlexGridRecon->setRows(20);
    MSHFlexGridRecon->setBackColor(EntryRow);

    cmdReconcile = make<QPushButton>("cmdReconcile", FrameMain, QStringLiteral("Reconcile"));
    cmdReconcile->setGeometry(twipsRect(6240, 7785, 1350, 315));
    cmdCancelRecon = make<QPushButton>("cmdCancelRecon", FrameMain, QStringLiteral("Cancel"));
    cmdCancelRecon->setGeometry(twipsRect(7680, 7800, 1350, 315));
    cmdCancel = make<QPushButton>("cmdCancel", FrameMain, QStringLiteral("Exit"));
    cmdCancel->setGeometry(twipsRect(9120, 7800, 1350, 315));
    for (QPushButton* b : {cmdReconcile, cmdCancelRecon, cmdCancel}) b->setFont(designFont("MS Sans Serif", 8.25));

    onClick(cmdReconcile, [this] { cmdReconcile_Click(); });
    onClick(cmdCancelRecon, [this] { cmdCancelRecon_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(MSHFlexGridRecon, &FlexGrid::EnterCell, this, [this] { guard([this] { MSHFlexGridRecon_EnterCell(); }); });
}

void frmReconcile::Form_Load() { guard([this] { loadSteps(); }); }

void frmReconcile::Form_Resize() { PlaceWindow(*this); }

void frmReconcile::loadSteps()
{
    PlaceWindow(*this);
    app().state().WheelGridTag = QStringLiteral("Recon");
    MSHFlexGridRecon->setGridColor(GridLines);
    frmTransactions& main = app().forms().get<frmTransactions>();
    txtBankNum->setText(main.txtBankNum->Text());
    txtBankName->setText(main.txtBankName->Text());
    txtBankAcctType->setText(main.txtBankAcctType->Text());
    txtBankAcctDesc->setText(main.txtBankAcctDesc->Text());
    FormatReconGrid();
    assigndata();
    ColorReconRows();
}

void frmReconcile::FormatReconGrid() { formatHeader(*MSHFlexGridRecon, true); }

void frmReconcile::assigndata()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        Database& db = app().db();
        listedBank_ = QString::number(BankAccess::currentBank(db, app().state().CurrentUser));
        ListedCount = 0;
        const int c = Reconciliation::unreconciledCount(db, listedBank_);
        if (c == 0) return;
        g.setRedraw(false);
        g.setRows(c + RowsBeyondFill);
        // Every cell of a listed row is written below: the load's paint of these rows
        // goes first, so that the grid can make them from the rows read.
        g.ClearRows(1, c);
        g.setRow(1);
        g.setCol(0);
        Reconciliation::unreconciledRows(db, listedBank_, [&](Query& rows) { ListedCount = fillRows(g, rows, c); });
        blankZeroAmounts(g, ListedCount);
        markReconciled(g, ListedCount);
        for (int r = 1; r <= ListedCount; ++r) {
            if (applyLazily(g, r, Step::SavedBold)) continue;
            g.setRowBackColor(r, SavedRow);
            for (int col = 0; col < ColumnCount; ++col) g.setCellFontBold(r, col, true);
        }
        g.setRedraw(true);
    });
}

void frmReconcile::ColorReconRows()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        g.setCol(0);
        // The rows that were listed, whatever bank CurrentBankNum names meanwhile.
        g.setRedraw(false);
        colourRows(g, std::min(ListedCount, g.Rows() - 1), false);
        g.setRedraw(true);
        g.setRow(g.Rows() - 1);
        g.setCol(0);
    });
}

void frmReconcile::MSHFlexGridRecon_EnterCell()
{
    FlexGrid& g = *MSHFlexGridRecon;
    g.setCol(0);
    if (g.Text().isEmpty()) {
        app().dialogs().msgBox(QStringLiteral("Please choose from the list."), Buttons::Ok, Icon::None);
        return;
    }
    g.setRowBackColor(g.Row(), SelectedRow);
    g.setCol(ColReconciled);
}

void frmReconcile::cmdReconcile_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        Dialogs& dlg = app().dialogs();
        if (g.CellBackColor() != SelectedRow) {
            dlg.msgBox(QStringLiteral("Please choose a transaction to reconcile."), Buttons::Ok, Icon::None);
            return;
        }
        if (dlg.msgBox(QStringLiteral("Reconcile highlighted transactions?"), Buttons::YesNo, Icon::None) !=
            Answer::Yes)
            return;
        // Each highlighted row by the number it carries, only in the bank listed and
        // only while unreconciled; all of them or none.
        std::vector<qint64> chosen;
        for (int r = 1; r <= ListedCount && r < g.Rows(); ++r)
            if (g.CellBackColor(r, 0) == SelectedRow) chosen.push_back(g.RowData(r));
        Reconciliation::reconcile(app().db(), listedBank_, chosen);
        g.Clear();
        loadSteps();
    });
}

void frmReconcile::cmdCancelRecon_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridRecon;
        for (int r = 1; r < g.Rows(); ++r) g.setRowBackColor(r, SavedRow);
        g.setRow(g.Rows() - 1);
        g.setCol(ColReconciled);
    });
}

void frmReconcile::cmdCancel_Click()
{
    app().forms().unload<frmReconcile>();
    app().forms().show<frmTransactions>();
}
