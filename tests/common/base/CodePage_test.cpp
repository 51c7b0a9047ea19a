// Code-page conversion: CP932 specifics, replacement of what CP932 cannot hold, lead bytes.
#include "common/base/CodePage.h"

#include <gtest/gtest.h>

namespace veskolm::common {
namespace {

struct Case {
  const char* utf8;
  const char* cp932;
};

TEST(CodePageTest, ConvertsBothWaysInCp932) {
  const Case cases[] = {
      {"abc", "abc"},
      {"あ", "\x82\xA0"},
      {"aあb", "a\x82\xA0" "b"},
      {"～", "\x81\x60"},           // FULLWIDTH TILDE: CP932, not plain Shift_JIS
      {"①", "\x87\x40"},            // NEC special character
      {"ｱ", "\xB1"},                // half-width katakana is one byte
      {"\\", "\\"},
      {"", ""},
      // Runs of ASCII and of other characters, in turn, at either end.
      {"2024/10/10 09:05:07 : OK:移動終了 (\\S\\P\\ ) 移動先 = /書庫/a.txt",
       "2024/10/10 09:05:07 : OK:\x88\xDA\x93\xAE\x8F\x49\x97\xB9 (\\S\\P\\ ) "
       "\x88\xDA\x93\xAE\x90\xE6 = /\x8F\x91\x8C\xC9/a.txt"},
      {"あa", "\x82\xA0" "a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToAnsi(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(FromAnsi(c.cp932), c.utf8) << c.utf8;
  }
}

// ASCII runs are passed over a word at a time: a character of another script is found at any
// place of a run, in a whole word or in the bytes after the last.
TEST(CodePageTest, FindsOtherCharactersAtAnyPlaceOfALongAsciiRun) {
  const std::string ascii = "/in/Scan 2026-12-18 doc.pdf";
  for (std::size_t at = 0; at <= ascii.size(); ++at) {
    const std::string utf8 = ascii.substr(0, at) + "あ" + ascii.substr(at);
    EXPECT_EQ(ToAnsi(utf8), ascii.substr(0, at) + "\x82\xA0" + ascii.substr(at)) << at;
  }
}

// The words of a log's lines are kept as they were converted: words of the same length, more of
// them than are looked at first, and words seen again after others pushed them back, each come
// out as the converter itself makes them, appended to what the buffer already holds.
TEST(CodePageTest, KeptWordsComeOutAsTheConverterMakesThem) {
  const std::string words[] = {"移動", "処理", "終了", "開始", "複写", "削除", "警告", "ｱｲｳ"};
  std::string order[std::size(words) * 3];
  for (std::size_t i = 0; i < std::size(words); ++i) {
    order[i] = words[i];
    order[std::size(words) + i] = words[std::size(words) - 1 - i];
    order[2 * std::size(words) + i] = words[i % 2];
  }
  std::string line = "head ";
  std::string expected = "head ";
  for (const std::string& word : order) {
    std::string ansi;
    ASSERT_TRUE(ToAnsiChecked(word, ansi)) << word;
    AppendAnsi("[" + word + "]", line);
    expected += "[" + ansi + "]";
    EXPECT_EQ(ToAnsi(word + "/" + word), ansi + "/" + ansi) << word;
  }
  EXPECT_EQ(line, expected);
}

TEST(CodePageTest, ReplacesWhatTheCodePageCannotHold) {
  EXPECT_EQ(ToAnsi("a😀b"), "a?b");
  EXPECT_EQ(ToAnsi("a\xFF" "b"), "a?b");  // invalid UTF-8
  EXPECT_EQ(ToAnsi("あ\xE3" "b\xE3\x81"), "\x82\xA0?b?");  // sequences cut short
  EXPECT_EQ(FromAnsi("a\x82"), "a?");     // lead byte without its second byte
  // The checked conversions say whether anything was replaced.
  std::string converted;
  EXPECT_TRUE(ToAnsiChecked("a～?", converted));
  EXPECT_EQ(converted, "a\x81\x60?");
  EXPECT_FALSE(ToAnsiChecked("a😀b", converted));
  EXPECT_EQ(converted, "a?b");
  EXPECT_FALSE(ToAnsiChecked("a\xFF", converted));
  EXPECT_TRUE(FromAnsiChecked("\x82\xA0", converted));
  EXPECT_FALSE(FromAnsiChecked("a\x82", converted));
}

TEST(CodePageTest, LeadBytesAndLengths) {
  EXPECT_TRUE(IsLeadByte(0x82));
  EXPECT_TRUE(IsLeadByte(0xE0));
  EXPECT_FALSE(IsLeadByte('a'));
  EXPECT_FALSE(IsLeadByte(0xB1));  // half-width katakana
  EXPECT_FALSE(IsLeadByte(0xA0));
  EXPECT_EQ(AnsiLength("aあb"), 4u);
  EXPECT_EQ(AnsiLength("あい"), 4u);
}

}  // namespace
}  // namespace veskolm::common
