// CommonLibClass: byte-wise parts of texts in the system code page (CP932) and text
// replacement, as tables of texts and their expected parts.
#include <gtest/gtest.h>

#include <functional>

#include "common/CommonLibClass.h"
#include "common/base/CodePage.h"
#include "common/base/RaisedError.h"

namespace veskolm::common {
namespace {

// "a", "あ" (82 A0), "b": four bytes. "亜" is 88 9F: its second byte has a lead-byte value.
const std::string kMixed = "aあb";
const std::string kTrailLikeLead = "a亜b";

TEST(CommonLibClassStringsTest, ByteViewIsCp932) {
  ASSERT_EQ(AnsiCodePageName(), "CP932") << "the tables below count CP932 bytes";
  EXPECT_EQ(ToAnsi("亜"), "\x88\x9F");
}

TEST(CommonLibClassStringsTest, LeftAndRightCutWholeCharactersOnly) {
  const CommonLibClass lib;
  struct Case {
    std::string text;
    int count;
    std::string left;
    std::string right;
  };
  const Case cases[] = {
      {kMixed, 1, "a", "b"},
      {kMixed, 2, "a", "b"},  // left: byte 2 starts あ; right: byte 3 ends it
      {kMixed, 3, "aあ", "あb"},
      {kMixed, 4, kMixed, kMixed},
      {kMixed, 9, kMixed, kMixed},
      {"abcdef", 3, "abc", "def"},
      {"あい", 1, "", ""},
      {"あい", 3, "あ", "い"},
      {"", 0, "", ""},
      {"", 5, "", ""},
      // The second byte of 亜 looks like a lead byte; the cut still keeps 亜 whole.
      {kTrailLikeLead, 3, "a亜", "亜b"},
      {kTrailLikeLead, 2, "a", "b"},
      {"亜亜", 2, "亜", "亜"},
      {"亜亜", 3, "亜", "亜"},
      // A character the code page cannot hold counts as its one "?" byte and survives the cut.
      {"😀ab", 2, "😀a", "ab"},
      {"半角ｶﾅ", 5, "半角ｶ", "角ｶﾅ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.count));
    EXPECT_EQ(lib.CLibLeftB(c.text, static_cast<std::int16_t>(c.count)), c.left);
    EXPECT_EQ(lib.ClibRightB(c.text, static_cast<std::int16_t>(c.count)), c.right);
  }
}

TEST(CommonLibClassStringsTest, MidMovesItsStartAndShortensItsEnd) {
  const CommonLibClass lib;
  struct Case {
    std::string text;
    int start;
    int length;
    std::string expected;
  };
  const Case cases[] = {
      {kMixed, 2, 2, "あ"},
      {kMixed, 3, 1, "b"},  // start inside あ moves to byte 4; the range reaches the end
      {kMixed, 3, 2, "b"},
      {kMixed, 2, -1, "あb"},
      {kMixed, 1, 2, "a"},  // byte 2 starts あ, which would be cut
      {kMixed, 1, 3, "aあ"},
      {kMixed, 4, 1, "b"},
      {kMixed, 1, 0, ""},
      {"abcdef", 3, -1, "cdef"},
      {"abcdef", 5, 5, "ef"},
      {"abcdef", 2, 3, "bcd"},
      {"あい", 2, -1, "い"},
      {"あい", 4, -1, ""},  // the last byte's character has started before it
      {kTrailLikeLead, 3, 1, "b"},
      {kTrailLikeLead, 2, 2, "亜"},
      {"亜亜", 2, 2, "亜"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + std::to_string(c.start) + " / " + std::to_string(c.length));
    EXPECT_EQ(lib.ClibMidB(c.text, static_cast<std::int16_t>(c.start),
                           static_cast<std::int16_t>(c.length)),
              c.expected);
  }
}

TEST(CommonLibClassStringsTest, LengthCountsCodePageBytes) {
  const CommonLibClass lib;
  EXPECT_EQ(lib.CLibLenB(kMixed), 4);
  EXPECT_EQ(lib.CLibLenB("あい"), 4);
  EXPECT_EQ(lib.CLibLenB("ｱｲ"), 2);
  EXPECT_EQ(lib.CLibLenB(""), 0);
  EXPECT_EQ(lib.CLibLenB("①～"), 4);
}

long ErrorNumberOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const RaisedError& e) {
    return e.Number();
  }
  return 0;
}

TEST(CommonLibClassStringsTest, InvalidCountsAndPositionsRaiseInvalidArgument) {
  const CommonLibClass lib;
  const std::function<void()> calls[] = {
      [&] { lib.CLibLeftB("abc", 0); },      [&] { lib.CLibLeftB("abc", -1); },
      [&] { lib.ClibRightB("abc", 0); },     [&] { lib.ClibRightB("", -1); },
      [&] { lib.ClibMidB("abc", 0, 1); },    [&] { lib.ClibMidB("abc", 4, 1); },
      [&] { lib.ClibMidB("abc", 1, -2); },   [&] { lib.ClibMidB("", 1, -1); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    EXPECT_EQ(ErrorNumberOf(calls[i]), kErrInvalidArgument) << "call " << i;
  }
}

TEST(CommonLibClassStringsTest, ReplaceStringNeverRescansItsReplacements) {
  const CommonLibClass lib;
  struct Case {
    std::string text;
    std::string find;
    std::string replacement;
    bool ignoreCase;
    std::string expected;
  };
  const Case cases[] = {
      {"aXa", "a", "aa", false, "aaXaa"},
      {"aXa", "x", "Y", true, "aYa"},
      {"aXa", "x", "Y", false, "aXa"},
      {"aaaa", "aa", "a", false, "aa"},
      {"abc", "", "Z", false, "abc"},
      {"abc", "", "Z", true, "abc"},
      {"", "a", "b", false, ""},
      {"AbCabc", "ABC", "-", true, "--"},
      {"ＡＢｃ", "ｂＣ", "x", true, "Ａx"},  // full-width letters fold too
      {"こんにちは世界", "世界", "World", false, "こんにちはWorld"},
      {"éÉe", "é", "E", true, "EEe"},
      {"aXa", "A", "", true, "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.find);
    EXPECT_EQ(lib.ReplaceString(c.text, c.find, c.replacement, c.ignoreCase), c.expected);
  }
}

}  // namespace
}  // namespace veskolm::common
