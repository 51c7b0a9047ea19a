// The byte and 16-bit word parts of a 32-bit message value and their composition, as the window
// hooks and menus take their message parameters apart. Qt-free, so every front end shares it.
#pragma once

#include <cstdint>

namespace veskolm::gui::editorkit {

// Bits 0 to 7 and 8 to 15.
constexpr std::uint8_t LowByteOf(std::int32_t value) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}
constexpr std::uint8_t HighByteOf(std::int32_t value) {
  return static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> 8) & 0xFFu);
}

// The low and the high 16 bits, each as a signed number (-32768 to 32767).
constexpr std::int16_t LowWordOf(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}
constexpr std::int16_t HighWordOf(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16));
}

// vHigh × 256 + vLow; error 6 (overflow) when vHigh is 128 or more.
std::int16_t MakeWord(std::uint8_t vLow, std::uint8_t vHigh);

// vHigh in the high 16 bits, the low 16 bits of vLow below; error 6 when vHigh lies outside
// -32768 to 32767.
std::int32_t MakeLong(std::int32_t vLow, std::int32_t vHigh);

}  // namespace veskolm::gui::editorkit
