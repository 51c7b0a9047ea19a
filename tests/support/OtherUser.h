// A second local user for the tests where ownership matters: "nobody", reached through setpriv.
// The suite runs as root in CI, where these tests act as that user; run as anyone else they skip
// what only root can arrange.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace veskolm::testing {

// Whether the test can act as the second user (and give files to it).
inline bool CanActAsOtherUser() {
  return ::geteuid() == 0 && ::getpwnam("nobody") && ::access("/usr/bin/setpriv", X_OK) == 0;
}

inline uid_t OtherUserId() { return ::getpwnam("nobody")->pw_uid; }

inline gid_t OtherGroupId() {
  if (const group* nogroup = ::getgrnam("nogroup")) return nogroup->gr_gid;
  return ::getpwnam("nobody")->pw_gid;
}

// Runs the shell command as the second user, in the group given (its own when none); its exit
// code (-1 when it could not run).
inline int RunAsOtherUser(const std::string& shellCommand, gid_t group = OtherGroupId()) {
  const std::string uid = "--reuid=" + std::to_string(OtherUserId());
  const std::string gid = "--regid=" + std::to_string(group);
  std::vector<std::string> words = {"/usr/bin/setpriv", uid, gid, "--clear-groups", "--",
                                    "/bin/sh", "-c", shellCommand};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace veskolm::testing
