#pragma once
#include "app/Form.h"
#include "common/Colours.h"

class App;
class FlexGrid;
class QFrame;
class QPushButton;

// Choosing a bank: lists the signed-in user's banks (owned and shared), makes the
// selected one the register's bank, and opens the bank details to add or edit one.
// The selected row is the one whose cells carry the selection colour.
class frmBanks : public Form {
    Q_OBJECT
public:
    // Row colours of the bank list (&HBBGGRR).
    static constexpr quint32 LoadRow = Colours::LoadRow;         // a data row the grid held at the load
    static constexpr quint32 PlainRow = Colours::Box;            // the grid's own colour
    static constexpr quint32 SelectedRow = Colours::PaleYellow;  // the selected bank

    explicit frmBanks(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void AssignData2();

    void cmdOK_Click();
    void cmdAddBank_Click();
    void cmdAlterBank_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void MSHFlexGridBanks_EnterCell();
    void MSHFlexGridBanks_LeaveCell();

    // The grid row last entered or left.
    int SelectedBankRow = 0;

    QFrame* FrameMain;
    FlexGrid* MSHFlexGridBanks;
    QPushButton *cmdAddBank, *cmdAlterBank, *cmdOK, *cmdDelete, *cmdCancel;

private:
    // True when the current cell carries the selection colour; otherwise says so.
    bool bankSelected();
    // The bank number of the current row's first cell.
    int selectedBankNum();
    void paintCurrentRow(quint32 colour);
    // Empties the grid and lists the user's banks as the file holds them.
    void listAgain();
};

// Renaming a bank, naming who else may see it and deleting it are its owner's alone; the
// second user keeps everything else. True when the signed-in user owns the bank or it is
// gone; otherwise says who owns it, that only they can do the deed, and that nothing was
// done ("Nothing was " + undone), and gives false.
bool ownerGoesOn(App& app, qint64 bank, const QString& deed, const QString& undone);
