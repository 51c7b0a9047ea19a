// The separator words of SPLIT, JOIN and SPLIT_USER_DATA.
#include "appmacro/DelimiterWords.h"

#include "common/ReplaceAll.h"

namespace veskolm::appmacro {

std::string ConvertDelimiterWord(const std::string& vString) {
  // "vbCrLf" first, so that its "vbCr" is not taken alone.
  std::string text = common::ReplaceAll(vString, "vbCrLf", "\r\n");
  text = common::ReplaceAll(text, "vbCr", "\r");
  text = common::ReplaceAll(text, "vbLf", "\n");
  return common::ReplaceAll(text, "vbTab", "\t");
}

}  // namespace veskolm::appmacro
