// Fuzz target: the analysis of command lines. Arbitrary text is taken apart as a command line
// (the program, its switches and its files) and rebuilt from the parts; the same bytes, cut
// into words at NUL bytes, are VeskolmCmd's own arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cmd/CmdArguments.h"
#include "common/base/RaisedError.h"
#include "common/process/CommandLineClass.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    veskolm::common::CommandLineClass line;
    line.AnalyzeComanndLine(text);
    line.CreateCommandLine();
  } catch (const veskolm::common::RaisedError&) {
    // The trees' own limits (more than 32,767 items): refused, as the program refuses it.
  }
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t nul; (nul = text.find('\0', start)) != std::string::npos; start = nul + 1) {
    words.push_back(text.substr(start, nul - start));
  }
  words.push_back(text.substr(start));
  veskolm::cmd::AnalyzeArguments(words);
  return 0;
}
