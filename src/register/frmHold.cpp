#include "register/frmHold.h"

#include "app/App.h"
#include "common/AmountText.h"
#include "common/Colours.h"
#include "common/DateText.h"
#include "common/Money.h"
#include "common/Placement.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Register.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "register/frmTransactions.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {
constexpr quint32 HoldCell = Colours::PaleYellow;
}

frmHold::frmHold(App& app) : Form(app, "frmHold")
{
    setWindowTitle(QStringLiteral("Account Hold"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeTwips(6480, 2190);
    setBackColor(this, Colours::Window);
    FrameMain = make<QFrame>("FrameMain", this);
    FrameMain->setGeometry(twipsRect(0, 0, 6600, 2595));
    setBackColor(FrameMain, Colours::Window);
    lblNotice = make<QLabel>("lblNotice", FrameMain, QStringLiteral("There is a hold for this account!"));
    lblNotice->setGeometry(twipsRect(240, 120, 3375, 315));
    lblNotice->setFont(designFont("Bookman Old Style", 9.75, true));
    setBackColor(lblNotice, Colours::Window);
    fitLabelText(lblNotice);
    MSHFlexHold = make<FlexGrid>("MSHFlexHold", FrameMain);
    MSHFlexHold->setGeometry(twipsRect(120, 570, 6240, 525));
    MSHFlexHold->setCols(4);
    MSHFlexHold->setRows(2);
    // The grid is one row high: a horizontal scroll bar would cover the hold itself.
    MSHFlexHold->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label1 = make<QLabel>("Label1", FrameMain, QStringLiteral("Amount:"));
    Label1->setGeometry(twipsRect(1620, 1290, 1695, 255));
    Label1->setFont(designFont("Bookman Old Style", 9.75, true));
    setBackColor(Label1, Colours::Window);
    txtAmt = make<TextBox>("txtAmt", FrameMain);
    txtAmt->setGeometry(twipsRect(3300, 1260, 1500, 315));
    setBackColor(txtAmt, Colours::Box);
    auto button = [&](QPushButton*& b, const char* name, const char* caption, int left) {
        b = make<QPushButton>(name, FrameMain, QString::fromLatin1(caption));
        b->setGeometry(twipsRect(left, 1770, 1500, 315));
        b->setFont(designFont("MS Sans Serif", 8.25));
    };
    button(cmdAdd, "cmdAdd", "Add to Hold Amt.", 120);
    button(cmdSubtract, "cmdSubtract", "Sub From Hold", 1665);
    button(cmdRelease, "cmdRelease", "Release Hold", 3240);
    button(cmdCancel, "cmdCancel", "Cancel", 4800);
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdSubtract, [this] { cmdSubtract_Click(); });
    onClick(cmdRelease, [this] { cmdRelease_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(txtAmt, &TextBox::LostFocus, this, [this] { guard([this] { txtAmt_LostFocus(); }); });
}

void frmHold::Form_Load()
{
    guard([this] {
        setWindowTitle(QStringLiteral("Hold Transactions for ") + app().state().HoldPayee);
        FlexGrid& g = *MSHFlexHold;
        g.setRedraw(false);
        const QString headers[3] = {QStringLiteral("     Date     "),
                                    QStringLiteral("     Name") + QString(38, QLatin1Char(' ')),
                                    QStringLiteral("  Hold Amt.")};
        const int widths[3] = {1300, 3620, 1250};
        for (int c = 0; c < 3; ++c) {
            g.setTextMatrix(0, c, headers[c]);
            g.setColWidth(c, widths[c]);
        }
        // The date and the held amount stay whole beside the vertical scroll bar; the
        // name column gives way.
        const int inner = (g.width() - 2 * g.frameWidth() - g.verticalScrollBar()->sizeHint().width()) * 15;
        const int nameWidth = std::min(widths[1], inner - widths[0] - widths[2]);
        if (nameWidth > 0) g.setColWidth(1, nameWidth);
        for (int c = 0; c < g.Cols(); ++c) g.setCellFontBold(0, c, true);
        for (int r = 1; r < g.Rows(); ++r) g.setRowBackColor(r, HoldCell);
        g.setRedraw(true);
        frmTransactions& main = app().forms().get<frmTransactions>();
        txtAmt->setText(main.txtFlex->Text());
        // The advance key leaves a blank after the kind: "Hold " is a hold entry too.
        const bool holdEntry = main.cboFlexChkNo->Text().trimmed() == QLatin1String("Hold");
        cmdSubtract->setEnabled(!holdEntry);
        cmdAdd->setEnabled(holdEntry);
        Form_Resize();
        LoadHoldRows();
    });
}

void frmHold::Form_Resize() { PlaceWindow(*this); }

void frmHold::LoadHoldRows()
{
    guard([this] {
        Database& db = app().db();
        const QString bank = QString::number(BankAccess::currentBank(db, app().state().CurrentUser));
        const std::vector<Register::Hold> holds =
            Register::holds(db, bank, QStringLiteral("Hold for ") + app().state().HoldPayee);
        FlexGrid& g = *MSHFlexHold;
        int r = 0;
        for (const Register::Hold& h : holds) {
            ++r;
            if (r == 1) {
                g.setRows(int(holds.size()) + 17);
                g.setRow(1);
                g.setCol(0);
                g.setCols(3);
            }
            if (r >= g.Rows()) g.setRows(r + 1);
            g.setTextMatrix(r, 0, shortDateText(h.date));
            g.setTextMatrix(r, 1, h.payee);
            g.setTextMatrix(r, 2, h.amount);
            g.setRowData(r, h.row);
            if (r == 1)
                for (int c = 0; c < 3; ++c) g.setCellFontBold(1, c, true);
        }
    });
}

qint64 frmHold::heldTransNum() const
{
    const int r = std::max(1, MSHFlexHold->Row());
    const qint64 n = MSHFlexHold->RowData(r);
    if (n <= 0) throw AppError(3021, QStringLiteral("There is no hold for this account."));
    return n;
}

QString frmHold::heldAmountText() const
{
    return MSHFlexHold->TextMatrix(std::max(1, MSHFlexHold->Row()), 2);
}

void frmHold::cmdAdd_Click()
{
    guard([this] {
        frmTransactions& main = app().forms().get<frmTransactions>();
        main.cmdCancel_Click();
        const qint64 num = heldTransNum();
        const Money total = Money::parse(txtAmt->Text()) + Money::parse(heldAmountText());
        Register::setHoldAmount(app().db(), num, TwoDecimalText(total.toText(true)));
        main.holdChanged();
        app().forms().unload<frmHold>();
    });
}

void frmHold::cmdSubtract_Click()
{
    guard([this] {
        frmTransactions& main = app().forms().get<frmTransactions>();
        main.cmdCancel_Click();
        const qint64 num = heldTransNum();
        const Money rest = Money::parse(heldAmountText()) - Money::parse(txtAmt->Text());
        // A hold used up, or more than used up, is gone: a negative hold sets aside nothing.
        if (Money() < rest)
            Register::setHoldAmount(app().db(), num, TwoDecimalText(rest.toText(true)));
        else
            Register::deleteHold(app().db(), num);
        main.holdChanged();
        app().forms().unload<frmHold>();
    });
}

void frmHold::cmdRelease_Click()
{
    guard([this] {
        const qint64 num = heldTransNum();
        if (app().dialogs().msgBox(QStringLiteral("Release hold?"), Buttons::YesNo, Icon::None) !=
            Answer::Yes)
            return;
        Register::deleteHold(app().db(), num);
        app().state().HoldReleased = 1;
        frmTransactions& main = app().forms().get<frmTransactions>();
        app().forms().unload<frmHold>();
        main.holdReleased();
    });
}

void frmHold::finish(bool unload)
{
    const bool pass = AfterSave;
    if (unload) app().forms().unload<frmHold>();
    // The row saved before this window opened still carries the balance stored at
    // its insert: bring the register up to date.
    if (pass) app().forms().get<frmTransactions>().cmdReCalc_Click();
}

void frmHold::cmdCancel_Click()
{
    guard([this] { finish(true); });
}

void frmHold::closeEvent(QCloseEvent* e)
{
    e->ignore();
    cmdCancel_Click();
}

void frmHold::txtAmt_LostFocus() { txtAmt->setText(TwoDecimalText(txtAmt->Text().trimmed())); }
