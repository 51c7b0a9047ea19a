// Reading a setting's options.
#include "gui/main/SettingDetail.h"

#include "engine/SetPath.h"
#include "engine/SettingNodes.h"
#include "gui/main/MainProgramState.h"

namespace veskolm::gui::main {

// Looks a setting's node up in the program-wide tree.
common::StructuredDataPtr SettingDetail(const std::string& vSetKey) {
  return engine::RequiredThread(ThisProgram().gcDetailSet, engine::SetPathOf(vSetKey));
}

bool IsChecked(const common::StructuredDataPtr& vNode, const std::string& vControl) {
  // Exists comes first because RequiredThread raises on a missing node; a check box never stored
  // thus counts as unchecked.
  return vNode->Exists(vControl) &&
         engine::RequiredThread(vNode, vControl)->DataValue("Value") == "1";
}

}  // namespace veskolm::gui::main
