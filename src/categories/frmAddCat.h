#pragma once
#include "app/Form.h"

// The account for a new payee. Until the categories windows are built it only
// shows itself; the save stops while it is open.
class frmAddCat : public Form {
    Q_OBJECT
public:
    explicit frmAddCat(App& app);
};
