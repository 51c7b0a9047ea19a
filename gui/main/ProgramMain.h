// The entry point of the main program Veskolm: the previous-instance test, the Qt application
// with the program's UI services, popup menus and message pump, the start-up and the main
// window, whose life is the program's.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace veskolm::gui::main {

class frmMain;

// Called with the main window once it shows; what it returns lives until the window goes.
using MainWindowShown = std::function<std::unique_ptr<QObject>(frmMain& vWindow)>;

// Ends at once when another copy runs; otherwise starts the Qt application, installs its UI
// services, popup menus and message pump, runs StartUp and shows the main window. An error of
// the start-up is shown with its description alone and ends the program. The process's exit
// code: 0, or 1 when it did not start.
int Main(int argc, char** argv, const MainWindowShown& vOnShown = {});

}  // namespace veskolm::gui::main
