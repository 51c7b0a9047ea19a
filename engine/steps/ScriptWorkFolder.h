// Where the script step writes its script: a work folder of the process's own in the product
// folder, so that two programs (the main program and the command-line program, say) never run
// each other's script. The engine removes the folders it used when it ends.
#pragma once

#include <string>

namespace veskolm::engine {

// The steps' work folder of the thread's caller name (StepWorkFolder) + "_" + the process id:
// ".../temp_VeskolmCommand_4711". Nothing is created.
std::string ScriptWorkFolder();

// Removes the folder with everything in it (links are removed, never followed); nothing when it
// does not exist. Raises nothing: a folder that cannot be removed is left behind.
void RemoveScriptWorkFolder(const std::string& vFolder) noexcept;

}  // namespace veskolm::engine
