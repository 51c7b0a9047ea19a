// The engine library's folder.
#include "engine/EngineLibraryFolder.h"

#include <dlfcn.h>

#include <filesystem>

namespace veskolm::engine {

std::string EngineLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&EngineLibraryFolder), &info) == 0 || !info.dli_fname) {
    return {};
  }
  std::error_code error;
  const auto path = std::filesystem::canonical(info.dli_fname, error);
  if (error) return {};
  return path.parent_path().string();
}

}  // namespace veskolm::engine
