// The command step's command line as written in the settings: cut into the pieces that become
// the program's arguments before any keyword is evaluated, so that what a keyword answers (a
// file name, recognised page data) lands inside its one argument and can never add, split or
// merge arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veskolm::engine {

// One argument of a written command line: its macro text, and whether it was written with
// quotation marks (an unquoted piece that expands to nothing is no argument, as a run of blanks
// makes none; a quoted one is an empty argument).
struct WrittenArgument {
  std::string text;
  bool quoted = false;
  friend bool operator==(const WrittenArgument&, const WrittenArgument&) = default;
};

// The macro text of each argument of a written command line, by the cutting rules of the
// program starter (common/process/ProgramArguments.h): blanks outside quotation marks separate
// (a run of them once), the quotation marks go, quoted text joins the unquoted text it touches,
// and an empty pair is an empty argument. A macro call ("{" to its matching "}", nested calls
// included) stays whole in its piece, with its blanks and quotation marks. When the braces do
// not pair up the whole line would expand to nothing: no pieces.
std::vector<WrittenArgument> WrittenArguments(std::string_view vLine);

}  // namespace veskolm::engine
