// The summary's searches: by date, payee or check number, by heading and category, by
// month and year, by memo text; the search runner and the interlock of the criteria.
#include "summary/frmSummary.h"

#include "app/App.h"
#include "common/RegisterGrid.h"
#include "datastore/Summary.h"
#include "datastore/Tree.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "summary/SummaryColours.h"

#include <QPushButton>

using namespace RegisterGrid;
using namespace SummaryColours;

namespace {

int monthOf(const QString& text)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    for (int m = 0; m < 12; ++m)
        if (text == QLatin1String(names[m])) return m + 1;
    return 0;
}

// Puts the user back in a box whose text the search cannot use, the text selected so
// that what they type next replaces it.
void backTo(ComboBox* box)
{
    box->setFocus();
    if (QLineEdit* e = box->lineEdit()) e->selectAll();
}

}  // namespace

void frmSummary::wireSearches()
{
    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    onClick(cmdCatSrch, [this] { cmdCatSrch_Click(); });
    onClick(cmdCompile, [this] { cmdCompile_Click(); });
    onClick(cmdSrchMemo, [this] { cmdSrchMemo_Click(); });
    auto on = [this](auto* sender, auto signal, void (frmSummary::*h)()) {
        connect(sender, signal, this, [this, h] { guard([this, h] { (this->*h)(); }); });
    };
    on(cboCatSrch, &ComboBox::GotFocus, &frmSummary::cboCatSrch_GotFocus);
    on(cboSCatSrch, &ComboBox::GotFocus, &frmSummary::cboSCatSrch_GotFocus);
    on(SrchDTPicker, &DatePicker::Change, &frmSummary::SrchDTPicker_Change);
    on(cboSrchName, &ComboBox::Click, &frmSummary::cboSrchName_Click);
    on(cboSrchName, &ComboBox::Change, &frmSummary::cboSrchName_Change);
    on(cboSrchChkNo, &ComboBox::Click, &frmSummary::cboSrchChkNo_Click);
    on(cboSrchChkNo, &ComboBox::Change, &frmSummary::cboSrchChkNo_Change);
    on(cboCatSrch, &ComboBox::Click, &frmSummary::cboCatSrch_Click);
    on(cboCatSrch, &ComboBox::Change, &frmSummary::cboCatSrch_Change);
    on(cboSumMonth, &ComboBox::Click, &frmSummary::cboSumMonth_Click);
    on(cboSumMonth, &ComboBox::Change, &frmSummary::cboSumMonth_Change);
    on(cboSumYear, &ComboBox::Click, &frmSummary::cboSumYear_Click);
    on(cboSumYear, &ComboBox::Change, &frmSummary::cboSumYear_Change);
    on(chkSumChk, &CheckBox::Click, &frmSummary::chkSumChk_Click);
    on(chkSumDep, &CheckBox::Click, &frmSummary::chkSumDep_Click);
}

// ---------------------------------------------------------------------------------------
// Heading and category lists

void frmSummary::cboCatSrch_GotFocus()
{
    guard([this] {
        cboCatSrch->Clear();
        // The user's headings that have transactions in this bank, in the order they were made;
        // in a shared bank, transactions of this user.
        for (const QString& name : Summary::headingsUsed(app().db(), app().state().CurrentUser, bank()))
            cboCatSrch->AddItem(name);
    });
}

void frmSummary::cboSCatSrch_GotFocus()
{
    guard([this] {
        cboSCatSrch->Clear();
        const QString user = app().state().CurrentUser;
        const std::optional<int> heading = Tree::headingNumber(app().db(), user, cboCatSrch->Text().trimmed());
        if (!heading) return;
        for (const QString& name : Summary::categoriesUsed(app().db(), user, bank(), *heading))
            cboSCatSrch->AddItem(name);
    });
}

// ---------------------------------------------------------------------------------------
// The searches

