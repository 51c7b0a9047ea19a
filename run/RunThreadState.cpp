// The run's per-thread block.
#include "run/RunThreadState.h"

#include "common/base/ThreadLocalBlock.h"

namespace veskolm::run {

RunThreadState& ThisRunThread() { return common::ThreadLocalBlock<RunThreadState>(); }

}  // namespace veskolm::run
