#pragma once
#include <QObject>

class App;
class QPushButton;
class QWidget;

// Enter and the keypad's Enter press the push button that holds the focus, as Space does, in
// every window of one App: a button reached by Tab, or by the register's advance key, is
// pressed without the mouse. While a push button holds the focus Enter is that button's, not
// the window's default button's. Alt with a letter (or any character's key) is an access key:
// the shown, enabled control that has it acts before the key gets here, and otherwise it does
// nothing; it never types its character into the box that has the focus. App installs one on
// the application.
class ButtonKeys : public QObject {
public:
    explicit ButtonKeys(App& app);
    ~ButtonKeys() override;

    // A window whose Enter presses nothing, not even the focused button.
    static void enterPressesNothing(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The button an Enter key event goes to, when Enter is to press it.
    QPushButton* pressedBy(QObject* watched, QEvent* e) const;
    // An Alt+character key press that no access key took, on its way into one of the App's windows.
    bool accessKeyLeftOver(QObject* watched, QEvent* e) const;

    App& app_;
};
