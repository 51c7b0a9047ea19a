// The program folder: where the running program and the libraries and data files installed
// beside it lie. Everyone asks here, so that the rule lives in one place.
#pragma once

#include <string>

namespace veskolm::common {

// The folder of the running executable, without a trailing "/"; the empty text when the system
// cannot tell.
std::string ProgramFolder();

// The folder of the program or shared library that holds the code or data at the address
// (dladdr), without a trailing "/"; the empty text when the system cannot tell.
std::string ModuleFolderOf(const void* vAddress);

}  // namespace veskolm::common
