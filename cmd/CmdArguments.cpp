// Analysis of VeskolmCmd's command-line words.
#include "cmd/CmdArguments.h"

#include <sys/stat.h>

#include <utility>

#include "common/base/CaseFold.h"
#include "common/base/Utf8.h"

namespace veskolm::cmd {
namespace {

bool IsPathWord(const std::string& word) {
  if (word.find('/', 1) != std::string::npos) return true;
  struct stat st;
  return ::stat(word.c_str(), &st) == 0;
}

}  // namespace

CmdArguments AnalyzeArguments(std::vector<std::string> vWords) {
  CmdArguments arguments;
  arguments.files.reserve(vWords.size());
  for (auto& word : vWords) {
    // The long form every Linux program understands asks for the usage as -h does.
    if (word == "--help") {
      arguments.switches["H"] = "";
      continue;
    }
    const bool dash = word.starts_with('-');
    const bool slash = word.starts_with('/') && !IsPathWord(word);
    if (!dash && !slash) {
      arguments.files.push_back(std::move(word));
      continue;
    }
    if (word.size() < 2) continue;
    std::size_t letterLength = 0;
    common::DecodeUtf8At(word, 1, letterLength);
    arguments.switches[common::ToUpper(word.substr(1, letterLength))] =
        word.substr(1 + letterLength);
  }
  return arguments;
}

}  // namespace veskolm::cmd
