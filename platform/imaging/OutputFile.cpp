// Temporary file, flush and rename: a reader of the target sees the old file or the whole new one.
#include "platform/imaging/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/imaging/ImagingError.h"

namespace veskolm::platform::imaging {
namespace {

// The process's umask without changing it (umask() would race with other threads).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The value is octal text after a tab, which stoul skips: "0022" becomes 022, so a new target
    // gets 0666 & ~022 = 0644.
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

[[noreturn]] void RaiseErrno(int error, ImagingFailure otherwise, const std::string& what) {
  throw ImagingError(FailureFromErrno(error, otherwise), what);
}

}  // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
  if (target_.empty() || target_.back() == '/') {
    throw ImagingError(ImagingFailure::kInvalidArgument, "no output file name");
  }
  const auto slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // The temporary file shares the target's folder, so the rename in Commit stays within one file
  // system: "/out/a.pdf" gives "/out/.a.pdf.XXXXXX". Cutting the name to 200 bytes leaves room for
  // the added dots and suffix within the usual 255-byte limit.
  std::string pattern = folder + "." + name.substr(0, 200) + ".XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) RaiseErrno(errno, ImagingFailure::kAccessDenied, "cannot create " + target_);
  struct stat old {};
  // mkostemp creates the file with mode 0600, which the rename would carry over to the target, so
  // the mode is set explicitly.
  const mode_t mode = stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
  fchmod(fd, mode);
  close(fd);
  temp_ = pattern;
}

OutputFile::~OutputFile() {
  if (!committed_) unlink(temp_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
  const int fd = open(temp_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) RaiseErrno(errno, ImagingFailure::kWriteFailed, "cannot write " + target_);
  size_t done = 0;
  // write may take only part of the bytes, so the loop resumes at `done`; an interrupted call is
  // repeated from the same place.
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first because close may overwrite errno.
      const int error = errno;
      close(fd);
      RaiseErrno(error, ImagingFailure::kWriteFailed, "cannot write " + target_);
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) RaiseErrno(errno, ImagingFailure::kWriteFailed, "cannot write " + target_);
}

void OutputFile::Commit() {
  // fsync works on the file, not the descriptor, so this also flushes what a writer put there
  // through TempPath().
  const int fd = open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseErrno(errno, ImagingFailure::kWriteFailed, "cannot write " + target_);
  const bool synced = fsync(fd) == 0;
  const int syncError = errno;
  close(fd);
  if (!synced) RaiseErrno(syncError, ImagingFailure::kWriteFailed, "cannot write " + target_);
  // Renaming only after the flush keeps unwritten data from replacing the old target.
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    RaiseErrno(errno, ImagingFailure::kWriteFailed, "cannot write " + target_);
  }
  // Set last, so that after any failure above the destructor still removes the temporary file.
  committed_ = true;
}

void WriteFileAtomically(const std::string& target, std::string_view bytes) {
  OutputFile file(target);
  file.Write(bytes);
  file.Commit();
}

}  // namespace veskolm::platform::imaging
