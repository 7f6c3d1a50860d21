#pragma once
#include "app/Form.h"

// Not built yet: the window shows itself with its caption.
class frmChkList : public Form {
    Q_OBJECT
public:
    explicit frmChkList(App& app);
    void Form_Load() override;
};
