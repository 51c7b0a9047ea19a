// Protecting and restoring the argument characters of call texts.
#include "macro/MacroArguments.h"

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

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (text.find(what) == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from).append(with);
    from = at + what.size();
  }
  out.append(text, from);
  text = std::move(out);
}

}  // namespace

std::string ProtectCallText(const std::string& vString) {
  std::string text = vString;
  SplitByMarker(text);
  if (text.find('\\') == std::string::npos) return text;
  ReplaceAll(text, "\\\\", std::string_view(&kProtectedBackslash, 1));
  ReplaceAll(text, "\\,", std::string_view(&kProtectedComma, 1));
  ReplaceAll(text, "\\", std::string_view(&kProtectedBackslash, 1));
  return text;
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
