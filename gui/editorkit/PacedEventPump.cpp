// The paced event pump.
#include "gui/editorkit/PacedEventPump.h"

#include <QCoreApplication>

namespace veskolm::gui::editorkit {
namespace {

using Clock = std::chrono::steady_clock;

// Real time, not the thread's clock seam: the pace is the screen's, whatever a test's clock says.
Clock::time_point& LastEnd() {
  thread_local Clock::time_point lastEnd{};
  return lastEnd;
}

}  // namespace

void PacedEventPump() {
  Clock::time_point& lastEnd = LastEnd();
  if (Clock::now() - lastEnd < kEventPumpInterval) return;
  QCoreApplication::processEvents();
  lastEnd = Clock::now();
}

void LetEventsInAtNextPump() { LastEnd() = {}; }

}  // namespace veskolm::gui::editorkit
