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

std::string DirClass::CreateFolder(const std::string& path, double vRetrySec) {
  // Consecutive files of a run mostly go to the same folder: its cleaned levels are kept (and
  // held here, should a wait below let other work of the thread ask for another folder).
  using Levels = std::vector<std::string>;
  thread_local std::string lastPath;
  thread_local std::shared_ptr<const Levels> lastLevels;
  if (!lastLevels || path != lastPath) {
    lastLevels = std::make_shared<const Levels>(CleanedLevels(path));
    lastPath = path;
  }
  const std::shared_ptr<const Levels> held = lastLevels;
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

}  // namespace veskolm::common
