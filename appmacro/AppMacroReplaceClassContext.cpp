// The keywords that name the file being processed and where it stands in the run. They take no
// arguments (whatever stands between their parentheses is ignored) and always succeed.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/files/DirClass.h"

namespace veskolm::appmacro {
namespace {

// The run of characters before the last "/" that has a name after it: the folder holding the
// file.
constexpr std::string_view kFolderNamePattern = R"(/([^\/]+)\/[^\/]+$/k)";

}  // namespace

std::string AppMacroReplaceClass::ReplaceFileName(const std::string&) {
  return Succeed(common::DirClass::GetFileNameFromFullPath(context_.PathFileName));
}

std::string AppMacroReplaceClass::ReplaceBaseFileName(const std::string&) {
  return Succeed(common::DirClass::GetBeforeFileTypeString(
      common::DirClass::GetFileNameFromFullPath(context_.PathFileName)));
}

std::string AppMacroReplaceClass::ReplaceFolderPath(const std::string&) {
  return Succeed(common::DirClass::GetPathFromFullPath(context_.PathFileName));
}

std::string AppMacroReplaceClass::ReplaceFolderName(const std::string&) {
  const common::QxRegexpResult match = common::QxRegexpMatchEx(
      kFolderNamePattern, context_.PathFileName, common::kQxRegexpCaptureMode);
  return Succeed(macro::HasGroups(match, 1) ? (*match)[3] : std::string());
}

std::string AppMacroReplaceClass::ReplaceFullPathFileName(const std::string&) {
  return Succeed(context_.PathFileName);
}

std::string AppMacroReplaceClass::ReplaceFileNo(const std::string&) {
  return Succeed(std::to_string(context_.NowProcFileNo));
}

std::string AppMacroReplaceClass::ReplaceTotalFileCount(const std::string&) {
  return Succeed(std::to_string(context_.TotalFileCount));
}

}  // namespace veskolm::appmacro
