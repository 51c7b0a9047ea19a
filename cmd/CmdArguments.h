// The words of VeskolmCmd's command line: switches ("-P設定名", "/h") and file names. The shell
// has already cut the line into words, so each argument is one word as it stands, blanks and
// quotation marks included.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace veskolm::cmd {

struct CmdArguments {
  // Per switch letter (upper case): the text written directly behind it, empty when none.
  std::map<std::string, std::string> switches;
  // The other words, in command-line order.
  std::vector<std::string> files;

  bool HasSwitch(const std::string& vLetter) const { return switches.count(vLetter) != 0; }
};

// A word beginning with "-", or with "/", is a switch: its second character, upper-cased, is the
// letter and the rest its argument; a repeated letter replaces the earlier one; a lone "-" or "/"
// is nothing; "--help" is the switch H. Because a Linux path begins with "/" as well, a word beginning with "/" is a file
// name when it holds a further "/" or names an existing file ("/srv/in/a.xdw", "/a.xdw").
CmdArguments AnalyzeArguments(std::vector<std::string> vWords);

}  // namespace veskolm::cmd
