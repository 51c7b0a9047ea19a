// Starts another program and waits for its end on the caller's thread, keeping the caller's
// event loop alive; used by the command and script steps, the command keyword and the mailer,
// each with a new object per program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veskolm::common {

class ProcessClass {
 public:
  // Native window handle of the window helpers; 0 means none.
  using WindowHandle = std::int32_t;

  // True asks a running ExecWait to stop waiting (the program goes on running).
  bool StopFlag() const { return stopFlag_; }
  void SetStopFlag(bool value) { stopFlag_ = value; }

  // True while ExecWait waits for a program it has started.
  bool WaitFlag() const { return waitFlag_; }

  // True when the last ExecWait stopped waiting through StopFlag while its program still ran:
  // its 0 is then no exit code, and the program goes on running.
  bool LeftRunning() const { return leftRunning_; }

  // The system's error text of the last failed start or exit-code query; kept until written.
  const std::string& message() const { return message_; }
  void SetMessage(const std::string& value) { message_ = value; }

  // True once a start or an exit-code query of this object has failed; kept until written.
  bool ErrorFlag() const { return errorFlag_; }
  void SetErrorFlag(bool value) { errorFlag_ = value; }

  // Start without a visible window. Programs here open no console window, so it changes nothing.
  bool Hide() const { return hide_; }
  void SetHide(bool value) { hide_ = value; }

  // Starts `programFile` with the arguments cut from `commandLine` (its first item becomes the
  // program's own name) and waits for its end, pumping the caller's events and sleeping 100 ms
  // between looks. Returns the exit code; 0 when the start failed (ErrorFlag and message set) or
  // the wait was stopped through StopFlag.
  std::int32_t ExecWait(const std::string& programFile, const std::string& commandLine);
  // The same with the argument list already cut (its first item the program's own name), for
  // callers that build the arguments themselves and must not have them cut again.
  std::int32_t ExecWait(const std::string& programFile, const std::vector<std::string>& arguments);

  // Hands the text to the standard input of the program the next ExecWait starts (instead of
  // the caller's own standard input); that ExecWait consumes it. The way to give a program a
  // secret without putting it on its command line.
  void SetStandardInput(std::string text) { standardInput_ = std::move(text); }

  // Window helpers of the desktop the system was designed on. Nothing in the system calls them
  // and this desktop offers no such control over other programs' windows: they do nothing, and
  // GetWindowHandle finds no window.
  void CloseWindow(const std::string& className, const std::string& windowTitle);
  void SetForceForegroundWindowCaption(const std::string& className,
                                       const std::string& windowTitle);
  void SetForceForegroundWindow(WindowHandle window);
  WindowHandle GetWindowHandle(const std::string& windowTitle);
  void SetWindowZOrder(WindowHandle window, WindowHandle placement);

 private:
  // Records a failed call by its errno value, on `path` when the call concerned one.
  void ReportFailure(int errorCode, const std::string& path);

  bool stopFlag_ = false;
  bool waitFlag_ = false;
  bool leftRunning_ = false;
  std::string message_;
  bool errorFlag_ = false;
  bool hide_ = false;
  std::optional<std::string> standardInput_;
};

}  // namespace veskolm::common
