// The paced event pump.
#include "gui/editorkit/PacedEventPump.h"

#include <QCoreApplication>
#include <algorithm>

#include "gui/editorkit/RunOutputsHold.h"

namespace veskolm::gui::editorkit {
namespace {

using Clock = std::chrono::steady_clock;

struct Pace {
  Clock::time_point lastEnd{};
  Clock::duration interval = kEventPumpInterval;
};

// Real time, not the thread's clock seam: the pace is the screen's, whatever a test's clock says.
Pace& ThisThreadPace() {
  thread_local Pace pace;
  return pace;
}

}  // namespace

void PacedEventPump() {
  Pace& pace = ThisThreadPace();
  const Clock::time_point start = Clock::now();
  if (start - pace.lastEnd < pace.interval) return;
  // The window paints in the events let in: it shows the run's outputs as they are now.
  HandOverRunOutputs();
  QCoreApplication::processEvents();
  pace.lastEnd = Clock::now();
  const Clock::duration took = pace.lastEnd - start;
  pace.interval = std::clamp<Clock::duration>(took * kEventPumpShare, kEventPumpInterval,
                                              kEventPumpLongestInterval);
}

void LetEventsInAtNextPump() { ThisThreadPace().lastEnd = {}; }

void PaceEventPumpFromNow() { ThisThreadPace().lastEnd = Clock::now(); }

}  // namespace veskolm::gui::editorkit
