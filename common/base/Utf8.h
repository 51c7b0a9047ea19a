// Walking UTF-8 texts character by character: the platform counted characters where the system
// counts characters (lengths, positions of dates and numbers), and every text here is UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace veskolm::common {

// The code point that starts at `offset`, and the number of bytes it takes in `length`. A byte
// that begins no valid sequence reads as U+FFFD with a length of 1, so a walk always advances.
char32_t DecodeUtf8At(std::string_view text, std::size_t offset, std::size_t& length);

// The number of characters (code points) of the text.
std::size_t Utf8CharacterCount(std::string_view text);
// Whether the text has fewer than `count` characters, without counting a text too long for that.
bool Utf8HasFewerCharacters(std::string_view text, std::size_t count);

// The length of the text in UTF-16 code units, the platform's unit of text lengths: a character
// outside the Basic Multilingual Plane counts 2.
std::size_t Utf16Length(std::string_view text);

// The characters that lie wholly within UTF-16 units [first, first + count) of the text (0
// first; count clipped to the end). A character that the range would split, a half of a
// surrogate pair, is left out, as the byte-wise cuts leave out a split double-byte character:
// a cut never yields half a character.
std::string Utf16Slice(std::string_view text, std::size_t first, std::size_t count);

// Where the run of bytes below 0x80 that starts at `from` ends (the text's size when it reaches
// the end). Eight bytes at a time: names, keys and log lines are asked for every file.
inline std::size_t AsciiRunEnd(std::string_view text, std::size_t from) {
  for (; from + 8 <= text.size(); from += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, 8);
    if ((word & 0x8080808080808080ull) != 0) break;
  }
  while (from < text.size() && static_cast<unsigned char>(text[from]) < 0x80) ++from;
  return from;
}

// Whether every byte of the text is below 0x80: such a text reads alike in UTF-8 and in the code
// page, one byte per character.
inline bool IsAscii(std::string_view text) { return AsciiRunEnd(text, 0) == text.size(); }

// Appends one code point in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// The platform's binary comparison of two texts: by UTF-16 code units, which orders code points
// alike except that U+E000 to U+FFFF come after the supplementary planes. Negative, 0 or positive.
int CompareBinary(std::string_view a, std::string_view b);

}  // namespace veskolm::common
