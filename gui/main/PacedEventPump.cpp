// The paced event pump.
#include "gui/main/PacedEventPump.h"

#include <QCoreApplication>

namespace veskolm::gui::main {

void PacedEventPump() {
  using Clock = std::chrono::steady_clock;
  // Real time, not the thread's clock seam: the pace is the screen's, whatever a test's clock says.
  thread_local Clock::time_point lastEnd{};
  if (Clock::now() - lastEnd < kEventPumpInterval) return;
  QCoreApplication::processEvents();
  lastEnd = Clock::now();
}

}  // namespace veskolm::gui::main
