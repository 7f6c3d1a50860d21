/*
 * Builds the personal check preview, a single check face with no stub, fills it from the main
 * window on load and prints it in twips on the current printer. Form_Load shows each value and
 * then replaces it with what printedFields' boxes leave of it; cmdPrint_Click prints those same
 * fields, so preview and paper share one set of boxes. The other buttons switch to the business
 * preview, print a holder page or close the form.
 */
#include "checks/frmCheckWrite.h"

#include "app/App.h"
#include "app/Placement.h"
#include "checks/CheckFace.h"
#include "checks/CheckHolder.h"
#include "checks/CheckSource.h"
#include "checks/frmBusCheckWrite.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "platform/Printers.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace CheckFace;

frmCheckWrite::frmCheckWrite(App& app) : Form(app, "frmCheckWrite")
{
    setWindowTitle(QStringLiteral("Print Personal Check"));
    // No minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStaysAboveMainWindow(true);
    // 8175 by 3675 twips holds the 3000-twip face from 120 and the button row at 3240.
    setSizeTwips(8175, 3675);
    setBackColor(this, WindowColour);

    FrameMain = Layout(*this, this).mainFrame({0, 0, 8295, 4080});

    Picture1 = face(make<QFrame>("Picture1", FrameMain), twipsRect(120, 120, 7935, 3000));
    Picture2 = make<QFrame>("Picture2", Picture1);
    Picture3 = make<QLabel>("Picture3", Picture2);
    title(Picture2, Picture3, twipsRect(-15, 0, 4260, 750));

    caption(Label3 = make<QLabel>("Label3", Picture1), QStringLiteral("Date:"), twipsRect(4785, 420, 465, 240));
    value(lblDate = make<QLabel>("lblDate", Picture1), twipsRect(5265, 435, 1815, 315));
    caption(Label8 = make<QLabel>("Label8", Picture1), QStringLiteral("Pay To The Order Of:"),
            twipsRect(150, 960, 900, 480));
    value(lblName = make<QLabel>("lblName", Picture1), twipsRect(1200, 1080, 4215, 315));
    caption(Label4 = make<QLabel>("Label4", Picture1), QStringLiteral("Amount: $"), twipsRect(5475, 1050, 870, 240));
    value(lblAmt = make<QLabel>("lblAmt", Picture1), twipsRect(6360, 1035, 1335, 315));
    value(lblMoney = make<QLabel>("lblMoney", Picture1), twipsRect(240, 1440, 6255, 435), true);
    caption(Label1 = make<QLabel>("Label1", Picture1), QStringLiteral("Dollars"), twipsRect(6615, 1410, 1095, 285));
    caption(Label5 = make<QLabel>("Label5", Picture1), QStringLiteral("Memo:"), twipsRect(240, 2160, 1050, 240));
    value(lblMemo = make<QLabel>("lblMemo", Picture1), twipsRect(840, 2160, 2700, 315));

    const QFont sans = designFont("MS Sans Serif", 8.25);
    Layout ui(*this, FrameMain);
    cmdHolder = ui.button("cmdHolder", {120, 3240, 1350, 315}, "Print Holder", {sans});
    cmdBusCheck = ui.button("cmdBusCheck", {3840, 3240, 1350, 315}, "Business Check", {sans});
    cmdPrint = ui.button("cmdPrint", {5280, 3240, 1350, 315}, "Print", {sans});
    cmdCancel = ui.button("cmdCancel", {6720, 3240, 1350, 315}, "Cancel", {sans});
    onClick(cmdHolder, [this] { cmdHolder_Click(); });
    onClick(cmdBusCheck, [this] { cmdBusCheck_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmCheckWrite::Form_Load()
{
    Form_Resize();
    guard([this] {
        const CheckSource s = readCheckSource(app());
        showValue(lblDate, s.date);
        showValue(lblName, s.name);
        // setAmount fills lblMoney through lblAmt_Change, and only when the amount differs from
        // the label's text.
        setAmount(s.amount);
        showValue(lblMemo, s.memo);
        showValue(lblMemo, memoForCheck(lblMemo->text()));
        // The preview shows each value as the check will carry it.
        const Printer& p = app().printers().current();
        // lblMoney is in the list, so this loop has to run after setAmount; each label is cut by
        // its own box in printedFields.
        for (QLabel* l : {lblDate, lblName, lblAmt, lblMoney, lblMemo})
            CheckPrint::showPrinted(l,
                                    CheckPrint::printedText(p, Printer::Scale::Twips, printedFields(), l, l->text()));
    });
}

void frmCheckWrite::Form_Resize() { PlaceWindow(*this); }

void frmCheckWrite::setAmount(const QString& text)
{
    // Compared before showValue replaces the text, so a repeat of the same amount skips the words.
    const bool changed = lblAmt->text() != text;
    showValue(lblAmt, text);
    if (changed) lblAmt_Change();
}

void frmCheckWrite::lblAmt_Change()
{
    guard([this] { showValue(lblMoney, checkWords(lblAmt->text())); });
}

std::vector<CheckPrint::Field> frmCheckWrite::printedFields() const
{
    // Only the values: the pre-printed stock carries everything else. Each box ends where the
    // stock's next printed item begins: the payee before the amount's "$", the words before
    // "Dollars", the memo before the signature line, the rest before the check's right edge
    // (6 inches).
    return {
        {10, 6000, 950, 8520, lblDate, true},  {10, 1550, 1500, 7200, lblName}, {12, 7400, 1550, 8520, lblAmt, true},
        {10, 600, 1950, 7560, lblMoney, true}, {10, 1200, 3050, 5400, lblMemo},
    };
}

void frmCheckWrite::cmdPrint_Click()
{
    // Printing starts at 10 points, the size of every field but the amount, so printFields changes
    // the size only around the amount and where fitText shrinks a value. The dialog stays open
    // after printing.
    guard([this] { CheckPrint::printFields(app().printers().current(), Printer::Scale::Twips, 10, printedFields()); });
}

void frmCheckWrite::cmdBusCheck_Click()
{
    // The business preview is shown before this one is unloaded.
    app().forms().show<frmBusCheckWrite>();
    app().forms().unload(*this);
}

void frmCheckWrite::cmdCancel_Click() { app().forms().unload(*this); }

void frmCheckWrite::cmdHolder_Click() { PrintHolderTemplate(); }

// The holder page's rectangle for this check is 6 by 2.8 inches.
void frmCheckWrite::PrintHolderTemplate() { CheckHolder::PrintHolderTemplate(app(), 6, 2.8); }
