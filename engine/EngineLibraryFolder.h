// The folder the engine library was loaded from: the engine makes it the process's current
// folder when it is created, as front ends and settings texts expect.
#pragma once

#include <string>

namespace veskolm::engine {

// The folder of libVeskoltDll.so (of the program, where the engine is linked in), without a
// trailing "/"; the empty text when the system cannot tell.
std::string EngineLibraryFolder();

}  // namespace veskolm::engine
