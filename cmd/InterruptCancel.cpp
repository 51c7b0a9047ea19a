// SIGINT as the cancel flag.
#include "cmd/InterruptCancel.h"

#include <signal.h>

#include "common/base/ThreadSeams.h"

namespace veskolm::cmd {
namespace {

// Turns Ctrl-C into one cancel call made outside the signal handler. The handler only sets a
// process-wide flag; Pump, hooked into the thread's message pump, reads it and calls the callback.
// The object must end on the thread that made it, whose pump it restores.
volatile sig_atomic_t gInterrupted = 0;
struct sigaction gPreviousAction;

void OnInterrupt(int) { gInterrupted = 1; }

}  // namespace

InterruptCancel::InterruptCancel(std::function<void()> vCancel) : cancel_(std::move(vCancel)) {
  // Cleared before the handler is installed, since clearing it afterwards could lose a Ctrl-C.
  gInterrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: a second Ctrl-C finds the default action and ends the program.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  ::sigaction(SIGINT, &action, &gPreviousAction);
  auto& state = common::ThisThread();
  previousPump_ = state.messagePump;
  state.messagePump = [this] { Pump(); };
}

InterruptCancel::~InterruptCancel() {
  common::ThisThread().messagePump = previousPump_;
  ::sigaction(SIGINT, &gPreviousAction, nullptr);
}

bool InterruptCancel::Interrupted() { return gInterrupted != 0; }

void InterruptCancel::Pump() {
  if (previousPump_) previousPump_();
  if (!Interrupted() || delivered_) return;
  // Set before the call, so that a callback which itself runs the pump cannot cancel twice.
  delivered_ = true;
  if (cancel_) cancel_();
}

}  // namespace veskolm::cmd
