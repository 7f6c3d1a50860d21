#pragma once
#include <QSet>
#include <QString>

class App;

// After transactions changed: the balance pass of each bank, then the register
// reloaded when it is loaded. No Clear, no empty-bank message.
void refreshAfterTreeChange(App& app, const QSet<QString>& banks);
