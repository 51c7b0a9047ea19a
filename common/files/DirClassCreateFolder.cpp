// DirClass::CreateFolder: builds a folder path level by level, cleaning each level's name.
#include "common/files/DirClass.h"

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "common/base/SystemError.h"
#include "common/files/FileOperationRetry.h"
#include "common/files/FileSystemCalls.h"
#include "common/tree/SplitClass.h"

namespace veskolm::common {
namespace {

// A level that another program (a second run into the same folders) makes between our look and
// our mkdir is the folder we wanted, not a failure.
void CreateLevel(const std::string& level, double vRetrySec) {
  RetryFileOperation("DirClass", "CreateDirectory", QuotedArgument("Path", level), vRetrySec,
                     false, [&]() -> std::uint32_t {
                       if (sys::Mkdir(level.c_str(), 0777) == 0) return 0;
                       const int error = errno;
                       if (error == EEXIST && DirClass::ExistsDir(level)) return 0;
                       return SystemErrorCode(error, level);
                     });
}

// levels[k] is the path down to part k + 1 of `path`, each level's name cleaned; the first part
// is the root ("" for an absolute path), neither cleaned nor tested. A single part (a relative
// name) leaves no level to build.
std::vector<std::string> CleanedLevels(const std::string& path) {
  SplitClass parts;
  parts.SplitD(DirClass::DelYen(path), "/");
  if (parts.ItemCount() < 2) return {};
  std::vector<std::string> levels;
  levels.push_back(parts.Item(1));
  for (long k = 2; k <= parts.ItemCount(); ++k) {
    levels.push_back(levels.back() + "/" + DirClass::DeleteCanNotUseFileName(parts.Item(k)));
  }
  return levels;
}

}  // namespace

namespace {

using Levels = std::vector<std::string>;

// Consecutive files of a run mostly go to the same folder: its cleaned levels are kept (and
// held by the caller, should a wait let other work of the thread ask for another folder).
std::shared_ptr<const Levels> LevelsOf(const std::string& path) {
  thread_local std::string lastPath;
  thread_local std::shared_ptr<const Levels> lastLevels;
  if (!lastLevels || path != lastPath) {
    lastLevels = std::make_shared<const Levels>(CleanedLevels(path));
    lastPath = path;
  }
  return lastLevels;
}

// The folder that this thread's last move or copy target was found or made in.
thread_local std::string vouchedTargetFolder;

}  // namespace

std::string DirClass::CreateFolder(const std::string& path, double vRetrySec) {
  const std::shared_ptr<const Levels> held = LevelsOf(path);
  const Levels& levels = *held;
  if (levels.empty()) return {};

  std::size_t start = 0;
  for (std::size_t k = levels.size() - 1; k >= 1; --k) {
    if (ExistsDir(levels[k])) {
      start = k;
      break;
    }
  }
  for (std::size_t k = start + 1; k < levels.size(); ++k) {
    if (!ExistsDir(levels[k])) CreateLevel(levels[k], vRetrySec);
  }
  return levels.back();
}

std::string DirClass::CreateTargetFolder(const std::string& path, double vRetrySec) {
  const std::shared_ptr<const Levels> held = LevelsOf(path);
  if (held->empty()) return {};
  if (held->back() == vouchedTargetFolder) return vouchedTargetFolder;
  std::string folder = CreateFolder(path, vRetrySec);
  vouchedTargetFolder = folder;
  return folder;
}

bool DirClass::RemakeTargetFolder(const std::string& folder, double vRetrySec) {
  const std::string path = DelYen(folder);
  if (path.empty() || path != vouchedTargetFolder) return false;
  vouchedTargetFolder.clear();
  // A folder that is there leaves the failure to another cause.
  if (ExistsDir(path)) return false;
  CreateFolder(path, vRetrySec);
  vouchedTargetFolder = path;
  return true;
}

}  // namespace veskolm::common
