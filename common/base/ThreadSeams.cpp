// The per-thread state block and its seams.
#include "common/base/ThreadSeams.h"

#include <thread>

#include "common/base/ThreadLocalBlock.h"
#include "common/base/UiServices.h"

namespace veskolm::common {

// Each seam is looked up in the calling thread's block at the time of the call, so installing one
// affects that thread alone and takes effect at the next call.
ThreadSeams& ThisThread() { return ThreadLocalBlock<ThreadSeams>(); }

void PumpMessages() {
  auto& pump = ThisThread().messagePump;
  if (pump) pump();
}

void SleepMilliseconds(long ms) {
  // Clamped before the seam is asked, so a replacement sleeper never receives a negative time.
  if (ms < 0) ms = 0;
  auto& sleeper = ThisThread().sleeper;
  if (sleeper) {
    sleeper(std::chrono::milliseconds(ms));
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::chrono::system_clock::time_point Now() {
  auto& clock = ThisThread().clock;
  return clock ? clock() : std::chrono::system_clock::now();
}

UiServices& Ui() {
  auto* ui = ThisThread().ui;
  if (ui) return *ui;
  // Lives as long as the thread, so clipboard text set through it is still there at the next call,
  // but other threads do not see it.
  thread_local WindowlessUiServices windowless;
  return windowless;
}

}  // namespace veskolm::common
