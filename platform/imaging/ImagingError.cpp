// Maps errno values onto the imaging failure kinds.
#include "platform/imaging/ImagingError.h"

#include <cerrno>

namespace veskolm::platform::imaging {

// Groups related codes under one kind, so a missing file and a path through a non-folder both give
// kNotFound; for a code not listed, the caller's `otherwise` names the kind that suits its own
// operation.
ImagingFailure FailureFromErrno(int error, ImagingFailure otherwise) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ImagingFailure::kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return ImagingFailure::kAccessDenied;
    case ETXTBSY:
    case EBUSY:
      return ImagingFailure::kInUse;
    case ENOSPC:
    case EDQUOT:
      return ImagingFailure::kDiskFull;
    case ENOMEM:
      return ImagingFailure::kOutOfMemory;
    default:
      return otherwise;
  }
}

}  // namespace veskolm::platform::imaging
