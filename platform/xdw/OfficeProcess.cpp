// Starting, waiting for and ending the office program of a conversion.
#include "platform/xdw/OfficeProcess.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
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

#include "platform/xdw/FileAccess.h"
#include "platform/xdw/XdwError.h"

extern char** environ;

namespace veskolm::platform::xdw {
namespace {

constexpr const char* kDefaultOfficeProgram = "/usr/bin/soffice";
constexpr std::chrono::milliseconds kWaitStep{2};
// How long the rest of a killed group may take to be gone.
constexpr std::chrono::seconds kGroupEndLimit{5};

// The profile's settings that keep a document from reaching out or running code, should the
// program be started where no network namespace can be made: no macro of any document runs, and
// no link or linked image outside a trusted place (there is none) is followed.
constexpr const char* kProfileSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry"
 xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting">
 <prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting">
 <prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting">
 <prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
</oor:items>
)";

// What the forked children need, made before the fork: after it, in a copy of a process that
// may run other threads, only calls that allocate nothing are safe.
struct ChildPlan {
  std::vector<char*> argv;
  std::vector<char*> envp;
  const char* program = nullptr;
  std::string uidMap;
  std::string gidMap;
  pid_t parent = 0;
  int report = -1;  // where the office child writes the errno of a failed start
};

void WriteText(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  const ssize_t ignored = ::write(fd, text.data(), text.size());
  (void)ignored;
  ::close(fd);
}

// Takes the office program off every network: a network namespace of its own holds nothing but
// a loopback device that is down. Root makes one at once; another user first makes a user
// namespace in which it is itself. Where neither is allowed, the profile's settings remain.
void LeaveNetwork(const ChildPlan& plan) {
  if (::unshare(CLONE_NEWNET) == 0) return;
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return;
  WriteText("/proc/self/setgroups", "deny");
  WriteText("/proc/self/uid_map", plan.uidMap);
  WriteText("/proc/self/gid_map", plan.gidMap);
}

void DefaultSignals() {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Closes every descriptor above standard error but `kept`.
void CloseAllBut(int kept) {
  const auto keptFd = static_cast<unsigned>(kept);
  if (keptFd > STDERR_FILENO + 1) ::close_range(STDERR_FILENO + 1, keptFd - 1, 0);
  ::close_range(keptFd + 1, ~0U, 0);
}

[[noreturn]] void RunOffice(const ChildPlan& plan) {
  DefaultSignals();
  // The supervisor's end is the office program's end.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  LeaveNetwork(plan);
  const int null = ::open("/dev/null", O_RDWR);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (null > STDERR_FILENO) ::close(null);
  }
  // The report pipe closes itself on exec.
  ::execve(plan.program, plan.argv.data(), plan.envp.data());
  const int error = errno;
  const ssize_t ignored = ::write(plan.report, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

// The supervisor's answer to its caller's death: the whole group goes, itself included.
void EndGroup(int) { ::kill(0, SIGKILL); }

// The supervisor, leader of the group the office program and its helpers run in: it ends the
// group when the caller dies (killed outright, say), and ends itself as the office program did.
[[noreturn]] void Supervise(const ChildPlan& plan) {
  // Descriptors of the caller stay with the caller: an open document, or the report pipe of a
  // conversion another thread starts, held on here would outlive its use there.
  CloseAllBut(plan.report);
  DefaultSignals();
  struct sigaction end {};
  end.sa_handler = EndGroup;
  ::sigaction(SIGTERM, &end, nullptr);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The caller may have died before the line above.
  if (::getppid() != plan.parent) EndGroup(0);
  const pid_t office = ::fork();
  if (office == 0) RunOffice(plan);
  ::close(plan.report);
  if (office < 0) ::_exit(127);
  int status = 0;
  while (::waitpid(office, &status, 0) < 0) {
    if (errno != EINTR) ::_exit(127);
  }
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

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

  ChildPlan plan;
  for (std::string& variable : environment) plan.envp.push_back(variable.data());
  plan.envp.push_back(nullptr);
  for (const std::string& argument : arguments) {
    plan.argv.push_back(const_cast<char*>(argument.c_str()));
  }
  plan.argv.push_back(nullptr);
  plan.program = program.c_str();
  plan.uidMap = std::to_string(::getuid()) + " " + std::to_string(::getuid()) + " 1\n";
  plan.gidMap = std::to_string(::getgid()) + " " + std::to_string(::getgid()) + " 1\n";
  plan.parent = ::getpid();
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) Fail(XDW_E_APPLICATION_FAILED);
  plan.report = report[1];

  // Mended: the program was started as a plain child, so a caller killed outright left it
  // running, and nothing kept it off the network: a document's linked image made it fetch from
  // any address. It now runs under a supervisor that ends its group when the caller dies, and
  // without network.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(report[0]);
    ::setpgid(0, 0);
    Supervise(plan);
  }
  ::close(report[1]);
  if (pid_ < 0) {
    pid_ = 0;
    ::close(report[0]);
    Fail(XDW_E_APPLICATION_FAILED);
  }
  // Set here too, so that the group exists before anything is sent to it.
  ::setpgid(pid_, pid_);
  // The report pipe closes when the program starts (or the supervisor ends): a number read
  // from it is the error of a start that failed.
  int error = 0;
  ssize_t got;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    End();
    Fail(XDW_E_APPLICATION_FAILED);
  }
}

void WriteOfficeProfile(const std::string& profileFolder) {
  const std::string user = profileFolder + "/user";
  for (const std::string& folder : {profileFolder, user}) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail(ResultFromErrno(errno));
  }
  WriteNewFile(user + "/registrymodifications.xcu", kProfileSettings);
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
