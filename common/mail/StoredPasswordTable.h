// The substitution table under which the system stores the mail password. A site may choose its
// own table (it then holds for every program of the site, so that what the settings editor
// stores the main program and the engine can read); without one, the project's default holds.
#pragma once

#include <string>

namespace veskolm::common {

// The environment value that names the site's table.
inline constexpr const char* kStoredPasswordTableVariable = "VESKOLM_PASSWORD_TABLE";

// The table every reader and writer of the stored password sets on its StringCryptionClass:
// the value of VESKOLM_PASSWORD_TABLE when it is set and not empty, else the project's default.
// A value that is no valid table is returned as it is, so that setting it shows the user why.
std::string StoredPasswordTable();

}  // namespace veskolm::common
