// The writer's escapes of a macro argument.
#include "gui/editor/MacroArgumentEscape.h"

namespace veskolm::gui::editor {
namespace {

// Narrowed back by STR_CONV (8: full-width to half-width) when the call runs; the result is
// never read for braces or parts again.
constexpr std::string_view kOpenBrace = "{%STR_CONV(｛,8)}";
constexpr std::string_view kCloseBrace = "{%STR_CONV(｝,8)}";
constexpr std::string_view kHash = "{%STR_CONV(＃,8)}";
constexpr std::string_view kPartSeparator = "#--";

// Where the call that starts at vStart ends: just after the "}" that closes it, counting every
// brace as the macro processor's nesting does; npos for a call left open.
std::size_t EndOfCall(std::string_view vText, std::size_t vStart) {
  int depth = 0;
  for (std::size_t i = vStart; i < vText.size(); ++i) {
    if (vText[i] == '{') {
      ++depth;
    } else if (vText[i] == '}' && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// vText with the "#" of every "#--" written as a call.
std::string WithoutPartSeparators(std::string_view vText) {
  std::string out;
  out.reserve(vText.size());
  std::size_t from = 0;
  for (std::size_t at = vText.find(kPartSeparator); at != std::string_view::npos;
       at = vText.find(kPartSeparator, at + 1)) {
    out.append(vText.substr(from, at - from)).append(kHash);
    from = at + 1;
  }
  out.append(vText.substr(from));
  return out;
}

}  // namespace

std::string EscapeMacroArgument(std::string_view vText) {
  std::string escaped;
  escaped.reserve(vText.size());
  std::size_t i = 0;
  while (i < vText.size()) {
    if (vText.substr(i, 2) == "{%") {
      const std::size_t end = EndOfCall(vText, i);
      if (end != std::string_view::npos) {
        escaped.append(vText.substr(i, end - i));
        i = end;
        continue;
      }
    }
    const char c = vText[i++];
    if (c == '{') {
      escaped.append(kOpenBrace);
    } else if (c == '}') {
      escaped.append(kCloseBrace);
    } else {
      if (c == '\\' || c == ',') escaped += '\\';
      escaped += c;
    }
  }
  // Last, so the separators inside calls are met too; the escapes above never make one.
  return WithoutPartSeparators(escaped);
}

}  // namespace veskolm::gui::editor
