// Ctrl-C in VeskolmCmd: the first SIGINT asks the running run to stop, as the main window's
// forced-stop command does (the engine tests the cancel flag before every file, setting and step
// and stops the wait for a command); a second one ends the program at once. The signal handler
// only notes the signal; the engine's calls to the message pump pass it on to the engine.
#pragma once

#include <functional>

namespace veskolm::cmd {

class InterruptCancel {
 public:
  // Installs the SIGINT handler and the thread's message pump, which calls vCancel once after
  // the first SIGINT.
  explicit InterruptCancel(std::function<void()> vCancel);
  // Restores the earlier handler and pump.
  ~InterruptCancel();
  InterruptCancel(const InterruptCancel&) = delete;
  InterruptCancel& operator=(const InterruptCancel&) = delete;

  // Whether SIGINT arrived since the object was made.
  static bool Interrupted();

 private:
  void Pump();

  std::function<void()> cancel_;
  bool delivered_ = false;
  std::function<void()> previousPump_;
};

}  // namespace veskolm::cmd
