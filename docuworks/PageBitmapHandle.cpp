// Ownership of a page bitmap in the document API's memory.
#include "docuworks/PageBitmapHandle.h"

#include "common/base/EngineThreadState.h"
#include "dwobject/IDwApi.h"

namespace veskolm::docuworks {

PageBitmapHandle& PageBitmapHandle::operator=(PageBitmapHandle&& other) noexcept {
  if (this != &other) Reset(other.Release());
  return *this;
}

std::int32_t PageBitmapHandle::Release() {
  const std::int32_t handle = handle_;
  handle_ = 0;
  return handle;
}

void PageBitmapHandle::Reset(std::int32_t vHandle) noexcept {
  const std::int32_t old = handle_;
  handle_ = vHandle;
  if (old == 0) return;
  // The DwApi object goes with the thread's engine; once it has gone, so has the bitmap.
  if (const auto& api = common::ThisThread().gcDwApi) api->GlobalFree(old);
}

}  // namespace veskolm::docuworks
