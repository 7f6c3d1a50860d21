#pragma once
#include <QString>
#include <memory>
#include <vector>

class App;
class Form;

// One window of the program, as the tests that walk every window reach it.
struct WindowKind {
    QString name;
    // Built as the program builds it, not loaded and not in the registry.
    std::unique_ptr<Form> (*build)(App&);
    // Shown through the registry, loaded (its load run) as the program shows it.
    Form& (*show)(App&);
};

// Every window of the program, in the order of their names: each class of src/ that derives
// from Form, found in the sources when the build is configured.
const std::vector<WindowKind>& allWindows();
// The window of that name, or null.
const WindowKind* windowKind(const QString& name);