void frmSummary::cmdSearch_Click()
{
    guard([this] {
        SumSQL.clear();
        const QDate date = SrchDTPicker->Value();
        const QString name = cboSrchName->Text();
        const QString checkNo = cboSrchChkNo->Text();
        if (!date.isValid() && name.isEmpty() && checkNo.isEmpty()) return;
        Database& db = app().db();
        // Each criterion given replaces the one before: the check number wins over the
        // name, the name over the date.
        if (!checkNo.isEmpty())
            SumSQL = checkNo == QLatin1String("All Checks") ? Summary::payments(bank())
                                                            : Summary::checkNumber(bank(), checkNo.trimmed());
        else if (!name.isEmpty())
            SumSQL = Summary::payee(bank(), name.trimmed());
        else
            SumSQL = Summary::onDate(bank(), date);
        SumCount = Summary::count(db, SumSQL);
        AssignDataSrch();
    });
}

void frmSummary::cmdCatSrch_Click()
{
    guard([this] {
        if (cboCatSrch->Text().isEmpty()) return;
        Database& db = app().db();
        const QString user = app().state().CurrentUser;
        // A name that is none of the user's headings, or no category of that heading, chooses
        // nothing: the search stops at its box as it stops at an empty heading.
        const std::optional<int> heading = Tree::headingNumber(db, user, cboCatSrch->Text().trimmed());
        if (!heading) return backTo(cboCatSrch);
        if (!cboSCatSrch->Text().isEmpty()) {
            const std::optional<int> category = Tree::categoryNumber(db, user, *heading, cboSCatSrch->Text().trimmed());
            if (!category) return backTo(cboSCatSrch);
            cboCatSrch->setText(cboCatSrch->Text().trimmed());
            cboSCatSrch->setText(cboSCatSrch->Text().trimmed());
            SumSQL = Summary::category(user, bank(), *heading, *category);
        } else {
            cboCatSrch->setText(cboCatSrch->Text().trimmed());
            SumSQL = Summary::heading(user, bank(), *heading);
        }
        SumCount = Summary::count(db, SumSQL);
        AssignDataSrch();
    });
}

void frmSummary::cmdCompile_Click()
{
    guard([this] {
        // A month and a year are chosen as entries of their lists. A text that is no entry
        // chooses nothing: Compile stops at its box as it stops at an empty year, rather
        // than list a period the user did not name (a month of an earlier Compile, or a
        // whole year in place of a mistyped month).
        const QString yearText = cboSumYear->Text();
        const QString monthText = cboSumMonth->Text();
        const bool monthChosen = cboSumMonth->textIsListed();
        if (!cboSumYear->textIsListed()) {
            backTo(monthChosen || (monthText.isEmpty() && !yearText.isEmpty()) ? cboSumYear : cboSumMonth);
            return;
        }
        if (!monthText.isEmpty() && !monthChosen) {
            backTo(cboSumMonth);
            return;
        }
        const int year = yearText.toInt();
        QDate from(year, 1, 1), to(year, 12, 31);
        if (monthChosen) {
            from = QDate(year, monthOf(monthText), 1);
            to = QDate(year, from.month(), from.daysInMonth());
        }
        const Summary::Kind kind = chkSumChk->Value() == 1   ? Summary::Kind::Payments
                                   : chkSumDep->Value() == 1 ? Summary::Kind::Deposits
                                                             : Summary::Kind::Any;
        SumSQL = Summary::period(bank(), from, to, kind);
        SumCount = Summary::count(app().db(), SumSQL);
        AssignDataSrch();
    });
}

void frmSummary::cmdSrchMemo_Click()
{
    guard([this] {
        if (txtDetailMemo->Text().isEmpty()) return;
        txtDetailMemo->setText(txtDetailMemo->Text().trimmed());
        SumSQL = Summary::memoContaining(bank(), txtDetailMemo->Text());
        SumCount = Summary::count(app().db(), SumSQL);
        AssignDataSrch();
    });
}

// ---------------------------------------------------------------------------------------
// The runner

