// Case folding on ICU with a fast path for ASCII and for Japanese without letter case, since
// almost every key the system handles is one of them.
#include "common/base/CaseFold.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>

namespace veskolm::common {
namespace {

bool IsAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString FromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Lowers eight ASCII bytes at once: a byte's high bit says whether it lies in A to Z (no byte
// below 0x80 carries into the next when 0x3F or 0x25 is added to it).
std::uint64_t LowerAsciiWord(std::uint64_t word) {
  const std::uint64_t atLeastA = word + 0x3F3F3F3F3F3F3F3Full;  // 0x80 - 'A'
  const std::uint64_t beyondZ = word + 0x2525252525252525ull;   // 0x80 - 'Z' - 1
  return word | (((atLeastA & ~beyondZ) & kHighBits) >> 2);
}

// Writes the text into `out` with each ASCII letter lowered and every other byte kept, and
// answers whether that is its folded form: true for ASCII and the characters of U+3000 to U+9FFF
// (CJK punctuation, kana, ideographs, none of which has a case), whose three-byte sequences begin
// with E3 to E9. `out` holds utf8.size() bytes; after false its content is of no use.
bool LowerIfFoldsByteForByte(std::string_view utf8, char* out) {
  std::size_t i = 0;
  // Keys and paths are folded on every lookup, and nearly all of them are ASCII.
  for (; i + 8 <= utf8.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, utf8.data() + i, 8);
    if ((word & kHighBits) != 0) break;
    word = LowerAsciiWord(word);
    std::memcpy(out + i, &word, 8);
  }
  while (i < utf8.size()) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out[i] = AsciiLower(utf8[i]);
      ++i;
      continue;
    }
    if (c < 0xE3 || c > 0xE9 || i + 2 >= utf8.size() ||
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80 ||
        (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) != 0x80) {
      return false;
    }
    std::memcpy(out + i, utf8.data() + i, 3);
    i += 3;
  }
  return true;
}

}  // namespace

// Keys, names and paths are folded on every lookup; nearly all of them are ASCII or Japanese,
// which need no trip through ICU.
std::string FoldCase(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  if (LowerIfFoldsByteForByte(utf8, out.data())) return out;
  return ToUtf8(FromUtf8(utf8).foldCase());
}

FoldedKey::FoldedKey(std::string_view utf8) {
  if (utf8.size() <= kInPlace && LowerIfFoldsByteForByte(utf8, inPlace_)) {
    view_ = std::string_view(inPlace_, utf8.size());
    return;
  }
  folded_ = FoldCase(utf8);
  view_ = folded_;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
  }
  return FoldCase(a) == FoldCase(b);
}

std::string ToUpper(std::string_view utf8) {
  if (IsAscii(utf8)) {
    std::string out(utf8);
    for (char& c : out) c = AsciiUpper(c);
    return out;
  }
  return ToUtf8(FromUtf8(utf8).toUpper(icu::Locale::getRoot()));
}

std::string ToLower(std::string_view utf8) {
  if (IsAscii(utf8)) {
    std::string out(utf8);
    for (char& c : out) c = AsciiLower(c);
    return out;
  }
  return ToUtf8(FromUtf8(utf8).toLower(icu::Locale::getRoot()));
}

}  // namespace veskolm::common
