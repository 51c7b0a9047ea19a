// The script step's work folder.
#include "engine/steps/ScriptWorkFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/steps/StepWorkFolder.h"

namespace veskolm::engine {

std::string ScriptWorkFolder() { return StepWorkFolder() + "_" + std::to_string(::getpid()); }

void RemoveScriptWorkFolder(const std::string& vFolder) noexcept {
  std::error_code error;
  // remove_all deletes a link itself and never what it points to.
  std::filesystem::remove_all(vFolder, error);
}

}  // namespace veskolm::engine
