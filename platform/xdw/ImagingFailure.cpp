// One table, so that every image function reports a failure of a kind with the same code.
#include "platform/xdw/ImagingFailure.h"

namespace veskolm::platform::xdw {

int ResultOfImagingFailure(imaging::ImagingFailure failure) {
  using imaging::ImagingFailure;
  switch (failure) {
    case ImagingFailure::kNotFound:
      return XDW_E_FILE_NOT_FOUND;
    case ImagingFailure::kAccessDenied:
      return XDW_E_ACCESSDENIED;
    case ImagingFailure::kInUse:
      return XDW_E_SHARING_VIOLATION;
    case ImagingFailure::kBadFormat:
      return XDW_E_BAD_FORMAT;
    case ImagingFailure::kInvalidArgument:
      return XDW_E_INVALIDARG;
    case ImagingFailure::kWriteFailed:
      return XDW_E_WRITE_FAULT;
    case ImagingFailure::kDiskFull:
      return XDW_E_DISK_FULL;
    case ImagingFailure::kOutOfMemory:
      return XDW_E_OUTOFMEMORY;
    case ImagingFailure::kOcrUnavailable:
      return XDW_E_NOT_INSTALLED;
  }
  return XDW_E_UNEXPECTED;
}

}  // namespace veskolm::platform::xdw
