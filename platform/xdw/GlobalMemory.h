// The blocks of memory the stand-in hands out as bitmap handles (a page rendered to memory, a
// thumbnail): a process-wide table of ids, so that a stale or foreign handle is found missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace veskolm::platform::xdw {

// Keeps `bytes` and returns the handle of the block (never 0).
std::int32_t AllocateGlobal(std::string bytes);

// The block's address and size, or null; the block stays put until it is freed.
const void* LockGlobal(std::int32_t handle, std::size_t* size);

// Frees the block; false for an unknown handle.
bool FreeGlobal(std::int32_t handle);

}  // namespace veskolm::platform::xdw
