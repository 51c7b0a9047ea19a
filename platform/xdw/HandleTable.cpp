// Handle ids of the process.
#include "platform/xdw/HandleTable.h"

#include <atomic>

namespace veskolm::platform::xdw {

std::int32_t NextHandleId() {
  // Ids start far from small numbers, so that a count or a page number passed as a handle by
  // mistake is not taken for one.
  static std::atomic<std::int32_t> next{0x10000};
  std::int32_t id = next.fetch_add(1);
  if (id <= 0) {
    // After two thousand million handles, refuse rather than give one out twice.
    next.store(INT32_MIN);
    return 0;
  }
  return id;
}

}  // namespace veskolm::platform::xdw
