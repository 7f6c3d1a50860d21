#pragma once
#include "app/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

// Restores the database from one of the copies in the backup folder.
class frmRestore : public Form {
    Q_OBJECT
public:
    explicit frmRestore(App& app);
    void Form_Load() override;

    void cmdOK_Click();
    void cmdCancel_Click();

    // The folder the list shows: the backup folder, as it was at load.
    QString folder() const { return folder_; }

    QLabel* Label1;
    QListWidget* fileRestore;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void fillList();
    void reloadRegister();
    QString folder_;
};
