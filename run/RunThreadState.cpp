// The run's per-thread block.
#include "run/RunThreadState.h"

namespace veskolm::run {

RunThreadState& ThisRunThread() {
  thread_local RunThreadState state;
  return state;
}

}  // namespace veskolm::run
