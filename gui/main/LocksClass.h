// LocksClass: a set of named locks (LockClass), each taken once and kept under its key (letter
// case ignored) until it is released. Locks still held when the set ends are released with it.
#pragma once

#include <cstdint>
#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::gui::main {

class LocksClass {
 public:
  LocksClass();
  ~LocksClass();
  LocksClass(const LocksClass&) = delete;
  LocksClass& operator=(const LocksClass&) = delete;

  // Milliseconds between the attempts, and attempts after the first, of the locks taken next.
  std::int16_t Interval() const { return interval_; }
  void SetInterval(std::int16_t value) { interval_ = value; }
  std::int16_t Retry() const { return retry_; }
  void SetRetry(std::int16_t value) { retry_ = value; }

  // Takes the lock vKey (true at once when the set holds it already); false when it could not
  // be taken within its attempts.
  bool DoLock(const std::string& vKey);
  // Releases the lock vKey: true when its directory is gone. False when the set does not hold
  // it, and when the directory stayed, in which case the set still holds it.
  bool DoUnlock(const std::string& vKey);
  // Releases every lock of the set, in the order taken, and empties it.
  void DoUnLockAll();

 private:
  std::int16_t interval_ = 500;
  std::int16_t retry_ = 3;
  // Lock key -> the LockClass holding it.
  common::StructuredDataPtr locks_;
};

}  // namespace veskolm::gui::main
