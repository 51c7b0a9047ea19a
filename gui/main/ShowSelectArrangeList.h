// The setting-choice dialog as the runs ask for it (ArrangeRunsHost::SelectArrangeList): shown
// modally over the program's settings, read and unloaded again.
#pragma once

#include <QWidget>
#include <vector>

namespace veskolm::gui::main {

// Shows frmSelectArrangeList over ThisProgram()'s ProcSet and ProcPropertySet, owned by vOwner;
// the rows selected in it (counted from 0, first to last) when it was closed with OK, none
// otherwise.
std::vector<int> ShowSelectArrangeList(QWidget* vOwner);

}  // namespace veskolm::gui::main
