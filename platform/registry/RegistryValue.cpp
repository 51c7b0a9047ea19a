// The platform's stored form of a stand-in value.
#include "platform/registry/RegistryValue.h"

namespace veskolm::platform::registry {

// Builds a value's stored bytes by its type: the DWORD 0x12345678 gives 78 56 34 12, and an empty
// String still gives one NUL byte.
std::string ValueBytes(const RegistryValue& value) {
  switch (value.type) {
    case ValueType::String:
      return value.text + '\0';
    case ValueType::Dword: {
      std::string bytes;
      for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((value.dword >> shift) & 0xFF));
      }
      return bytes;
    }
    default:
      return value.text;
  }
}

}  // namespace veskolm::platform::registry
