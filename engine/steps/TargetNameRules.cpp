// The rules for the folders and names that steps build.
#include "engine/steps/TargetNameRules.h"

#include "common/CommonLibClass.h"
#include "common/base/Utf8.h"
#include "common/files/DirClass.h"
#include "common/tree/SplitClass.h"
#include "run/RunThreadState.h"
#include "run/StatusMessageWriter.h"

namespace veskolm::engine {
namespace {

// The folder levels of a path as the folder creation cleans them; ".." levels counted.
int ParentLevels(const std::string& path) {
  // A ".." level needs two dots; most folders have none, and every moved file asks.
  const std::size_t dot = path.find('.');
  if (dot == std::string::npos || path.find('.', dot + 1) == std::string::npos) return 0;
  common::SplitClass parts;
  parts.SplitD(common::DirClass::DelYen(path), "/");
  int count = 0;
  for (long k = 1; k <= parts.ItemCount(); ++k) {
    if (common::DirClass::DeleteCanNotUseFileName(parts.Item(k)) == "..") ++count;
  }
  return count;
}

}  // namespace

bool IsTargetNameTooLong(const std::string& vName) {
  if (vName.size() > static_cast<std::size_t>(kMaxTargetNameBytes)) return true;
  // An ASCII character takes one byte in the code page as well.
  return !common::IsAscii(vName) && common::CommonLibClass().CLibLenB(vName) > kMaxTargetNameBytes;
}

void ReportTargetNameTooLong() {
  auto& state = run::ThisRunThread();
  state.gErrorCode = run::kStatusNameTooLong;
  state.gErrorDetail.clear();
  run::ReportError();
  state.gErrorRaised = true;
}

std::string RefusedFolderReason(const std::string& vSettingText, const std::string& vFolder) {
  // A folder that is empty or relative would be resolved against the engine's current folder
  // (the program folder) or end up as the root folder: not where any setting means to file.
  if (vFolder.empty() || vFolder.front() != '/') return "フォルダが絶対パスではない";
  // Recognised or read data must not lead the document out of the folder the setting names.
  if (const int levels = ParentLevels(vFolder); levels > 0 && levels > ParentLevels(vSettingText)) {
    return "フォルダに設定にない上位フォルダ(..)の指定が含まれる";
  }
  return {};
}

std::string RefusedNameReason(const std::string& vSettingText, const std::string& vName) {
  if (vName != "." && vName != "..") return {};
  if (vName == ".." && common::DirClass::DeleteCanNotUseFileName(vSettingText) != "..") {
    return "ファイル名に設定にない上位フォルダ(..)の指定が含まれる";
  }
  // Mended: a name that the setting itself wrote as "." or ".." (or that cleans down to one)
  // names a folder, never a file; it was taken as a name that is in use, and the document was
  // filed under a numbered name such as "._0001.".
  return "ファイル名にフォルダを指す名前(. または ..)が指定されている";
}

}  // namespace veskolm::engine
