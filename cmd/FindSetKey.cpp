// VeskolmCmd's lookup of a setting by its display name.
#include "cmd/FindSetKey.h"

#include "common/base/RaisedError.h"
#include "engine/SetPath.h"

namespace veskolm::cmd {

// Walks the keys of one tree and compares the name stored under each in the other, so the first
// match in stored order wins.
std::string FindSetKey(const common::StructuredDataPtr& vProcSet,
                       const common::StructuredDataPtr& vProcPropertySet,
                       const std::string& vName) {
  if (!vProcSet || !vProcPropertySet) return {};
  for (const std::string& key : vProcSet->RefDataKey()) {
    const auto node = vProcPropertySet->Thread(engine::SetPathOf(key));
    // A null node must stop here, because the next line dereferences it.
    if (!node) common::RaiseRuntime(common::kErrObjectNotSet, "VeskolmCmd");
    if (node->DataValue("Text") == vName) return key;
  }
  return {};
}

}  // namespace veskolm::cmd
