// The inputs the engine files at all.
#include "engine/InputFileKind.h"

namespace veskolm::engine {
namespace {

bool IsControl(unsigned char c) { return (c >= 0x01 && c <= 0x1F) || c == 0x7F; }

}  // namespace

bool HasControlCharacter(std::string_view vText) {
  for (unsigned char c : vText) {
    if (IsControl(c)) return true;
  }
  return false;
}

std::string EscapeControlCharacters(std::string_view vText) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(vText.size() + 8);
  for (unsigned char c : vText) {
    if (!IsControl(c)) {
      escaped.push_back(static_cast<char>(c));
      continue;
    }
    escaped += "\\x";
    escaped.push_back(kHex[c >> 4]);
    escaped.push_back(kHex[c & 0x0F]);
  }
  return escaped;
}

std::string NotFiledKind(const struct stat& vStatus) {
  const mode_t type = vStatus.st_mode & S_IFMT;
  switch (type) {
    case S_IFREG:
    case S_IFDIR:
      return {};
    case S_IFLNK:
      return "シンボリックリンク";
    case S_IFIFO:
      return "名前付きパイプ";
    case S_IFCHR:
    case S_IFBLK:
      return "デバイス";
    case S_IFSOCK:
      return "ソケット";
    default:
      return "特殊なファイル";
  }
}

}  // namespace veskolm::engine
