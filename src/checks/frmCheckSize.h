#pragma once
#include "app/Form.h"

class OptionButton;
class QLabel;
class QPushButton;

// The business check stock's size, chosen anew for every print; printing reads the business
// preview's labels.
class frmCheckSize : public Form {
    Q_OBJECT
public:
    explicit frmCheckSize(App& app);
    void Form_Load() override;

    void cmdPrint_Click();
    // The 8.5 x 3.5 inch check on a full page, with the stub printed beneath it.
    void PrintFullPageBusinessCheck();
    // The 8 x 3 inch standard business check: no stub, no check number.
    void PrintStandardBusinessCheck();

    OptionButton *optBig, *optSmall;
    QLabel *Label1, *Label2;
    QPushButton* cmdPrint;
};
