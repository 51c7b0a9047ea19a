// The text file writer.
#include "common/files/FileWriteClass.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"
#include "common/base/ThreadSeams.h"
#include "common/base/UiServices.h"
#include "common/files/AtomicFileWrite.h"
#include "common/files/FileError.h"
#include "common/files/FileSystemCalls.h"

namespace veskolm::common {
namespace {

// Turns the buffered lines or one given text into bytes in memory, then passes them through an
// OutputFile in the fixed order Open, Write, Close. Appending writes straight to a descriptor,
// while replacing goes through an AtomicFileWrite that is committed in Close. The helper steps
// return error codes, which the public methods turn into raised errors.
const char kSource[] = "FileWriteClass";
// The pause follows each failed attempt, the last included, so a file that stays closed to us
// costs at least 31 x 100 ms = 3.1 s before the error.
constexpr int kOpenAttempts = 31;
constexpr long kOpenRetryMilliseconds = 100;

// Empty text counts as blank too, but a tab does not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool IsAppendMode(const std::string& mode) {
  static constexpr char kAppend[] = "APPEND";
  // sizeof includes the terminating NUL: 7 - 1 = 6 letters to match.
  if (mode.size() != sizeof kAppend - 1) return false;
  for (std::size_t i = 0; i < mode.size(); ++i) {
    char c = mode[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != kAppend[i]) return false;
  }
  return true;
}

std::error_code LastError() { return {errno, std::generic_category()}; }

// One open target: the end of the file for appending, or a replacement of the whole file.
class OutputFile {
 public:
  // Still open only when an error left before Close; a destructor has no way to report the result.
  ~OutputFile() {
    if (appendFd_ >= 0) sys::Close(appendFd_);
  }

  std::error_code Open(const std::string& path, bool append, bool flushToDisk = true) {
    replacement_.SetFlushToDisk(flushToDisk);
    if (!append) return replacement_.Open(path);
    appendFd_ = sys::Open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return appendFd_ < 0 ? LastError() : std::error_code{};
  }

  std::error_code Write(std::string_view bytes) {
    if (appendFd_ < 0) return replacement_.Write(bytes);
    while (!bytes.empty()) {
      ssize_t n = sys::Write(appendFd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      // write may take fewer bytes than asked: of 10 bytes with 4 taken, the loop goes on with the
      // last 6.
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  std::error_code Close() {
    if (appendFd_ < 0) return replacement_.Commit();
    int fd = appendFd_;
    // Cleared before closing, so that the destructor cannot close the same number again after it
    // may have been given to another file.
    appendFd_ = -1;
    return sys::Close(fd) != 0 ? LastError() : std::error_code{};
  }

 private:
  AtomicFileWrite replacement_;
  int appendFd_ = -1;
};

void WriteAndClose(OutputFile& file, std::string_view bytes, const std::string& path) {
  // Raising here skips Close, so a partly written replacement is never committed.
  if (auto error = file.Write(bytes)) RaiseFileError(error, kSource, path);
  if (auto error = file.Close()) RaiseFileError(error, kSource, path);
}

// The last line gets its line end as well: "a" and "b" with CR LF give 6 bytes, and no lines give
// an empty text.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd,
                      bool toAnsi) {
  std::string text;
  for (const auto& line : lines) {
    text += toAnsi ? ToAnsi(line) : line;
    text += lineEnd;
  }
  return text;
}

}  // namespace

std::string FileWriteClass::CurrentLine() const {
  if (lines_.empty()) RaiseRuntime(kErrSubscriptOutOfRange, kSource);
  return lines_.back();
}

void FileWriteClass::DeleteCurrentLine() {
  if (lines_.empty()) RaiseRuntime(kErrSubscriptOutOfRange, kSource);
  lines_.pop_back();
}

void FileWriteClass::FileWrite(const std::string& vMode, const std::string& vFileName) {
  // The name is remembered even if the write fails, so a later call without a name goes to the
  // same file.
  if (!vFileName.empty()) fileName_ = vFileName;
  if (IsBlank(fileName_)) return;
  OutputFile file;
  bool opened = false;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    // Any open error is retried and its code dropped, hence the fixed message below.
    opened = !file.Open(fileName_, IsAppendMode(vMode), flushToDisk_);
    if (opened) break;
    // Another program may hold the file for a moment; keep the caller's window alive meanwhile.
    PumpMessages();
    SleepMilliseconds(kOpenRetryMilliseconds);
  }
  if (!opened) Raise(kErrFileOpen, kSource, "FileWriteClass:出力ファイルがオープンできません。");
  WriteAndClose(file, JoinLines(lines_, "\r\n", true), fileName_);
}

void FileWriteClass::FileWriteEUC(const std::string& vFileName) {
  if (!vFileName.empty()) fileName_ = vFileName;
  if (IsBlank(fileName_)) return;
  OutputFile file;
  if (auto error = file.Open(fileName_, false)) RaiseFileError(error, kSource, fileName_);
  WriteAndClose(file, JoinLines(lines_, "\n", true), fileName_);
}

void FileWriteClass::FileWriteFromString(const std::string& vText, const std::string& vMode,
                                         const std::string& vFileName) {
  if (!vFileName.empty()) fileName_ = vFileName;
  if (IsBlank(fileName_)) return;
  OutputFile file;
  if (auto error = file.Open(fileName_, IsAppendMode(vMode))) {
    RaiseFileError(error, kSource, fileName_);
  }
  WriteAndClose(file, ToAnsi(vText) + "\r\n", fileName_);
}

void FileWriteClass::WriteClipboard() { Ui().SetClipboardText(GetAllString()); }

// Not converted to the code page, unlike the text written to files.
std::string FileWriteClass::GetAllString() const { return JoinLines(lines_, "\r\n", false); }

}  // namespace veskolm::common
