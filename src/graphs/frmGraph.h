#pragma once
#include "app/Form.h"

class FlexGrid;
class QPushButton;

// The graph window. For now only what the main window relies on: it takes the
// mouse wheel's tag and its Exit shows the register again.
class frmGraph : public Form {
    Q_OBJECT
public:
    explicit frmGraph(App& app);
    void Form_Load() override;
    void cmdExit_Click();

    FlexGrid* MSHFlexGph;
    QPushButton* cmdExit;
};
