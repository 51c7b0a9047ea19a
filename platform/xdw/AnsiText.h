// The API's texts are in the system's ANSI code page (CP932, or VESKOLM_CODEPAGE); file names
// and stored texts are UTF-8. These convert at the API's edge and check what callers hand in.
#pragma once

#include <string>
#include <string_view>

namespace veskolm::platform::xdw {

// A character the other side cannot hold becomes "?".
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// A caller's NUL-terminated text of at most `maxBytes` bytes (before the NUL), as UTF-8.
// Null, empty (unless allowed) or too long: XDW_E_INVALIDARG.
std::string TextArgument(const char* ansi, size_t maxBytes, bool allowEmpty = false);

// A caller's path: refused with XDW_E_INVALID_NAME when empty or longer than the platform
// allows, XDW_E_INVALIDARG when null.
std::string PathArgument(const char* ansi);

// The text in a fixed field of `fieldSize` bytes, which must hold its NUL (else
// XDW_E_INVALIDARG).
std::string FieldArgument(const char* field, size_t fieldSize);

// Copies `ansi` with its NUL into a fixed field; false when it does not fit.
bool CopyToField(const std::string& ansi, char* field, size_t fieldSize);

}  // namespace veskolm::platform::xdw
