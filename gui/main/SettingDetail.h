// How the main program reads a setting's options from its settings tree gcDetailSet: the
// setting's node, and its check boxes as the settings editor stores them. A missing node is the
// tree's error 6000; an entry that is no node is error 91.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::main {

// The DetailSet node of the setting key ("\" + key + "\") in gcDetailSet.
common::StructuredDataPtr SettingDetail(const std::string& vSetKey);

// Whether the node has the check box vControl and its "Value" is "1".
bool IsChecked(const common::StructuredDataPtr& vNode, const std::string& vControl);

}  // namespace veskolm::gui::main
