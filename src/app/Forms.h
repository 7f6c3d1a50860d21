#pragma once
#include "base/Errors.h"
#include "platform/Dialogs.h"

#include <QPointer>
#include <QStringList>
#include <map>
#include <typeindex>
#include <vector>

class App;
class Form;

// The window registry. Touching a window that is not loaded loads it, hidden,
// running its load; unloading destroys it, and the next touch loads it afresh.
//
// A message box (or any dialog) runs the events of the program while it waits for its
// answer, so a window can be unloaded while a box it opened is still open: by a button
// behind the box that a screen reader or other assistive program presses, or by a handler
// that ran meanwhile. The box and the handler that waits for its answer still belong to
// that window; it is destroyed only once no box is open any more and those handlers have
// run to their end.
class Forms {
public:
    explicit Forms(App& app) : app_(app) {}
    ~Forms();

    template <class W> W& get()
    {
        if (Form* f = find(typeid(W))) return static_cast<W&>(*f);
        W* w = new W(app_);
        add(typeid(W), w);
        w->Form_Load();  // a load may unload its own window
        return *w;
    }

    // Loads if needed, shows (un-minimised) and raises. Showing a window that unloaded itself
    // while loading is error 364.
    template <class W> W& show()
    {
        W& w = get<W>();
        if (!isLoaded<W>()) throw AppError(ErrorNumber::ObjectUnloaded, QStringLiteral("Object was unloaded"));
        showForm(w);
        return w;
    }

    template <class W> void hide()
    {
        if (Form* f = find(typeid(W))) hideForm(*f);
    }

    // No-op when not loaded. Safe from the window's own handler: the handler runs
    // on to its end, isLoaded turns false at once, the object goes later.
    template <class W> void unload() { unload(std::type_index(typeid(W))); }
    void unload(std::type_index type);
    // Unloads that very window, when it is still the one loaded of its kind: a window's own
    // handlers unload it so, for one of them may still run after the window was unloaded
    // meanwhile (waiting in a box) and a new one of its kind was loaded.
    void unload(Form& f);
    // Whether this window is the one loaded of its kind: false once it was unloaded, even
    // while its handlers still run.
    bool isCurrent(const Form& f) const;
    // Unloads the window of that name, if loaded: for lists of windows some of
    // which are not always part of the program.
    void unloadByName(const QString& name);
    QStringList loadedNames() const;

    template <class W> bool isLoaded() const { return find(typeid(W)) != nullptr; }
    template <class W> W* loaded() const { return static_cast<W*>(find(typeid(W))); }

    int loadedCount() const { return int(loaded_.size()); }
    void unloadAll();  // destroys everything now (end of the App)

    // A box opens and closes (WatchedDialogs tells): while one is open no window unloaded
    // meanwhile is destroyed.
    void boxOpened() { ++openBoxes_; }
    void boxClosed();

private:
    Form* find(std::type_index t) const;
    void add(std::type_index t, Form* f);
    void showForm(Form& f);
    // Hides a window; when it was the active one, the window it was opened from gets the focus
    // back rather than whichever window the desktop picks.
    void hideForm(Form& f);

    App& app_;
    std::map<std::type_index, Form*> loaded_;
    // Every window unloaded and not destroyed yet; those unloaded while a box was open wait
    // in waiting_ until the last box has closed.
    std::vector<QPointer<Form>> dying_;
    std::vector<QPointer<Form>> waiting_;
    int openBoxes_ = 0;
    // Per shown window, the windows that were active when it was shown, nearest first (the
    // window that opened it, the one that opened that one, ...).
    std::map<const Form*, std::vector<QPointer<Form>>> openers_;
    QPointer<Form> lastShown_;
};

// The dialogs as the windows reach them (App::dialogs()): each box is counted open, for the
// registry, while it waits for its answer.
class WatchedDialogs : public Dialogs {
public:
    WatchedDialogs(Dialogs& dialogs, Forms& forms) : dialogs_(dialogs), forms_(forms) {}
    Answer msgBox(const QString& text, Buttons, Icon, const QString& title = {}) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        const QString& defaultName) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;

private:
    // Counts the box open while it runs.
    template <class F> auto whileOpen(F box);

    Dialogs& dialogs_;
    Forms& forms_;
};
