// The keywords that name where the evaluation stands: the page being processed, the display
// name of the setting that runs and the key of its step. They take no arguments and always
// succeed, except that a setting missing from ProcPropertySet raises the tree's error.
#include "appmacro/AppMacroReplaceClass.h"
#include "appmacro/UserDataThread.h"
#include "common/tree/SplitClass.h"

namespace veskolm::appmacro {

std::string AppMacroReplaceClass::ReplacePageNo(const std::string&) {
  return Succeed(std::to_string(context_.NowProcPage));
}

std::string AppMacroReplaceClass::ReplaceSettingName(const std::string&) {
  const common::StructuredDataClass& properties = RequireTree(context_.ProcPropertySet);
  return Succeed(RequireThread(properties, context_.SetName)->DataValue("Text"));
}

std::string AppMacroReplaceClass::ReplaceProcName(const std::string&) {
  // "\setting\step\" splits into "", the setting's key, the step's key and "".
  common::SplitClass fields;
  fields.SplitD(context_.SetPath, "\\");
  return Succeed(fields.ItemCount() > 2 ? fields.Item(3) : std::string());
}

}  // namespace veskolm::appmacro
