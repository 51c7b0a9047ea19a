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

const KeptThread::Found& KeptThread::Find(const common::StructuredDataPtr& vNode,
                                          std::string_view vKey) {
  return found_.Get(vNode, vKey, [](const common::StructuredDataPtr& node, const std::string& key) {
    if (!node) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
    Found found;
    found.thread = node->FindThread(key, found.present);
    return found;
  });
}

const common::StructuredDataPtr& KeptThread::Optional(const common::StructuredDataPtr& vNode,
                                                      std::string_view vKey) {
  const Found& found = Find(vNode, vKey);
  if (found.present && !found.thread) common::RaiseRuntime(common::kErrObjectNotSet, "VeskoltClass");
  return found.thread;
}

const common::StructuredDataPtr& KeptThread::Required(const common::StructuredDataPtr& vNode,
                                                      std::string_view vKey) {
  const Found& found = Find(vNode, vKey);
  // Missing or no node: the errors RequiredThread gives for them.
  if (!found.thread) RequiredThread(vNode, std::string(vKey));
  return found.thread;
}

const std::string& KeptText::DataValue(const common::StructuredDataPtr& vNode,
                                       std::string_view vKey) {
  return text_.Get(vNode, vKey, [](const common::StructuredDataPtr& node, const std::string& key) {
    return node->DataValue(key);
  });
}

bool OptionIsTrue(const common::StructuredDataPtr& vGroup, const std::string& vOption) {
  return RequiredThread(vGroup, vOption)->DataValue("Value") == "True";
}

}  // namespace veskolm::engine
