#pragma once
#include "app/Form.h"

class frmNewUser : public Form {
    Q_OBJECT
public:
    explicit frmNewUser(App& app);
};
