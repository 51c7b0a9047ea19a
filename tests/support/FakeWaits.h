// Replaces sleeping and the message pump of the calling thread for one test, so that waits and
// retries take no real time; counts them and lets a test act on each sleep (a file growing
// between samples, another process letting go of a file).
#pragma once

#include <chrono>
#include <functional>

#include "common/base/ThreadSeams.h"

namespace veskolm::testing {

class FakeWaits {
 public:
  FakeWaits() {
    auto& state = common::ThisThread();
    state.sleeper = [this](std::chrono::milliseconds ms) {
      sleptMs += static_cast<long>(ms.count());
      ++sleeps;
      if (onSleep) onSleep(sleeps);
    };
    state.messagePump = [this] { ++pumps; };
  }
  ~FakeWaits() {
    auto& state = common::ThisThread();
    state.sleeper = nullptr;
    state.messagePump = nullptr;
  }
  FakeWaits(const FakeWaits&) = delete;
  FakeWaits& operator=(const FakeWaits&) = delete;

  long sleptMs = 0;
  int sleeps = 0;
  int pumps = 0;
  // Called after each sleep with the number of sleeps so far.
  std::function<void(int)> onSleep;
};

}  // namespace veskolm::testing
