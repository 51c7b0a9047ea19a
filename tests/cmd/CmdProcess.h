// Runs the built VeskolmCmd (beside the test program) as a child process with the environment
// and working folder a test chooses, and collects its standard output and exit code; a test may
// act on each line as it arrives (to interrupt the program at a chosen moment).
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace veskolm::cmd::testing {

struct CmdResult {
  int exitCode = -1;
  std::string out;
  long maxResidentKb = 0;  // the program's peak resident memory
};

inline std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) throw std::runtime_error("no /proc/self/exe");
  std::string exe(path, static_cast<std::size_t>(length));
  return exe.substr(0, exe.rfind('/'));
}

// vEnv replaces or adds variables of the test's own environment; an empty value removes one.
// vOnLine gets each complete line (without its line end) and the child's process id. After
// vReadLines lines the test closes its end of the pipe, as "| head -n" does. vProgram names
// another program beside the test program.
inline CmdResult RunCmd(const std::vector<std::string>& vArgs,
                        const std::map<std::string, std::string>& vEnv,
                        const std::string& vFolder,
                        const std::function<void(const std::string&, pid_t)>& vOnLine = {},
                        std::size_t vReadLines = std::numeric_limits<std::size_t>::max(),
                        const std::string& vProgram = "VeskolmCmd") {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : vEnv) {
    if (value.empty()) env.erase(name);
    else env[name] = value;
  }
  std::vector<std::string> envTexts;
  for (const auto& [name, value] : env) envTexts.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& text : envTexts) envp.push_back(text.data());
  envp.push_back(nullptr);

  const std::string program = ProgramFolder() + "/" + vProgram;
  std::vector<std::string> args = {program};
  args.insert(args.end(), vArgs.begin(), vArgs.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, vFolder.c_str());
  // The child starts with SIGINT and SIGPIPE at their defaults, whatever the test runner did
  // with them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int spawned =
      ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    throw std::runtime_error("cannot start " + program);
  }

  CmdResult result;
  std::string pending;
  std::size_t lines = 0;
  char buffer[4096];
  while (lines < vReadLines) {
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(got));
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; lines < vReadLines && (end = pending.find('\n')) != std::string::npos;) {
      if (vOnLine) vOnLine(pending.substr(0, end), pid);
      pending.erase(0, end + 1);
      ++lines;
    }
  }
  ::close(pipeFds[0]);
  int status = 0;
  struct rusage usage {};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.maxResidentKb = usage.ru_maxrss;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace veskolm::cmd::testing
