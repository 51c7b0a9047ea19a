// The vb constant words of settings texts.
#include "macro/VbConstants.h"

#include "common/base/ReplaceAll.h"

namespace veskolm::macro {

std::string ExpandVbConstants(const std::string& vString) {
  // "vbCrLf" first, since it begins with "vbCr".
  std::string text = common::ReplaceAll(vString, "vbCrLf", "\r\n");
  text = common::ReplaceAll(text, "vbCr", "\r");
  text = common::ReplaceAll(text, "vbLf", "\n");
  return common::ReplaceAll(text, "vbTab", "\t");
}

}  // namespace veskolm::macro
