// Counting characters: whether a text has fewer than a number of them, for texts of one- to
// four-byte characters and bytes that are no UTF-8; whether a text is ASCII.
#include "common/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace veskolm::common {
namespace {

TEST(Utf8Test, FewerCharactersCountsCharactersNotBytes) {
  const struct {
    std::string text;
    bool fewerThanFour;
  } cases[] = {
      {"", true},
      {"abc", true},
      {"abcd", false},
      {"あいう", true},                      // 9 bytes
      {"あいうえ", false},                   // 12 bytes
      {"😀😀😀", true},                      // 12 bytes, one short of the bound
      {"😀😀😀😀", false},                   // 16 bytes
      {"\xFF\xFE\xFD", true},                // each stray byte is one character
      {"abcdあ", false},                     // counting stops at four
      {"aあい", true},
      {"abcあ", false},
      {"abあ", true},
      {"ab\xFF\xFE", false},
      {std::string(20, 'x'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8HasFewerCharacters(c.text, 4), c.fewerThanFour) << c.text;
    EXPECT_EQ(Utf8HasFewerCharacters(c.text, 4), Utf8CharacterCount(c.text) < 4) << c.text;
  }
}

// A text is looked at eight bytes at a time: a byte of 0x80 or more is found at any place, in
// a whole word or in the bytes after the last.
TEST(Utf8Test, IsAsciiFindsAByteOfEightBitsAnywhere) {
  const std::string ascii = "/in/Scan 2026 ~ 0x7F\x7f.pdf";  // 25 bytes, all below 0x80
  EXPECT_TRUE(IsAscii(ascii));
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii(std::string("\0\x7F", 2)));
  for (const char high : {'\x80', '\xE3', '\xFF'}) {
    for (std::size_t at = 0; at < ascii.size(); ++at) {
      std::string text = ascii;
      text[at] = high;
      EXPECT_FALSE(IsAscii(text)) << at;
    }
  }
}

}  // namespace
}  // namespace veskolm::common
