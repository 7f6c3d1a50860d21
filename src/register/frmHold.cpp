#include "register/frmHold.h"

#include "app/App.h"
#include "app/Placement.h"
#include "base/AmountText.h"
#include "base/DateText.h"
#include "base/Money.h"
#include "base/StoredText.h"
#include "common/Colours.h"
#include "common/EntryRules.h"
#include "common/Layout.h"
#include "common/Style.h"
#include "datastore/BankAccess.h"
#include "datastore/Register.h"
#include "datastore/StoredAmounts.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/ShownText.h"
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
    setStaysAboveMainWindow(true);
    setSizeTwips(6480, 2190);
    setBackColor(this, Colours::Window);
    const QFont bookman = designFont("Bookman Old Style", 9.75, true);
    const QFont sans = designFont("MS Sans Serif", 8.25);
    FrameMain = Layout(*this, this).mainFrame({0, 0, 6600, 2595});
    Layout ui(*this, FrameMain);
    lblNotice = ui.label("lblNotice", {240, 120, 3375, 315}, "There is a hold for this account!", bookman);
    MSHFlexHold = ui.add<FlexGrid>("MSHFlexHold", {120, 570, 6240, 525});
    MSHFlexHold->setCols(4);
    MSHFlexHold->setRows(2);
    // The grid is one row high: a horizontal scroll bar would cover the hold itself.
    MSHFlexHold->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label1 = ui.add<QLabel>("Label1", {1620, 1290, 1695, 255}, {bookman, Colours::Window}, QStringLiteral("Amount:"));
    txtAmt = ui.textBox("txtAmt", {3300, 1260, 1500, 315}, {std::nullopt, Colours::Box});
    cmdAdd = ui.button("cmdAdd", {120, 1770, 1500, 315}, "Add to Hold Amt.", {sans});
    cmdSubtract = ui.button("cmdSubtract", {1665, 1770, 1500, 315}, "Sub From Hold", {sans});
    cmdRelease = ui.button("cmdRelease", {3240, 1770, 1500, 315}, "Release Hold", {sans});
    cmdCancel = ui.button("cmdCancel", {4800, 1770, 1500, 315}, "Cancel", {sans});
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdSubtract, [this] { cmdSubtract_Click(); });
    onClick(cmdRelease, [this] { cmdRelease_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    connect(txtAmt, &TextBox::LostFocus, this, [this] { guard([this] { txtAmt_LostFocus(); }); });
}

void frmHold::Form_Load()
{
    guard([this] {
        setWindowTitle(shownText(QStringLiteral("Hold Transactions for ") + isolated(app().state().HoldPayee)));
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
        // What the save that opened the window handed over.
        const frmTransactions::HoldOffer& offer = app().forms().get<frmTransactions>().holdOffer();
        txtAmt->setText(offer.amount);
        cmdSubtract->setEnabled(!offer.newHold);
        cmdAdd->setEnabled(offer.newHold);
        Form_Resize();
        LoadHoldRows();
    });
}

void frmHold::Form_Resize() { PlaceWindow(*this); }

void frmHold::LoadHoldRows()
{
    guard([this] {
        Database& db = app().db();
        const QString& user = app().state().CurrentUser;
        listedBank_ = QString::number(BankAccess::currentBank(db, user));
        const std::vector<Register::Hold> holds =
            Register::holds(db, user, listedBank_, QStringLiteral("Hold for ") + app().state().HoldPayee);
        listed_.clear();
        for (const Register::Hold& h : holds) listed_.push_back({h.date, h.payee, h.amount, h.row});
        FlexGrid& g = *MSHFlexHold;
        // Read again after a change elsewhere: the rows of before go.
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) g.setTextMatrix(r, c, QString());
        for (int r = 1; r < g.Rows(); ++r) g.setRowData(r, 0);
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

frmHold::Listed frmHold::heldRow() const
{
    const qint64 n = MSHFlexHold->RowData(std::max(1, MSHFlexHold->Row()));
    for (const Listed& h : listed_)
        if (n > 0 && h.row == n) return h;
    throw AppError(3021, QStringLiteral("There is no hold for this account."));
}

Money frmHold::heldAmount(const Listed& hold)
{
    const std::optional<Money> held = Money::read(hold.amount);
    if (!held)
        throw StoredAmounts::uncountable(app().db(), hold.row, hold.amount, false, StoredAmounts::Done::NothingStored);
    return *held;
}

QString frmHold::typedAmount() const { return typedAmountText(txtAmt->Text()); }

bool frmHold::amountAccepted()
{
    // As the entry row's payment cell takes it: positive, at most two decimals, within the
    // largest amount, "1,234.56" as 1234.56.
    std::optional<QString> refusal = EntryRules::amountRefusal(typedAmount(), true);
    if (!refusal) return true;
    app().dialogs().msgBox(*refusal, Buttons::Ok, Icon::None);
    txtAmt->setFocus();
    txtAmt->selectAll();
    return false;
}

bool frmHold::store(const Listed& listed, const std::optional<QString>& amount)
{
    frmTransactions& main = app().forms().get<frmTransactions>();
    if (!main.writesGoTo(listedBank_)) return false;
    Database& db = app().db();
    const QString& user = app().state().CurrentUser;
    const Register::Hold hold{listed.date, listed.payee, listed.amount, listed.row};
    std::optional<Entries::Passed> stored;
    try {
        stored = amount ? Register::setHoldAmount(db, user, listedBank_, hold, *amount, main.passedFileState())
                        : Register::deleteHold(db, user, listedBank_, hold, main.passedFileState());
    } catch (const UncountableAmount&) {
        throw;  // a stored amount the pass cannot count: its own message
    } catch (const AppError& e) {
        if (e.number() != Money::OverflowError) {
            // Nothing stored: the window and the register show the file as it is, the hold gone
            // with it.
            LoadHoldRows();
            main.showFileAfterFailure();
            throw;
        }
        app().dialogs().msgBox(EntryRules::balanceLimitMessage(), Buttons::Ok, Icon::None);
        return false;
    }
    if (!stored) {
        // Another program changed the hold since the window read it: an amount added to or
        // taken from what the person did not see would store what nobody asked for.
        LoadHoldRows();
        main.showFileAfterFailure();
        app().dialogs().msgBox(QStringLiteral("This hold was changed elsewhere since it was shown, so nothing was "
                                              "stored. The window now shows the hold as it is."),
                               Buttons::Ok, Icon::Exclamation);
        return false;
    }
    main.cmdCancel_Click();
    main.showChange(*stored);
    return true;
}

void frmHold::cmdAdd_Click()
{
    guard([this] {
        const Listed held = heldRow();
        if (!amountAccepted()) return;
        const std::optional<Money> total = Money::parse(typedAmount()).plus(heldAmount(held));
        const QString amount = total ? TwoDecimalText(total->toText(true)) : QString();
        // The hold stays an amount the entry row would take.
        if (!total || isAmountTooLarge(amount)) {
            app().dialogs().msgBox(largestAmountMessage(), Buttons::Ok, Icon::None);
            return;
        }
        if (store(held, amount)) app().forms().unload(*this);
    });
}

void frmHold::cmdSubtract_Click()
{
    guard([this] {
        const Listed held = heldRow();
        if (!amountAccepted()) return;
        // Beyond the range only a hold far below zero goes: it is more than used up.
        const std::optional<Money> rest = heldAmount(held).minus(Money::parse(typedAmount()));
        // A hold used up, or more than used up, is gone: a negative hold sets aside nothing.
        const std::optional<QString> left =
            rest && Money() < *rest ? std::optional<QString>(TwoDecimalText(rest->toText(true))) : std::nullopt;
        if (store(held, left)) app().forms().unload(*this);
    });
}

void frmHold::cmdRelease_Click()
{
    guard([this] {
        const Listed held = heldRow();
        if (app().dialogs().msgBox(QStringLiteral("Release hold?"), Buttons::YesNo, Icon::None) != Answer::Yes) return;
        // Unloaded while the box waited (a save offered its hold afresh meanwhile): the answer
        // belongs to a window that is gone, and the hold the window now open shows stays.
        if (!app().forms().isCurrent(*this)) return;
        if (!store(held, std::nullopt)) return;
        app().state().HoldReleased = 1;
        app().forms().unload(*this);
    });
}

void frmHold::cmdCancel_Click()
{
    guard([this] { app().forms().unload(*this); });
}

void frmHold::closeEvent(QCloseEvent* e)
{
    e->ignore();
    cmdCancel_Click();
}

void frmHold::txtAmt_LostFocus() { txtAmt->setText(typedAmount()); }
