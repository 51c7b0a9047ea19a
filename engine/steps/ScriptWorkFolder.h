// Where the script step writes its script: a work folder of the process's own in the running
// user's product folder, so that two programs (the main program and the command-line program,
// say) never run each other's script, and no other local user can read or replace it. The
// engine removes the folders it used when it ends; the folders of runs that were killed are
// removed by the next process that makes one.
#pragma once

#include <string>

namespace veskolm::engine {

// The steps' work folder of the thread's caller name (StepWorkFolder) + "_" + the process id:
// ".../temp_VeskolmCommand_4711". Nothing is created.
std::string ScriptWorkFolder();

// Makes ScriptWorkFolder a folder of the running user alone (CommonLibClass::CreateTempFolder,
// retried for vSecond seconds) and holds it for this process until RemoveScriptWorkFolder; the
// first time in a process it first removes the script work folders beside it whose process is
// gone and which nobody holds. Answers the folder; raises what CreateTempFolder raises.
std::string CreateScriptWorkFolder(double vSecond);

// Removes the folder with everything in it (links are removed, never followed); nothing when it
// does not exist. Raises nothing: a folder that cannot be removed is left behind.
void RemoveScriptWorkFolder(const std::string& vFolder) noexcept;

}  // namespace veskolm::engine
