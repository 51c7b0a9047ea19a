// The paced event pump.
#include "gui/editorkit/PacedEventPump.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

#include "gui/editorkit/RunOutputsHold.h"

namespace veskolm::gui::editorkit {
namespace {

using Clock = std::chrono::steady_clock;

struct Pace {
  Clock::time_point lastEnd{};
  Clock::duration interval = kEventPumpInterval;
  // What the pump before the last one took; none before the thread's first pump.
  std::optional<Clock::duration> tookBefore;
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
  // One slow pump is no pace: a menu the user opened would leave a run without a picture for the
  // longest interval. The first pump has only its own time: counting the one before it as none
  // let the second pump come at the shortest interval however long the first took, and a short
  // run painted twice as often as its share allows.
  const Clock::duration paced = pace.tookBefore ? std::min(took, *pace.tookBefore) : took;
  pace.interval = std::clamp<Clock::duration>(paced * kEventPumpShare, kEventPumpInterval,
                                              kEventPumpLongestInterval);
  pace.tookBefore = took;
}

void LetEventsInAtNextPump() { ThisThreadPace().lastEnd = {}; }

void PaceEventPumpFromNow() { ThisThreadPace().lastEnd = Clock::now(); }

}  // namespace veskolm::gui::editorkit
