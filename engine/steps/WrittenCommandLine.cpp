// Cutting a written command line into the macro texts of its arguments.
#include "engine/steps/WrittenCommandLine.h"

namespace veskolm::engine {

std::vector<WrittenArgument> WrittenArguments(std::string_view vLine) {
  std::vector<WrittenArgument> pieces;
  WrittenArgument current;
  bool inPiece = false;  // a piece has begun, even if it is still empty ("")
  bool quoted = false;
  int depth = 0;  // open macro calls
  for (char c : vLine) {
    if (depth > 0) {
      if (c == '{') ++depth;
      if (c == '}') --depth;
      current.text.push_back(c);
      continue;
    }
    if (c == '}') return {};
    if (c == '{') ++depth;
    if (c == '"') {
      quoted = !quoted;
      current.quoted = true;
      inPiece = true;
      continue;
    }
    if (c == ' ' && !quoted) {
      if (inPiece) pieces.push_back(std::move(current));
      current = {};
      inPiece = false;
      continue;
    }
    current.text.push_back(c);
    inPiece = true;
  }
  if (depth > 0) return {};
  if (inPiece) pieces.push_back(std::move(current));
  return pieces;
}

}  // namespace veskolm::engine
