// One lock directory.
#include "gui/main/LockClass.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/base/ThreadSeams.h"

namespace veskolm::gui::main {

// Takes the lock by creating the directory key_ and releases it by removing that directory; held_
// carries the outcome between the calls.
LockClass::~LockClass() { DoUnlock(); }

void LockClass::SetKey(const std::string& value) {
  // DoUnlock removes whatever key_ names, so the key must not change under a held lock.
  if (value.empty() || held_) return;
  key_ = value;
}

void LockClass::SetInterval(std::int32_t value) {
  if (value >= 0) interval_ = value;
}

void LockClass::SetRetry(std::int16_t value) {
  if (value >= 0) retry_ = value;
}

bool LockClass::DoLock() {
  held_ = false;
  // With the defaults, six attempts and five sleeps: about five seconds of blocking before false.
  for (int attempt = 0; attempt <= retry_; ++attempt) {
    if (attempt > 0) common::SleepMilliseconds(interval_);
    if (::mkdir(key_.c_str(), 0777) == 0) {
      held_ = true;
      break;
    }
  }
  return held_;
}

bool LockClass::DoUnlock() {
  if (!held_) return false;
  if (::rmdir(key_.c_str()) != 0) return false;
  held_ = false;
  return true;
}

}  // namespace veskolm::gui::main
