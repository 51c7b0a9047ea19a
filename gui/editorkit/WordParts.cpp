// Composing 16- and 32-bit message values, with the overflow of the platform's 16-bit integers.
#include "gui/editorkit/WordParts.h"

#include "common/base/RaisedError.h"

namespace veskolm::gui::editorkit {

std::int16_t MakeWord(std::uint8_t vLow, std::uint8_t vHigh) {
  if (vHigh >= 128) common::RaiseRuntime(common::kErrOverflow);
  return static_cast<std::int16_t>(vHigh * 256 + vLow);
}

std::int32_t MakeLong(std::int32_t vLow, std::int32_t vHigh) {
  if (vHigh < -32768 || vHigh > 32767) common::RaiseRuntime(common::kErrOverflow);
  const std::uint32_t high = static_cast<std::uint32_t>(vHigh) << 16;
  return static_cast<std::int32_t>(high | (static_cast<std::uint32_t>(vLow) & 0xFFFFu));
}

}  // namespace veskolm::gui::editorkit
