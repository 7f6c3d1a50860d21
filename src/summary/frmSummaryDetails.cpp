// The summary's row details: showing a listed row, moving by row and page, and
// updating the memo of the row shown.
#include "summary/frmSummary.h"

#include "app/App.h"
#include "common/RegisterGrid.h"
#include "datastore/Summary.h"
#include "platform/Boxes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/ShownText.h"
#include "summary/SummaryColours.h"

#include <QLabel>
#include <QPushButton>

using namespace RegisterGrid;
using namespace SummaryColours;

namespace {
constexpr int Page = 14;  // rows the grid shows at once

bool blankOrEmpty(const QString& t) { return t.isEmpty() || t == QLatin1String(" "); }
}  // namespace

void frmSummary::wireDetails()
{
    connect(MSHFlexGridSum, &FlexGrid::Click, this, [this] { guard([this] { MSHFlexGridSum_Click(); }); });
    connect(MSHFlexGridSum, &FlexGrid::LeaveCell, this, [this] { guard([this] { MSHFlexGridSum_LeaveCell(); }); });
    onClick(cmdFirstRow, [this] { cmdFirstRow_Click(); });
    onClick(cmdPrevRow, [this] { cmdPrevRow_Click(); });
    onClick(cmdNextRow, [this] { cmdNextRow_Click(); });
    onClick(cmdLastRow, [this] { cmdLastRow_Click(); });
    onClick(cmdUpdMemo, [this] { cmdUpdMemo_Click(); });
}

void frmSummary::paintRow(int r, quint32 colour)
{
    FlexGrid& g = *MSHFlexGridSum;
    for (int c = 0; c < ColumnCount; ++c) g.setCellBackColor(r, c, colour);
}

void frmSummary::unhighlightCurrentRow()
{
    FlexGrid& g = *MSHFlexGridSum;
    if (g.CellBackColor() == Highlight) paintRow(g.Row(), SavedRow);
    picked_.reset();
}

void frmSummary::pop_details()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        const int r = g.Row();
        // Only a listed transaction can be shown: not the heading row, nor a row that
        // is empty or was cleared.
        if (r < 1 || r > SumCount || g.RowData(r) == 0) return;
        paintRow(r, Highlight);
        RegisterGrid::ShownRow picked = shownRow(g, r);
        lblDetailDate->setText(shownText(g.TextMatrix(r, ColDate)));
        KeyChkNo = g.TextMatrix(r, ColCheckNo);
        lblDetailChkNo->setText(shownText(KeyChkNo));
        KeyPayee = g.TextMatrix(r, ColName);
        lblDetailName->setText(shownText(KeyPayee));
        const QString pay = g.TextMatrix(r, ColPayment);
        if (!blankOrEmpty(pay)) {
            lblDetailAmt->setText(shownText(pay));
            KeyAmt = pay;
            KeyTransType = QStringLiteral("Payment");
        }
        const QString dep = g.TextMatrix(r, ColDeposit);
        if (!blankOrEmpty(dep)) {
            lblDetailAmt->setText(shownText(dep));
            KeyAmt = dep;
            KeyTransType = QStringLiteral("Deposit");
        }
        g.setCol(ColDeposit);
        // The memo of this very transaction, by its number.
        KeyTransNum = g.RowData(r);
        picked.memo = Summary::memo(app().db(), app().state().CurrentUser, KeyTransNum);
        if (picked.memo) txtDetailMemo->setText(*picked.memo);
        picked_ = std::move(picked);
    });
}

void frmSummary::MSHFlexGridSum_Click()
{
    if (MSHFlexGridSum->CellBackColor() == SavedRow) pop_details();
}

void frmSummary::MSHFlexGridSum_LeaveCell()
{
    // Raised with the cell being left still current.
    if (MSHFlexGridSum->CellBackColor() == Highlight) paintRow(MSHFlexGridSum->Row(), SavedRow);
    picked_.reset();
}

void frmSummary::cmdFirstRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        if (SumCount < 1) return;
        g.setTopRow(1);
        unhighlightCurrentRow();
        g.setRow(1);
        pop_details();
    });
}

void frmSummary::cmdPrevRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        if (SumCount < 1) return;
        if (g.Row() > 1 && g.Row() <= g.TopRow() + 1) g.setTopRow(g.Row() - 1);
        unhighlightCurrentRow();
        if (g.Row() > 1) g.setRow(g.Row() - 1);
        g.showRow(g.Row());
        pop_details();
    });
}

void frmSummary::cmdNextRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        if (SumCount < 1) return;
        if (g.Row() > Page) {
            if (g.Row() == SumCount) {
                g.showRow(g.Row());
                return;
            }
            if (g.TopRow() < SumCount - Page) g.setTopRow(g.TopRow() + 1);
        }
        unhighlightCurrentRow();
        if (g.Row() < SumCount) g.setRow(g.Row() + 1);
        g.showRow(g.Row());  // the page may be taller than the grid's view
        pop_details();
    });
}

void frmSummary::cmdLastRow_Click()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        // With nothing listed there is no last row: the heading row never becomes current.
        if (SumCount < 1) return;
        unhighlightCurrentRow();
        if (SumCount > Page) g.setTopRow(SumCount - Page);
        g.setRow(SumCount);
        g.showRow(g.Row());
        pop_details();
    });
}

void frmSummary::cmdUpdMemo_Click()
{
    guard([this] {
        // Only the row picked in the grid and highlighted since, as it was shown: not a row shown
        // earlier that a Clear or a later search has taken off the grid, since the memo box
        // doubles as the memo search text.
        if (!picked_ || picked_->num == 0) {
            app().dialogs().msgBox(QStringLiteral("Please choose a transaction to update."), Buttons::Ok, Icon::None);
            return;
        }
        const RegisterGrid::ShownRow picked = *picked_;
        if (txtDetailMemo->Text().isEmpty()) txtDetailMemo->setText(QStringLiteral(" "));
        const QString memo = txtDetailMemo->Text();
        // That transaction by its number, and only while the file holds it as it was shown, its
        // memo included: another program may have changed or deleted it since it was listed.
        const bool written =
            Summary::setMemo(app().db(), app().state().CurrentUser, picked.num, memo,
                             [&](const Entries::RowValues& v) { return picked.shows(v, Zeros::AsStored); });
        if (written) {
            // The details now show the memo the file holds.
            if (picked_ && picked_->num == picked.num) picked_->memo = memo;
            return;
        }
        // The grid lists the file; the details showed a row it no longer holds as shown. The
        // memo box keeps what was typed, which is also the memo search's text.
        showListingAgain();
        for (QLabel* l : {lblDetailDate, lblDetailChkNo, lblDetailName, lblDetailAmt}) l->setText(QString());
        throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current "
                                            "record has been deleted."));
    });
}
