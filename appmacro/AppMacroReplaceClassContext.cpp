// The keywords that name the file being processed and where it stands in the run. They take no
// arguments (whatever stands between their parentheses is ignored) and always succeed: each
// handler is its reader's answer with status 0.
#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/files/DirClass.h"

namespace veskolm::appmacro {
namespace {

// The run of characters before the last "/" that has a name after it: the folder holding the
// file.
constexpr std::string_view kFolderNamePattern = R"(/([^\/]+)\/[^\/]+$/k)";

}  // namespace

std::string AppMacroReplaceClass::FileNameOf(const AppMacroContext& vContext) {
  return common::DirClass::GetFileNameFromFullPath(vContext.PathFileName);
}

std::string AppMacroReplaceClass::BaseFileNameOf(const AppMacroContext& vContext) {
  return common::DirClass::GetBeforeFileTypeString(
      common::DirClass::GetFileNameFromFullPath(vContext.PathFileName));
}

std::string AppMacroReplaceClass::FolderPathOf(const AppMacroContext& vContext) {
  return common::DirClass::GetPathFromFullPath(vContext.PathFileName);
}

std::string AppMacroReplaceClass::FolderNameOf(const AppMacroContext& vContext) {
  const common::QxRegexpResult match = common::QxRegexpMatchEx(
      kFolderNamePattern, vContext.PathFileName, common::kQxRegexpCaptureMode);
  return macro::HasGroups(match, 1) ? (*match)[3] : std::string();
}

std::string AppMacroReplaceClass::FullPathFileNameOf(const AppMacroContext& vContext) {
  return vContext.PathFileName;
}

std::string AppMacroReplaceClass::FileNoOf(const AppMacroContext& vContext) {
  return std::to_string(vContext.NowProcFileNo);
}

std::string AppMacroReplaceClass::TotalFileCountOf(const AppMacroContext& vContext) {
  return std::to_string(vContext.TotalFileCount);
}

std::string AppMacroReplaceClass::ReplaceFileName(const std::string&) {
  return Succeed(FileNameOf(context_));
}

std::string AppMacroReplaceClass::ReplaceBaseFileName(const std::string&) {
  return Succeed(BaseFileNameOf(context_));
}

std::string AppMacroReplaceClass::ReplaceFolderPath(const std::string&) {
  return Succeed(FolderPathOf(context_));
}

std::string AppMacroReplaceClass::ReplaceFolderName(const std::string&) {
  return Succeed(FolderNameOf(context_));
}

std::string AppMacroReplaceClass::ReplaceFullPathFileName(const std::string&) {
  return Succeed(FullPathFileNameOf(context_));
}

std::string AppMacroReplaceClass::ReplaceFileNo(const std::string&) {
  return Succeed(FileNoOf(context_));
}

std::string AppMacroReplaceClass::ReplaceTotalFileCount(const std::string&) {
  return Succeed(TotalFileCountOf(context_));
}

}  // namespace veskolm::appmacro
