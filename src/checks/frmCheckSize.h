#pragma once
#include "app/Form.h"
#include "checks/CheckPrint.h"

class OptionButton;
class QLabel;
class QPushButton;
class frmBusCheckWrite;

// The business check stock's size, chosen anew for every print; printing reads the business
// preview's labels.
class frmCheckSize : public Form {
    Q_OBJECT
public:
    explicit frmCheckSize(App& app);
    void Form_Load() override;

    // Closes the dialog once the chosen check has printed; a print that failed leaves it open.
    void cmdPrint_Click();
    // The 8.5 x 3.5 inch check on a full page, with the stub printed beneath it. False when the
    // print failed (and was reported).
    bool PrintFullPageBusinessCheck();
    // The 8 x 3 inch standard business check: no stub, no check number.
    bool PrintStandardBusinessCheck();

    // What each size prints of the business preview, in inches.
    static std::vector<CheckPrint::Field> FullPageFields(const frmBusCheckWrite& w);
    static std::vector<CheckPrint::Field> StandardFields(const frmBusCheckWrite& w);

    OptionButton *optBig, *optSmall;
    QLabel *Label1, *Label2;
    QPushButton* cmdPrint;

private:
    // Prints the business preview's values at the places of one size; false when that failed.
    bool printCheck(std::vector<CheckPrint::Field> (*fields)(const frmBusCheckWrite&));
};
