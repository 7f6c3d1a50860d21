#pragma once
#include "base/Errors.h"

#include <functional>

class App;

// Which support address a report names: the main window's procedures name the second.
enum class Support { First, Second };

// The common error report: a message box (OK only, no icon, the application
// title) and one line in the error log. A step SQLite refused because another program holds
// the database file's lock is no fault of the program: its box says so, that nothing was
// stored and that the step can be tried again; the log line is the same. So is a step refused
// because another program moved or replaced the database file: its box names the file, says
// that nothing was read or stored, and to leave and start again.
void ReportError(App& app, const AppError& e, Support support = Support::First);
// The start-up frame's variant: the box shows the number and " - " before the description.
void ReportErrorNumbered(App& app, const AppError& e, Support support = Support::First);
// The common report's line in the error log alone.
void LogError(App& app, const AppError& e);

// A stored amount the program cannot count: its message alone (OK only, no icon, the
// application title), and no line in the error log.
void ReportUncountable(App& app, const UncountableAmount& e);

QString reportBoxText(const QString& description, Support support);

// The error guard: runs fn; an exception it does not handle reaches the common
// error report (a stored amount it cannot count, its own message) instead of escaping into Qt. ProgramEnded passes
// through nested guards and stops at the outermost one. After a reported failure the rest of
// the press asks the file nothing more (Database::askNoMore): a later step that would ends
// quietly (StepAfterFailure). While the outermost guard runs, the pointer is the busy one; at
// its end, what the press dropped of another program's making from the file taken in is
// written to the error log (Database::takeDroppedObjects).
void guarded(App& app, Support support, const std::function<void()>& fn);

// The busy pointer over every window of the program, drawn at once (false when there is no
// application to draw it), and the busy pointer taken back.
bool showBusy();
void endBusy();
