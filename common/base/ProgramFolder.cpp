// The program folder from /proc/self/exe.
#include "common/base/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace veskolm::common {

std::string ProgramFolder() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::string folder = exe.parent_path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace veskolm::common
