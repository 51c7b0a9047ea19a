// The words a settings author writes for the separators that a settings text cannot hold
// plainly: "vbCrLf", "vbCr", "vbLf" and "vbTab" (SPLIT, JOIN, SPLIT_USER_DATA).
#pragma once

#include <string>

namespace veskolm::appmacro {

// The text with every "vbCrLf", then "vbCr", "vbLf" and "vbTab" (letter case counts) replaced
// by CR LF, CR, LF and TAB; any other text is a delimiter of its own.
std::string ConvertDelimiterWord(const std::string& vString);

}  // namespace veskolm::appmacro
