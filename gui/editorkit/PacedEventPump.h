// The event pump of runs in a window: the engine lets the window's events in after every file,
// step and page, far more often than a screen shows a picture.
#pragma once

#include <chrono>

namespace veskolm::gui::editorkit {

// The least time between two pumps that let events in.
inline constexpr std::chrono::milliseconds kEventPumpInterval{30};
// The most: however long painting takes, the window answers its user within this.
inline constexpr std::chrono::milliseconds kEventPumpLongestInterval{250};
// Between the two, the time between pumps is this many times what the last two took (the less of
// them), so that painting a window of long rows on a slow display takes a small share of a run.
inline constexpr int kEventPumpShare = 20;

// Lets the pending events in (painting, input, timers) unless the last pump that did so ended
// less than its interval ago: a run then pays for painting and input at the screen's pace, not
// at its own. What must be let in at once calls QCoreApplication::processEvents itself.
void PacedEventPump();

// The next PacedEventPump lets events in whenever the last one did: a run that starts shows
// itself at its first pump, not up to an interval later.
void LetEventsInAtNextPump();

// The next PacedEventPump lets events in no sooner than an interval from now: a run that a timer
// or a command of the window starts comes straight from the event loop, which has just painted
// the window, and a run shorter than an interval paints nothing before it ends.
void PaceEventPumpFromNow();

}  // namespace veskolm::gui::editorkit
