// Case folding on ICU with a fast path for ASCII and for Japanese without letter case, since
// almost every key the system handles is one of them.
#include "common/base/CaseFold.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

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

// Whether the text folds byte for byte, each ASCII letter lowered and every other byte kept:
// true for ASCII and the characters of U+3000 to U+9FFF (CJK punctuation, kana, ideographs,
// none of which has a case), whose three-byte sequences begin with E3 to E9.
bool FoldsByteForByte(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c < 0xE3 || c > 0xE9 || i + 2 >= utf8.size() ||
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) != 0x80 ||
        (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) != 0x80) {
      return false;
    }
    i += 3;
  }
  return true;
}

void LowerAsciiInto(std::string_view utf8, char* out) {
  for (std::size_t i = 0; i < utf8.size(); ++i) out[i] = AsciiLower(utf8[i]);
}

}  // namespace

// Keys, names and paths are folded on every lookup; nearly all of them are ASCII or Japanese,
// which need no trip through ICU.
std::string FoldCase(std::string_view utf8) {
  if (!FoldsByteForByte(utf8)) return ToUtf8(FromUtf8(utf8).foldCase());
  std::string out(utf8.size(), '\0');
  LowerAsciiInto(utf8, out.data());
  return out;
}

FoldedKey::FoldedKey(std::string_view utf8) {
  if (utf8.size() <= kInPlace && FoldsByteForByte(utf8)) {
    LowerAsciiInto(utf8, inPlace_);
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
