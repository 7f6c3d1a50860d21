#pragma once

class App;

// What other windows do with the register (the main window) that need not know its
// controls: show it, and read its rows again after a change they made.
namespace RegisterWindow {

// Loads the register if needed, shows and raises it.
void show(App& app);
// Shows it again when it is loaded.
void showIfLoaded(App& app);
// Reads the bank's rows again when the register is loaded.
void refresh(App& app);

}  // namespace RegisterWindow
