#pragma once
#include "app/Form.h"
#include "base/Money.h"

#include <QDate>

#include <QString>
#include <optional>
#include <vector>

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
    // A hold as the window read it.
    struct Listed {
        QDate date;
        QString payee, amount;
        qint64 row = 0;
    };
    // The hold row chosen in the grid, as it was read.
    Listed heldRow() const;
    // The value of its amount; a stored text the program cannot count is refused, naming
    // the hold (its row).
    Money heldAmount(const Listed& hold);
    // The amount typed, as the box takes it when it is left.
    QString typedAmount() const;
    // The amount typed passes the entry row's amount rules; otherwise says why.
    bool amountAccepted();
    // Sets the hold's amount, or deletes the hold when there is none, with the balances it
    // moves, in the bank listed while the register may write there, and only while the file
    // holds the hold as shown; the register then shows it. False when nothing was stored:
    // a hold changed elsewhere is said to be so, and the window and the register show the
    // file as it is.
    bool store(const Listed& hold, const std::optional<QString>& amount);

    QString listedBank_;          // the bank whose holds are listed
    std::vector<Listed> listed_;  // the holds as they were read, in the grid's order
};
