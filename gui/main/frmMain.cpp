// The main window.
#include "gui/main/frmMain.h"

#include "gui/editorkit/IconClass.h"

namespace veskolm::gui::main {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle("Veskolm");
  editorkit::IconClass().SetIcon(this, "Arrangement", true);
  resize(640, 480);
}

}  // namespace veskolm::gui::main
