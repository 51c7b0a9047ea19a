// The command-line cutter of the process starter.
#include "common/process/ProgramArguments.h"

namespace veskolm::common {

// Converts between a command line and its argument list: the cutter scans once, carrying the open
// argument and the quotation state from character to character, and the other direction joins a
// list for display.
std::vector<std::string> SplitProgramArguments(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;  // an argument has begun, even if it is still empty ("")
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inArgument = true;
      continue;
    }
    if (c == ' ' && !quoted) {
      if (inArgument) arguments.push_back(std::move(current));
      // A moved-from string has no specified content, so it is emptied before the next argument.
      current.clear();
      inArgument = false;
      continue;
    }
    current.push_back(c);
    inArgument = true;
  }
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

std::string ShownCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    // An empty first argument has already put "" into the line, so the second still gets its
    // blank.
    if (!line.empty()) line.push_back(' ');
    const bool quoted = argument.empty() || argument.find(' ') != std::string::npos;
    if (quoted) line.push_back('"');
    line += argument;
    if (quoted) line.push_back('"');
  }
  return line;
}

}  // namespace veskolm::common
