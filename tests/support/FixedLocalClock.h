// Puts the calling thread's clock (the Now() seam) on a fixed local time for a test's lifetime.
#pragma once

#include <chrono>
#include <ctime>

#include "common/base/EngineThreadState.h"

namespace veskolm::testing {

class FixedLocalClock {
 public:
  FixedLocalClock(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const auto point = std::chrono::system_clock::from_time_t(std::mktime(&local)) +
                       std::chrono::milliseconds(ms);
    common::ThisThread().clock = [point] { return point; };
  }
  ~FixedLocalClock() { common::ThisThread().clock = nullptr; }
  FixedLocalClock(const FixedLocalClock&) = delete;
  FixedLocalClock& operator=(const FixedLocalClock&) = delete;
};

}  // namespace veskolm::testing
