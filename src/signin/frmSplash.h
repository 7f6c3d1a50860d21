#pragma once
#include "app/Form.h"

class QFrame;
class QLabel;
class QProgressBar;

// The start-up window: the first window of the program.
class frmSplash : public Form {
    Q_OBJECT
public:
    explicit frmSplash(App& app);
    void Form_Load() override;

    // The one procedure behind the nine click handlers.
    void ContinueFromSplash();
    void fraMainFrame_Click();
    void Label1_Click();
    void Label2_Click();
    void lblClick_Click();
    void lblCompany_Click();
    void lblCopyright_Click();
    void lblWarning_Click();
    void picLogo_Click();
    void Picture1_Click();
    // The click handlers' body: the frame's handler reports with the error number.
    void ClickToContinue(bool numberedReport);

    QFrame* fraMainFrame;
    QLabel* picLogo;
    QLabel* Picture1;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* lblCopyright;
    QLabel* lblClick;
    QLabel* lblCompany;
    QLabel* lblWarning;
    // Shown below the frame while opening the database takes more than a second, and while
    // the start looks for a good backup to name, with the words of what it does.
    QLabel* lblOpening;
    QProgressBar* prgOpening;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Opens the database at start with this window drawn and the program seen at work.
    void openShown();
    // Draws the window now, once the window system shows it, rather than when the event
    // loop next runs.
    void drawNow();
};
