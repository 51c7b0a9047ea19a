// Blocks live in a map of owned strings: an address handed out stays valid until its block is
// freed, whatever is allocated or freed meanwhile.
#include "platform/xdw/GlobalMemory.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/xdw/HandleTable.h"
#include "platform/xdw/XdwError.h"

namespace veskolm::platform::xdw {
namespace {

HandleTable<std::string>& Blocks() {
  static HandleTable<std::string> blocks;
  return blocks;
}

}  // namespace

std::int32_t AllocateGlobal(std::string bytes) {
  const std::int32_t handle = Blocks().Add(std::make_shared<std::string>(std::move(bytes)));
  if (handle == 0) Fail(XDW_E_OUTOFMEMORY);
  return handle;
}

const void* LockGlobal(std::int32_t handle, std::size_t* size) {
  const std::shared_ptr<std::string> block = Blocks().Find(handle);
  if (!block) return nullptr;
  if (size) *size = block->size();
  // The table keeps the block alive until FreeGlobal.
  return block->data();
}

bool FreeGlobal(std::int32_t handle) { return Blocks().Remove(handle) != nullptr; }

}  // namespace veskolm::platform::xdw
