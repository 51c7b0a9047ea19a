// Loading the document API library by name, in one place for the wrapper and for the document
// layer's own binding, so that both find the same copy and their handles agree.
#pragma once

#include <string>

namespace veskolm::dwobject {

// The file name of the document API library.
inline constexpr const char* kXdwApiLibraryName = "libxdwapi.so";

// The library `vLibraryName`: the copy loaded already, else the one beside the running program,
// else the one beside this library (the program folder of an installation), else the one the
// system's search finds; null when none loads. A name with a "/" is loaded as it stands. The
// library stays loaded for the process: other objects may be using it.
void* OpenXdwApiLibrary(const std::string& vLibraryName);

// Whether the process has loaded the library `vLibraryName` already (nothing is loaded to see).
bool XdwApiLibraryLoaded(const std::string& vLibraryName = kXdwApiLibraryName);

}  // namespace veskolm::dwobject
