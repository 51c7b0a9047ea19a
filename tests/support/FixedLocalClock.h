// Puts the calling thread's clock (the Now() seam) on a local time for a test's lifetime: fixed,
// or moved on by the test.
#pragma once

#include <chrono>
#include <ctime>

#include "common/base/ThreadSeams.h"

namespace veskolm::testing {

// A local date and time as a point of the system clock.
inline std::chrono::system_clock::time_point LocalTimePoint(int year, int month, int day, int hour,
                                                            int minute, int second, int ms = 0) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local)) +
         std::chrono::milliseconds(ms);
}

class FixedLocalClock {
 public:
  FixedLocalClock(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    const auto point = LocalTimePoint(year, month, day, hour, minute, second, ms);
    common::ThisThread().clock = [point] { return point; };
  }
  ~FixedLocalClock() { common::ThisThread().clock = nullptr; }
  FixedLocalClock(const FixedLocalClock&) = delete;
  FixedLocalClock& operator=(const FixedLocalClock&) = delete;
};

// The clock stands where the test sets it and moves only when the test moves it.
class MovableLocalClock {
 public:
  MovableLocalClock() {
    common::ThisThread().clock = [this] { return point_; };
  }
  ~MovableLocalClock() { common::ThisThread().clock = nullptr; }
  MovableLocalClock(const MovableLocalClock&) = delete;
  MovableLocalClock& operator=(const MovableLocalClock&) = delete;

  void Set(int year, int month, int day, int hour, int minute, int second) {
    point_ = LocalTimePoint(year, month, day, hour, minute, second);
  }
  void Advance(std::chrono::seconds vSeconds) { point_ += vSeconds; }

 private:
  std::chrono::system_clock::time_point point_ = LocalTimePoint(2025, 6, 2, 10, 0, 0);
};

}  // namespace veskolm::testing
