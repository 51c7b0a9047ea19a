// Control characters in input names, wherever they stand: a name is looked at eight bytes at a
// time, so a character in any place of a word, in the bytes after the last whole word, and
// bytes that only look like one to a word-wide test (NUL, blanks, DEL's neighbours, the bytes of
// UTF-8 characters) are the cases.
#include "engine/InputFileKind.h"

#include <gtest/gtest.h>

#include <string>

namespace veskolm::engine {
namespace {

TEST(InputFileKindTest, ControlCharactersAreFoundAtEveryPlace) {
  const std::string plain = "/in/請求書 2026~.xdw";  // 24 bytes, none a control character
  EXPECT_FALSE(HasControlCharacter(plain));
  EXPECT_FALSE(HasControlCharacter(std::string("a\0b", 3) + plain));  // NUL is none
  EXPECT_FALSE(HasControlCharacter(std::string("\x20\x7E\x80\xFF\x9F\xE3\x81\x82", 8)));
  for (const char control : {'\x01', '\n', '\x1F', '\x7F'}) {
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      std::string name = plain;
      name.insert(at, 1, control);
      EXPECT_TRUE(HasControlCharacter(name)) << static_cast<int>(control) << " at " << at;
    }
  }
}

}  // namespace
}  // namespace veskolm::engine
