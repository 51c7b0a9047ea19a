// The callers without a desktop, by the caller name the front end set.
#include "appmacro/ServiceCaller.h"

#include <string>
#include <string_view>

#include "common/base/ProductIdentity.h"
#include "run/RunThreadState.h"

namespace veskolm::appmacro {

bool IsServiceCaller() {
  // Compared as views: every text's evaluation asks.
  const std::string_view caller = run::ThisRunThread().gCallProgramName;
  return caller == std::string_view(common::kCallerCommand) ||
         caller == std::string_view(common::kCallerService);
}

}  // namespace veskolm::appmacro
