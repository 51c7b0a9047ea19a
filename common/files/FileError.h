// What an operating-system error of a text file becomes: the platform run-time's file error
// (its number and standard text), so that callers and the users' messages see the same numbers
// for a missing file, a missing folder, a refused write or a full disk on every platform.
#pragma once

#include <string>
#include <system_error>

#include "common/base/RaisedError.h"

namespace veskolm::common {

// The run-time number for `error`; `path` tells a missing file (53) from a missing folder (76).
long FileErrorNumber(std::error_code error, const std::string& path = "");

// The raised error for `error`, with the run-time number's standard text.
RaisedError FileError(std::error_code error, const std::string& source,
                      const std::string& path = "");

[[noreturn]] void RaiseFileError(std::error_code error, const std::string& source,
                                 const std::string& path = "");

}  // namespace veskolm::common
