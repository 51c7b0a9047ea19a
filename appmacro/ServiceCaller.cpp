// The callers without a desktop, by the caller name the front end set.
#include "appmacro/ServiceCaller.h"

#include <string>

#include "common/base/ProductIdentity.h"
#include "common/base/ThreadSeams.h"

namespace veskolm::appmacro {

bool IsServiceCaller() {
  const std::string& caller = common::ThisThread().gCallProgramName;
  return caller == common::kCallerCommand || caller == common::kCallerService;
}

}  // namespace veskolm::appmacro
