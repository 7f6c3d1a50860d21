#pragma once
#include "app/Form.h"

// Not built yet: the window shows itself with its caption.
class frmPickCheck : public Form {
    Q_OBJECT
public:
    explicit frmPickCheck(App& app);
    void Form_Load() override;
};
