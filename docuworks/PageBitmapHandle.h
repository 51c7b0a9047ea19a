// Ownership of a page bitmap made in memory by DocuWorksFileClass::ConvertPageToImageHandle:
// the bitmap lives in the document API's memory until it is freed, so whoever renders a page
// holds the handle in one of these, and an error on the way cannot leave the bitmap behind; its
// bytes are read under a LockedPageBitmap.
#pragma once

#include <cstddef>
#include <cstdint>

namespace veskolm::docuworks {

class PageBitmapHandle {
 public:
  PageBitmapHandle() = default;
  explicit PageBitmapHandle(std::int32_t vHandle) : handle_(vHandle) {}
  // Frees the bitmap through the thread's DwApi object (DocuWorksClass::GlobalFree).
  ~PageBitmapHandle() { Reset(); }
  PageBitmapHandle(PageBitmapHandle&& other) noexcept : handle_(other.Release()) {}
  PageBitmapHandle& operator=(PageBitmapHandle&& other) noexcept;
  PageBitmapHandle(const PageBitmapHandle&) = delete;
  PageBitmapHandle& operator=(const PageBitmapHandle&) = delete;

  std::int32_t Get() const { return handle_; }
  // Gives the handle up without freeing it; the caller frees it.
  std::int32_t Release();
  // Frees the bitmap now (if any) and holds vHandle instead.
  void Reset(std::int32_t vHandle = 0) noexcept;

 private:
  std::int32_t handle_ = 0;
};

// The bytes of a page bitmap (the packed bitmap: information header, colour table, rows) for as
// long as this object lives: the handle names the document API's memory, which is read through
// the thread's DwApi object. Empty (null, size 0) for a handle that is no bitmap.
class LockedPageBitmap {
 public:
  explicit LockedPageBitmap(const PageBitmapHandle& vBitmap);
  ~LockedPageBitmap();
  LockedPageBitmap(const LockedPageBitmap&) = delete;
  LockedPageBitmap& operator=(const LockedPageBitmap&) = delete;

  const unsigned char* Data() const { return data_; }
  std::size_t Size() const { return size_; }

 private:
  std::int32_t handle_ = 0;
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace veskolm::docuworks
