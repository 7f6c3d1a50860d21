// The summary's searches: by date, payee or check number, by heading and category, by
// month and year, by memo text; the search runner and the interlock of the criteria.
#include "summary/frmSummary.h"

#include "app/App.h"
#include "common/RegisterGrid.h"
#include "datastore/BankAccess.h"
#include "datastore/Database.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "summary/SummaryColours.h"

#include <QPushButton>

using namespace RegisterGrid;
using namespace SummaryColours;

namespace {

const QString NoCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");

// The memo text as a LIKE pattern that finds it anywhere, its own % and _ meant literally.
QString containsPattern(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

// A year as typed: one to four digits; two-digit years fall in 1930 to 2029.
int yearOf(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = !t.isEmpty() && t.size() <= 4;
    for (QChar c : t) ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!ok) throw AppError(13, QStringLiteral("Type mismatch"));
    int y = t.toInt();
    if (t.size() <= 2) y += y < 30 ? 2000 : 1900;
    if (y < 100) throw AppError(13, QStringLiteral("Type mismatch"));
    return y;
}

int monthOf(const QString& text)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    for (int m = 0; m < 12; ++m)
        if (text == QLatin1String(names[m])) return m + 1;
    return 0;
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
        static const QByteArray sql = "select CatName from Category c where UID = ?1 and exists"
                                      " (select 1 from Transactions t where t.CatNum = c.CatNum and t.Bank = ?2"
                                      " and " +
                                      BankAccess::countedFor("t", 3) + ") order by rowid";
        Query q(app().db(), sql.constData());
        q.bindAll(app().state().CurrentUser, bankText());
        BankAccess::bindUser(q, 3, rowOwner().toString());
        while (q.next()) cboCatSrch->AddItem(q.text(0));
    });
}

void frmSummary::cboSCatSrch_GotFocus()
{
    guard([this] {
        cboSCatSrch->Clear();
        Database& db = app().db();
        const QString user = app().state().CurrentUser;
        Query h(db, "select CatNum from Category where fold(CatName) = fold(?1) and UID = ?2"
                    " order by CatName = ?1 desc, rowid");
        h.bindAll(cboCatSrch->Text().trimmed(), user);
        if (!h.next()) return;
        const qint64 catNum = h.integer(0);
        static const QByteArray sql = "select SubCatName from SubCategory s where CatNum = ?1 and UID = ?2 and exists"
                                      " (select 1 from Transactions t where t.CatNum = s.CatNum"
                                      " and t.SubCatNum = s.SubCatNum and t.Bank = ?3 and " +
                                      BankAccess::countedFor("t", 4) + ") order by rowid";
        Query q(db, sql.constData());
        q.bindAll(catNum, user, bankText());
        BankAccess::bindUser(q, 4, rowOwner().toString());
        while (q.next()) cboSCatSrch->AddItem(q.text(0));
    });
}

// ---------------------------------------------------------------------------------------
// The searches

namespace {

// Sets the listing and counts its rows.
int countOf(Database& db, const frmSummary::Listing& l)
{
    Query q(db, l.countSql().constData());
    l.bind(q);
    return q.next() ? int(q.integer(0)) : 0;
}

}  // namespace

void frmSummary::cmdSearch_Click()
{
    guard([this] {
        SumSQL.clear();
        const QDate date = SrchDTPicker->Value();
        const QString name = cboSrchName->Text();
        const QString checkNo = cboSrchChkNo->Text();
        if (!date.isValid() && name.isEmpty() && checkNo.isEmpty()) return;
        Database& db = app().db();
        const QString bank = bankText();
        // Each criterion given replaces the one before: the check number wins over the
        // name, the name over the date.
        if (date.isValid()) {
            SumSQL = {"TransDate = ?1 and Bank = ?2", {date, bank}, "TransDate, TransNum"};
            SumCount = countOf(db, SumSQL);
        }
        if (!name.isEmpty()) {
            SumSQL = {"fold(Payor_Payee) = fold(?1) and Bank = ?2 and " + BankAccess::countedFor("Transactions", 3),
                      {name.trimmed(), bank, rowOwner()},
                      "TransDate, TransNum"};
            SumCount = countOf(db, SumSQL);
        }
        if (!checkNo.isEmpty()) {
            if (checkNo == QLatin1String("All Checks"))
                SumSQL = {"TransType = 'Payment' and Bank = ?1", {bank}, "TransDate, TransNum"};
            else
                SumSQL = {"CheckNum = ?1 and Bank = ?2", {checkNo.trimmed(), bank}, "TransDate, TransNum"};
            SumCount = countOf(db, SumSQL);
        }
        AssignDataSrch();
    });
}

