// The work folder of the steps that build a document before they place it (the page-range split
// of the copy and move steps, the conversion step): "temp_" and the caller name without its
// blanks, in the product folder. Programs with the same caller name share it; the work files in
// it carry the process id, so they never take each other's.
#pragma once

#include <string>

namespace veskolm::engine {

// The folder's path for the thread's caller (gCallProgramName) in the thread's product folder
// (gMyAppDataPath): "Veskolm Schedule" gives .../temp_VeskolmSchedule. Nothing is created.
std::string StepWorkFolder();

// StepWorkFolder, created when missing (retried for vSecond seconds); files already in it stay.
// Raises what CommonLibClass::CreateTempFolder raises.
std::string CreateStepWorkFolder(double vSecond);

}  // namespace veskolm::engine
