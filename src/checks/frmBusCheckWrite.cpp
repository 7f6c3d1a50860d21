/*
 * Builds the business check preview, fills it from the main window when it loads, and hands
 * printing to frmCheckSize, which reads this form's labels. Form_Load reads the values, sets the
 * amount labels through setAmount so the words lines follow, shortens the memos, and last has
 * showPrintedValues cut every label to what both check sizes print. The other buttons switch to
 * the personal preview, print a holder page or close the form.
 */
#include "checks/frmBusCheckWrite.h"

#include "app/App.h"
#include "app/Placement.h"
#include "checks/CheckFace.h"
#include "checks/CheckHolder.h"
#include "checks/CheckSource.h"
#include "checks/frmCheckSize.h"
#include "checks/frmCheckWrite.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "platform/Printers.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace CheckFace;

namespace {

// The dashed line between the check and its stub.
class DashedLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // A 1-pixel black dashed line across the full width at half the widget's height, so the
    // 60-twip strip it sits in shows one centred line.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawLine(0, height() / 2, width(), height() / 2);
    }
};

}  // namespace

frmBusCheckWrite::frmBusCheckWrite(App& app) : Form(app, "frmBusCheckWrite")
{
    setWindowTitle(QStringLiteral("Print Business Check"));
    // No minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStaysAboveMainWindow(true);
    // 8175 by 6690 twips holds the face (down to 6120) and the button row at 6240.
    setSizeTwips(8175, 6690);
    setBackColor(this, WindowColour);

    FrameMain = Layout(*this, this).mainFrame({0, 0, 8295, 7100});

    Picture1 = face(make<QFrame>("Picture1", FrameMain), twipsRect(120, 120, 7935, 6000));
    Picture2 = make<QFrame>("Picture2", Picture1);
    Picture3 = make<QLabel>("Picture3", Picture2);
    title(Picture2, Picture3, twipsRect(0, 0, 4260, 750));

    // The check.
    caption(Label3 = make<QLabel>("Label3", Picture1), QStringLiteral("Date:"), twipsRect(4785, 420, 465, 240));
    value(lblDate = make<QLabel>("lblDate", Picture1), twipsRect(5265, 435, 1815, 315));
    caption(Label8[0] = make<QLabel>("Label8", Picture1), QStringLiteral("Pay To The Order Of:"),
            twipsRect(150, 960, 900, 480));
    value(lblName = make<QLabel>("lblName", Picture1), twipsRect(1080, 1080, 4215, 315));
    caption(Label4 = make<QLabel>("Label4", Picture1), QStringLiteral("Amount: $"), twipsRect(5475, 1050, 870, 240));
    value(lblAmt = make<QLabel>("lblAmt", Picture1), twipsRect(6360, 1035, 1335, 315));
    value(lblMoney = make<QLabel>("lblMoney", Picture1), twipsRect(240, 1440, 6255, 435), true);
    caption(Label1 = make<QLabel>("Label1", Picture1), QStringLiteral("Dollars"), twipsRect(6600, 1410, 1095, 285));
    caption(Label5 = make<QLabel>("Label5", Picture1), QStringLiteral("Memo:"), twipsRect(240, 2160, 1050, 240));
    value(lblMemo = make<QLabel>("lblMemo", Picture1), twipsRect(840, 2160, 2700, 315));

    // At 2970 twips the line falls below the check's memo row (2160 to 2475) and above the stub's
    // first row at 3120.
    Line1 = make<DashedLine>("Line1", Picture1);
    Line1->setGeometry(twipsRect(0, 2970, 7920, 60));

    // The stub.
    caption(Label10 = make<QLabel>("Label10", Picture1), QStringLiteral("Check Number:"),
            twipsRect(5520, 3120, 1215, 255), FaceColour, false);
    value(lblChkNo = make<QLabel>("lblChkNo", Picture1), twipsRect(6720, 3120, 1005, 315));
    caption(Label2 = make<QLabel>("Label2", Picture1), QStringLiteral("Date:"), twipsRect(4785, 3480, 465, 240));
    value(lblDate2 = make<QLabel>("lblDate2", Picture1), twipsRect(5265, 3480, 1815, 315));
    caption(Label8[1] = make<QLabel>("Label8", Picture1), QStringLiteral("Pay To The Order Of:"),
            twipsRect(120, 3750, 900, 480));
    value(lblName2 = make<QLabel>("lblName2", Picture1), twipsRect(1080, 3960, 4215, 315));
    caption(Label7 = make<QLabel>("Label7", Picture1), QStringLiteral("Amount: $"), twipsRect(5475, 3960, 870, 240));
    value(lblAmt2 = make<QLabel>("lblAmt2", Picture1), twipsRect(6360, 3960, 1335, 315));
    value(lblMoney2 = make<QLabel>("lblMoney2", Picture1), twipsRect(240, 4320, 6255, 315), true);
    caption(Label9 = make<QLabel>("Label9", Picture1), QStringLiteral("Dollars"), twipsRect(6600, 4320, 1095, 285));
    caption(Label6 = make<QLabel>("Label6", Picture1), QStringLiteral("Memo:"), twipsRect(240, 5160, 1050, 240));
    value(lblMemo2 = make<QLabel>("lblMemo2", Picture1), twipsRect(840, 5160, 2700, 315));

    const QFont sans = designFont("MS Sans Serif", 8.25);
    Layout ui(*this, FrameMain);
    cmdPrintHolder = ui.button("cmdPrintHolder", {120, 6240, 1350, 315}, "Print Holder", {sans});
    cmdPerCheck = ui.button("cmdPerCheck", {3840, 6240, 1350, 315}, "Personal Check", {sans});
    cmdPrint = ui.button("cmdPrint", {5280, 6240, 1350, 315}, "Print", {sans});
    cmdCancel = ui.button("cmdCancel", {6720, 6240, 1350, 315}, "Cancel", {sans});
    onClick(cmdPrintHolder, [this] { cmdPrintHolder_Click(); });
    onClick(cmdPerCheck, [this] { cmdPerCheck_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
}

void frmBusCheckWrite::Form_Load()
{
    Form_Resize();
    guard([this] {
        const CheckSource s = readCheckSource(app());
        showValue(lblDate, s.date);
        showValue(lblName, s.name);
        // The amounts go through setAmount, not showValue, because the words lines lblMoney and
        // lblMoney2 are filled only by its change handlers.
        setAmount(lblAmt, s.amount);
        showValue(lblMemo, s.memo);
        showValue(lblDate2, s.date);
        showValue(lblName2, s.name);
        setAmount(lblAmt2, s.amount);
        showValue(lblMemo2, s.memo);
        showValue(lblChkNo, s.checkNum);
        // The memos are shortened from the labels' own text after it is set, so memoForCheck sees
        // what showValue put there.
        showValue(lblMemo, memoForCheck(lblMemo->text()));
        showValue(lblMemo2, memoForCheck(lblMemo2->text()));
        // Last, because it reads every label's text, the words lines included.
        showPrintedValues();
    });
}

void frmBusCheckWrite::showPrintedValues()
{
    // The size is chosen only when printing: each value is shown as both sizes can carry it, and
    // the stub as its check counterpart.
    const Printer& p = app().printers().current();
    // Both sizes' boxes are built once from this form's labels; each row of shown pairs a label
    // with the label the printing reads for it, since the full page prints its stub from lblDate,
    // lblName, lblAmt, lblMoney and lblMemo.
    const auto full = frmCheckSize::FullPageFields(*this), standard = frmCheckSize::StandardFields(*this);
    const std::pair<QLabel*, QLabel*> shown[] = {
        {lblDate, lblDate}, {lblName, lblName},    {lblAmt, lblAmt},    {lblMoney, lblMoney},
        {lblMemo, lblMemo}, {lblChkNo, lblChkNo},  {lblDate2, lblDate}, {lblName2, lblName},
        {lblAmt2, lblAmt},  {lblMoney2, lblMoney}, {lblMemo2, lblMemo},
    };
    for (auto [label, printedFrom] : shown) {
        // The text passes the full-page boxes, then the standard ones. lblName is cut in the full
        // page's 5.8-inch box (1.0 to 6.8) and then in the standard 5.55-inch box (1.0 to 6.55);
        // lblChkNo has a field only on the full page, so the standard pass returns it unchanged.
        QString text = CheckPrint::printedText(p, Printer::Scale::Inches, full, printedFrom, label->text());
        text = CheckPrint::printedText(p, Printer::Scale::Inches, standard, printedFrom, text);
        CheckPrint::showPrinted(label, text);
    }
}

void frmBusCheckWrite::Form_Resize() { PlaceWindow(*this); }

void frmBusCheckWrite::setAmount(QLabel* label, const QString& text)
{
    // The change is judged against the label's text before it is set; an unchanged amount keeps
    // its words line as it is.
    const bool changed = label->text() != text;
    showValue(label, text);
    if (!changed) return;
    // Any label other than lblAmt is taken as lblAmt2.
    if (label == lblAmt)
        lblAmt_Change();
    else
        lblAmt2_Change();
}

void frmBusCheckWrite::lblAmt_Change()
{
    // The words are made from the label's shown text; if checkWords throws, showValue is not
    // reached and lblMoney keeps its earlier words.
    guard([this] { showValue(lblMoney, checkWords(lblAmt->text())); });
}

void frmBusCheckWrite::lblAmt2_Change()
{
    guard([this] { showValue(lblMoney2, checkWords(lblAmt2->text())); });
}

// This form stays loaded: frmCheckSize prints from its labels through forms().get.
void frmBusCheckWrite::cmdPrint_Click() { app().forms().show<frmCheckSize>(); }

void frmBusCheckWrite::cmdPerCheck_Click()
{
    app().forms().show<frmCheckWrite>();
    app().forms().unload(*this);
}

void frmBusCheckWrite::cmdCancel_Click() { app().forms().unload(*this); }

void frmBusCheckWrite::cmdPrintHolder_Click() { PrintHolderTemplate(); }

void frmBusCheckWrite::PrintHolderTemplate() { CheckHolder::PrintHolderTemplate(app(), 7.99, 3.0); }
