/*
 * Reads a check's values from the main register window and readies them for the preview labels:
 * the memo is cut to the check's memo line, the amount becomes its words line, and each value is
 * set as plain bold text.
 */
#include "checks/CheckSource.h"

#include "app/App.h"
#include "base/AmountText.h"
#include "base/DateText.h"
#include "checks/NumToText.h"
#include "platform/Boxes.h"
#include "platform/DatePicker.h"
#include "platform/ShownText.h"
#include "register/frmTransactions.h"

#include <QLabel>

CheckSource readCheckSource(App& app)
{
    frmTransactions& main = app.forms().get<frmTransactions>();
    const QString payee = main.cboFlexName->Text();
    // The entry row's date is its picker's value formatted by shortDateText; the details panel's
    // date is taken as the label shows it.
    if (main.entryInProgress() && payee != QLatin1String(" ") && !payee.isEmpty())
        return {shortDateText(main.flexDTPicker->Value()), payee, main.txtFlex->Text(), main.txtMemo->Text(),
                main.cboFlexChkNo->Text()};
    return {main.lblDetailDate->text(), main.lblDetailName->text(), main.lblDetailAmt->text(),
            main.txtDetailMemo->Text(), main.lblDetailChkNo->text()};
}

QString memoForCheck(const QString& memo)
{
    constexpr int MemoLength = 32;
    return memo.size() > MemoLength ? memo.left(MemoLength).trimmed() : memo;
}

QString checkWords(const QString& amount)
{
    // "1,234.56" is an amount the register takes as 1234.56, so its words are those.
    const QString plain = plainAmountText(amount);
    return isValidAmount(plain) ? AmountToWords(plain) : QStringLiteral("# VOID # 00/100");
}

void showValue(QLabel* label, const QString& text)
{
    label->setText(shownText(text));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
}
