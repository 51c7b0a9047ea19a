// The writer's escapes of a macro argument.
#include "gui/editor/MacroArgumentEscape.h"

namespace veskolm::gui::editor {
namespace {

// Where the call that starts at vStart ends: just after the "}" that closes it, counting every
// brace as the macro processor's nesting does; the end of the text for a call left open.
std::size_t EndOfCall(std::string_view vText, std::size_t vStart) {
  int depth = 0;
  for (std::size_t i = vStart; i < vText.size(); ++i) {
    if (vText[i] == '{') {
      ++depth;
    } else if (vText[i] == '}' && --depth == 0) {
      return i + 1;
    }
  }
  return vText.size();
}

}  // namespace

std::string EscapeMacroArgument(std::string_view vText) {
  std::string escaped;
  escaped.reserve(vText.size());
  std::size_t i = 0;
  while (i < vText.size()) {
    if (vText.substr(i, 2) == "{%") {
      const std::size_t end = EndOfCall(vText, i);
      escaped.append(vText.substr(i, end - i));
      i = end;
      continue;
    }
    const char c = vText[i++];
    if (c == '\\' || c == ',') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace veskolm::gui::editor
