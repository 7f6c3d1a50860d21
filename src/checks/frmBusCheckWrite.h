#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The business check preview: the check and, below a dashed line, a stub that repeats its values
// and adds the check number. Its Print asks for the check stock's size (frmCheckSize).
class frmBusCheckWrite : public Form {
    Q_OBJECT
public:
    explicit frmBusCheckWrite(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void lblAmt_Change();
    void lblAmt2_Change();
    void cmdPrint_Click();
    void cmdPerCheck_Click();
    void cmdCancel_Click();
    void cmdPrintHolder_Click();

    // The check-holder page with the business check's rectangle, 7.99 x 3 inches.
    void PrintHolderTemplate();

    QFrame *FrameMain, *Picture1, *Picture2;
    QLabel* Picture3;
    QLabel *Label3, *lblDate, *lblName, *Label4, *lblAmt, *lblMoney, *Label1, *Label5, *lblMemo;
    QWidget* Line1;
    QLabel *Label10, *lblChkNo, *Label2, *lblDate2, *lblName2, *Label7, *lblAmt2, *lblMoney2, *Label9, *Label6,
        *lblMemo2;
    QLabel* Label8[2];  // the control array of the two "Pay To The Order Of:" captions
    QPushButton *cmdPrintHolder, *cmdPerCheck, *cmdPrint, *cmdCancel;

private:
    // The amount labels' Change: raised when their text changes.
    void setAmount(QLabel* label, const QString& text);
    // Each value label shows the text that prints.
    void showPrintedValues();
};
