// LockClass: one named lock, held as a directory: creating a directory that exists fails, so
// whoever created it holds the lock, across processes. LocksClass makes and keeps these.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::gui::main {

class LockClass {
 public:
  LockClass() = default;
  // Releases the lock when it is held.
  ~LockClass();
  LockClass(const LockClass&) = delete;
  LockClass& operator=(const LockClass&) = delete;

  // The lock directory (relative to the current folder unless absolute); an empty value, and
  // any value while the lock is held, are ignored.
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& value);
  // Milliseconds between attempts; negative values are ignored.
  std::int32_t Interval() const { return interval_; }
  void SetInterval(std::int32_t value);
  // Attempts after the first; negative values are ignored.
  std::int16_t Retry() const { return retry_; }
  void SetRetry(std::int16_t value);

  // Up to Retry + 1 attempts to create the directory, Interval apart (sleeping the thread);
  // whether the lock is now held. Never raises.
  bool DoLock();
  // Removes the directory of a held lock: true when it is gone. A directory that cannot be
  // removed (missing, or not empty) keeps the lock held; false, as for a lock not held.
  bool DoUnlock();
  // Whether the lock is held.
  bool Status() const { return held_; }

 private:
  std::string key_ = ".lock";
  std::int32_t interval_ = 1000;
  std::int16_t retry_ = 5;
  bool held_ = false;
};

}  // namespace veskolm::gui::main
