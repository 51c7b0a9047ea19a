// The seams of the calling thread that tests control and front ends fill: the event pump,
// sleeping, the clock and the UI services. Nothing else lives here: each layer above keeps the
// per-thread state it defines in a block of its own, beside its code.
#pragma once

#include <chrono>
#include <functional>

namespace veskolm::common {

class UiServices;

struct ThreadSeams {
  // Yields to the front end's event loop; empty in programs without one.
  std::function<void()> messagePump;
  // Replaces sleeping (tests); empty means a real sleep.
  std::function<void(std::chrono::milliseconds)> sleeper;
  // Replaces the clock (tests); empty means the system clock.
  std::function<std::chrono::system_clock::time_point()> clock;
  // The UI services of this thread; null means the thread's windowless services.
  UiServices* ui = nullptr;
};

// The seams of the calling thread.
ThreadSeams& ThisThread();

// Lets the front end handle its pending events (a no-op without a pump).
void PumpMessages();

// Sleeps through the thread's sleep seam.
void SleepMilliseconds(long ms);

// Now, through the thread's clock seam.
std::chrono::system_clock::time_point Now();

// The thread's UI services: the installed ones, else a windowless instance of the thread.
UiServices& Ui();

}  // namespace veskolm::common
