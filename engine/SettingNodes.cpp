// Reading the settings trees.
#include "engine/SettingNodes.h"

#include "common/base/RaisedError.h"

namespace veskolm::engine {

common::StructuredDataPtr RequiredThread(const common::StructuredDataPtr& vNode,
                                         const std::string& vKey) {
  if (!vNode) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  auto thread = vNode->Thread(vKey);
  if (!thread) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  return thread;
}

common::StructuredDataPtr OptionalThread(const common::StructuredDataPtr& vNode,
                                         const std::string& vKey) {
  if (!vNode) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  bool present = false;
  auto thread = vNode->FindThread(vKey, present);
  if (present && !thread) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  return thread;
}

KeptThread::Found KeptThread::Find(const common::StructuredDataPtr& vNode,
                                   const std::string& vKey) {
  if (!vNode) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  Found found;
  found.thread = vNode->FindThread(vKey, found.present);
  return found;
}

void KeptThread::RaiseNoNode() { common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass"); }

std::string KeptText::Read(const common::StructuredDataPtr& vNode, const std::string& vKey) {
  return vNode->DataValue(vKey);
}

bool OptionIsTrue(const common::StructuredDataPtr& vGroup, const std::string& vOption) {
  return RequiredThread(vGroup, vOption)->DataValue("Value") == "True";
}

}  // namespace veskolm::engine
