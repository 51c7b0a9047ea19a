// The repetition while a file is in use.
#include "docuworks/InUseRetry.h"

#include "common/base/ThreadSeams.h"
#include "xdwapi.h"

namespace veskolm::docuworks {
namespace {

constexpr int kInUseAttempts = 31;
constexpr long kInUseWaitMs = 100;

}  // namespace

void RepeatWhileInUse(dwobject::IDwApi& api, const std::function<void()>& call) {
  for (int attempt = 0; attempt < kInUseAttempts; ++attempt) {
    call();
    if (api.GetError() != XDW_E_SHARING_VIOLATION) return;
    common::PumpMessages();
    common::SleepMilliseconds(kInUseWaitMs);
  }
}

}  // namespace veskolm::docuworks
