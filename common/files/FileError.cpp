// Mapping of errno values onto the run-time's file error numbers.
#include "common/files/FileError.h"

#include <sys/stat.h>

#include <cerrno>

namespace veskolm::common {
namespace {

// Turns an error code into a run-time error number, and that number with its standard text into a
// RaisedError to return or throw. The path matters only for ENOENT, where this check of the parent
// folder separates a missing file from a missing folder.
bool ParentFolderExists(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;  // the current folder
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

long FileErrorNumber(std::error_code error, const std::string& path) {
  // Other categories number their errors in their own way, so their values must not reach the
  // errno cases below.
  if (error.category() != std::generic_category() && error.category() != std::system_category()) {
    return kErrPathFileAccess;
  }
  switch (error.value()) {
    case ENOENT:
      // For "/a/b.txt" the result is kErrPathNotFound when "/a" is missing, otherwise
      // kErrFileNotFound.
      return (path.empty() || ParentFolderExists(path)) ? kErrFileNotFound : kErrPathNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kErrPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    case EIO: return kErrDeviceIo;
    case EEXIST: return kErrFileAlreadyExists;
    default: return kErrPathFileAccess;
  }
}

RaisedError FileError(std::error_code error, const std::string& source, const std::string& path) {
  long number = FileErrorNumber(error, path);
  return RaisedError(number, source, RuntimeErrorText(number));
}

void RaiseFileError(std::error_code error, const std::string& source, const std::string& path) {
  throw FileError(error, source, path);
}

}  // namespace veskolm::common
