// The path under which the desk lists a document.
#include "platform/desk/DeskDocumentPath.h"

#include <filesystem>
#include <string_view>

namespace veskolm::platform::desk {
namespace {

namespace fs = std::filesystem;

// Whether vPath is absolute and already in its normal form: every part between two separators
// is a name other than "." and "..". A desk is handed thousands of such paths at once, and
// splitting each into a path object to normalise it cost a third of filing the document.
bool AbsoluteAndNormal(std::string_view vPath) {
  if (vPath.size() < 2 || vPath.front() != '/') return false;
  std::size_t start = 1;
  while (start <= vPath.size()) {
    std::size_t end = vPath.find('/', start);
    if (end == std::string_view::npos) end = vPath.size();
    const std::string_view part = vPath.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string DeskDocumentPath(const std::string& vPath) {
  if (AbsoluteAndNormal(vPath)) return vPath;
  std::error_code error;
  fs::path path = fs::absolute(vPath, error);
  if (error) path = vPath;
  return path.lexically_normal().string();
}

}  // namespace veskolm::platform::desk
