// Mapping of system errors to the API's result codes.
#include "platform/xdw/XdwError.h"

#include <cerrno>

namespace veskolm::platform::xdw {

// Groups the errno values of failed file operations into the API's negative result codes. EIO
// counts as a write fault whatever the operation was, and any value not listed, 0 included,
// becomes XDW_E_UNEXPECTED, so the answer is never success.
int ResultFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return XDW_E_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return XDW_E_ACCESSDENIED;
    case EEXIST:
      return XDW_E_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
      return XDW_E_DISK_FULL;
    case ENAMETOOLONG:
    case ENOTDIR:
    case ELOOP:
      return XDW_E_INVALID_NAME;
    case ENOMEM:
      return XDW_E_OUTOFMEMORY;
    case EIO:
      return XDW_E_WRITE_FAULT;
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
      return XDW_E_SHARING_VIOLATION;
    default:
      return XDW_E_UNEXPECTED;
  }
}

}  // namespace veskolm::platform::xdw
