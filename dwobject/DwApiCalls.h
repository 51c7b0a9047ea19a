// Helpers of the DwApi member definitions: typed lookup of a document API function in the
// wrapper's table, and the code-page conversions at the interface's edge.
#pragma once

#include <cstring>
#include <string>

#include "common/CodePage.h"
#include "dwobject/CDocuWorks.h"

// The function `name` of the wrapper `w`, typed as the header declares it; null after -501.
#define XDW_FUNCTION(w, name) (w).Resolve<decltype(::name)>(::veskolm::dwobject::XdwFunctionId::name)

namespace veskolm::dwobject {

inline std::string Ansi(const std::string& utf8) { return common::ToAnsi(utf8); }

// The text in a buffer of `size` bytes, up to its first NUL, as UTF-8.
inline std::string TextOfBuffer(const char* buffer, size_t size) {
  return common::FromAnsi(std::string(buffer, strnlen(buffer, size)));
}

// Wipes a text that held a secret before its storage is released.
inline void Wipe(std::string& secret) {
  explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace veskolm::dwobject
