// The failure of an imaging operation, with a kind that the document API stand-in turns into its
// result code. It never leaves the platform layer: the stand-in's C functions catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace veskolm::platform::imaging {

enum class ImagingFailure {
  kNotFound,         // the input file does not exist
  kAccessDenied,     // no permission to read or write
  kInUse,            // another process holds the file
  kBadFormat,        // not an image (PDF) the library can read
  kInvalidArgument,  // an argument outside what the operation accepts
  kWriteFailed,      // writing the output failed; nothing was left behind
  kDiskFull,         // the file system has no room
  kOutOfMemory,
  kOcrUnavailable,   // the OCR engine or its language data could not be started
};

class ImagingError : public std::runtime_error {
 public:
  ImagingError(ImagingFailure failure, const std::string& what)
      : std::runtime_error(what), failure_(failure) {}
  ImagingFailure Failure() const { return failure_; }

 private:
  ImagingFailure failure_;
};

// The failure kind of a C library errno value from opening or writing a file.
ImagingFailure FailureFromErrno(int error, ImagingFailure otherwise);

}  // namespace veskolm::platform::imaging
