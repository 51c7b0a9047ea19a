// DirClass: the checks that tell whether an input file is still being written (a stable size,
// no writer holding it open).
#include "common/files/DirClass.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "common/base/ThreadSeams.h"

namespace veskolm::common {

bool DirClass::FileSizeCheck(const std::string& vFileName, std::int16_t vCount) {
  bool stable = true;
  off_t first = 0;
  for (int sample = 0; sample < vCount; ++sample) {
    struct stat st;
    if (::stat(vFileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    if (sample == 0) first = st.st_size;
    if (st.st_size != first) stable = false;
    PumpMessages();
    SleepMilliseconds(500);
  }
  return stable;
}

bool DirClass::OpenCheck(const std::string& vFileName) {
  // Linux has no share modes. A read lease is refused while anyone has the file open for
  // writing, which is what the exclusive open found out; where leases are not available (a
  // file of another owner, a file system without them) the open itself has to do. The file is
  // never created.
  UniqueFd fd(::open(vFileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return false;
  struct stat st;
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::fcntl(fd.Get(), F_SETLEASE, F_RDLCK) == 0) {
    ::fcntl(fd.Get(), F_SETLEASE, F_UNLCK);
    return true;
  }
  return errno != EAGAIN;
}

bool DirClass::RetryOpenCheck(const std::string& vFileName, std::int32_t vSecond) {
  if (vSecond <= 0) return false;
  using std::chrono::milliseconds;
  const auto limit = milliseconds(static_cast<long long>(vSecond) * 1000);
  const auto start = Now();
  // Time passes by the clock, or by the waits when the clock stands still or is set back.
  milliseconds waited(0);
  for (;;) {
    if (OpenCheck(vFileName)) return true;
    PumpMessages();
    SleepMilliseconds(100);
    waited += milliseconds(100);
    auto elapsed = std::chrono::duration_cast<milliseconds>(Now() - start);
    if (std::max(elapsed, waited) >= limit) return false;
  }
}

}  // namespace veskolm::common
