// Starting, waiting for and ending the office program of a conversion.
#include "platform/xdw/OfficeProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "platform/xdw/XdwError.h"

extern char** environ;

namespace veskolm::platform::xdw {
namespace {

constexpr const char* kDefaultOfficeProgram = "/usr/bin/soffice";
constexpr std::chrono::milliseconds kWaitStep{2};
// How long the rest of a killed group may take to be gone.
constexpr std::chrono::seconds kGroupEndLimit{5};

// Whether a process of the group still runs. Zombies do not count: an init that never collects
// them would otherwise keep the group alive forever.
bool GroupRunning(pid_t group) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid pgrp ...; the command name may hold blanks and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    long processGroup = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &state, &parent, &processGroup) != 3) {
      continue;
    }
    if (processGroup == group && state != 'Z' && state != 'X') return true;
  }
  return false;
}

// A file URL of an absolute path, every byte outside the unreserved set written as %XX.
std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 0x0F]);
    }
  }
  return url;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

}  // namespace

std::string OfficeProgram() {
  const char* program = std::getenv("VESKOLM_OFFICE_PROGRAM");
  return program && *program ? program : kDefaultOfficeProgram;
}

std::vector<std::string> OfficeConversionArguments(const std::string& program,
                                                   const std::string& profileFolder,
                                                   const std::string& outputFolder,
                                                   const std::string& input) {
  return {program,         "-env:UserInstallation=" + FileUrl(profileFolder),
          "--headless",    "--norestore",
          "--nologo",      "--convert-to",
          "pdf",           "--outdir",
          outputFolder,    input};
}

OfficeProcess::OfficeProcess(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& temporaryFolder) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view text(*variable);
    if (text.starts_with("TMPDIR=") || text.starts_with("TMP=") || text.starts_with("TEMP=")) continue;
    environment.emplace_back(text);
  }
  environment.push_back("TMPDIR=" + temporaryFolder);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // Open documents hold their locks through descriptors the program must not inherit.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  // A group of its own: the program starts helpers of its own, which must end with it; and a
  // Ctrl-C at the caller's terminal is the caller's to handle, not the program's.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int result = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    pid_ = 0;
    Fail(XDW_E_APPLICATION_FAILED);
  }
}

OfficeProcess::~OfficeProcess() { End(); }

std::optional<int> OfficeProcess::WaitForEnd(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (pid_ != 0) {
    siginfo_t info{};
    // Looked at without collecting it: while the ended program is not collected its number
    // still names its group, which can then be ended safely.
    const int result = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    if (result < 0 && errno == EINTR) continue;
    if (result < 0) {
      // Collected by someone else (a caller that ignores SIGCHLD has it collected at once): it
      // has ended, and whether it succeeded shows only in what it wrote.
      exitCode_ = 0;
      pid_ = 0;
      break;
    }
    if (info.si_pid == pid_) {
      End();
      break;
    }
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(kWaitStep);
  }
  return exitCode_;
}

void OfficeProcess::End() {
  if (pid_ == 0) return;
  // What the program left running in its group has no business going on without it.
  kill(-pid_, SIGKILL);
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, 0);
  } while (result < 0 && errno == EINTR);
  exitCode_ = result == pid_ ? ExitCodeOf(status) : 0;
  // The killed helpers of the program die on their own time: one that is still writing into the
  // work folder when the caller removes it would leave files behind, or go on after the end.
  const auto until = std::chrono::steady_clock::now() + kGroupEndLimit;
  while (GroupRunning(pid_) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(kWaitStep);
  }
  pid_ = 0;
}

}  // namespace veskolm::platform::xdw
