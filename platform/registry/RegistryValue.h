// One value of the registry stand-in, and the bytes the platform would store for it.
#pragma once

#include <cstdint>
#include <string>

namespace veskolm::platform::registry {

// The platform's value types, by their numbers. A hive may also hold values of types named
// nowhere here (hex(n): in the file); they keep their number and their bytes.
enum class ValueType : std::uint32_t {
  None = 0,
  String = 1,
  ExpandString = 2,
  Binary = 3,
  Dword = 4,
  MultiString = 7,
};

struct RegistryValue {
  ValueType type = ValueType::String;
  // A String value's text (UTF-8, without its terminating NUL); the bytes of a value of any
  // other type but Dword, texts in them UTF-8 with their NULs.
  std::string text;
  std::uint32_t dword = 0;   // Dword values
};

// The value's data as the platform stores it: a String with its terminating NUL, a DWORD as
// four bytes lowest first, any other type as its bytes.
std::string ValueBytes(const RegistryValue& value);

}  // namespace veskolm::platform::registry
