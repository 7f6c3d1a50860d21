#include "checks/frmCheckSize.h"

#include "app/App.h"
#include "app/Placement.h"
#include "checks/frmBusCheckWrite.h"
#include "common/Colours.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "platform/Boxes.h"
#include "platform/Printers.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

frmCheckSize::frmCheckSize(App& app) : Form(app, "frmCheckSize")
{
    setWindowTitle(QStringLiteral("Choose Check Size"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStaysAboveMainWindow(true);
    setFixedSize(twips(4680), twips(1515));
    setBackColor(this, Colours::Window);

    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const Look onGreen{std::nullopt, Colours::Window};
    Layout ui(*this, this);
    // The options are narrow so that their own captions do not show; the labels beside them speak.
    optBig = ui.option("optBig", {240, 240, 200, 315}, onGreen, QStringLiteral("Option1"));
    optSmall = ui.option("optSmall", {240, 600, 200, 315}, onGreen, QStringLiteral("Option2"));
    Label1 = ui.label("Label1", {600, 240, 3615, 315}, "8.5 x 3.5 Inch  (Full Page Check)", bookman);
    Label2 = ui.label("Label2", {600, 600, 3975, 315}, "8 x 3 Inch (Standard Business Check)", bookman);

    cmdPrint = ui.button("cmdPrint", {1560, 1080, 1350, 315}, "Print");
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
}

void frmCheckSize::Form_Load() { PlaceWindow(*this); }

void frmCheckSize::cmdPrint_Click()
{
    guard([this] {
        bool printed = true;
        if (optBig->Value()) printed = PrintFullPageBusinessCheck();
        if (optSmall->Value()) printed = PrintStandardBusinessCheck() && printed;
        // A check that did not print keeps the dialog, so the user can try again.
        if (printed) app().forms().unload(*this);
    });
}

std::vector<CheckPrint::Field> frmCheckSize::FullPageFields(const frmBusCheckWrite& w)
{
    // Each box ends where the stock's next printed item begins: the payee before the amount's
    // "$", the words before "Dollars", the memo before the signature line, the rest a quarter
    // inch before the paper's edge (8.5 inches).
    return {
        {12, 6.25, 0.75, 8.25, w.lblDate, true},
        {12, 1.0, 1.0, 6.8, w.lblName},
        {14, 7.0, 1.0, 8.25, w.lblAmt, true},
        {12, 1.0, 1.5, 7.5, w.lblMoney, true},
        {12, 1.0, 2.5, 4.5, w.lblMemo},
        // The stub: the check number and the check's values again.
        {14, 7.5, 3.5, 8.25, w.lblChkNo, true},
        {12, 6.25, 4.0, 8.25, w.lblDate, true},
        {12, 1.0, 4.25, 6.8, w.lblName},
        {14, 7.0, 4.25, 8.25, w.lblAmt, true},
        {12, 1.0, 5.0, 7.5, w.lblMoney, true},
        {12, 1.0, 5.5, 4.5, w.lblMemo},
    };
}

std::vector<CheckPrint::Field> frmCheckSize::StandardFields(const frmBusCheckWrite& w)
{
    // As on the full page, on a check 8 inches wide.
    return {
        {12, 6.0, 0.625, 7.75, w.lblDate, true}, {12, 1.0, 1.0, 6.55, w.lblName},
        {14, 6.75, 1.125, 7.75, w.lblAmt, true}, {12, 0.5, 1.325, 7.0, w.lblMoney, true},
        {12, 0.75, 2.325, 4.25, w.lblMemo},
    };
}

bool frmCheckSize::PrintFullPageBusinessCheck() { return printCheck(FullPageFields); }

bool frmCheckSize::PrintStandardBusinessCheck() { return printCheck(StandardFields); }

bool frmCheckSize::printCheck(std::vector<CheckPrint::Field> (*fields)(const frmBusCheckWrite&))
{
    bool printed = false;
    guard([&] {
        const frmBusCheckWrite& w = app().forms().get<frmBusCheckWrite>();
        CheckPrint::printFields(app().printers().current(), Printer::Scale::Inches, 12, fields(w));
        printed = true;
    });
    return printed;
}
