// The main window.
#include "gui/main/frmMain.h"

namespace veskolm::gui::main {

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle("Veskolm");
  resize(640, 480);
}

}  // namespace veskolm::gui::main
