// The program folder: where the running program and the libraries and data files installed
// beside it lie. Everyone asks here, so that the rule lives in one place.
#pragma once

#include <string>

namespace veskolm::common {

// The folder of the running executable, without a trailing "/"; the empty text when the system
// cannot tell.
std::string ProgramFolder();

}  // namespace veskolm::common
