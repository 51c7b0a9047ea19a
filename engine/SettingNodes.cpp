// Reading the settings trees.
#include "engine/SettingNodes.h"

#include "common/base/RaisedError.h"

namespace veskolm::engine {

// Looks up child nodes and entry texts in settings trees and raises a run-time error where an
// object is needed but absent. The plain functions search at each call, while the Kept classes
// pass Find and Read to a cache that repeats them only after a change.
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
  // A missing key returns null without an error; only an entry that exists but holds no node
  // raises one.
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

const std::string& KeptControl::EntryAgain(const common::StructuredDataPtr& vOptions,
                                           std::string_view vName, std::string_view vEntry) {
  const auto& control = Required(vOptions, vName);
  // Both reads finish before any field changes, so an error here leaves the earlier text together
  // with the names and stamps it belongs to.
  std::string text = Entry(control, vEntry);
  name_ = vName;
  entryName_ = vEntry;
  text_ = std::move(text);
  options_ = vOptions.get();
  optionsStamp_ = vOptions->Stamp();
  controlNode_ = control.get();
  controlStamp_ = control->Stamp();
  return text_;
}

bool OptionIsTrue(const common::StructuredDataPtr& vGroup, const std::string& vOption) {
  // Only the exact text "True" counts; "true" or an empty value means not chosen.
  return RequiredThread(vGroup, vOption)->DataValue("Value") == "True";
}

}  // namespace veskolm::engine