void frmSummary::cmdCatSrch_Click()
{
    guard([this] {
        if (cboCatSrch->Text().isEmpty()) return;
        Database& db = app().db();
        const QString user = app().state().CurrentUser;
        qint64 catNum = 0;
        {
            Query q(db, "select CatNum from Category where fold(CatName) = fold(?1) and UID = ?2"
                        " order by CatName = ?1 desc, rowid");
            q.bindAll(cboCatSrch->Text().trimmed(), user);
            if (!q.next()) throw AppError(3021, NoCurrentRecord);
            catNum = q.integer(0);
        }
        const QString bank = bankText();
        if (!cboSCatSrch->Text().isEmpty()) {
            qint64 subCatNum = 0;
            {
                Query q(db, "select SubCatNum from SubCategory where CatNum = ?1 and fold(SubCatName) = fold(?2)"
                            " and UID = ?3 order by SubCatName = ?2 desc, rowid");
                q.bindAll(catNum, cboSCatSrch->Text().trimmed(), user);
                if (!q.next()) throw AppError(3021, NoCurrentRecord);
                subCatNum = q.integer(0);
            }
            cboCatSrch->setText(cboCatSrch->Text().trimmed());
            cboSCatSrch->setText(cboSCatSrch->Text().trimmed());
            SumSQL = {"CatNum = ?1 and SubCatNum = ?2 and Bank = ?3 and " + BankAccess::countedFor("Transactions", 4),
                      {catNum, subCatNum, bank, rowOwner()},
                      "TransDate, TransNum"};
        } else {
            cboCatSrch->setText(cboCatSrch->Text().trimmed());
            SumSQL = {"CatNum = ?1 and Bank = ?2 and " + BankAccess::countedFor("Transactions", 3),
                      {catNum, bank, rowOwner()},
                      "TransDate, TransNum"};
        }
        SumCount = countOf(db, SumSQL);
        AssignDataSrch();
    });
}

void frmSummary::cmdCompile_Click()
{
    guard([this] {
        const QString yearText = cboSumYear->Text();
        const QString monthText = cboSumMonth->Text();
        if (yearText.isEmpty()) {
            (monthText.isEmpty() ? cboSumMonth : cboSumYear)->setFocus();
            return;
        }
        const int year = yearOf(yearText);
        QDate from(year, 1, 1), to(year, 12, 31);
        if (!monthText.isEmpty()) {
            // A text that names no month takes the month of the last Compile with one.
            if (const int m = monthOf(monthText)) CompileMonth = m;
            if (CompileMonth == 0) throw AppError(13, QStringLiteral("Type mismatch"));
            from = QDate(year, CompileMonth, 1);
            to = QDate(year, CompileMonth, from.daysInMonth());
        }
        const QString bank = bankText();
        if (chkSumChk->Value() == 1)
            SumSQL = {"TransDate between ?1 and ?2 and TransType = 'Payment' and Bank = ?3", {from, to, bank},
                      "TransDate, TransNum"};
        else if (chkSumDep->Value() == 1)
            SumSQL = {"TransDate between ?1 and ?2 and TransType = 'Deposit' and Bank = ?3", {from, to, bank},
                      "TransDate, TransNum"};
        else
            SumSQL = {"TransDate between ?1 and ?2 and Bank = ?3", {from, to, bank}, "TransDate, TransNum"};
        SumCount = countOf(app().db(), SumSQL);
        AssignDataSrch();
    });
}

void frmSummary::cmdSrchMemo_Click()
{
    guard([this] {
        if (txtDetailMemo->Text().isEmpty()) return;
        txtDetailMemo->setText(txtDetailMemo->Text().trimmed());
        SumSQL = {"fold(Memo) like fold(?1) escape '\\' and Bank = ?2",
                  {containsPattern(txtDetailMemo->Text()), bankText()}, "TransNum"};
        SumCount = countOf(app().db(), SumSQL);
        AssignDataSrch();
    });
}

// ---------------------------------------------------------------------------------------
// The runner

void frmSummary::AssignDataSrch()
{
    guard([this] {
        FlexGrid& g = *MSHFlexGridSum;
        Query q(app().db(), SumSQL.selectSql().constData());
        SumSQL.bind(q);
        {
            GridBatch batch(g);
            g.Clear();
            // Transactions saved since the grid was sized still find a row.
            if (g.Rows() < SumCount + 1) g.setRows(SumCount + RowsBeyondFill);
            SumCount = fillRows(g, q, SumCount);
        }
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
    setCriteria({cboSrchName, cboSrchChkNo, cboSumMonth, cboSumYear, cboCatSrch, cboSCatSrch},
                {chkSumChk, chkSumDep}, !SrchDTPicker->Value().isValid());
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
    setCriteria({cboSrchChkNo, cboSrchName, cboSumMonth, cboSumYear}, {SrchDTPicker, chkSumChk, chkSumDep},
                false);
}

void frmSummary::cboCatSrch_Change()
{
    if (cboCatSrch->Text().isEmpty())
        setCriteria({cboSrchChkNo, cboSrchName, cboSumMonth, cboSumYear}, {SrchDTPicker, chkSumChk, chkSumDep},
                    true);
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
