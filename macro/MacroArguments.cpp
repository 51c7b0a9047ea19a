// Protecting and restoring the argument characters of call texts.
#include "macro/MacroArguments.h"

#include "common/CommonLibClass.h"

namespace veskolm::macro {
namespace {

// Each round takes the first start marker and the first end marker behind it, so a result
// nested in another is protected in a later round. An unpaired marker stays.
void SplitByMarker(std::string& text) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find(kResultStart, from);
    if (open == std::string::npos) return;
    const std::size_t close = text.find(kResultEnd, open + 1);
    if (close == std::string::npos) return;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (text[i] == ',') text[i] = kProtectedComma;
      else if (text[i] == '\\') text[i] = kProtectedBackslash;
    }
    text.erase(close, 1);
    text.erase(open, 1);
    from = open;
  }
}

}  // namespace

std::string ProtectCallText(const std::string& vString) {
  std::string text = vString;
  SplitByMarker(text);
  if (text.find('\\') == std::string::npos) return text;
  const common::CommonLibClass lib;
  const std::string backslash(1, kProtectedBackslash);
  text = lib.ReplaceString(text, "\\\\", backslash, false);
  text = lib.ReplaceString(text, "\\,", std::string(1, kProtectedComma), false);
  return lib.ReplaceString(text, "\\", backslash, false);
}

common::QxRegexpResult MatchMacroArguments(std::string_view vPattern, const std::string& vString,
                                           std::int32_t vMatchMode) {
  common::QxRegexpResult result =
      common::QxRegexpMatchEx(vPattern, ProtectCallText(vString), vMatchMode);
  if (!result) return result;
  for (std::size_t i = 3; i < result->size(); ++i) {
    for (char& c : (*result)[i]) {
      if (c == kProtectedComma) c = ',';
      else if (c == kProtectedBackslash) c = '\\';
    }
  }
  return result;
}

}  // namespace veskolm::macro
