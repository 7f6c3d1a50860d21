/*
 * Builds one App from the platform services, unloads its windows when destroyed, and quits by
 * ending the event loop and throwing ProgramEnded.
 */
#include "app/App.h"

#include "app/ButtonKeys.h"
#include "platform/Environment.h"

#include <QCoreApplication>

App::App(Environment& env, Dialogs& dialogs, Desktop& desktop, Printers& printers)
    : env_(env), desktop_(desktop), printers_(printers), db_(env.programFolder()), forms_(*this),
      boxes_(dialogs, forms_), buttonKeys_(std::make_unique<ButtonKeys>(*this))
{}

App::~App() { forms_.unloadAll(); }

QString App::programFolder() const { return env_.programFolder(); }

void App::quit()
{
    quitRequested_ = true;
    QCoreApplication::exit(0);
    // The exit only takes effect once control returns to the event loop, so the throw stops the
    // calling handler first.
    throw ProgramEnded{};
}
