// The program folder from /proc/self/exe, and the folder of a loaded module.
#include "common/base/ProgramFolder.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace veskolm::common {

// Both functions get a file's path from the system, one from the /proc link and the other from the
// dynamic loader, and keep its parent folder; a failed lookup gives the empty text, so callers
// must test for it.
std::string ProgramFolder() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  std::string folder = exe.parent_path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string ModuleFolderOf(const void* vAddress) {
  Dl_info info{};
  // dladdr answers 0 when no loaded module covers the address.
  if (dladdr(vAddress, &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  // The loader may know the module by a relative path or through a link; canonical makes the path
  // absolute and follows links, so the folder is that of the real file.
  const auto path = std::filesystem::canonical(info.dli_fname, error);
  if (error) return {};
  return path.parent_path().string();
}

}  // namespace veskolm::common
