#pragma once
#include "app/Form.h"

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TextBox;

// Lists the bank's unreconciled transactions; the highlighted ones are marked reconciled.
class frmReconcile : public Form {
    Q_OBJECT
public:
    explicit frmReconcile(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void FormatReconGrid();
    void assigndata();
    void ColorReconRows();
    void MSHFlexGridRecon_EnterCell();
    void cmdReconcile_Click();
    void cmdCancelRecon_Click();
    void cmdCancel_Click();

    // The rows listed by the last fill: rows 1 to ListedCount, whatever their cells show (a
    // date another program stored in another form shows none).
    int ListedCount = 0;

    QFrame* FrameMain;
    QLabel *picLogo, *Picture1, *Picture2;
    QGroupBox* frameBanks;
    QLabel *Label3, *Label1, *Label2, *Label4;
    TextBox *txtBankNum, *txtBankName, *txtBankAcctType, *txtBankAcctDesc;
    FlexGrid* MSHFlexGridRecon;
    QPushButton *cmdReconcile, *cmdCancelRecon, *cmdCancel;

private:
    void loadSteps();
    bool listsRow(int r) const { return r >= 1 && r <= ListedCount; }
    QString listedBank_;
};
