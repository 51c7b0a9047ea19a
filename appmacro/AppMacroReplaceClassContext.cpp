// The keywords that name the file being processed and where it stands in the run. They take no
// arguments (whatever stands between their parentheses is ignored) and always succeed: each
// handler is its reader's answer with status 0.
#include <string.h>  // memrchr

#include <string_view>

#include "appmacro/AppMacroReplaceClass.h"
#include "common/files/DirClass.h"

namespace veskolm::appmacro {
namespace {

// The run of characters before the last "/" that has a name after it: the folder holding the
// file.
constexpr std::string_view kFolderNamePattern = R"(/([^\/]+)\/[^\/]+$/k)";

}  // namespace

std::string AppMacroReplaceClass::FileNameOf(const AppFileContext& vFile) {
  return common::DirClass::GetFileNameFromFullPath(vFile.PathFileName);
}

// The file's name up to its last ".", as DirClass::GetBeforeFileTypeString of
// GetFileNameFromFullPath gives it, with one copy of what is kept: a step's name and folder
// texts ask for it for every file.
std::string AppMacroReplaceClass::BaseFileNameOf(const AppFileContext& vFile) {
  const std::string& path = vFile.PathFileName;
  const auto* slash = static_cast<const char*>(memrchr(path.data(), '/', path.size()));
  const char* const name = slash == nullptr ? path.data() : slash + 1;
  const auto size = static_cast<std::size_t>(path.data() + path.size() - name);
  const auto* dot = static_cast<const char*>(memrchr(name, '.', size));
  return std::string(name, dot == nullptr ? size : static_cast<std::size_t>(dot - name));
}

std::string AppMacroReplaceClass::FolderPathOf(const AppFileContext& vFile) {
  return common::DirClass::GetPathFromFullPath(vFile.PathFileName);
}

std::string AppMacroReplaceClass::FolderNameOf(const AppFileContext& vFile) {
  const common::QxRegexpResult match = common::QxRegexpMatchEx(
      kFolderNamePattern, vFile.PathFileName, common::kQxRegexpCaptureMode);
  return macro::HasGroups(match, 1) ? (*match)[3] : std::string();
}

std::string AppMacroReplaceClass::FullPathFileNameOf(const AppFileContext& vFile) {
  return vFile.PathFileName;
}

std::string AppMacroReplaceClass::FileNoOf(const AppFileContext& vFile) {
  return std::to_string(vFile.NowProcFileNo);
}

std::string AppMacroReplaceClass::TotalFileCountOf(const AppFileContext& vFile) {
  return std::to_string(vFile.TotalFileCount);
}

std::string AppMacroReplaceClass::ReplaceFileName(const std::string&) {
  return Succeed(FileNameOf(FileContext()));
}

std::string AppMacroReplaceClass::ReplaceBaseFileName(const std::string&) {
  return Succeed(BaseFileNameOf(FileContext()));
}

std::string AppMacroReplaceClass::ReplaceFolderPath(const std::string&) {
  return Succeed(FolderPathOf(FileContext()));
}

std::string AppMacroReplaceClass::ReplaceFolderName(const std::string&) {
  return Succeed(FolderNameOf(FileContext()));
}

std::string AppMacroReplaceClass::ReplaceFullPathFileName(const std::string&) {
  return Succeed(FullPathFileNameOf(FileContext()));
}

std::string AppMacroReplaceClass::ReplaceFileNo(const std::string&) {
  return Succeed(FileNoOf(FileContext()));
}

std::string AppMacroReplaceClass::ReplaceTotalFileCount(const std::string&) {
  return Succeed(TotalFileCountOf(FileContext()));
}

}  // namespace veskolm::appmacro
