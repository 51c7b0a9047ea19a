// The calling thread's own instance of a block of state, made at its first use there.
#pragma once

namespace veskolm::common {

// Blocks asked for many times a filed file are found through a plain thread-local pointer once
// made, without the construction guard's second look-up of the block: the program's libraries
// are also loaded by dlopen, so each thread-local variable costs a look-up of its own.
template <class Block>
Block& ThreadLocalBlock() {
  thread_local Block* block = nullptr;
  if (block == nullptr) {
    thread_local Block state;
    block = &state;
  }
  return *block;
}

}  // namespace veskolm::common
