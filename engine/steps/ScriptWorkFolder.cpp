// The script step's work folder.
#include "engine/steps/ScriptWorkFolder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/base/EngineThreadState.h"
#include "common/base/ReplaceAll.h"
#include "common/files/DirClass.h"

namespace veskolm::engine {

std::string ScriptWorkFolder(const std::string& vMyAppDataPath,
                             const std::string& vCallProgramName) {
  return common::DirClass::AddYen(vMyAppDataPath) + "temp_" +
         common::ReplaceAll(vCallProgramName, " ", "") + "_" + std::to_string(::getpid());
}

std::string ScriptWorkFolder() {
  const auto& state = common::ThisThread();
  return ScriptWorkFolder(state.gMyAppDataPath, state.gCallProgramName);
}

void RemoveScriptWorkFolder(const std::string& vFolder) noexcept {
  std::error_code error;
  // remove_all deletes a link itself and never what it points to.
  std::filesystem::remove_all(vFolder, error);
}

}  // namespace veskolm::engine
