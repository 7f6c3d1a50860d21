#pragma once
#include "app/Forms.h"
#include "datastore/Database.h"
#include "datastore/SharedState.h"

#include <QMargins>
#include <memory>
#include <optional>

class Environment;
class Dialogs;
class Desktop;
class Printers;
class ButtonKeys;

// Thrown by App::quit() to stop the handler that ends the program; the
// outermost error guard swallows it.
struct ProgramEnded {};

// Everything a window needs, one per program run and one per test; nothing is global.
class App {
public:
    App(Environment&, Dialogs&, Desktop&, Printers&);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Database& db() { return db_; }
    SharedState& state() { return state_; }
    Forms& forms() { return forms_; }
    // Every box the windows open goes through here (see Forms).
    Dialogs& dialogs() { return boxes_; }
    Desktop& desktop() { return desktop_; }
    Environment& environment() { return env_; }
    Printers& printers() { return printers_; }
    QString programFolder() const;
    // The frame the window manager put around the last framed window: the guess for the
    // windows not framed yet (see Placement).
    std::optional<QMargins>& lastWindowFrame() { return lastWindowFrame_; }

    // "The program ends at once": stops the calling handler (throws ProgramEnded),
    // ends the event loop, closes nothing behind the caller's back.
    [[noreturn]] void quit();
    bool quitRequested() const { return quitRequested_; }

    // Nesting of error guards, so that only the outermost one swallows ProgramEnded.
    int guardDepth() const { return guardDepth_; }
    void enterGuard() { ++guardDepth_; }
    void leaveGuard() { --guardDepth_; }

private:
    Environment& env_;
    Desktop& desktop_;
    Printers& printers_;
    Database db_;
    SharedState state_;
    Forms forms_;
    WatchedDialogs boxes_;
    bool quitRequested_ = false;
    int guardDepth_ = 0;
    std::optional<QMargins> lastWindowFrame_;
    std::unique_ptr<ButtonKeys> buttonKeys_;  // Enter presses the focused button
};
