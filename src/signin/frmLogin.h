#pragma once
#include "app/Form.h"

class frmLogin : public Form {
    Q_OBJECT
public:
    explicit frmLogin(App& app);
};
