// The XDG folders from the environment and ~/.config/user-dirs.dirs.
#include "common/files/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace veskolm::common {
namespace {

// The XDG rules ignore relative folders in these variables.
std::string AbsoluteOrEmpty(const char* value) {
  // getenv gives null for an unset variable, which counts here like a relative folder.
  if (!value || value[0] != '/') return {};
  std::string folder = value;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string HomeFolder() {
  // A set $HOME is the home, also when it is unusable; only without one the password database
  // is asked.
  const char* home = std::getenv("HOME");
  if (home && *home) return AbsoluteOrEmpty(home);
  // The entry's strings lie in this buffer, so the folder is copied out before the buffer ends.
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  // A user without an entry also gives 0, but leaves found null, so both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    return AbsoluteOrEmpty(found->pw_dir);
  }
  return {};
}

std::string UserConfigFolder() {
  std::string folder = AbsoluteOrEmpty(std::getenv("XDG_CONFIG_HOME"));
  if (!folder.empty()) return folder;
  std::string home = HomeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

std::string CommonConfigFolder() {
  if (const char* dirs = std::getenv("XDG_CONFIG_DIRS")) {
    std::string list = dirs;
    std::size_t start = 0;
    // The list "etc:/opt/xdg/" drops the relative "etc" and answers "/opt/xdg". A start equal to
    // the size only yields an empty last piece, and the step after it ends the loop.
    while (start <= list.size()) {
      auto colon = list.find(':', start);
      if (colon == std::string::npos) colon = list.size();
      std::string folder = AbsoluteOrEmpty(list.substr(start, colon - start).c_str());
      if (!folder.empty()) return folder;
      start = colon + 1;
    }
  }
  return "/etc/xdg";
}

std::string XdgUserFolder(const std::string& name) {
  const std::string home = HomeFolder();
  const std::string key = "XDG_" + name + "_DIR=";
  std::string config = UserConfigFolder();
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  std::string found;
  // A file that cannot be opened gives no lines, which leads to the defaults below.
  while (std::getline(in, line)) {
    // The key must start the line, so commented-out and indented entries are passed over.
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    if (value.compare(0, 5, "$HOME") == 0) {
      // Without a home this line cannot be resolved, and a folder found earlier stays.
      if (home.empty()) continue;
      // With the home "/home/u", "$HOME/Docs" becomes "/home/u/Docs".
      value = home + value.substr(5);
    }
    // The last entry for a key wins. A relative one there clears an earlier find.
    found = AbsoluteOrEmpty(value.c_str());
  }
  if (!found.empty()) return found;
  if (name == "DESKTOP" && !home.empty()) return home + "/Desktop";
  return {};
}

}  // namespace veskolm::common
