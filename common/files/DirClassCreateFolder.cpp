// DirClass::CreateFolder: builds a folder path level by level, cleaning each level's name.
#include "common/files/DirClass.h"

#include <cerrno>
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

}  // namespace

std::string DirClass::CreateFolder(const std::string& path, double vRetrySec) {
  // The first part is the root ("" for an absolute path): it is neither cleaned nor tested.
  SplitClass parts;
  parts.SplitD(DelYen(path), "/");
  // A single part (a relative name) leaves no level to build.
  if (parts.ItemCount() < 2) return {};
  std::vector<std::string> levels;  // levels[k] is the path down to part k + 1, cleaned
  levels.push_back(parts.Item(1));
  for (long k = 2; k <= parts.ItemCount(); ++k) {
    levels.push_back(levels.back() + "/" + DeleteCanNotUseFileName(parts.Item(k)));
  }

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
