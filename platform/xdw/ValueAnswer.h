// The second half of the API's two-call reads: asked without a buffer, a read answers the
// value's size; asked with one that is large enough, it copies the value and answers its size.
#pragma once

#include <cstring>
#include <limits>
#include <string>

#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {

inline int AnswerValue(const std::string& bytes, void* buffer, int size) {
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) Fail(XDW_E_OUTOFMEMORY);
  int needed = static_cast<int>(bytes.size());
  if (!buffer || size <= 0) return needed;
  if (size < needed) Fail(XDW_E_INSUFFICIENT_BUFFER);
  std::memcpy(buffer, bytes.data(), bytes.size());
  return needed;
}

}  // namespace veskolm::platform::xdw
