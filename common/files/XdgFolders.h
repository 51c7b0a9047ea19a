// Where the per-user and all-users folders lie on a Linux desktop (the XDG base-directory and
// user-directory conventions): the special folders of the file-system class map onto these.
#pragma once

#include <string>

namespace veskolm::common {

// The user's home folder ($HOME when set, else the password database); empty when unknown or
// not an absolute path.
std::string HomeFolder();

// Per-user application data: $XDG_CONFIG_HOME, else ~/.config; empty without a home.
std::string UserConfigFolder();

// All-users application data: the first absolute folder of $XDG_CONFIG_DIRS, else /etc/xdg.
std::string CommonConfigFolder();

// A user folder of user-dirs.dirs ("DESKTOP", "DOCUMENTS", "TEMPLATES" ...), without trailing
// "/"; the desktop defaults to ~/Desktop, the others to nothing (the empty text).
std::string XdgUserFolder(const std::string& name);

}  // namespace veskolm::common
