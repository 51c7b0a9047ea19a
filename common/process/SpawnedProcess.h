// One started child program, owned like any other handle: whoever stops waiting for it (a
// stopped wait, an error, an unwinding exception) hands it to a background reaper, so a program
// the system leaves running never turns into a zombie when it ends.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace veskolm::common {

class SpawnedProcess {
 public:
  // Starts `program` (a path; a relative one counts from the current folder, no PATH search)
  // with `arguments` as its argument list, the caller's environment and current folder, and no
  // open descriptors but standard input, output and error. On failure returns nothing and sets
  // `error` to the errno value.
  // With `standardInput`, the program's standard input is a pipe that holds that text and ends
  // after it, instead of the caller's own: the way to hand a program a secret, which must never
  // stand on its command line. The text is in the pipe before the program starts, so nobody
  // waits on it; one too large for a pipe fails with EMSGSIZE.
  // With `standardOutput` or `standardError` (descriptors of the caller; -1 for none), the
  // program writes there instead of to the caller's own, so the caller can read what it said.
  static std::optional<SpawnedProcess> Start(
      const std::string& program, const std::vector<std::string>& arguments, int& error,
      const std::optional<std::string>& standardInput = std::nullopt, int standardOutput = -1,
      int standardError = -1);

  SpawnedProcess(SpawnedProcess&& other) noexcept;
  SpawnedProcess& operator=(SpawnedProcess&&) = delete;
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;
  ~SpawnedProcess();

  pid_t Pid() const { return pid_; }

  // Looks without blocking whether the program has ended. Returns its exit code once it has (a
  // program ended by a signal gives 128 + the signal's number, as shells report it), nothing
  // while it runs; on a failed query returns nothing and sets `error`.
  std::optional<int> TryWait(int& error);

  // Blocks until the program has ended and returns its exit code as TryWait does; nothing on a
  // failed wait, with `error` set. For short programs whose answer the caller needs at once.
  std::optional<int> Wait(int& error);

  // Ends the program at once; the reaper collects it.
  void Kill();

 private:
  explicit SpawnedProcess(pid_t pid) : pid_(pid) {}
  // waitpid with the options: the exit code once collected.
  std::optional<int> Collect(int options, int& error);
  pid_t pid_;  // 0 once reaped or handed over
};

// Reaps `pid` in the background once it ends (a process-wide helper of SpawnedProcess).
void ReapWhenEnded(pid_t pid);

}  // namespace veskolm::common
