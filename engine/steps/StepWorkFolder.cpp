// The steps' shared work folder.
#include "engine/steps/StepWorkFolder.h"

#include <algorithm>

#include "common/CommonLibClass.h"
#include "common/files/DirClass.h"
#include "run/RunThreadState.h"

namespace veskolm::engine {

std::string StepWorkFolder() {
  const auto& state = run::ThisRunThread();
  std::string caller = state.gCallProgramName;
  // Works on a copy, so the thread's caller name keeps its blanks; only the space character goes.
  caller.erase(std::remove(caller.begin(), caller.end(), ' '), caller.end());
  // Ends without a separator, because ScriptWorkFolder appends "_" and the process id, and
  // FolderProcess recognises its folders by "temp_".
  return common::DirClass::AddYen(state.gMyAppDataPath) + "temp_" + caller;
}

std::string CreateStepWorkFolder(double vSecond) {
  const std::string folder = StepWorkFolder();
  common::CommonLibClass().CreateTempFolder(folder, vSecond, false);
  return folder;
}

}  // namespace veskolm::engine
