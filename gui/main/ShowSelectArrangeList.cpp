// The setting-choice dialog of a manual run.
#include "gui/main/ShowSelectArrangeList.h"

#include "gui/main/MainProgramState.h"
#include "gui/main/ShowModal.h"
#include "gui/main/frmSelectArrangeList.h"

namespace veskolm::gui::main {

// Has the user pick settings in a modal dialog and returns the picked row numbers.
std::vector<int> ShowSelectArrangeList(QWidget* vOwner) {
  const MainProgramState& program = ThisProgram();
  frmSelectArrangeList dialog(program.gcProcSet, program.gcProcPropertySet, vOwner);
  ShowModal(dialog);
  std::vector<int> rows;
  // Closing without OK gives the same empty list as confirming with nothing selected, so callers
  // see no difference.
  if (!dialog.Ok()) return rows;
  QListWidget& list = dialog.lstProcNameList();
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

}  // namespace veskolm::gui::main
