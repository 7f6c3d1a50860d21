#pragma once

class App;

// What other windows do with the register (the main window) that need not know its
// controls: show it, and read its rows again after a change they made.
namespace RegisterWindow {

// Loads the register if needed, shows and raises it; unless an entry is under way there, it
// then shows the file as it is (after a wait in another window, another program's commits
// are passed and read as Refresh does).
void show(App& app);
// Shows it again when it is loaded.
void showIfLoaded(App& app);
// Reads the bank's rows again when the register is loaded (passed first when another
// program committed since it read them).
void refresh(App& app);
// After a restore, when the register is loaded: its entry row emptied and what it shows
// read from the restored file (no bank when the user may not see the file's current one).
void showRestoredFile(App& app);

}  // namespace RegisterWindow
