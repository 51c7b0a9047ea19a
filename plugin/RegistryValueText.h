// How the plug-in lists a registry value: its type text and its data as text.
#pragma once

#include <string>

#include "platform/registry/RegistryValue.h"

namespace veskolm::plugin {

// "REZ_SZ" for strings, spelt so: the scan of the desk program's plug-in registrations compares
// that very text. "REG_EXPAND_SZ", "REG_MULTI_SZ", "REG_DWORD", "REG_NONE", "REG_BINARY",
// "REG_RESOURCE_LIST" for those types, "Other Type" for any other.
std::string RegistryTypeText(platform::registry::ValueType type);

// Strings without their terminating NUL (environment references left as they are); a
// multi-string with every NUL made a blank, so its strings are joined by blanks with one after
// the last; a DWORD as eight upper-case hex digits; any other type as its bytes, each as two
// upper-case hex digits followed by a blank.
std::string RegistryDataText(const platform::registry::RegistryValue& value);

}  // namespace veskolm::plugin
