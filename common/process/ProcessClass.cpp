// Program start and the polling wait.
#include "common/process/ProcessClass.h"

#include <optional>
#include <utility>

#include "common/base/SystemError.h"
#include "common/base/ThreadSeams.h"
#include "common/process/ProgramArguments.h"
#include "common/process/SpawnedProcess.h"

namespace veskolm::common {

namespace {

constexpr long kPollMilliseconds = 100;

// WaitFlag goes back to False on every way out of the wait, an exception from the pump included.
class WaitingScope {
 public:
  explicit WaitingScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~WaitingScope() { flag_ = false; }
  WaitingScope(const WaitingScope&) = delete;
  WaitingScope& operator=(const WaitingScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::int32_t ProcessClass::ExecWait(const std::string& programFile,
                                    const std::string& commandLine) {
  return ExecWait(programFile, SplitProgramArguments(commandLine));
}

std::int32_t ProcessClass::ExecWait(const std::string& programFile,
                                    const std::vector<std::string>& argumentList) {
  stopFlag_ = false;
  leftRunning_ = false;

  auto arguments = argumentList;
  // A program always receives its own name first; an empty line gives it the program file.
  if (arguments.empty()) arguments.push_back(programFile);

  int error = 0;
  auto process = SpawnedProcess::Start(programFile, arguments, error,
                                       std::exchange(standardInput_, std::nullopt));
  if (!process) {
    ReportFailure(error, programFile);
    return 0;
  }

  WaitingScope waiting(waitFlag_);
  for (;;) {
    auto exitCode = process->TryWait(error);
    if (exitCode) return *exitCode;
    if (error != 0) {
      ReportFailure(error, {});
      process->Kill();
      return 0;
    }
    // The program is left running; dropping `process` hands it to the reaper.
    if (stopFlag_) {
      leftRunning_ = true;
      return 0;
    }
    PumpMessages();
    SleepMilliseconds(kPollMilliseconds);
  }
}

void ProcessClass::ReportFailure(int errorCode, const std::string& path) {
  errorFlag_ = true;
  message_ = SystemErrorMessage(SystemErrorCode(errorCode, path));
}

void ProcessClass::CloseWindow(const std::string&, const std::string&) {}

void ProcessClass::SetForceForegroundWindowCaption(const std::string&, const std::string&) {}

void ProcessClass::SetForceForegroundWindow(WindowHandle) {}

ProcessClass::WindowHandle ProcessClass::GetWindowHandle(const std::string&) { return 0; }

void ProcessClass::SetWindowZOrder(WindowHandle, WindowHandle) {}

}  // namespace veskolm::common
