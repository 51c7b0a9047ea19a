// The one exception type that carries a raised error through the system: a number, the source
// that raised it and the description shown to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace veskolm::common {

// Numbers of the platform run-time that callers rely on (only the numbers are fixed).
inline constexpr long kErrInvalidArgument = 5;
inline constexpr long kErrOverflow = 6;
inline constexpr long kErrOutOfMemory = 7;
inline constexpr long kErrSubscriptOutOfRange = 9;
inline constexpr long kErrDivisionByZero = 11;
inline constexpr long kErrTypeMismatch = 13;
inline constexpr long kErrFileNotFound = 53;
inline constexpr long kErrDeviceIo = 57;
inline constexpr long kErrFileAlreadyExists = 58;
inline constexpr long kErrDiskFull = 61;
inline constexpr long kErrTooManyFiles = 67;
inline constexpr long kErrPermissionDenied = 70;
inline constexpr long kErrPathFileAccess = 75;
inline constexpr long kErrPathNotFound = 76;
inline constexpr long kErrObjectNotSet = 91;
inline constexpr long kErrCannotCreateObject = 429;
inline constexpr long kErrNoSuchMember = 438;
inline constexpr long kErrKeyAlreadyPresent = 457;

// The system's own numbers.
inline constexpr long kErrNesting = 5000;         // tag analysis of a macro text failed
inline constexpr long kErrTreeKey = 6000;         // missing tree key, wrong entry type, bad data file
inline constexpr long kErrValidation = 6300;      // argument and state checks of macro and document layers
inline constexpr long kErrQrDecode = 6400;        // QR decoding failed
inline constexpr long kErrFileOpen = 6500;        // a file did not open within its attempts
inline constexpr long kErrFileOperation = 6800;   // file and folder operations
inline constexpr long kErrSqlite = 7000;          // SQLite access

class RaisedError : public std::runtime_error {
 public:
  RaisedError(long number, std::string source, std::string description);

  long Number() const { return number_; }
  const std::string& Source() const { return source_; }
  const std::string& Description() const { return description_; }

 private:
  long number_;
  std::string source_;
  std::string description_;
};

[[noreturn]] void Raise(long number, const std::string& source, const std::string& description);

// Raises one of the platform run-time errors above with its standard (Japanese) text.
[[noreturn]] void RaiseRuntime(long number, const std::string& source = "Veskolm");

// The standard text of a platform run-time error number; a generic text for unknown numbers.
std::string RuntimeErrorText(long number);

}  // namespace veskolm::common
