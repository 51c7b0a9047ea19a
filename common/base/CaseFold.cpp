// Case folding on ICU with an ASCII fast path, since almost every key the system handles is ASCII
// or Japanese without letter case.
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

}  // namespace

std::string FoldCase(std::string_view utf8) {
  if (IsAscii(utf8)) {
    std::string out(utf8);
    for (char& c : out) c = AsciiLower(c);
    return out;
  }
  return ToUtf8(FromUtf8(utf8).foldCase());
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
