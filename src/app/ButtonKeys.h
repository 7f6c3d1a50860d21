#pragma once
#include <QObject>

class App;
class QPushButton;
class QWidget;

// Enter and the keypad's Enter press the push button that holds the focus, as Space does, in
// every window of one App: a button reached by Tab, or by the register's advance key, is
// pressed without the mouse. While a push button holds the focus Enter is that button's, not
// the window's default button's. App installs one on the application.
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

    App& app_;
};
