#pragma once
#include "app/ErrorReport.h"

#include <QWidget>
#include <functional>
#include <optional>

class App;
class QAbstractButton;
class QTimer;

// The base of every window: it knows its App, carries its name as objectName,
// runs its handlers inside the error guard, and closing it unloads it.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(App& app, const char* name, Support support = Support::First);
    ~Form() override;

    App& app() const { return app_; }

    // The window's load; the registry runs it once each time the window is loaded.
    virtual void Form_Load() {}

    // The window's resize handler, in the error guard: runs when the window is first shown,
    // whenever its size changes and when it is minimised, maximised or restored.
    virtual void Form_Resize() {}

    // A window without a close box or title bar ignores the window manager's close request.
    void setHasCloseBox(bool b) { hasCloseBox_ = b; }
    bool hasCloseBox() const { return hasCloseBox_; }

    // The program's main window: when it comes back from the task bar, the tool windows
    // (which have no place there) come back above it, or the user could not reach them.
    void setKeepsToolWindowsReachable(bool b) { keepsToolWindowsReachable_ = b; }
    bool keepsToolWindowsReachable() const { return keepsToolWindowsReachable_; }

    // A window the register opens for the row at hand: while it is open the window manager
    // keeps it above the main window, which stays usable.
    void setStaysAboveMainWindow(bool b) { staysAboveMainWindow_ = b; }
    bool staysAboveMainWindow() const { return staysAboveMainWindow_; }

    // Sets the window's outer size in twips (the design's Width and Height).
    void setSizeTwips(double width, double height);

    // The placement notes the frame the window manager had given the window when it was placed;
    // when the window manager frames it afterwards (or changes its frame) the window is placed
    // again.
    void placedWith(const QSize& decoration);
    // How many placings of this window are under way: sizing it places it again from its
    // resize handler, and a window manager that keeps refusing the size must not make that
    // endless.
    int& placingsUnderWay() { return placingsUnderWay_; }

    // Runs fn inside this window's error guard (the common error report).
    void guard(const std::function<void()>& fn);

signals:
    // The registry has unloaded this window: it is hidden and goes away once control returns
    // to the event loop. A window that belongs to this one unloads with it.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

    // Wires a button's click, or a mouse click on any widget, to a handler in the guard.
    void onClick(QAbstractButton* b, std::function<void()> handler);
    void onMouseClick(QWidget* w, std::function<void()> handler);

    template <class T, class... A> T* make(const char* name, QWidget* parent, A&&... args)
    {
        T* w = new T(std::forward<A>(args)..., parent);
        w->setObjectName(QString::fromLatin1(name));
        showsTextAsTyped(w);
        return w;
    }

private:
    // A label draws its text as it is: a name or a stored text that looks like markup
    // ("<i>Grocer</i>", "<img src=…>") is shown with its signs, never rendered. A list or a
    // tree draws its items' control characters as every window does (ShownText.h).
    static void showsTextAsTyped(QWidget* w);

    friend class Layout;  // lays out the window's controls with make()

    void bringToolWindowsBack();
    void placeAgainIfFramedAnew();
    void placeAsLoaded();

    App& app_;
    Support support_;
    bool hasCloseBox_ = true;
    bool keepsToolWindowsReachable_ = false;
    bool staysAboveMainWindow_ = false;
    std::optional<QSize> placedDecoration_;
    int placingsUnderWay_ = 0;
    QTimer* frameCheck_ = nullptr;
    // The size the window had last at its normal size (its design size until it is shown so):
    // what it comes back to from maximised, whatever size the window manager gives back.
    std::optional<QSize> normalSize_;
};
