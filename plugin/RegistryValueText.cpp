// The type and data texts of the plug-in's value lists.
#include "plugin/RegistryValueText.h"

#include <algorithm>
#include <cstdio>

namespace veskolm::plugin {

namespace reg = platform::registry;

namespace {

// Turns a registry value into two display texts, the name of its type and its data. Both functions
// choose by the value's type alone; the data text starts from the bytes ValueBytes gives and keeps
// no state.
constexpr std::uint32_t kResourceList = 8;

std::string WithoutTerminator(std::string bytes) {
  // The last byte goes unexamined, so callers pass only bytes that end in a NUL.
  if (!bytes.empty()) bytes.pop_back();
  return bytes;
}

}  // namespace

std::string RegistryTypeText(reg::ValueType type) {
  switch (type) {
    case reg::ValueType::String:
      return "REZ_SZ";
    case reg::ValueType::ExpandString:
      return "REG_EXPAND_SZ";
    case reg::ValueType::MultiString:
      return "REG_MULTI_SZ";
    case reg::ValueType::Dword:
      return "REG_DWORD";
    case reg::ValueType::None:
      return "REG_NONE";
    case reg::ValueType::Binary:
      return "REG_BINARY";
  }
  // Type 8 has no case above, so it is compared by number.
  if (static_cast<std::uint32_t>(type) == kResourceList) return "REG_RESOURCE_LIST";
  return "Other Type";
}

std::string RegistryDataText(const reg::RegistryValue& value) {
  std::string bytes = reg::ValueBytes(value);
  switch (value.type) {
    case reg::ValueType::String:
    case reg::ValueType::ExpandString:
      return WithoutTerminator(bytes);
    case reg::ValueType::MultiString:
      // The bytes "A", NUL, "B", NUL, NUL become "A B" and two blanks; the cut leaves one.
      std::replace(bytes.begin(), bytes.end(), '\0', ' ');
      return WithoutTerminator(bytes);
    case reg::ValueType::Dword: {
      char digits[16];
      // 255 gives "000000FF".
      std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value.dword));
      return digits;
    }
    default:
      break;
  }
  std::string text;
  char digits[4];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", byte);
    text += digits;
  }
  return text;
}

}  // namespace veskolm::plugin
