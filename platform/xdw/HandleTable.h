// The process-wide table of handles. Handles are ids that are never given out twice in a
// process, so a stale handle, or one of another kind, is found missing instead of reaching
// another object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace veskolm::platform::xdw {

// The next id for any handle table of the process (never 0, never repeated).
std::int32_t NextHandleId();

template <typename T>
class HandleTable {
 public:
  std::int32_t Add(std::shared_ptr<T> object) {
    std::lock_guard<std::mutex> guard(mutex_);
    std::int32_t id = NextHandleId();
    if (id == 0) return 0;
    objects_.emplace(id, std::move(object));
    return id;
  }
  std::shared_ptr<T> Find(std::int32_t id) const {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
  }
  std::shared_ptr<T> Remove(std::int32_t id) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return nullptr;
    auto object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::int32_t, std::shared_ptr<T>> objects_;
};

}  // namespace veskolm::platform::xdw
