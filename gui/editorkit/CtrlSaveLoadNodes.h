// The form-state store's way through its stored layout, shared by its simple and its list
// rules: the thread of a key, and the thread that holds one control's values.
#pragma once

#include <optional>
#include <string>

#include "common/base/RaisedError.h"
#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::editorkit::ctrlstore {

// The child thread of the key: error 6000 when the key is missing, 91 when its entry is no
// thread.
inline common::StructuredDataPtr ThreadOf(const common::StructuredDataPtr& vNode,
                                          const std::string& vKey) {
  auto thread = vNode->Thread(vKey);
  if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "CtrlSaveLoadClass");
  return thread;
}

// Where a control's values are written: the member's index thread, else the control thread.
inline common::StructuredDataPtr SavedValueThread(const common::StructuredDataPtr& vGroup,
                                                  const std::string& vName,
                                                  const std::optional<int>& vIndex) {
  auto control = ThreadOf(vGroup, vName);
  return vIndex ? ThreadOf(control, std::to_string(*vIndex)) : control;
}

}  // namespace veskolm::gui::editorkit::ctrlstore
