// The lookup of a program file.
#include "common/files/ProgramFile.h"

#include <sys/stat.h>

#include "common/base/RaisedError.h"
#include "common/files/DirClass.h"

namespace veskolm::common {
namespace {

bool HasWildcard(const std::string& name) {
  return name.find_first_of("*?") != std::string::npos;
}

}  // namespace

bool ProgramFileExists(const std::string& vName) {
  if (vName.empty()) return false;
  if (!HasWildcard(vName)) {
    struct stat status{};
    return ::stat(vName.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  }
  std::string folder = DirClass::GetPathFromFullPath(vName);
  if (folder.empty()) folder = "./";
  DirClass search;
  try {
    search.SerchFileName(DirClass::GetFileNameFromFullPath(vName), folder);
  } catch (const RaisedError&) {
    // A folder that cannot be searched holds no program we could start.
    return false;
  }
  return search.FileList() && !search.FileList()->empty();
}

}  // namespace veskolm::common
