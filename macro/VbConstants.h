// The words a settings author writes for the characters a settings text cannot hold plainly:
// "vbCrLf", "vbCr", "vbLf" and "vbTab", read alike by REPLACE and by the delimiter arguments of
// the application keywords (SPLIT, JOIN, SPLIT_USER_DATA).
#pragma once

#include <string>

namespace veskolm::macro {

// The text with every "vbCrLf", then "vbCr", "vbLf" and "vbTab" (letter case significant, also
// inside longer words) replaced by CR LF, CR, LF and TAB.
std::string ExpandVbConstants(const std::string& vString);

}  // namespace veskolm::macro
