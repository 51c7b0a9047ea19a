// Helpers of the DwApi member definitions: typed lookup of a document API function in the
// wrapper's table, the code-page conversions at the interface's edge, and number parsing.
#pragma once

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/base/CodePage.h"
#include "dwobject/CDocuWorks.h"

// The function `name` of the wrapper `w`, typed as the header declares it; null after -501.
#define XDW_FUNCTION(w, name) (w).Resolve<decltype(::name)>(::veskolm::dwobject::XdwFunctionId::name)

namespace veskolm::dwobject {

inline std::string Ansi(const std::string& utf8) { return common::ToAnsi(utf8); }

// The text in a buffer of `size` bytes, up to its first NUL, as UTF-8.
inline std::string TextOfBuffer(const char* buffer, size_t size) {
  return common::FromAnsi(std::string(buffer, strnlen(buffer, size)));
}

// Leading white space, an optional sign, digits up to the first other character; no digits
// give 0. Numbers beyond 32 bits stop at the nearest bound instead of wrapping.
inline std::int32_t ParseInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<std::int32_t>(value);
}

// Wipes a text that held a secret before its storage is released.
inline void Wipe(std::string& secret) {
  explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace veskolm::dwobject
