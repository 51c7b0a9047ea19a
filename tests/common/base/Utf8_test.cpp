// Counting characters: whether a text has fewer than a number of them, for texts of one- to
// four-byte characters and bytes that are no UTF-8.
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
      {std::string(20, 'x'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8HasFewerCharacters(c.text, 4), c.fewerThanFour) << c.text;
    EXPECT_EQ(Utf8HasFewerCharacters(c.text, 4), Utf8CharacterCount(c.text) < 4) << c.text;
  }
}

}  // namespace
}  // namespace veskolm::common
