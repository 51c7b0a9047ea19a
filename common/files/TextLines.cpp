// Finding the lines of a text file's bytes.
#include "common/files/TextLines.h"

#include <algorithm>

namespace veskolm::common {

std::vector<std::string_view> SplitTextLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::int64_t CountTextLines(std::string_view bytes) {
  // Every CR ends one line (a LF after it belongs to that end).
  const auto ended = static_cast<std::int64_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  return ended + (EndsWithLineEnd(bytes) ? 0 : 1);
}

bool EndsWithLineEnd(std::string_view bytes) {
  if (bytes.empty() || bytes.back() == '\r') return true;
  return bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n";
}

}  // namespace veskolm::common
