// The separator words of SPLIT, JOIN and SPLIT_USER_DATA.
#include "appmacro/DelimiterWords.h"

#include <string_view>

namespace veskolm::appmacro {
namespace {

std::string ReplaceAll(const std::string& text, std::string_view what, std::string_view with) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from).append(with);
    from = at + what.size();
  }
  out.append(text, from);
  return out;
}

}  // namespace

std::string ConvertDelimiterWord(const std::string& vString) {
  // "vbCrLf" first, so that its "vbCr" is not taken alone.
  std::string text = ReplaceAll(vString, "vbCrLf", "\r\n");
  text = ReplaceAll(text, "vbCr", "\r");
  text = ReplaceAll(text, "vbLf", "\n");
  return ReplaceAll(text, "vbTab", "\t");
}

}  // namespace veskolm::appmacro
