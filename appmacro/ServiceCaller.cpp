// The callers without a desktop, by the caller name the front end set.
#include "appmacro/ServiceCaller.h"

#include <string>

#include "common/base/EngineThreadState.h"

namespace veskolm::appmacro {

bool IsServiceCaller() {
  const std::string& caller = common::ThisThread().gCallProgramName;
  return caller == "Veskolm Command" || caller == "Veskolm Service";
}

}  // namespace veskolm::appmacro
