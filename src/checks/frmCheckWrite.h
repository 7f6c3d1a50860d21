#pragma once
#include "app/Form.h"
#include "checks/CheckPrint.h"

class QFrame;
class QLabel;
class QPushButton;

// The personal check preview: the check's date, payee, amount, words and memo as the main window
// holds them when it opens, printed at fixed places onto pre-printed personal check stock.
class frmCheckWrite : public Form {
    Q_OBJECT
public:
    explicit frmCheckWrite(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void lblAmt_Change();
    void cmdPrint_Click();
    void cmdBusCheck_Click();
    void cmdCancel_Click();
    void cmdHolder_Click();

    // The check-holder page with the personal check's rectangle, 6 x 2.8 inches.
    void PrintHolderTemplate();

    QFrame *FrameMain, *Picture1, *Picture2;
    QLabel* Picture3;
    QLabel *Label3, *lblDate, *Label8, *lblName, *Label4, *lblAmt, *lblMoney, *Label1, *Label5, *lblMemo;
    QPushButton *cmdHolder, *cmdBusCheck, *cmdPrint, *cmdCancel;

private:
    // The amount label's Change: raised when its text changes.
    void setAmount(const QString& text);
    // The five values as they print, in twips.
    std::vector<CheckPrint::Field> printedFields() const;
};
