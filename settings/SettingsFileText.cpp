// Reading a settings file whole.
#include "settings/SettingsFileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/base/UniqueFd.h"
#include "common/files/FileError.h"

namespace veskolm::settings {
namespace {

constexpr char kSource[] = "DataSaveLoadClass";

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code ReadWholeFile(const std::string& path, std::string& bytes, bool& exists) {
  exists = false;
  common::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return LastError();
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return LastError();
  if (S_ISDIR(info.st_mode)) return {EISDIR, std::generic_category()};
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  exists = true;
  return {};
}

std::vector<std::string_view> CutLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t start = 0;
  while (start < size) {
    // memchr for the LF, then for a CR before it: two scans of the line, as fast as the one
    // scan for CR of a reader that knew only CR LF (a search for either byte at once is not).
    const void* lf = std::memchr(data + start, '\n', size - start);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
    if (const void* cr = std::memchr(data + start, '\r', end - start)) {
      end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
    }
    lines.push_back(bytes.substr(start, end - start));
    if (end == size) break;
    start = end + 1;
    if (data[end] == '\r' && start < size && data[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace

SettingsFileText::SettingsFileText(const std::string& vFileName) : fileName_(vFileName) {
  if (fileName_.empty()) return;
  if (auto error = ReadWholeFile(fileName_, bytes_, exists_)) {
    common::RaiseFileError(error, kSource, fileName_);
  }
  lines_ = CutLines(bytes_);
}

}  // namespace veskolm::settings
