// Whether the program a command line names is there to be started. Programs start without a
// shell and without a search along PATH, so the name is looked up as written: the command and
// script steps and the COMMAND keyword all decide "program not found" by this one rule.
#pragma once

#include <string>

namespace veskolm::common {

// Whether the name names an existing file, as written or relative to the current folder: no
// search along PATH, no extension added, folders not found. A name with wildcards ("*", "?")
// is found when any file of its folder fits it (the program of that name then fails to start).
bool ProgramFileExists(const std::string& vName);

}  // namespace veskolm::common
