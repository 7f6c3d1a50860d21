#pragma once
#include "app/Form.h"

class FlexGrid;
class QPushButton;

// The account summary. For now only what the main window relies on: it opens over
// the register, takes the mouse wheel's tag, and its Exit shows the register again.
class frmSummary : public Form {
    Q_OBJECT
public:
    explicit frmSummary(App& app);
    void Form_Load() override;
    void Form_Resize() override;
    void cmdExit_Click();

    FlexGrid* MSHFlexGridSum;
    QPushButton* cmdExit;
};
