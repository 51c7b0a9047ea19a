// The callers without a desktop, by the caller name the front end set.
#include "appmacro/ServiceCaller.h"

#include <string>

#include "common/base/ProductIdentity.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {

bool IsServiceCaller() {
  const std::string& caller = run::ThisRunThread().gCallProgramName;
  return caller == common::kCallerCommand || caller == common::kCallerService;
}

}  // namespace veskolm::appmacro
