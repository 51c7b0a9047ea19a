// The text file reader.
#include "common/files/FileReadClass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/base/CodePage.h"
#include "common/files/FileError.h"
#include "common/files/TextLines.h"

namespace veskolm::common {
namespace {

const char kSource[] = "FileReadClass";

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

class ReadHandle {
 public:
  explicit ReadHandle(int fd) : fd_(fd) {}
  ~ReadHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadHandle(const ReadHandle&) = delete;
  ReadHandle& operator=(const ReadHandle&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

std::error_code LastError() { return {errno, std::generic_category()}; }

// Opens the file for reading; a folder does not open (as on the platform the system came from).
std::error_code OpenForReading(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  struct stat info {};
  std::error_code error;
  if (::fstat(fd, &info) != 0) {
    error = LastError();
  } else if (S_ISDIR(info.st_mode)) {
    error = {EISDIR, std::generic_category()};
  }
  if (error) {
    ::close(fd);
    fd = -1;
  }
  return error;
}

// Reads to the end; on failure `bytes` holds what was read before it.
std::error_code ReadAll(int fd, std::string& bytes) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return {};
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// A file read whole: what both reads start with.
struct WholeFile {
  // False when nothing was read: a blank name (no error) or a file that did not open.
  bool opened = false;
  // What was read; after a failed read, what was read before the failure.
  std::string bytes;
  // The failure of the open or of the read; none when all was read.
  std::error_code error;
};

WholeFile ReadWholeFile(const std::string& fileName) {
  WholeFile file;
  if (IsBlank(fileName)) return file;
  int fd = -1;
  file.error = OpenForReading(fileName, fd);
  if (file.error) return file;
  ReadHandle handle(fd);
  file.opened = true;
  file.error = ReadAll(handle.Get(), file.bytes);
  return file;
}

// False when some line held bytes that are not valid in the code page.
bool AppendLines(std::string_view bytes, std::vector<std::string>& lines) {
  bool valid = true;
  for (std::string_view line : SplitTextLines(bytes)) {
    valid = FromAnsiChecked(line, lines.emplace_back()) && valid;
  }
  return valid;
}

// The text callers show or pass on: number, source, file name and description of the error.
std::string ErrorText(const std::string& fileName, std::error_code error) {
  RaisedError raised = FileError(error, kSource, fileName);
  return "エラー番号 " + std::to_string(raised.Number()) + " " + raised.Source() +
         " でエラーが発生しました。 " + "ファイル名 = " + fileName + " " + raised.Description();
}

}  // namespace

std::string FileReadClass::Line(long vIndex) const {
  if (vIndex < 1 || static_cast<std::size_t>(vIndex) > lines_.size()) return "";
  return lines_[static_cast<std::size_t>(vIndex - 1)];
}

std::string FileReadClass::FileRead(const std::string& vFileName) {
  if (!vFileName.empty()) fileName_ = vFileName;
  const WholeFile file = ReadWholeFile(fileName_);
  if (file.opened) {
    // The lines read before a failure stay.
    lines_.clear();
    inCodePage_ = AppendLines(file.bytes, lines_);
  }
  return file.error ? ErrorText(fileName_, file.error) : "";
}

std::string FileReadClass::FileReadToString(const std::string& vFileName) {
  if (!vFileName.empty()) fileName_ = vFileName;
  const WholeFile file = ReadWholeFile(fileName_);
  if (file.opened) lines_.clear();
  if (file.error) return ErrorText(fileName_, file.error);
  if (file.opened) inCodePage_ = FromAnsiChecked(file.bytes, lines_.emplace_back());
  return "";
}

}  // namespace veskolm::common
