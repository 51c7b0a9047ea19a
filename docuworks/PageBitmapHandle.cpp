// Ownership of a page bitmap in the document API's memory.
#include "docuworks/PageBitmapHandle.h"

#include "docuworks/DocuWorksThreadState.h"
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
  if (const auto& api = ThisDocuWorksThread().gcDwApi) api->GlobalFree(old);
}

LockedPageBitmap::LockedPageBitmap(const PageBitmapHandle& vBitmap) : handle_(vBitmap.Get()) {
  const auto& api = ThisDocuWorksThread().gcDwApi;
  if (handle_ == 0 || !api) return;
  data_ = api->GlobalLock(handle_, &size_);
  if (!data_) size_ = 0;
}

LockedPageBitmap::~LockedPageBitmap() {
  if (!data_) return;
  if (const auto& api = ThisDocuWorksThread().gcDwApi) api->GlobalUnlock(handle_);
}

}  // namespace veskolm::docuworks
