// Starting programs with posix_spawn and reaping the ones nobody waits for any more.
#include "common/process/SpawnedProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <system_error>
#include <thread>

#include "common/base/UniqueFd.h"
#include "common/process/BeforeSpawn.h"

extern char** environ;

namespace veskolm::common {

namespace {

constexpr std::size_t kDefaultPipeCapacity = 65536;

// Frees the spawn attribute objects on every way out of Start.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
};

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

// The read end of a pipe that already holds `text` and whose write end is closed, so the
// reader sees the text and then its end. Invalid on failure, with `error` set.
UniqueFd FilledPipe(const std::string& text, int& error) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    error = errno;
    return {};
  }
  UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);
  // In a caller whose own standard input is closed the pipe may get descriptor 0, which the
  // program would then lose with the caller's close-on-exec flag; keep it clear of 0 to 2.
  if (readEnd.Get() <= STDERR_FILENO) {
    UniqueFd moved(fcntl(readEnd.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (!moved) {
      error = errno;
      return {};
    }
    readEnd = std::move(moved);
  }
  if (text.size() > kDefaultPipeCapacity &&
      fcntl(writeEnd.Get(), F_SETPIPE_SZ, static_cast<int>(std::min<std::size_t>(
                                              text.size(), std::numeric_limits<int>::max()))) < 0) {
    error = EMSGSIZE;
    return {};
  }
  // Never block: what does not fit now would wait for a reader that is not started yet.
  fcntl(writeEnd.Get(), F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = write(writeEnd.Get(), text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = (n < 0 && errno != EAGAIN) ? errno : EMSGSIZE;
      return {};
    }
    written += static_cast<std::size_t>(n);
  }
  return readEnd;
}

}  // namespace

std::optional<SpawnedProcess> SpawnedProcess::Start(
    const std::string& program, const std::vector<std::string>& arguments, int& error,
    const std::optional<std::string>& standardInput, int standardOutput, int standardError) {
  SpawnSetup setup;
  UniqueFd inputPipe;
  if (standardInput) {
    inputPipe = FilledPipe(*standardInput, error);
    if (!inputPipe) return std::nullopt;
    posix_spawn_file_actions_adddup2(&setup.actions, inputPipe.Get(), STDIN_FILENO);
  }
  if (standardOutput >= 0) {
    posix_spawn_file_actions_adddup2(&setup.actions, standardOutput, STDOUT_FILENO);
  }
  if (standardError >= 0) {
    posix_spawn_file_actions_adddup2(&setup.actions, standardError, STDERR_FILENO);
  }
  // Descriptors of databases, lock files and logs must not leak into the program.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
  // The program starts with every signal at its default and none blocked, whatever the caller's
  // thread had set (a front end may block or ignore signals for its own purposes).
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&setup.attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&setup.attributes, &signals);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  if (standardOutput < 0 || standardError < 0) RunBeforeSpawnHook();
  pid_t pid = 0;
  int result = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                           environ);
  if (result != 0) {
    error = result;
    return std::nullopt;
  }
  return SpawnedProcess(pid);
}

SpawnedProcess::SpawnedProcess(SpawnedProcess&& other) noexcept : pid_(other.pid_) {
  other.pid_ = 0;
}

SpawnedProcess::~SpawnedProcess() {
  if (pid_ != 0) ReapWhenEnded(pid_);
}

std::optional<int> SpawnedProcess::TryWait(int& error) { return Collect(WNOHANG, error); }

std::optional<int> SpawnedProcess::Wait(int& error) { return Collect(0, error); }

std::optional<int> SpawnedProcess::Collect(int options, int& error) {
  if (pid_ == 0) return 0;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, options);
  } while (result < 0 && errno == EINTR);
  if (result == 0) return std::nullopt;
  if (result < 0) {
    error = errno;
    // Nothing left to reap (the child was collected elsewhere).
    if (error == ECHILD) pid_ = 0;
    return std::nullopt;
  }
  pid_ = 0;
  return ExitCodeOf(status);
}

void SpawnedProcess::Kill() {
  if (pid_ != 0) kill(pid_, SIGKILL);
}

void ReapWhenEnded(pid_t pid) {
  // One small thread per abandoned program: it sleeps in waitpid until the program ends. Only
  // programs whose wait was stopped get here, so there are few of them.
  try {
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the program stays a zombie until this process ends.
  }
}

}  // namespace veskolm::common
