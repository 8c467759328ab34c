#pragma once

#include <memory>

namespace olvec {

class MainWindow;

// Names the application (the fallback settings folder depends on it),
// creates the main window with the settings file at its usual place and
// shows it maximised; the selection window follows on first show.
std::unique_ptr<MainWindow> startShell();

} // namespace olvec
