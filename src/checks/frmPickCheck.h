#pragma once
#include "app/Form.h"

class OptionButton;
class QPushButton;

// The choice between a personal and a business check, before either preview opens.
class frmPickCheck : public Form {
    Q_OBJECT
public:
    explicit frmPickCheck(App& app);
    void Form_Load() override;

    void cmdOK_Click();
    void cmdCancel_Click();

    OptionButton *optPers, *optBus;
    QPushButton *cmdCancel, *cmdOK;
};
