#pragma once
#include "app/Form.h"
#include "base/Money.h"

#include <QString>
#include <optional>

class FlexGrid;
class QFrame;
class QLabel;
class QPushButton;
class TextBox;

// Adjusts the hold of a payee's account when the save meets it.
class frmHold : public Form {
    Q_OBJECT
public:
    explicit frmHold(App& app);
    void Form_Load() override;
    void Form_Resize() override;

    void LoadHoldRows();
    void cmdAdd_Click();
    void cmdSubtract_Click();
    void cmdRelease_Click();
    void cmdCancel_Click();
    void txtAmt_LostFocus();

    QFrame* FrameMain;
    QLabel* lblNotice;
    FlexGrid* MSHFlexHold;
    QLabel* Label1;
    TextBox* txtAmt;
    QPushButton *cmdAdd, *cmdSubtract, *cmdRelease, *cmdCancel;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The hold row chosen in the grid: its number and its amount.
    qint64 heldTransNum() const;
    QString heldAmountText() const;
    // The value of that amount; a stored text the program cannot count is refused, naming
    // the hold (its row).
    Money heldAmount(qint64 hold);
    // The amount typed, as the box takes it when it is left.
    QString typedAmount() const;
    // The amount typed passes the entry row's amount rules; otherwise says why.
    bool amountAccepted();
    // Sets the hold's amount, or deletes the hold when there is none, with the balances it
    // moves, in the bank listed while the register may write there; the register then
    // shows it. False when nothing was stored.
    bool store(qint64 hold, const std::optional<QString>& amount);

    QString listedBank_;  // the bank whose holds are listed
};
