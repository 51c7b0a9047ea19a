// The run's per-thread block.
#include "run/RunThreadState.h"

namespace veskolm::run {

RunThreadState& ThisRunThread() {
  // Asked for tens of times a filed file: once the block is made, its address is read from a
  // plain thread-local pointer, without the construction guard's second look-up of the block
  // (the library is also loaded by dlopen, so each thread-local costs a look-up of its own).
  thread_local RunThreadState* block = nullptr;
  if (block == nullptr) {
    thread_local RunThreadState state;
    block = &state;
  }
  return *block;
}

}  // namespace veskolm::run
