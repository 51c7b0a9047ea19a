// DirClass::RemoveCtrlChar: a copy of a file without its control bytes, walking the bytes with
// the lead bytes of the Japanese code page so that no trail byte of a double-byte character is
// taken for a control byte.
#include "common/files/DirClass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/files/FileError.h"
#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

// Copies a file in blocks through an input and an output buffer, dropping control bytes but
// keeping tabs, line breaks and the second bytes of double-byte characters. The first failure once
// the target is open is held in one variable, which stops the copying. The target is then closed,
// and on failure it is removed before the error is raised.
const std::string kSource = "DirClass";
constexpr std::size_t kBlockSize = 4096;
constexpr int kOpenAttempts = 31;

bool IsLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF); }

bool IsKept(unsigned char byte) {
  if (byte == 127) return false;
  return byte >= 32 || byte == '\t' || byte == '\n' || byte == '\r';
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// A write may take only part of the data, so the rest is offered again. On false, errno still
// holds the cause, and the caller must read it before any other call.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = sys::Write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

void DirClass::RemoveCtrlChar(const std::string& fileNameOrg, const std::string& fileNameNew) {
  if (ExistsFile(fileNameNew)) DeleteFile(fileNameNew, 5, false);

  struct stat st;
  if (::stat(fileNameOrg.c_str(), &st) != 0) RaiseRuntime(kErrFileNotFound, kSource);
  // The size taken here limits the copy: bytes appended to the source later are left out.
  const auto length = static_cast<std::size_t>(st.st_size);

  UniqueFd in;
  // Up to 31 attempts with 100 ms after each failure, about 3.1 seconds in all.
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    in = UniqueFd(sys::Open(fileNameOrg.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (in) break;
    PumpMessages();
    SleepMilliseconds(100);
  }
  if (!in) {
    Raise(kErrFileOpen, kSource,
          "DirClass.RemoveCtrlChar:入力ファイルがオープンできません。(" + fileNameOrg + ")");
  }

  UniqueFd out(sys::Open(fileNameNew.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
  if (!out) RaiseFileError(LastError(), kSource, fileNameNew);

  unsigned char input[kBlockSize];
  unsigned char output[kBlockSize];
  std::size_t pending = 0;
  std::size_t remaining = length;
  // Declared outside the read loop, so a character split between two blocks is still recognised.
  bool trail = false;
  std::error_code failure;
  while (remaining > 0 && !failure) {
    ssize_t got = ::read(in.Get(), input, std::min(remaining, kBlockSize));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) failure = LastError();
    if (got <= 0) break;  // the file shrank meanwhile: what is there is copied
    remaining -= static_cast<std::size_t>(got);
    for (ssize_t i = 0; i < got; ++i) {
      unsigned char byte = input[i];
      // Must be decided before the flag is updated for the next byte. In 0x81 0x07 0x07 the first
      // 0x07 stays as a trail byte and the second is dropped.
      bool keep = trail || IsKept(byte);
      // A trail byte never starts a new pair, even when its value lies in the lead range.
      trail = !trail && IsLead(byte);
      if (!keep) continue;
      output[pending++] = byte;
      if (pending == kBlockSize) {
        if (!WriteAll(out.Get(), output, pending)) failure = LastError();
        pending = 0;
      }
    }
  }
  if (!failure && pending > 0 && !WriteAll(out.Get(), output, pending)) failure = LastError();
  // Closing can report a delayed write error, so its result counts too, but it does not replace an
  // earlier failure.
  if (sys::Close(out.Release()) != 0 && !failure) failure = LastError();
  if (failure) {
    // A half-written copy would pass for the filtered file.
    sys::Unlink(fileNameNew.c_str());
    RaiseFileError(failure, kSource, fileNameNew);
  }
}

}  // namespace veskolm::common
