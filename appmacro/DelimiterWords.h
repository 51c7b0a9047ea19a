// The separator words of SPLIT, JOIN and SPLIT_USER_DATA: the macro language's vb constant words,
// so that a delimiter reads as the same text would in REPLACE.
#pragma once

#include <string>

#include "macro/VbConstants.h"

namespace veskolm::appmacro {

// The text with every "vbCrLf", then "vbCr", "vbLf" and "vbTab" (letter case counts) replaced
// by CR LF, CR, LF and TAB; any other text is a delimiter of its own.
inline std::string ConvertDelimiterWord(const std::string& vString) {
  return macro::ExpandVbConstants(vString);
}

}  // namespace veskolm::appmacro