void frmSummary::AssignDataSrch()
{
    guard([this] {
        listInGrid(SumSQL, SumCount);
        FormatSummaryGrid();
        resetCriteria();
    });
}

void frmSummary::resetCriteria()
{
    SrchDTPicker->setValue(QDate());
    for (ComboBox* b : {cboSrchName, cboSrchChkNo, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch})
        b->setText(QString());
    chkSumChk->setValue(0);
    chkSumDep->setValue(0);
    setCriteria({cboSrchName, cboSrchChkNo, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch},
                {SrchDTPicker, chkSumChk, chkSumDep}, true);
}

// ---------------------------------------------------------------------------------------
// The interlock: choosing one criterion greys the others until its box is emptied.

void frmSummary::setCriteria(std::initializer_list<ComboBox*> boxes, std::initializer_list<QWidget*> others,
                             bool usable)
{
    for (ComboBox* b : boxes) {
        b->setEnabled(usable);
        paintBack(b, usable ? Box : Greyed);
    }
    for (QWidget* w : others) w->setEnabled(usable);
}

void frmSummary::SrchDTPicker_Change()
{
    setCriteria({cboSrchName, cboSrchChkNo, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch}, {chkSumChk, chkSumDep},
                !SrchDTPicker->Value().isValid());
}

void frmSummary::cboSrchName_Click()
{
    if (!cboSrchName->Text().isEmpty())
        setCriteria({cboSrchChkNo, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch},
                    {SrchDTPicker, chkSumChk, chkSumDep}, false);
}

void frmSummary::cboSrchName_Change()
{
    if (cboSrchName->Text().isEmpty())
        setCriteria({cboSrchChkNo, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch},
                    {SrchDTPicker, chkSumChk, chkSumDep}, true);
}

void frmSummary::cboSrchChkNo_Click()
{
    if (!cboSrchChkNo->Text().isEmpty())
        setCriteria({cboSrchName, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch},
                    {SrchDTPicker, chkSumChk, chkSumDep}, false);
}

void frmSummary::cboSrchChkNo_Change()
{
    if (cboSrchChkNo->Text().isEmpty())
        setCriteria({cboSrchName, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch},
                    {SrchDTPicker, chkSumChk, chkSumDep}, true);
}

void frmSummary::cboCatSrch_Click()
{
    setCriteria({cboSrchChkNo, cboSrchName, cboSumMonth, cboSumYear}, {SrchDTPicker, chkSumChk, chkSumDep}, false);
}

void frmSummary::cboCatSrch_Change()
{
    if (cboCatSrch->Text().isEmpty())
        setCriteria({cboSrchChkNo, cboSrchName, cboSumMonth, cboSumYear}, {SrchDTPicker, chkSumChk, chkSumDep}, true);
}

void frmSummary::cboSumMonth_Click()
{
    if (!cboSumMonth->Text().isEmpty())
        setCriteria({cboSrchName, cboSrchChkNo, cboCatSrch, cboSCatSrch}, {SrchDTPicker}, false);
}

void frmSummary::cboSumMonth_Change()
{
    if (cboSumMonth->Text().isEmpty())
        setCriteria({cboSrchName, cboSrchChkNo, cboCatSrch, cboSCatSrch}, {SrchDTPicker}, true);
}

void frmSummary::cboSumYear_Click()
{
    if (!cboSumYear->Text().isEmpty())
        setCriteria({cboSrchName, cboSrchChkNo, cboCatSrch, cboSCatSrch}, {SrchDTPicker}, false);
}

void frmSummary::cboSumYear_Change()
{
    if (cboSumYear->Text().isEmpty())
        setCriteria({cboSrchName, cboSrchChkNo, cboCatSrch, cboSCatSrch}, {SrchDTPicker}, true);
}

void frmSummary::chkSumChk_Click() { chkSumDep->setEnabled(chkSumChk->Value() == 0); }

void frmSummary::chkSumDep_Click() { chkSumChk->setEnabled(chkSumDep->Value() == 0); }
