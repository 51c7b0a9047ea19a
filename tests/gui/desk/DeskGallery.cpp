// Shows VeskDesk's window on a real display, for looking at it: a desk with documents (in a
// temporary folder) and buttons (in a registry of its own), the first documents selected.
// Usage: gui_desk_gallery desk
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/desk/frmVeskDesk.h"
#include "platform/desk/DeskButtons.h"
#include "platform/desk/VeskDesk.h"
#include "support/TempDir.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  veskolm::testing::TempDir dir;
  const veskolm::testing::ScopedEnv registry("VESKOLM_REGISTRY_DIR", dir.File("registry"));
  QApplication application(argc, argv);
  for (const char* id : {"VeskolmPlugin-1", "VeskolmPlugin-2", "VeskolmPlugin-3"}) {
    veskolm::platform::desk::RegisterButton(id);
  }
  const std::string program = fs::read_symlink("/proc/self/exe").parent_path().string();
  veskolm::platform::desk::VeskDesk desk(program + "/libVeskolmPlugin.so");
  veskolm::gui::desk::frmVeskDesk window(desk);
  std::vector<std::string> documents;
  for (const char* name : {"受信/請求書_A社_20241001.xdw", "受信/見積書_B社_20241003.xdw",
                           "受信/納品書_C社_20241010.xdw", "受信/scan_0004.xdw"}) {
    documents.push_back(dir.Write(name, "x"));
  }
  window.AddDocuments(documents);
  window.DocumentList()->item(3)->setSelected(false);
  window.ButtonList()->setCurrentRow(0);
  window.show();
  QTimer::singleShot(30000, &application, &QApplication::quit);
  return QApplication::exec();
}
