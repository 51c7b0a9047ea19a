// The inputs the engine files at all.
#include "engine/InputFileKind.h"

#include <cstdint>
#include <cstring>

namespace veskolm::engine {
namespace {

bool IsControl(unsigned char c) { return (c >= 0x01 && c <= 0x1F) || c == 0x7F; }

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Whether eight bytes may hold a byte below 0x20 or one of 0x7F (never false when they do).
bool MayHoldControl(std::uint64_t word) {
  const std::uint64_t below20 = (word - kOnes * 0x20) & ~word & kHighBits;
  const std::uint64_t del = word ^ (kOnes * 0x7F);
  return ((below20 | ((del - kOnes) & ~del & kHighBits))) != 0;
}

}  // namespace

bool HasControlCharacter(std::string_view vText) {
  // Every input's name is asked and nearly none holds one: eight bytes are looked at at once,
  // byte by byte only where one may be.
  std::size_t i = 0;
  for (; i + 8 <= vText.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, vText.data() + i, 8);
    if (!MayHoldControl(word)) continue;
    for (std::size_t j = i; j < i + 8; ++j) {
      if (IsControl(static_cast<unsigned char>(vText[j]))) return true;
    }
  }
  for (; i < vText.size(); ++i) {
    if (IsControl(static_cast<unsigned char>(vText[i]))) return true;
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
