// What every member of the document layer shares when it talks to the document API: the
// thread's one DwApi object and the error 6300 texts "name : message".
#pragma once

#include <string>

#include "dwobject/IDwApi.h"

namespace veskolm::docuworks {

// The document API object of the calling thread (gcDwApi), which every layer object of the
// thread shares; error 91 when the thread has none.
dwobject::IDwApi& ThreadDwApi();

// Raises 6300 with the description vName + " : " + vText.
[[noreturn]] void RaiseDocuWorksError(const char* source, const std::string& vName,
                                      const std::string& vText);

// Raises 6300 with vName + " : " + the object's message of its last error.
[[noreturn]] void RaiseLastError(dwobject::IDwApi& api, const char* source,
                                 const std::string& vName);

// Reads the last error right after a call; raises as RaiseLastError when it is not 0.
void CheckLastError(dwobject::IDwApi& api, const char* source, const std::string& vName);

}  // namespace veskolm::docuworks
