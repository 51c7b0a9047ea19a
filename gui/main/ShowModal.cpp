// The modal show of the program's windows.
#include "gui/main/ShowModal.h"

#include <QDialog>

#include "gui/main/MainProgramState.h"

namespace veskolm::gui::main {

int ShowModal(QDialog& vWindow) {
  if (const auto& seam = ThisProgram().showModal) return seam(vWindow);
  return vWindow.exec();
}

}  // namespace veskolm::gui::main
