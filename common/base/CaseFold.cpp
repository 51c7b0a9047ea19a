// Case folding on ICU with a fast path for ASCII and for Japanese without letter case, since
// almost every key the system handles is one of them.
#include "common/base/CaseFold.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>

#include "common/base/Utf8.h"

namespace veskolm::common {
namespace {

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

std::uint64_t LoadWord(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

void StoreWord(char* bytes, std::uint64_t word) { std::memcpy(bytes, &word, 8); }

// 1 to 7 bytes as the low bytes of a word, without a byte loop: two overlapping four-byte
// loads, or the first, middle and last byte.
std::uint64_t LoadShort(const char* bytes, std::size_t count) {
  if (count >= 4) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, bytes, 4);
    std::memcpy(&high, bytes + count - 4, 4);
    return low | (static_cast<std::uint64_t>(high) << ((count - 4) * 8));
  }
  const auto byteAt = [&](std::size_t at) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at])) << (at * 8);
  };
  return byteAt(0) | byteAt(count / 2) | byteAt(count - 1);
}

void StoreShort(char* bytes, std::size_t count, std::uint64_t word) {
  if (count >= 4) {
    const auto low = static_cast<std::uint32_t>(word);
    const auto high = static_cast<std::uint32_t>(word >> ((count - 4) * 8));
    std::memcpy(bytes + count - 4, &high, 4);
    std::memcpy(bytes, &low, 4);
    return;
  }
  bytes[0] = static_cast<char>(word);
  bytes[count / 2] = static_cast<char>(word >> (count / 2 * 8));
  bytes[count - 1] = static_cast<char>(word >> ((count - 1) * 8));
}

// Writes the text into `out` with each ASCII letter lowered and every other byte kept, and
// answers whether that is its folded form: true for ASCII and the characters of U+3000 to U+9FFF
// (CJK punctuation, kana, ideographs, none of which has a case), whose three-byte sequences begin
// with E3 to E9. `out` holds utf8.size() bytes; after false its content is of no use.
bool LowerIfFoldsByteForByte(std::string_view utf8, char* out) {
  const std::size_t size = utf8.size();
  std::size_t i = 0;
  // Keys and paths are ASCII nearly always: eight bytes at a time, and the last one to seven
  // (all of a short name like "Value" or "\S\P\") as one word.
  for (; i + 8 <= size; i += 8) {
    const std::uint64_t word = LoadWord(utf8.data() + i);
    if ((word & kHighBits) != 0) break;
    StoreWord(out + i, LowerAsciiWord(word));
  }
  if (i < size && size - i < 8) {
    const std::uint64_t word = LoadShort(utf8.data() + i, size - i);
    if ((word & kHighBits) == 0) {
      StoreShort(out + i, size - i, LowerAsciiWord(word));
      return true;
    }
  }
  while (i < size) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out[i] = AsciiLower(utf8[i]);
      ++i;
      continue;
    }
    if (c < 0xE3 || c > 0xE9 || i + 2 >= size ||
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80 ||
        (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) != 0x80) {
      return false;
    }
    std::memcpy(out + i, utf8.data() + i, 3);
    i += 3;
  }
  return true;
}

// Keys, names and paths are folded on every lookup; nearly all of them are ASCII or Japanese,
// which need no trip through ICU. True when the fold only lowered ASCII letters.
bool FoldInto(std::string_view utf8, std::string& out) {
  out.assign(utf8.size(), '\0');
  if (LowerIfFoldsByteForByte(utf8, out.data())) return true;
  out = ToUtf8(FromUtf8(utf8).foldCase());
  return false;
}

}  // namespace

std::string FoldCase(std::string_view utf8) {
  std::string out;
  FoldInto(utf8, out);
  return out;
}

FoldedKey::FoldedKey(std::string_view utf8) {
  if (utf8.size() <= kInPlace && LowerIfFoldsByteForByte(utf8, inPlace_)) {
    view_ = std::string_view(inPlace_, utf8.size());
    lowered_ = true;
    return;
  }
  lowered_ = FoldInto(utf8, folded_);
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
