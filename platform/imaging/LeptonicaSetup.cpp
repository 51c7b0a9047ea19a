// Leptonica reports every failed call on standard error; the stand-in reports them as result
// codes instead, so a command-line caller's output is not littered with library messages.
#include "platform/imaging/LeptonicaSetup.h"

#include <leptonica/allheaders.h>

#include <mutex>

namespace veskolm::platform::imaging {

void EnsureLeptonicaQuiet() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

}  // namespace veskolm::platform::imaging
