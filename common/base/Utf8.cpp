// Character walking over UTF-8 texts.
#include "common/base/Utf8.h"

#include <cstdint>

namespace veskolm::common {

// Reads, measures, cuts and compares UTF-8 texts, with DecodeUtf8At as the one step that the walks
// share. It always reports a length of at least 1, which is what makes those loops end even on
// broken input, where a bad byte counts as one character. The UTF-16 functions never convert the
// text; they derive units or an ordering from each code point. AppendUtf8 goes the other way, from
// code point to bytes.
char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length) {
  constexpr char32_t kReplacement = 0xFFFD;
  length = 1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // `offset` must lie inside the text; it is not checked here.
  const unsigned char lead = byte(offset);
  if (lead < 0x80) return lead;
  std::size_t need = 0;
  char32_t cp = 0;
  // The smallest code point that needs this many bytes, used below to reject overlong forms: E0 80
  // 80 decodes to 0, which is under 0x800.
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  // The last byte needed is at offset + need. With 3 bytes of text, offset 1 and need 2, that
  // would be index 3, past the end.
  if (offset + need >= text.size()) return kReplacement;
  for (std::size_t i = 1; i <= need; ++i) {
    const unsigned char next = byte(offset + i);
    if ((next & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  // Set only after every check has passed; the earlier returns leave 1, so a walk resumes at the
  // very next byte.
  length = need + 1;
  return cp;
}

std::size_t Utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
    DecodeUtf8At(text, i, n);
    ++count;
  }
  return count;
}

bool Utf8HasFewerCharacters(std::string_view text, std::size_t count) {
  // No character takes more than four bytes, nor fewer than one; every input's name is asked,
  // so the characters are counted only as far as needed.
  if (text.size() >= 4 * count) return false;
  if (text.size() < count) return true;
  // Names are mostly ASCII, one byte a character: the bytes before the first other one are
  // counted without decoding.
  std::size_t characters = 0;
  while (characters < count && static_cast<unsigned char>(text[characters]) < 0x80) ++characters;
  // So far each character was one byte, so the character count is also the byte offset to go on
  // from.
  for (std::size_t i = characters, n = 0; i < text.size() && characters < count; i += n) {
    DecodeUtf8At(text, i, n);
    ++characters;
  }
  return characters < count;
}

namespace {

std::size_t Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

}  // namespace

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0, n = 0; i < text.size(); i += n) units += Utf16Units(DecodeUtf8At(text, i, n));
  return units;
}

std::string Utf16Slice(std::string_view text, std::size_t first, std::size_t count) {
  // A huge `count` meaning "to the end" would wrap around when added to `first`, so the sum is
  // capped.
  const std::size_t end = count > SIZE_MAX - first ? SIZE_MAX : first + count;
  std::size_t begin = text.size();
  std::size_t stop = text.size();
  std::size_t unit = 0;
  for (std::size_t i = 0, n = 0; i < text.size() && unit < end; i += n) {
    const std::size_t width = Utf16Units(DecodeUtf8At(text, i, n));
    // Take "a", U+1F600, "b", at units 0, 1 to 2, and 3. Units [0, 2) give "a", as the second
    // character would end at 3; units [2, 4) give "b", as it starts at 1, before the range.
    if (unit >= first && unit + width <= end) {
      // The text's size stands for "nothing taken yet"; `i` is always below it here.
      if (begin == text.size()) begin = i;
      stop = i + n;
    } else if (unit >= first) {
      break;
    }
    unit += width;
  }
  if (begin == text.size()) return {};
  return std::string(text.substr(begin, stop - begin));
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+3042 becomes E3 81 82: the top four bits, then two groups of six.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

// Supplementary code points move down to start at 0xD800, where their surrogates sort, and U+E000
// to U+FFFF move above them all. U+1F600 gets 0x1CE00 and U+FFFD gets 0x11FFFD, so U+FFFD sorts
// later. Decoding never yields a surrogate, so the ranges cannot collide.
std::uint32_t Utf16OrderKey(char32_t c) {
  if (c >= 0x10000) return 0xD800 + (c - 0x10000);
  if (c >= 0xE000) return c + 0x110000;
  return c;
}

}  // namespace

int CompareBinary(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    std::size_t la = 0;
    std::size_t lb = 0;
    const std::uint32_t ka = Utf16OrderKey(DecodeUtf8At(a, i, la));
    const std::uint32_t kb = Utf16OrderKey(DecodeUtf8At(b, j, lb));
    // Invalid bytes all read as U+FFFD, so a result of 0 does not prove that the bytes are
    // identical.
    if (ka != kb) return ka < kb ? -1 : 1;
    i += la;
    j += lb;
  }
  // One text is a prefix of the other, or they are equal; the longer one comes later, so "ab"
  // against "abc" gives -1.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace veskolm::common
