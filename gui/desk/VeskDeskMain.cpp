// The VeskDesk program.
#include "gui/desk/VeskDeskMain.h"

#include <QApplication>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "gui/desk/frmVeskDesk.h"
#include "platform/desk/VeskDesk.h"

namespace veskolm::gui::desk {
namespace {

// Builds the application and the desk, then either carries out the one request on the command line
// or opens the window and runs the event loop. Request matches both the command word and its
// argument count, and prints this text when nothing fits. Exceptions derived from std::exception
// end in Main as a message and exit code 1.
const char kUsage[] =
    "書式 : VeskDesk [add | settings 識別子 | remove 識別子 | run 識別子 文書 [文書]]\n";

std::string PluginLibraryPath() {
  // A variable that is set but empty counts as unset.
  if (const char* path = std::getenv("VESKDESK_PLUGIN"); path != nullptr && *path != '\0') {
    return path;
  }
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (program.parent_path() / "libVeskolmPlugin.so").string();
}

int Request(platform::desk::VeskDesk& vDesk, const std::vector<std::string>& vArgs) {
  const std::string& command = vArgs.front();
  if (command == "add" && vArgs.size() == 1) {
    const std::string id = vDesk.AddButton();
    if (id.empty()) return 1;
    std::cout << id << std::endl;
    return 0;
  }
  if (command == "settings" && vArgs.size() == 2) {
    vDesk.ButtonSettings(vArgs[1]);
    return 0;
  }
  if (command == "remove" && vArgs.size() == 2) {
    vDesk.RemoveButton(vArgs[1]);
    return 0;
  }
  if (command == "run" && vArgs.size() >= 2) {
    std::vector<std::string> documents;
    // The button gets the names AddDocument returns, not the arguments as typed. With no documents
    // the list is simply empty.
    for (std::size_t i = 2; i < vArgs.size(); ++i) documents.push_back(vDesk.AddDocument(vArgs[i]));
    for (const std::string& line : vDesk.RunButton(vArgs[1], documents)) {
      std::cerr << line << std::endl;
    }
    return 0;
  }
  std::cerr << kUsage;
  return 1;
}

}  // namespace

int Main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("VeskDesk"));
  // Copied after QApplication is built, because that removes Qt's own options from argv.
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    platform::desk::VeskDesk desk(PluginLibraryPath());
    if (!args.empty()) return Request(desk, args);
    // The window keeps a reference to desk, so it is declared later and destroyed first.
    frmVeskDesk window(desk);
    window.show();
    return QApplication::exec() == 0 ? 0 : 2;
  } catch (const std::exception& error) {
    std::cerr << "VeskDesk: " << error.what() << std::endl;
    return 1;
  }
}

}  // namespace veskolm::gui::desk
