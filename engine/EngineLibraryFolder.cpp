// The engine library's folder.
#include "engine/EngineLibraryFolder.h"

#include "common/base/ProgramFolder.h"

namespace veskolm::engine {

std::string EngineLibraryFolder() {
  return common::ModuleFolderOf(reinterpret_cast<const void*>(&EngineLibraryFolder));
}

}  // namespace veskolm::engine
